// Adds a PostScript printer that writes every job to the file named on the
// command line and makes it the default, so that end-to-end tests can read
// back what the note keeper printed. Needs no CUPS: Wine's own PostScript
// driver with the generic PPD that winspool.drv carries.
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kPrinterName = "Jotterwick Test Printer";
constexpr const char* kDriverName = "Wine PostScript Driver";
constexpr const char* kEnvironment = "Windows x64";

bool WriteGenericPpd() {
  char directory[MAX_PATH] = {};
  DWORD needed = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, const_cast<char*>(kEnvironment), 1, reinterpret_cast<BYTE*>(directory),
                                  sizeof directory, &needed))
    return false;
  std::string versionDirectory = std::string(directory) + "\\3";
  CreateDirectoryA(versionDirectory.c_str(), nullptr);
  HMODULE winspool = LoadLibraryExA("winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!winspool) return false;
  HRSRC resource = FindResourceA(winspool, MAKEINTRESOURCEA(1), "PPDFILE");
  HGLOBAL loaded = resource ? LoadResource(winspool, resource) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  DWORD size = resource ? SizeofResource(winspool, resource) : 0;
  bool written = false;
  if (bytes && size) {
    std::string path = versionDirectory + "\\generic.ppd";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD done = 0;
    written = file != INVALID_HANDLE_VALUE && WriteFile(file, bytes, size, &done, nullptr) && done == size;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  FreeLibrary(winspool);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: jw_test_printer <unix path of the output file>\n");
    return 2;
  }
  if (!WriteGenericPpd()) {
    std::fprintf(stderr, "jw_test_printer: cannot write the PPD file (%lu)\n", GetLastError());
    return 1;
  }
  DRIVER_INFO_3A driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kDriverName);
  driver.pEnvironment = const_cast<char*>(kEnvironment);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pDataFile = const_cast<char*>("generic.ppd");
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES) &&
      GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED) {
    std::fprintf(stderr, "jw_test_printer: AddPrinterDriverEx failed (%lu)\n", GetLastError());
    return 1;
  }
  PRINTER_INFO_2A printer{};
  printer.pPrinterName = const_cast<char*>(kPrinterName);
  printer.pPortName = argv[1];
  printer.pDriverName = const_cast<char*>(kDriverName);
  printer.pPrintProcessor = const_cast<char*>("WinPrint");
  printer.pDatatype = const_cast<char*>("RAW");
  printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (!added && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
    std::fprintf(stderr, "jw_test_printer: AddPrinter failed (%lu)\n", GetLastError());
    return 1;
  }
  if (added) ClosePrinter(added);
  if (!SetDefaultPrinterA(kPrinterName)) {
    std::fprintf(stderr, "jw_test_printer: SetDefaultPrinter failed (%lu)\n", GetLastError());
    return 1;
  }
  return 0;
}
