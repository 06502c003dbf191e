#include "common/win32/message_loop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/win32/seams.h"

namespace win32 {

namespace {

std::vector<std::pair<HWND, MessageFilter*>>& Bindings() {
  static std::vector<std::pair<HWND, MessageFilter*>> bindings;
  return bindings;
}

std::vector<HWND>& DialogLikeWindows() {
  static std::vector<HWND> windows;
  return windows;
}

// True when a filter bound to `window` handled the message. A filter may
// unbind filters (its window closing), so the bindings are looked up afresh.
bool AskFiltersOf(HWND window, MSG& message) {
  std::vector<MessageFilter*> filters;
  for (const auto& [bound, filter] : Bindings())
    if (bound == window) filters.push_back(filter);
  for (MessageFilter* filter : filters) {
    const auto& now = Bindings();
    bool stillBound = std::any_of(now.begin(), now.end(), [&](const auto& b) { return b.second == filter; });
    if (stillBound && filter->PreTranslateMessage(message)) return true;
  }
  return false;
}

}  // namespace

MessageFilter::~MessageFilter() { UnbindMessageFilter(*this); }

void BindMessageFilter(HWND window, MessageFilter& filter) {
  if (window) Bindings().emplace_back(window, &filter);
}

void UnbindMessageFilter(MessageFilter& filter) {
  auto& bindings = Bindings();
  bindings.erase(std::remove_if(bindings.begin(), bindings.end(), [&](const auto& b) { return b.second == &filter; }),
                 bindings.end());
}

bool PreTranslate(MSG& message) {
  // Up through the parents only: an owned window (a dialog) is not its owner's.
  for (HWND window = message.hwnd; window;) {
    if (AskFiltersOf(window, message)) return true;
    if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) break;
    window = GetParent(window);
  }
  return TranslateDialogLike(message);
}

void DispatchQueued(MSG& message) {
  if (PreTranslate(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void RegisterDialogLike(HWND window) {
  auto& windows = DialogLikeWindows();
  if (std::find(windows.begin(), windows.end(), window) == windows.end()) windows.push_back(window);
}

void UnregisterDialogLike(HWND window) {
  auto& windows = DialogLikeWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

bool TranslateDialogLike(MSG& message) {
  for (HWND window : DialogLikeWindows()) {
    if (window && (message.hwnd == window || IsChild(window, message.hwnd)) && IsDialogMessageW(window, &message))
      return true;
  }
  return false;
}

void PumpPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    DispatchQueued(message);
    seams::RethrowIfProgramEnded();
  }
}

void RunModal(HWND dialog, HWND owner, const std::function<bool()>& stillShown) {
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  MSG message;
  while (stillShown() && IsWindow(dialog)) {
    BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    DispatchQueued(message);
    if (seams::ProgramEndPending()) break;
  }
  if (ownerWasEnabled && IsWindow(owner)) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  seams::RethrowIfProgramEnded();
}

}  // namespace win32
