#pragma once
// formMain: the note keeper's main window. It shows one note at a time, moves
// between notes, creates, deletes and saves them, and decides what a close does.
#include <windows.h>

#include <optional>
#include <string>

#include "common/win32/dialog_like_window.h"
#include "common/win32/handles.h"
#include "common/win32/window.h"
#include "jotterwk/mainwindow/fatal_error.h"
#include "jotterwk/base/program_state.h"
#include "jotterwk/desktop/message_hook.h"
#include "jotterwk/desktop/tray_icon.h"
#include "jotterwk/mainwindow/autosave.h"
#include "jotterwk/mainwindow/checked_save.h"
#include "jotterwk/mainwindow/close_rules.h"
#include "jotterwk/mainwindow/data_file_questions.h"
#include "jotterwk/store/goto_list.h"
#include "jotterwk/mainwindow/key_preview.h"
#include "jotterwk/mainwindow/main_window_findprint.h"
#include "jotterwk/mainwindow/main_window_keys.h"
#include "jotterwk/store/shown_note.h"
#include "jotterwk/settings/editor_look.h"
#include "jotterwk/settings/settings_store.h"
#include "jotterwk/store/code_page.h"
#include "jotterwk/store/data_file.h"

namespace jotterwk {

struct OptionsChange;

class MainWindow : public win32::DialogLikeWindow, public win32::MessageFilter, public DataFileHost, public FatalErrorSource {
 public:
  static constexpr const char* kClassName = "JotterwickMain";

  // arguments: the program's command line without its own name.
  MainWindow(ProgramState& state, std::string arguments);
  ~MainWindow() override;

  // Creates the window hidden and runs its Load handler.
  void Create();
  // Shows the window in the state the Load handler left it (normal or minimised).
  void ShowAsLoaded(int showCommand);

  ProgramState& State() { return state_; }
  HWND Editor() const { return textNotes_; }
  GoToList& GoTo() { return goTo_; }
  HMENU OptionsMenu() const { return menuOptions_.get(); }
  HWND Control(int id) const { return GetDlgItem(hwnd(), id); }
  // Selects a go-to list position, which runs the Click handler (unless already selected).
  void SelectPosition(int position) { goTo_.Select(position); }
  // Closes the window as the program does (close reason program). True when it closed.
  bool CloseByProgram();
  // Dialog-like keys (Tab, Ctrl+Tab, Escape) before the message is dispatched,
  // after the key map has seen it; true when handled.
  bool PreTranslateMessage(MSG& message) override;

  // The controls' event handlers, each named after its control and event.
  void listGoTo_Click();
  void btnFirst_Click();
  void btnPrev_Click();
  void btnNext_Click();
  void btnLast_Click();
  void btnNew_Click();
  void btnSave_Click();
  void btnDelete_Click();
  void textNotes_Change();
  void mnuUndelete_Click();
  void mnuExit_Click();
  void mnuExit2_Click();
  void imgAbout_Click();
  void InsertTimeStamp();
  // Options menu entries of the other features.
  void mnuAbout_Click();
  void mnuOptions_Click();
  void mnuHelp_Click();
  void mnuFind_Click();
  void mnuPrintNote_Click();
  // Ctrl+P: the shown note printed without the menu entry's question.
  void PrintNoteAtOnce();
  void mnuPrintAll_Click();
  void imgOnTop_Click();
  // The Find window's own key: opens the window, or searches again in it.
  void FindFromKeys() { findAndAbout_.FindFromKeys(); }
  // Runs the InitList of the go-to list with the Sorted setting.
  void InitList();
  void FillList();

  // The two pictures of imgAbout and of imgOnTop (0 normal / not on top, 1 highlighted / on top).
  // Each decoded for the window's DPI when first asked for: the second ones are often never shown.
  HBITMAP AboutPicture(int index);
  HBITMAP OnTopPicture(int index);
  int Dpi() const { return dpi_; }
  void ShowAboutPicture(int index);
  void ShowOnTopPicture(int index);
  bool UndeleteShown() const { return undeleteShown_; }

  // Desktop life: always on top (also around the dialogs), the Open behaviour
  // of the tray menu and the hotkey, and what the Options dialog changes.
  void OnTop(bool bValue);
  void mnuOpen_Click();
  Autosave& AutosaveTimer() { return autosave_; }
  EditorLook& NotesLook() { return editorLook_; }
  TrayIcon& Tray() { return tray_; }
  // The settings store's key (tests use their own); before Create.
  void UseSettingsKey(std::string keyPath) { settingsStore_ = SettingsStore(std::move(keyPath)); }

  // Stores the editor's text as the shown note once the user has typed (its
  // trailing spaces removed), and gives the shown note's bytes; none when the
  // notes cannot take the text: the user is told, the text stays in the editor.
  std::optional<std::string> StoredShownNote();

  // DataFileHost and FatalErrorSource.
  HWND Owner() override { return hwnd(); }
  DataFileNotes NotesAsEdited() override;
  const NoteState& Notes() override { return state_.note; }
  bool HasUnsavedChanges() override;
  void RemoveTrayIcon() override { tray_.DestroyIcon(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  // Every control at its place in Layout for the inside size and DPI: at creation, on resize and on a DPI change.
  void PlaceControls();
  void LoadPictures();
  void OnDpiChanged(int dpi, LPARAM suggestedRect);
  void FitCountLabel();
  void CreateOptionsMenu();
  void ShowUndelete(bool shown);
  bool OnCommand(int id, int code, HWND control) override;
  bool OnButtonClicked(int id) override;
  void OnMenuCommand(int id);
  void OnSetCursor(HWND under);
  HWND FocusOnActivation(HWND remembered) override;
  void ShowNoteAt(int position);
  // StoredShownNote's step; true when stored (or nothing was typed).
  // A refusal is told the user unless no one is there to read it.
  enum class Refusal { kTold, kSilent };
  bool StoreShownNote(TrailingSpaces spaces = TrailingSpaces::kRemoved, Refusal refusal = Refusal::kTold);
  // The user is told once for each text the notes refused.
  void TellNoteNotStored(int damagedNote);
  void SetSaveEnabled(bool enabled);
  void EnableKeepingFocus(HWND control, bool enabled);
  // The collection's CreateNote: appends the note and shows it.
  void CreateNote(const std::string& text);
  // LoadNotes with the questions it may need, as the window answers them.
  void LoadNotesAsking();
  // Clears reloading and closes the window as the program (as Exit does).
  // False when the user cancelled that close.
  bool QuitByProgram();
  // Save All's steps, for the user's saves and the program's own.
  void SaveAllAndReload(CheckedSave::Trigger trigger);
  // What Save in the Options dialog applies at once; true when the window closed for reopening.
  bool ApplySavedOptions(const OptionsChange& change, const Preferences& shown, HWND dialog);

  // Load handler and close handler.
  void Form_Load();
  // True when the close is cancelled.
  bool Form_QueryUnload(CloseReason reason);
  void OnClose();

  // Steps of loading and closing that belong to the settings, tray, hotkey,
  // presence and autosave features.
  void AttachMessageHook();
  void LoadSettings();
  void CreateIcon();
  // CreateIcon at start-up, with the shell's work done while the notes load.
  void StartCreatingIcon();
  void FinishCreatingIcon();
  void HideFromTaskbar();
  void StartAutosaveTimer();
  void SaveSettings();
  void DestroyIcon();
  void OnTaskbarCreated();
  void RetryTrayIcon();


  // Messages the other features handle.
  void Form_Resize();
  void Form_MouseMove(int x, int y);
  void Form_Minimised();
  void RememberNormalPlace();
  HWND TrayMenuOwner() const;
  HICON TrayIconImage();
  void SaveBeforeSleep();
  void OnTrayMenuChoice(UINT chosen);
  SettingsWindow SettingsTarget();
  void tmrAutosave_Timer();

  ProgramState& state_;
  std::string arguments_;
  bool startMinimized_ = false;
  bool reselecting_ = false;
  // The user changed the editor's text since the shown note was put into it.
  bool editorEdited_ = false;
  // The editor's text as it stands was refused and the user was told so.
  bool refusalTold_ = false;
  // While Save All shows its note again: that note came back from the file as
  // it was written, so the editor keeps it as the user left it.
  std::optional<int> keptInEditor_;
  // The system's ANSI code page, which an 8-bit data file is in.
  WindowsCodePage codePage_;
  bool undeleteShown_ = false;
  int aboutPictureShown_ = -1;
  int trayRetriesLeft_ = 0;
  std::optional<CloseReason> closeReason_;

  GoToList goTo_;
  HWND imgOnTop_ = nullptr;
  HWND btnFirst_ = nullptr, btnPrev_ = nullptr, btnNext_ = nullptr, btnLast_ = nullptr;
  HWND textNotes_ = nullptr;
  HWND btnNew_ = nullptr, btnSave_ = nullptr, btnDelete_ = nullptr;
  HWND imgAbout_ = nullptr;
  HWND lblCount_ = nullptr;
  win32::OwnedBitmap aboutPictures_[2];
  win32::OwnedBitmap onTopPictures_[2];
  win32::OwnedIcon icons_[2];  // the frame's big and small icon at dpi_
  win32::OwnedIcon trayImage_;
  int dpi_ = 96;  // of the monitor the window is on
  win32::OwnedMenu menuOptions_;

  MessageHook msghook_;
  TrayIcon tray_;
  TrayMenu menuMin_;
  Autosave autosave_;
  CheckedSave checkedSave_;
  EditorLook editorLook_;
  SettingsStore settingsStore_;
  MainKeyCommands keyCommands_{*this};
  FindPrintAbout findAndAbout_{*this};
  KeyPreview keyPreview_;
  // restoreLeft, restoreTop, restoreWidth, restoreHeight: none until first normal.
  std::optional<WindowPlace> restore_;
};

}  // namespace jotterwk
