#pragma once
// Our stand-in for the outside message-hook control: it watches one window,
// and for each message switched on reports it, on the user-interface thread,
// before the window handles it as usual.
#include <windows.h>

#include <functional>
#include <set>

namespace jotterwk {

class MessageHook {
 public:
  using MessageEvent = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

  MessageHook() = default;
  MessageHook(const MessageHook&) = delete;
  MessageHook& operator=(const MessageHook&) = delete;
  ~MessageHook() { Detach(); }

  // The watched window (null stops watching). The hook lets go by itself
  // when the window is destroyed.
  void Attach(HWND watched);
  void Detach();
  HWND watched() const { return watched_; }

  // The per-message switch.
  void SetMessage(UINT message, bool reported);
  bool IsReported(UINT message) const { return reported_.count(message) != 0; }

  void OnMessage(MessageEvent handler) { event_ = std::move(handler); }

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR self);
  HWND watched_ = nullptr;
  std::set<UINT> reported_;
  MessageEvent event_;
};

}  // namespace jotterwk
