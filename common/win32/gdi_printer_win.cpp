#include "common/win32/gdi_printer.h"

#include <commdlg.h>

#include "common/text/line_fit.h"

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
  const win32::OwnedGlobal mode(dialog.hDevMode), names(dialog.hDevNames);
  return dialog.hDC;
}

// A TrueType font, so that GDI's font linking draws every script Windows
// has a font for: a printer's own default font is often one of its built-in
// faces (Courier on most laser printers), which has no Chinese, Japanese or
// Korean letters and no font linking. The message font is linked on every
// Windows; 10 points, as printed plain text commonly is.
constexpr int kPrintPoints = 10;
HFONT PrintFont(HDC dc) {
  LOGFONTW font{};
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
  lstrcpynW(font.lfFaceName, metrics.lfMessageFont.lfFaceName, LF_FACESIZE);
  font.lfHeight = -MulDiv(kPrintPoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  return CreateFontIndirectW(&font);
}

// Tabs go to the next of the default tab stops (eight average characters).
int TabbedWidth(HDC dc, std::wstring_view text) {
  return LOWORD(GetTabbedTextExtentW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr));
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
  pageWidth_ = GetDeviceCaps(dc_.get(), HORZRES);
  font_.reset(PrintFont(dc_.get()));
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
  SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEVICE_DEFAULT_FONT));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICW metrics{};
  if (!GetTextMetricsW(dc, &metrics)) return false;
  lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;
  y_ = 0;
  return lineHeight_ > 0;
}

bool GdiPrinter::WriteLine(const std::wstring& text) {
  if (!dc_ || !pageOpen_) return false;
  std::wstring_view rest = text;
  do {
    const size_t length = common::FittingLength(rest, pageWidth_, [&](size_t n) {
      return TabbedWidth(dc_.get(), rest.substr(0, n));
    });
    if (!WritePiece(rest.substr(0, length))) return false;
    rest.remove_prefix(length);
  } while (!rest.empty());
  return true;
}

bool GdiPrinter::WritePiece(std::wstring_view piece) {
  HDC dc = dc_.get();
  if (y_ > 0 && y_ + lineHeight_ > pageHeight_) {
    pageOpen_ = false;
    if (::EndPage(dc) <= 0 || !StartPage()) return false;
  }
  if (!piece.empty()) TabbedTextOutW(dc, 0, y_, piece.data(), static_cast<int>(piece.size()), 0, nullptr, 0);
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
