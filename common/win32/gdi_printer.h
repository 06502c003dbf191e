#pragma once
// The real printer seam: GDI on the system's default printer, in the
// system's message font at 10 points, a line too wide for the page going on
// on the next, a new page whenever the page is full.
#include <windows.h>

#include <string>
#include <string_view>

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
  bool WritePiece(std::wstring_view piece);

  win32::OwnedDC dc_;
  win32::OwnedFont font_;
  bool pageOpen_ = false;
  int lineHeight_ = 0;
  int pageHeight_ = 0;
  int pageWidth_ = 0;
  int y_ = 0;
};

}  // namespace seams
