#pragma once
// The real printer seam: GDI on the system's default printer, in the
// printer's default font, a new page whenever the page is full.
#include <windows.h>

#include <string>

#include "common/win32/handles.h"
#include "common/win32/seams.h"

namespace seams {

class GdiPrinter : public Printer {
 public:
  GdiPrinter() = default;
  GdiPrinter(const GdiPrinter&) = delete;
  GdiPrinter& operator=(const GdiPrinter&) = delete;
  ~GdiPrinter() override { AbortDocument(); }

  bool StartDocument(const std::wstring& name) override;
  bool WriteLine(const std::wstring& text) override;
  bool EndDocument() override;
  void AbortDocument() override;

 private:
  bool StartPage();

  win32::OwnedDC dc_;
  bool pageOpen_ = false;
  int lineHeight_ = 0;
  int pageHeight_ = 0;
  int y_ = 0;
};

}  // namespace seams
