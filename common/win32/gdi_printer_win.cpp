#include "common/win32/gdi_printer.h"

#include <commdlg.h>

namespace seams {
namespace {

// comdlg32 brings winspool and its start-up work with it; only printing needs
// it, so it is loaded at the first print instead of at every program start.
using PrintDlgFunction = BOOL(WINAPI*)(LPPRINTDLGA);
PrintDlgFunction PrintDialog() {
  static PrintDlgFunction function = [] {
    HMODULE library = LoadLibraryA("comdlg32.dll");
    return library ? reinterpret_cast<PrintDlgFunction>(
                         reinterpret_cast<void*>(GetProcAddress(library, "PrintDlgA")))
                   : nullptr;
  }();
  return function;
}

// The default printer's DC without showing the print dialog.
HDC DefaultPrinterDC() {
  PrintDlgFunction printDialog = PrintDialog();
  if (!printDialog) return nullptr;
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (!printDialog(&dialog)) return nullptr;
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  return dialog.hDC;
}

}  // namespace

bool GdiPrinter::StartDocument(const std::wstring& name) {
  AbortDocument();
  dc_.reset(DefaultPrinterDC());
  if (!dc_) return false;
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  if (StartDocW(dc_.get(), &document) <= 0) {
    dc_.reset();
    return false;
  }
  // The printable area starts at the DC's origin; its height ends the page.
  pageHeight_ = GetDeviceCaps(dc_.get(), VERTRES);
  if (!StartPage()) {
    AbortDocument();
    return false;
  }
  return true;
}

bool GdiPrinter::StartPage() {
  HDC dc = dc_.get();
  if (::StartPage(dc) <= 0) return false;
  pageOpen_ = true;
  // A new page starts with the DC's defaults again on some drivers.
  SelectObject(dc, GetStockObject(DEVICE_DEFAULT_FONT));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICW metrics{};
  if (!GetTextMetricsW(dc, &metrics)) return false;
  lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;
  y_ = 0;
  return lineHeight_ > 0;
}

bool GdiPrinter::WriteLine(const std::wstring& text) {
  if (!dc_ || !pageOpen_) return false;
  HDC dc = dc_.get();
  if (y_ > 0 && y_ + lineHeight_ > pageHeight_) {
    pageOpen_ = false;
    if (::EndPage(dc) <= 0 || !StartPage()) return false;
  }
  if (!text.empty()) {
    // Tabs go to the next of the default tab stops (eight average characters).
    // The printer's font draws what it can of every script; GDI's font
    // linking fills in the rest where the system has it.
    TabbedTextOutW(dc, 0, y_, text.data(), static_cast<int>(text.size()), 0, nullptr, 0);
  }
  y_ += lineHeight_;
  return true;
}

bool GdiPrinter::EndDocument() {
  if (!dc_) return false;
  bool ended = !pageOpen_ || ::EndPage(dc_.get()) > 0;
  pageOpen_ = false;
  ended = ended && EndDoc(dc_.get()) > 0;
  if (!ended) /* result = */ AbortDoc(dc_.get());
  dc_.reset();
  return ended;
}

void GdiPrinter::AbortDocument() {
  if (!dc_) return;
  /* result = */ AbortDoc(dc_.get());
  dc_.reset();
  pageOpen_ = false;
}

}  // namespace seams
