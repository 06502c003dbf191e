#include "jotterwk/settings/editor_look.h"

#include <cmath>

#include "common/win32/window.h"

namespace jotterwk {

namespace {

static_assert(kLongestFontName + 1 == LF_FACESIZE, "a face name and its NUL fill the LOGFONT's field");
bool UsableSize(double points) { return points > 0; }

}  // namespace

void EditorLook::Attach(HWND editor, FontOnAttach font) {
  editor_ = editor;
  if (font == FontOnAttach::now) ApplyFont(style_);
}

bool EditorLook::ApplyFont(const EditorStyle& wanted) {
  if (!UsableFontName(wanted.fontName) || !UsableSize(wanted.fontSize)) return false;
  LOGFONTA description{};
  description.lfHeight = -static_cast<LONG>(std::lround(wanted.fontSize * (dpi_ ? dpi_ : win32::SystemDpi()) / 72.0));
  if (description.lfHeight == 0) description.lfHeight = -1;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(description.lfFaceName, wanted.fontName.c_str(), LF_FACESIZE);
  win32::OwnedFont made(CreateFontIndirectA(&description));
  if (!made) return false;
  style_.fontName = wanted.fontName;
  style_.fontSize = wanted.fontSize;
  if (editor_) SendMessageA(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
  font_ = std::move(made);
  return true;
}

void EditorLook::SetDpi(int dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  if (font_) ApplyFont(style_);
}

bool EditorLook::SetFontName(const std::string& name) {
  EditorStyle wanted = style_;
  wanted.fontName = name;
  return ApplyFont(wanted);
}

bool EditorLook::SetFontSize(double points) {
  EditorStyle wanted = style_;
  wanted.fontSize = points;
  return ApplyFont(wanted);
}

void EditorLook::SetFont(const std::optional<std::string>& name, std::optional<double> points) {
  EditorStyle wanted = style_;
  if (name && UsableFontName(*name)) wanted.fontName = *name;
  if (points && UsableSize(*points)) wanted.fontSize = *points;
  ApplyFont(wanted);
}

void EditorLook::SetBackColor(COLORREF colour) {
  style_.backColor = colour & 0xFFFFFF;
  if (editor_) InvalidateRect(editor_, nullptr, TRUE);
}

void EditorLook::SetForeColor(COLORREF colour) {
  style_.foreColor = colour & 0xFFFFFF;
  if (editor_) InvalidateRect(editor_, nullptr, TRUE);
}

void EditorLook::SetStyle(const EditorStyle& style) {
  ApplyFont(style);
  SetBackColor(style.backColor);
  SetForeColor(style.foreColor);
}

HBRUSH EditorLook::ColourEditor(HDC dc) const {
  SetTextColor(dc, style_.foreColor);
  SetBkColor(dc, style_.backColor);
  if (!brush_ || brushColour_ != style_.backColor) {
    brush_.reset(CreateSolidBrush(style_.backColor));
    brushColour_ = style_.backColor;
  }
  return brush_.get();
}

}  // namespace jotterwk
