#include "jotterwk/desktop/message_hook.h"

#include <commctrl.h>

#include "common/win32/window.h"

namespace jotterwk {

namespace {
constexpr UINT_PTR kSubclassId = 0x4D48;  // one hook per window
}

void MessageHook::Attach(HWND watched) {
  Detach();
  if (!watched) return;
  if (SetWindowSubclass(watched, Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) watched_ = watched;
}

void MessageHook::Detach() {
  if (watched_) RemoveWindowSubclass(watched_, Subclass, kSubclassId);
  watched_ = nullptr;
}

void MessageHook::SetMessage(UINT message, bool reported) {
  if (reported)
    reported_.insert(message);
  else
    reported_.erase(message);
}

LRESULT CALLBACK MessageHook::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
  auto* hook = reinterpret_cast<MessageHook*>(self);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, Subclass, kSubclassId);
    hook->watched_ = nullptr;
  } else if (hook->event_ && hook->IsReported(message)) {
    win32::Guarded([&] { hook->event_(message, wParam, lParam); });
    if (seams::ProgramEndPending()) return 0;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace jotterwk
