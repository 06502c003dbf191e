#include "setup/frontend/desktop_user_shell.h"

#include <exdisp.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

#include "common/win32/com.h"
#include "common/win32/wide.h"

namespace setup {
namespace {

using win32::ComPtr;

// A VARIANT that owns what it holds.
struct OwnedVariant {
  OwnedVariant() { VariantInit(&value); }
  explicit OwnedVariant(const std::wstring& text) : OwnedVariant() {
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  }
  explicit OwnedVariant(int number) : OwnedVariant() {
    value.vt = VT_I4;
    value.lVal = number;
  }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  ~OwnedVariant() { VariantClear(&value); }
  VARIANT value;
};

// The desktop's shell automation object, from the shell's own window list:
// its methods run in the shell's process (Explorer), as the user signed in.
bool DesktopShellDispatch(ComPtr<IShellDispatch2>& shell) {
  ComPtr<IShellWindows> windows;
  if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows, windows.outVoid())))
    return false;
  OwnedVariant desktopPlace(CSIDL_DESKTOP), noRoot;
  long desktopWindow = 0;
  ComPtr<IDispatch> desktop;
  if (windows->FindWindowSW(&desktopPlace.value, &noRoot.value, SWC_DESKTOP, &desktopWindow, SWFO_NEEDDISPATCH,
                            desktop.out()) != S_OK ||
      !desktop)
    return false;
  ComPtr<IServiceProvider> services;
  ComPtr<IShellBrowser> browser;
  ComPtr<IShellView> view;
  ComPtr<IDispatch> background, application;
  ComPtr<IShellFolderViewDual> folderView;
  return SUCCEEDED(desktop->QueryInterface(IID_IServiceProvider, services.outVoid())) &&
         SUCCEEDED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.outVoid())) &&
         SUCCEEDED(browser->QueryActiveShellView(view.out())) &&
         SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.outVoid())) &&
         SUCCEEDED(background->QueryInterface(IID_IShellFolderViewDual, folderView.outVoid())) &&
         SUCCEEDED(folderView->get_Application(application.out())) && application &&
         SUCCEEDED(application->QueryInterface(IID_IShellDispatch2, shell.outVoid()));
}

}  // namespace

bool ExecuteInDesktopShell(const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                           const std::wstring& directory, int show) {
  win32::ComScope com;
  ComPtr<IShellDispatch2> shell;
  if (!DesktopShellDispatch(shell)) return false;
  OwnedVariant fileName(file), arguments(parameters), startIn(directory), operation(verb), showAs(show);
  return SUCCEEDED(shell->ShellExecute(fileName.value.bstrVal, arguments.value, startIn.value, operation.value,
                                       showAs.value));
}

INT_PTR DesktopUserShell::ExecuteAsDesktopUser(HWND owner, const std::string& verb, const std::string& file,
                                               const std::string& parameters, const std::string& directory,
                                               int show) {
  // Passed on as asked: the desktop's shell reports no more than that.
  constexpr INT_PTR kHandedOver = 33;
  if (ExecuteInDesktopShell(win32::Widen(verb), win32::Widen(file), win32::Widen(parameters),
                            win32::Widen(directory), show))
    return kHandedOver;
  return plain_.Execute(owner, verb, file, parameters, directory, show);
}

}  // namespace setup
