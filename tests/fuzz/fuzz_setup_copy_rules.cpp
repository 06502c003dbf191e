// The copy run's decisions on what the files and the setup list give it:
// versions and times read from the files, type codes and names from the list,
// sizes from the disk. The newer-file rule is an order, a destination lies in
// its directory, and the progress bar only grows and ends exactly full.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "setup/engine/copy_rules.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using setup::Newer;

setup::FileVersion VersionFrom(FuzzedDataProvider& input) {
  setup::FileVersion version;
  version.has = input.ConsumeBool();
  for (uint16_t& part : version.part) part = input.ConsumeIntegralInRange<uint16_t>(0, 3);
  return version;
}

std::optional<int64_t> TimeFrom(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return std::nullopt;
  return input.ConsumeIntegral<int64_t>();
}

void CheckNewer(FuzzedDataProvider& input) {
  const setup::FileVersion a = VersionFrom(input), b = VersionFrom(input);
  const std::optional<int64_t> ta = TimeFrom(input), tb = TimeFrom(input);
  const Newer ab = setup::DecideNewer(a, b, ta, tb), ba = setup::DecideNewer(b, a, tb, ta);
  // Never both newer than the other; undecided both ways or neither.
  FUZZ_CHECK(!(ab == Newer::Newer && ba == Newer::Newer));
  FUZZ_CHECK((ab == Newer::Undecided) == (ba == Newer::Undecided));
  // A file is never newer than itself.
  FUZZ_CHECK(setup::DecideNewer(a, a, ta, ta) != Newer::Newer);
  if (a.has && b.has) {
    FUZZ_CHECK(ab != Newer::Undecided);
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && a.part[i] == b.part[i];
    FUZZ_CHECK(same ? ab == Newer::NotNewer && ba == Newer::NotNewer : (ab == Newer::Newer) != (ba == Newer::Newer));
  } else if (!ta || !tb) {
    FUZZ_CHECK(ab == Newer::Undecided);
  } else {
    FUZZ_CHECK((ab == Newer::Newer) == (*ta > *tb));
  }
}

void CheckDestination(FuzzedDataProvider& input) {
  const int16_t type = input.ConsumeIntegral<int16_t>();
  const std::wstring name = fuzz::WideFrom(input.ConsumeRandomLengthString(64));
  setup::InstallDirectories directories;
  for (std::wstring* directory : {&directories.programDir, &directories.systemDir, &directories.windowsDir}) {
    *directory = input.ConsumeBool() ? L"" : fuzz::WideFrom(input.ConsumeRandomLengthString(32)) + L"\\";
  }
  const std::wstring* expected = type == 1 ? &directories.programDir
                                : type == 2 ? &directories.systemDir
                                : (type == 3 || type == 4) ? &directories.windowsDir
                                           : nullptr;
  std::optional<std::wstring> destination;
  try {
    destination = setup::DestinationFor(type, name, directories);
  } catch (const std::runtime_error&) {
    // No file lands relative to the current directory.
    FUZZ_CHECK(expected && expected->empty());
    return;
  }
  if (!expected) {
    FUZZ_CHECK(!destination);
    return;
  }
  FUZZ_CHECK(destination && !expected->empty() && *destination == *expected + (type == 4 ? L"kitwrght.exe" : name));
  const std::wstring ending = destination->size() >= 3 ? destination->substr(destination->size() - 3) : L"";
  FUZZ_CHECK(setup::RegistersItself(*destination) == (ending == L"DLL" || ending == L"OCX"));
}

void CheckProgress(FuzzedDataProvider& input) {
  const double start = input.ConsumeIntegralInRange<int>(0, 10000) / 8.0;
  const double bar = input.ConsumeIntegralInRange<int>(0, 100000) / 8.0;
  std::vector<uint64_t> sizes(input.ConsumeIntegralInRange<size_t>(1, 64));
  uint64_t total = 0;
  for (uint64_t& size : sizes) total += size = input.ConsumeIntegralInRange<uint64_t>(0, uint64_t{1} << 48);
  setup::ProgressShare progress(start, bar, total, sizes.size());
  double width = start;
  for (uint64_t size : sizes) {
    const double next = progress.Advance(size);
    FUZZ_CHECK(next >= width && next <= start + bar);
    width = next;
  }
  FUZZ_CHECK(width == start + bar);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  CheckNewer(input);
  CheckDestination(input);
  CheckProgress(input);
  return 0;
}
