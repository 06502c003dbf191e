#include "jotterwk/settings/font_dialog.h"

#include <optional>
#include <set>
#include <string>

#include "common/win32/ansi.h"
#include "common/win32/ansi_path.h"
#include "jotterwk/settings/settings_ids.h"
#include "jotterwk/settings/settings_text.h"

namespace jotterwk {

namespace {

// Names as the fonts have them, kept where the code page spells them exactly:
// a name read through it as "?"s would pick another font, and be stored so.
int CALLBACK CollectFontName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
  const std::optional<std::string> name = win32::ExactAnsi(font->lfFaceName);
  if (name && OfferedInFontList(*name)) reinterpret_cast<std::set<std::string>*>(names)->insert(*name);
  return 1;
}

std::set<std::string> ScreenFontNames() {
  std::set<std::string> names;
  win32::WindowDC screen(nullptr);
  LOGFONTW every{};
  every.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(screen.dc(), &every, CollectFontName, reinterpret_cast<LPARAM>(&names), 0);
  return names;
}

}  // namespace

void FormColor::LoadOnce(HWND owner, const EditorStyle& editorStyle) {
  if (Loaded()) return;
  // Until the user picks something the sample holds the editor's look, so a
  // Save of the Options dialog applies what the editor already shows.
  sample_.SetStyle(editorStyle);
  CreateModeless(GetModuleHandleA(nullptr), IDD_FONT_COLOR, owner);
}

bool FormColor::OnInit() {
  Form_Load();
  return true;
}

void FormColor::Form_Load() {
  HWND fonts = Item(IDC_CMB_FONT);
  for (const std::string& name : ScreenFontNames())
    SendMessageA(fonts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  HWND sizes = Item(IDC_CMB_SIZE);
  for (int size : kFontSizes)
    SendMessageA(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
  sample_.SetDpi(dpi());
  sample_.Attach(Item(IDC_LBL_SAMPLE));
  SelectListsForSample();
}

// Selection by the program sends no notification, so the sample stays as it is.
void FormColor::SelectListsForSample() {
  HWND fonts = Item(IDC_CMB_FONT);
  LRESULT font = SendMessageA(fonts, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(sample_.style().fontName.c_str()));
  SendMessageA(fonts, CB_SETCURSEL, font == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(font), 0);
  std::string size = FontSizeText(sample_.style().fontSize);
  HWND sizes = Item(IDC_CMB_SIZE);
  LRESULT entry = SendMessageA(sizes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(size.c_str()));
  if (entry != CB_ERR) SendMessageA(sizes, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  win32::SetWindowTextString(sizes, size);
}

void FormColor::Show(const EditorStyle& editorStyle) {
  Form_Activate(editorStyle);
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
}

void FormColor::ShowModal(HWND owner, const EditorStyle& editorStyle) {
  Show(editorStyle);
  modalOwner_ = owner;
  win32::RunModal(hwnd(), owner, [this] { return IsWindowVisible(hwnd()) != FALSE; });
  modalOwner_ = nullptr;
}

// Hidden while its owner is still disabled, the dialog would hand the
// activation to another program (the taskbar): the owner is enabled first.
void FormColor::Close() {
  if (modalOwner_) EnableWindow(modalOwner_, TRUE);
  ShowWindow(hwnd(), SW_HIDE);
}

void FormColor::Form_Activate(const EditorStyle& editorStyle) {
  sample_.SetForeColor(editorStyle.foreColor);
  sample_.SetBackColor(editorStyle.backColor);
}

void FormColor::cmbFont_Click() {
  // The sample never shows bold or italic: its font is made plain each time.
  SetSampleSize(win32::WindowText(Item(IDC_CMB_SIZE)));
  HWND fonts = Item(IDC_CMB_FONT);
  LRESULT selected = SendMessageA(fonts, CB_GETCURSEL, 0, 0);
  if (selected != CB_ERR) sample_.SetFontName(win32::ComboEntryText(fonts, static_cast<int>(selected)));
}

void FormColor::cmbSize_Click() {
  HWND sizes = Item(IDC_CMB_SIZE);
  LRESULT selected = SendMessageA(sizes, CB_GETCURSEL, 0, 0);
  if (selected != CB_ERR) SetSampleSize(win32::ComboEntryText(sizes, static_cast<int>(selected)));
}

void FormColor::cmbSize_Change() {
  SetSampleSize(win32::WindowText(Item(IDC_CMB_SIZE)));
}

// A text that is not a size leaves the sample's size as it is.
void FormColor::SetSampleSize(const std::string& text) {
  if (auto size = FontSizeFromText(text)) sample_.SetFontSize(*size);
}

void FormColor::fore_Click(int index) {
  foreCol_ = kSwatchColours[static_cast<size_t>(index)];
  sample_.SetForeColor(foreCol_);
  InvalidateRect(Item(IDC_FORE_COL), nullptr, TRUE);
}

void FormColor::back_Click(int index) {
  backCol_ = kSwatchColours[static_cast<size_t>(index)];
  sample_.SetBackColor(backCol_);
  InvalidateRect(Item(IDC_BACK_COL), nullptr, TRUE);
}

void FormColor::btnOK_Click() { Close(); }
void FormColor::btnCancel_Click() { Close(); }

HBRUSH FormColor::BrushOf(uint32_t colour) {
  auto& brush = brushes_[colour];
  if (!brush) brush.reset(CreateSolidBrush(colour));
  return brush.get();
}

bool FormColor::OnColourStatic(HDC dc, HWND control, INT_PTR& result) {
  int id = GetDlgCtrlID(control);
  uint32_t colour;
  if (id == IDC_LBL_SAMPLE) {
    result = reinterpret_cast<INT_PTR>(sample_.ColourEditor(dc));
    return true;
  }
  if (id == IDC_FORE_COL) {
    colour = foreCol_;
  } else if (id == IDC_BACK_COL) {
    colour = backCol_;
  } else if (id >= IDC_FORE_FIRST && id < IDC_FORE_FIRST + kSwatches) {
    colour = kSwatchColours[static_cast<size_t>(id - IDC_FORE_FIRST)];
  } else if (id >= IDC_BACK_FIRST && id < IDC_BACK_FIRST + kSwatches) {
    colour = kSwatchColours[static_cast<size_t>(id - IDC_BACK_FIRST)];
  } else {
    return false;
  }
  result = reinterpret_cast<INT_PTR>(BrushOf(colour));
  return true;
}

bool FormColor::OnCommand(int id, int notification, HWND) {
  if (id == IDC_CMB_FONT && notification == CBN_SELCHANGE) {
    cmbFont_Click();
  } else if (id == IDC_CMB_SIZE && notification == CBN_SELCHANGE) {
    cmbSize_Click();
  } else if (id == IDC_CMB_SIZE && notification == CBN_EDITCHANGE) {
    cmbSize_Change();
  } else if (id >= IDC_FORE_FIRST && id < IDC_FORE_FIRST + kSwatches && notification == STN_CLICKED) {
    fore_Click(id - IDC_FORE_FIRST);
  } else if (id >= IDC_BACK_FIRST && id < IDC_BACK_FIRST + kSwatches && notification == STN_CLICKED) {
    back_Click(id - IDC_BACK_FIRST);
  } else if (id == IDC_BTN_OK_COLOR || id == IDOK) {
    btnOK_Click();
  } else if (id == IDC_BTN_CANCEL_COLOR || id == IDCANCEL) {
    btnCancel_Click();
  }
  return true;
}

bool FormColor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      return OnColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result);
    default:
      return false;
  }
}

}  // namespace jotterwk
