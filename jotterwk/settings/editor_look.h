#pragma once
// The note editor's font and colours. An edit control keeps neither colour, so
// this object holds them with the font and brush made from them, and its
// parent's WM_CTLCOLOREDIT asks it for them.
#include <windows.h>

#include <optional>
#include <string>

#include "common/win32/handles.h"
#include "jotterwk/settings/settings_text.h"

namespace jotterwk {

class EditorLook {
 public:
  explicit EditorLook(HWND editor = nullptr) : editor_(editor) {}
  // later: the caller sets the font at once anyway (one font made, not two).
  enum class FontOnAttach { now, later };
  void Attach(HWND editor, FontOnAttach font = FontOnAttach::now);

  const EditorStyle& style() const { return style_; }
  // Each setter applies at once; false when the editor refuses the value.
  bool SetFontName(const std::string& name);
  bool SetFontSize(double points);
  // Name and size with one font: each is taken when the editor can use it and
  // otherwise keeps its value, as the two setters one after the other would.
  void SetFont(const std::optional<std::string>& name, std::optional<double> points);
  void SetBackColor(COLORREF colour);
  void SetForeColor(COLORREF colour);
  void SetStyle(const EditorStyle& style);
  // The font's points in pixels of this DPI from now on (made again at once).
  void SetDpi(int dpi);

  // The answer to the parent's WM_CTLCOLOREDIT for the editor.
  HBRUSH ColourEditor(HDC dc) const;

 private:
  bool ApplyFont(const EditorStyle& wanted);
  EditorStyle style_;
  HWND editor_ = nullptr;
  int dpi_ = 0;  // 0: the system's
  win32::OwnedFont font_;
  mutable win32::OwnedBrush brush_;
  mutable COLORREF brushColour_ = CLR_INVALID;
};

}  // namespace jotterwk
