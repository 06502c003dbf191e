#include "common/win32/dpi_change.h"

#include <cstring>
#include <map>

#include "common/win32/handles.h"
#include "common/win32/window.h"

namespace win32 {

int WindowDpi(HWND window) {
  // Looked up at run time: older systems' user32 lacks it.
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow && window) {
    UINT dpi = getDpiForWindow(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

namespace {

struct FontKey {
  LOGFONTW font;
  bool operator<(const FontKey& other) const { return std::memcmp(&font, &other.font, sizeof font) < 0; }
};

}  // namespace

HFONT FontForDpi(HFONT font, int fromDpi, int toDpi) {
  if (!font || fromDpi <= 0) return font;
  // A font made here is scaled again from the one it was made from, so that
  // going through several DPIs rounds only once.
  struct Origin {
    LOGFONTW font;
    int dpi;
  };
  static std::map<HFONT, Origin> origins;
  static std::map<FontKey, OwnedFont> made;
  Origin origin{{}, fromDpi};
  if (auto known = origins.find(font); known != origins.end()) origin = known->second;
  else if (fromDpi == toDpi) return font;
  else if (GetObjectW(font, sizeof origin.font, &origin.font) != sizeof origin.font) return font;
  LOGFONTW description = origin.font;
  description.lfHeight = MulDiv(description.lfHeight, toDpi, origin.dpi);
  description.lfWidth = MulDiv(description.lfWidth, toDpi, origin.dpi);
  auto& kept = made[FontKey{description}];
  if (!kept) {
    kept.reset(CreateFontIndirectW(&description));
    if (!kept) return font;
    origins[kept.get()] = origin;
  }
  return kept.get();
}

HFONT DialogFontAt(int dpi) { return FontForDpi(DialogFont(), SystemDpi(), dpi); }
HFONT DialogBoldFontAt(int dpi) { return FontForDpi(DialogBoldFont(), SystemDpi(), dpi); }

void RescaleChildren(HWND window, int fromDpi, int toDpi, bool movePlaces) {
  if (fromDpi <= 0 || fromDpi == toDpi) return;
  struct Change {
    HWND parent;
    int from, to;
    bool move;
  } change{window, fromDpi, toDpi, movePlaces};
  auto eachChild = [](HWND child, LPARAM data) -> BOOL {
    const auto& c = *reinterpret_cast<const Change*>(data);
    if (GetParent(child) != c.parent) return TRUE;  // a grandchild follows its own parent
    auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    if (font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontForDpi(font, c.from, c.to)), FALSE);
    if (c.move) {
      const RECT r = PlaceInParent(child);
      auto scale = [&](int v) { return MulDiv(v, c.to, c.from); };
      SetWindowPos(child, nullptr, scale(r.left), scale(r.top), scale(r.right) - scale(r.left),
                   scale(r.bottom) - scale(r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
  };
  EnumChildWindows(window, eachChild, reinterpret_cast<LPARAM>(&change));
  auto own = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (own) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontForDpi(own, fromDpi, toDpi)), FALSE);
  InvalidateRect(window, nullptr, TRUE);
}

void ApplySuggestedRect(HWND window, LPARAM lParam) {
  const auto* suggested = reinterpret_cast<const RECT*>(lParam);
  if (!suggested) return;
  SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
               suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win32
