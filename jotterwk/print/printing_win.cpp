#include "jotterwk/print/printing.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/win32/failure_boundary.h"
#include "common/win32/seams.h"
#include "jotterwk/print/print_text.h"
#include "jotterwk/store/note_text.h"

namespace jotterwk {
namespace {

// One document on the printer seam; dropped unless it was ended.
class PrintJob {
 public:
  PrintJob() : printer_(*seams::Current().printer) {
    if (!printer_.StartDocument(print_texts::kDocumentName)) throw std::runtime_error("no printer");
  }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob() {
    if (!ended_) printer_.AbortDocument();
  }

  void Write(const std::vector<std::string>& lines) {
    for (const auto& line : lines)
      if (!printer_.WriteLine(line)) throw std::runtime_error("printer error");
  }

  void End() {
    ended_ = true;
    if (!printer_.EndDocument()) throw std::runtime_error("printer error");
  }

 private:
  seams::Printer& printer_;
  bool ended_ = false;
};

const std::string& StoreEditorText(NoteState& state, const std::string& editorText) {
  std::string& note = state.notes.at(static_cast<size_t>(state.currentNote));
  note = TrimTrailingSpaces(editorText);
  return note;
}

// Runs a print operation; any failure becomes its message.
template <typename Operation>
void ReportingFailure(HWND owner, const char* failureText, Operation&& operation) {
  win32::OnFailure(operation, [&](const std::exception&) {
    seams::Ask(owner, failureText, print_texts::kFailureTitle, print_texts::kFailureStyle);
  });
}

bool Confirmed(const ProgramState& state, HWND owner, const char* question) {
  if (!state.prefs.bConfirmPrint) return true;
  return seams::Ask(owner, question, print_texts::kConfirmTitle, print_texts::kConfirmStyle) != IDCANCEL;
}

}  // namespace

void PrintNote(NoteState& state, const std::string& editorText, HWND owner) {
  ReportingFailure(owner, print_texts::kNoteFailed, [&] {
    const std::string& note = StoreEditorText(state, editorText);
    PrintJob job;
    job.Write(NotePrintLines(note));
    job.End();
  });
}

void PrintAllNotes(NoteState& state, const std::string& editorText, HWND owner) {
  ReportingFailure(owner, print_texts::kAllFailed, [&] {
    StoreEditorText(state, editorText);
    PrintJob job;
    for (int i = 0; i <= state.maxNote; ++i) job.Write(AllNotesSectionLines(state.notes.at(static_cast<size_t>(i))));
    job.End();
  });
}

void PrintNoteAfterQuestion(ProgramState& state, const std::string& editorText, HWND owner) {
  if (Confirmed(state, owner, print_texts::kConfirmNote)) PrintNote(state.note, editorText, owner);
}

void PrintAllNotesAfterQuestion(ProgramState& state, const std::string& editorText, HWND owner) {
  if (Confirmed(state, owner, print_texts::kConfirmAll)) PrintAllNotes(state.note, editorText, owner);
}

}  // namespace jotterwk
