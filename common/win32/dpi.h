#pragma once
// Scaling lengths designed at 96 DPI to the real DPI: the one formula both
// programs use. Pure, so the native tests cover it.

namespace win32 {

// A length designed at 96 DPI, in pixels at `dpi`, rounded as MulDiv(at96,
// dpi, 96) rounds: to the nearest pixel, halves away from zero.
constexpr int ScaleToDpi(int at96, int dpi) {
  const long long product = static_cast<long long>(at96) * dpi;
  const long long half = product < 0 ? -48 : 48;
  return static_cast<int>((product + half) / 96);
}

}  // namespace win32
