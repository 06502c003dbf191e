#pragma once
// The one way a queued message reaches its window, in every message loop of
// both programs (their main loops, a dialog run modally, a pump of pending
// messages): the filters bound to the window under the message and to its
// parents look at it first, then dialog keyboard handling, then it is
// translated and dispatched.
#include <windows.h>

#include <functional>

namespace win32 {

// Looks at a queued message before it is translated; true when it was
// handled and goes no further. Unbound when destroyed.
class MessageFilter {
 public:
  MessageFilter() = default;
  MessageFilter(const MessageFilter&) = delete;
  MessageFilter& operator=(const MessageFilter&) = delete;
  virtual bool PreTranslateMessage(MSG& message) = 0;

 protected:
  ~MessageFilter();
};

// The filter sees the messages of `window` and of its child windows; filters
// bound to one window are asked in the order they were bound.
void BindMessageFilter(HWND window, MessageFilter& filter);
void UnbindMessageFilter(MessageFilter& filter);

// Asks the filters from the message's window up through its parents (the
// innermost first), then dialog keyboard handling; true when one handled it.
bool PreTranslate(MSG& message);
// PreTranslate, and unless handled, TranslateMessage and DispatchMessage.
void DispatchQueued(MSG& message);

// Runs a modeless dialog modally: disables its owner, pumps messages until
// `stillShown` turns false (the dialog hides itself), then enables the owner.
void RunModal(HWND dialog, HWND owner, const std::function<bool()>& stillShown);

// Handles the messages waiting in the queue. Re-throws a test's program end.
void PumpPendingMessages();

// Dialog keyboard handling (Tab, access keys, default button) for windows that
// registered themselves; the last step of PreTranslate.
void RegisterDialogLike(HWND window);
void UnregisterDialogLike(HWND window);
bool TranslateDialogLike(MSG& message);

}  // namespace win32
