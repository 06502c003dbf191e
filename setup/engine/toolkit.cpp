#include "setup/engine/toolkit.h"

#include <windows.h>

#include "common/win32/seams.h"
#include "setup/stkit/stkit432.h"

namespace setup::toolkit {
namespace {

// Loaded by the first call that needs it and kept for the rest of the run; a
// missing library is looked for again at the next call.
HMODULE Library() {
  static HMODULE library = nullptr;
  if (!library) library = LoadLibraryA(kLibraryName);
  return library;
}

// One export, looked up by name the first time it is called.
template <typename Fn>
class Binding {
 public:
  explicit Binding(const char* name) : name_(name) {}
  Fn Get() {
    if (!fn_ && Library()) fn_ = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(Library(), name_)));
    return fn_;
  }

 private:
  const char* name_;
  Fn fn_ = nullptr;
};

Binding<DLLSelfRegisterFn> selfRegister("DLLSelfRegister");
Binding<fCreateShellLinkFn> createShellLink("fCreateShellLink");
Binding<fRemoveShellLinkFn> removeShellLink("fRemoveShellLink");
Binding<SetProgramsFolderFn> setProgramsFolder("SetProgramsFolder");

// Shortcuts go where the "where things live" seam says (the user's Start Menu
// Programs folder unless a test moved it). A library without this export
// keeps its own choice.
void PointAtProgramsFolder() {
  if (SetProgramsFolderFn set = setProgramsFolder.Get()) set(seams::Current().places->StartMenuPrograms().c_str());
}

}  // namespace

std::optional<int16_t> DLLSelfRegister(const std::string& path) {
  DLLSelfRegisterFn fn = selfRegister.Get();
  if (!fn) return std::nullopt;
  return fn(path.c_str());
}

std::optional<int32_t> fCreateShellLink(const std::string& folder, const std::string& linkName,
                                        const std::string& target, const std::string& arguments) {
  fCreateShellLinkFn fn = createShellLink.Get();
  if (!fn) return std::nullopt;
  PointAtProgramsFolder();
  return static_cast<int32_t>(fn(folder.c_str(), linkName.c_str(), target.c_str(), arguments.c_str()));
}

std::optional<int32_t> fRemoveShellLink(const std::string& folder, const std::string& linkName) {
  fRemoveShellLinkFn fn = removeShellLink.Get();
  if (!fn) return std::nullopt;
  PointAtProgramsFolder();
  return static_cast<int32_t>(fn(folder.c_str(), linkName.c_str()));
}

}  // namespace setup::toolkit
