#pragma once
// Scoped owners for the handles and GDI objects the programs hold.
#include <windows.h>

#include <memory>
#include <utility>

namespace win32 {

// Owns one handle of a kind; Traits says what "none" is and how to free it.
template <typename Traits>
class Owned {
 public:
  using Handle = typename Traits::Handle;
  Owned() = default;
  explicit Owned(Handle handle) : handle_(handle) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : handle_(other.release()) {}
  Owned& operator=(Owned&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Owned() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::None(); }
  Handle release() { return std::exchange(handle_, Traits::None()); }
  void reset(Handle handle = Traits::None()) {
    Handle old = std::exchange(handle_, handle);
    if (old != Traits::None()) Traits::Free(old);
  }

 private:
  Handle handle_ = Traits::None();
};

struct WindowTraits {
  using Handle = HWND;
  static Handle None() { return nullptr; }
  static void Free(Handle h) { /* ok = */ DestroyWindow(h); }
};
struct KernelTraits {
  using Handle = HANDLE;
  static Handle None() { return nullptr; }
  static void Free(Handle h) { /* ok = */ CloseHandle(h); }
};
struct FileTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static void Free(Handle h) { /* ok = */ CloseHandle(h); }
};
struct FindTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static void Free(Handle h) { /* ok = */ FindClose(h); }
};
struct KeyTraits {
  using Handle = HKEY;
  static Handle None() { return nullptr; }
  static void Free(Handle h) { /* res = */ RegCloseKey(h); }
};
template <typename T>
struct GdiTraits {
  using Handle = T;
  static Handle None() { return nullptr; }
  static void Free(Handle h) { /* ok = */ DeleteObject(h); }
};
struct IconTraits {
  using Handle = HICON;
  static Handle None() { return nullptr; }
  static void Free(Handle h) { /* ok = */ DestroyIcon(h); }
};
struct MenuTraits {
  using Handle = HMENU;
  static Handle None() { return nullptr; }
  static void Free(Handle h) { /* ok = */ DestroyMenu(h); }
};
struct ModuleTraits {
  using Handle = HMODULE;
  static Handle None() { return nullptr; }
  static void Free(Handle h) { /* ok = */ FreeLibrary(h); }
};

struct DeviceContextTraits {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  static void Free(Handle h) { /* ok = */ DeleteDC(h); }
};

using OwnedWindow = Owned<WindowTraits>;
using OwnedHandle = Owned<KernelTraits>;
using OwnedFile = Owned<FileTraits>;
using OwnedFind = Owned<FindTraits>;  // a FindFirstFile search
using OwnedKey = Owned<KeyTraits>;
using OwnedFont = Owned<GdiTraits<HFONT>>;
using OwnedBrush = Owned<GdiTraits<HBRUSH>>;
using OwnedBitmap = Owned<GdiTraits<HBITMAP>>;
using OwnedPen = Owned<GdiTraits<HPEN>>;
using OwnedIcon = Owned<IconTraits>;
using OwnedMenu = Owned<MenuTraits>;
using OwnedModule = Owned<ModuleTraits>;
using OwnedDC = Owned<DeviceContextTraits>;  // a created DC (CreateDC, PrintDlg's)

// Memory the system handed over with LocalAlloc (security descriptors, SDDL texts).
struct LocalFreer {
  void operator()(void* memory) const { /* failed = */ LocalFree(memory); }
};
using OwnedLocal = std::unique_ptr<void, LocalFreer>;
// Memory handed over with GlobalAlloc (the print dialog's device mode and names).
struct GlobalFreer {
  void operator()(void* memory) const { /* failed = */ GlobalFree(memory); }
};
using OwnedGlobal = std::unique_ptr<void, GlobalFreer>;

// Selects a GDI object into a DC for one scope.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  ~Selected() { SelectObject(dc_, old_); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// BeginPaint/EndPaint for one WM_PAINT.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC() { EndPaint(window_, &ps_); }
  HDC dc() const { return dc_; }
  const RECT& area() const { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// GetDC/ReleaseDC for one scope.
class WindowDC {
 public:
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() { ReleaseDC(window_, dc_); }
  HDC dc() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace win32
