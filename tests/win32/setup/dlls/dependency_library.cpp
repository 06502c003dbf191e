// A library that kwtest_dependent.dll imports, so that a test can see which
// copy of it the loader took: the one beside the dependent library or the
// one beside the test exe.
#include <windows.h>

extern "C" __declspec(dllexport) int KwDependencyAnswer() { return 42; }
