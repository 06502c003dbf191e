#include "options_main_fake.h"

namespace jotterwk::testing {

FakeOptionsMain::FakeOptionsMain(Preferences& preferences)
    : preferences_(preferences),
      main_(CreateWindowExA(0, "STATIC", "Jotterwick", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 245, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr)) {}

FakeOptionsMain::~FakeOptionsMain() {
  if (IsWindow(main_)) DestroyWindow(main_);
}

void FakeOptionsMain::ShowOver(FormOptions& dialog) {
  dialog.BeginShowing(main_, preferences_, editorStyle, Reporter());
}

OptionsReport FakeOptionsMain::Reporter() {
  return [this](const OptionsChange& change) {
    changes.push_back(change);
    if (change.kind == OptionsChange::Kind::kMinutesTaken) preferences_.saveEvery = change.preferences.saveEvery;
    if (change.kind != OptionsChange::Kind::kSaved) return;
    preferences_ = change.preferences;
    editorStyle = change.editorLook;
  };
}

std::vector<OptionsChange::Kind> FakeOptionsMain::Kinds() const {
  std::vector<OptionsChange::Kind> kinds;
  for (const OptionsChange& change : changes) kinds.push_back(change.kind);
  return kinds;
}

}  // namespace jotterwk::testing
