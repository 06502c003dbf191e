#pragma once
// formColor: the typeface, size and colours of the note editor, held in the
// sample label until the Options dialog's Save applies them.
#include <windows.h>

#include <map>

#include "common/win32/handles.h"
#include "common/win32/window.h"
#include "jotterwk/settings/editor_look.h"
#include "jotterwk/settings/font_choices.h"
#include "jotterwk/settings/settings_text.h"

namespace jotterwk {

class FormColor : public win32::Dialog {
 public:
  FormColor() = default;

  bool Loaded() const { return hwnd() != nullptr; }
  // Loads the dialog once, hidden, with the sample holding the editor's look.
  void LoadOnce(HWND owner, const EditorStyle& editorStyle);
  // Tests and the owner reach the controls by these.
  static constexpr int kSwatches = static_cast<int>(kSwatchColours.size());
  // Activation and showing, without waiting.
  void Show(const EditorStyle& editorStyle);
  // Show, then wait until OK or Cancel hides the dialog.
  void ShowModal(HWND owner, const EditorStyle& editorStyle);

  // The choice: the sample label's font name, size and colours.
  const EditorStyle& Sample() const { return sample_.style(); }
  uint32_t ForeColBox() const { return foreCol_; }
  uint32_t BackColBox() const { return backCol_; }

 protected:
  bool OnInit() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  // The sample shows the size at the dialog's own DPI, as the editor will.
  void OnDpiChanged(int dpi) override { sample_.SetDpi(dpi); }

 private:
  void Form_Load();
  void Form_Activate(const EditorStyle& editorStyle);
  void cmbFont_Click();
  void cmbSize_Click();
  void cmbSize_Change();
  void fore_Click(int index);
  void back_Click(int index);
  void btnOK_Click();
  void btnCancel_Click();
  void Close();

  bool OnCommand(int id, int notification, HWND control) override;
  bool OnColourStatic(HDC dc, HWND control, INT_PTR& result);
  void SelectListsForSample();
  void SetSampleSize(const std::string& text);
  HBRUSH BrushOf(uint32_t colour);

  // The sample label's font and colours, kept as the note editor keeps its own.
  EditorLook sample_;
  uint32_t foreCol_ = kSwatchColours[0];
  uint32_t backCol_ = kSwatchColours[0];
  HWND modalOwner_ = nullptr;  // disabled while the dialog runs modally
  // One brush per colour shown: swatches, the two boxes and the sample.
  std::map<uint32_t, win32::OwnedBrush> brushes_;
};

}  // namespace jotterwk
