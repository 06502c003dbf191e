#include "common/win32/window.h"

#include "common/win32/dpi_change.h"
#include "common/win32/handles.h"
#include "common/win32/wide.h"

namespace win32 {

Window::~Window() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// Our classes are Unicode classes, so every window of ours and the controls
// on it hold any character; the names given here are ASCII.
HWND Window::CreateAs(const char* className, DWORD exStyle, const char* caption, DWORD style, int x, int y,
                      int width, int height, HWND parent, HMENU menu, HICON icon, HBRUSH background) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const std::wstring wideClass = Widen(className);
  WNDCLASSEXW existing{sizeof existing};
  if (!GetClassInfoExW(instance, wideClass.c_str(), &existing)) {
    WNDCLASSEXW windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background ? background : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = wideClass.c_str();
    windowClass.hIcon = icon;
    // None given: the system draws the small one from the icon's own resource
    // at the small size, rather than shrinking the large one.
    windowClass.hIconSm = nullptr;
    RegisterClassExW(&windowClass);
  }
  return CreateWindowExW(exStyle, wideClass.c_str(), Widen(caption ? caption : "").c_str(), style, x, y, width, height,
                         parent, menu, instance, this);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

namespace {
// Where WM_COMMAND carries its parts.
int CommandId(WPARAM wParam) { return LOWORD(wParam); }
int CommandCode(WPARAM wParam) { return HIWORD(wParam); }
HWND CommandControl(LPARAM lParam) { return reinterpret_cast<HWND>(lParam); }
}  // namespace

bool Window::OnCommand(int id, int code, HWND) { return code == BN_CLICKED && OnButtonClicked(id); }

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && OnCommand(CommandId(wParam), CommandCode(wParam), CommandControl(lParam))) return 0;
  return HandleMessage(message, wParam, lParam);
}

LRESULT Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  bool handled = false;
  Guarded([&] {
    result = self->Dispatch(message, wParam, lParam);
    handled = true;
  });
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return handled ? result : 0;
}

Dialog::~Dialog() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    UnregisterDialogLike(hwnd_);
    DestroyWindow(hwnd_);
  }
}

HWND Dialog::CreateModeless(HINSTANCE instance, int templateId, HWND owner) {
  HWND created = CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), owner, Procedure,
                                    reinterpret_cast<LPARAM>(this));
  if (created) RegisterDialogLike(created);
  return created;
}

bool Dialog::HandleMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

bool Dialog::OnCommand(int id, int code, HWND) { return code == BN_CLICKED && OnButtonClicked(id); }

bool Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  if (message == WM_COMMAND && OnCommand(CommandId(wParam), CommandCode(wParam), CommandControl(lParam))) {
    result = 0;
    return true;
  }
  return HandleMessage(message, wParam, lParam, result);
}

// The controls keep their template places and fonts in the new DPI's pixels.
void Dialog::FollowDpiChange(WPARAM wParam, LPARAM lParam) {
  const int dpi = DpiOfChange(wParam);
  RescaleChildren(hwnd_, dpi_, dpi, true);
  dpi_ = dpi;
  ApplySuggestedRect(hwnd_, lParam);
  OnDpiChanged(dpi);
}

namespace {
// A dialog procedure returns these messages' results itself (a brush for the
// colour messages), not through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
  switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
      return true;
    default:
      return false;
  }
}
}  // namespace

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<Dialog*>(lParam);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    self->dpi_ = WindowDpi(window);
    INT_PTR focusDefault = TRUE;
    Guarded([&] { focusDefault = self->OnInit() ? TRUE : FALSE; });
    return focusDefault;
  }
  auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (!self) return FALSE;
  INT_PTR result = 0;
  bool handled = false;
  Guarded([&] { handled = self->Dispatch(message, wParam, lParam, result); });
  if (message == WM_DPICHANGED && !handled) {
    Guarded([&] { self->FollowDpiChange(wParam, lParam); });
    return TRUE;
  }
  if (message == WM_NCDESTROY) {
    UnregisterDialogLike(window);
    self->hwnd_ = nullptr;
  }
  if (!handled) return FALSE;
  if (ReturnsResultDirectly(message)) return result;
  SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
  return TRUE;
}

void SetOwner(HWND window, HWND owner) {
  SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

RECT PlaceInParent(HWND child) {
  RECT place{};
  GetWindowRect(child, &place);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

void CenterForm(HWND form, HWND overForm) {
  RECT over{}, own{};
  if (!GetWindowRect(overForm, &over) || !GetWindowRect(form, &own)) return;
  long width = own.right - own.left, height = own.bottom - own.top;
  long left = over.left + (over.right - over.left) / 2 - width / 2;
  long top = over.top + (over.bottom - over.top) / 2 - height / 2;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  MoveWindowTo(form, left, top);
}

void MoveWindowTo(HWND window, int left, int top) {
  /* ok = */ SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int SystemDpi() {
  static int dpi = [] {
    WindowDC screen(nullptr);
    int value = GetDeviceCaps(screen.dc(), LOGPIXELSY);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

int Scale(int pixelsAt96) { return ScaleToDpi(pixelsAt96, SystemDpi()); }
int TwipsToPixels(int twips) { return MulDiv(twips, SystemDpi(), 1440); }
int PixelsToTwips(int pixels) { return MulDiv(pixels, 1440, SystemDpi()); }
int ScreenWidthTwips() { return PixelsToTwips(GetSystemMetrics(SM_CXSCREEN)); }
int ScreenHeightTwips() { return PixelsToTwips(GetSystemMetrics(SM_CYSCREEN)); }

namespace {
HFONT MakeDialogFont(int weight) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  LOGFONTW font{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font = metrics.lfMessageFont;
  } else {
    font.lfHeight = -MulDiv(8, SystemDpi(), 72);
    lstrcpyW(font.lfFaceName, L"MS Shell Dlg");
  }
  font.lfWeight = weight;
  return CreateFontIndirectW(&font);
}
}  // namespace

HFONT DialogFont() {
  static OwnedFont font(MakeDialogFont(FW_NORMAL));
  return font.get();
}

HFONT DialogBoldFont() {
  static OwnedFont font(MakeDialogFont(FW_BOLD));
  return font.get();
}

}  // namespace win32
