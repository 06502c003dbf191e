#include "jotterwk/print/printing.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/win32/failure_boundary.h"
#include "common/win32/seams.h"
#include "common/win32/wide.h"
#include "jotterwk/print/print_text.h"

namespace jotterwk {
namespace {

// One document on the printer seam; dropped unless it was ended.
class PrintJob {
 public:
  PrintJob() : printer_(*seams::Current().printer) {
    if (!printer_.StartDocument(win32::Widen(print_texts::kDocumentName))) throw std::runtime_error("no printer");
  }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob() {
    if (!ended_) printer_.AbortDocument();
  }

  void Write(const std::vector<std::wstring>& lines) {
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

// What the user sees of the note: invalid bytes as U+FFFD, a NUL as a space.
std::wstring NoteText(const NoteState& notes, int index, const CodePage& codePage) {
  return ShowableWideText(notes.notes.at(static_cast<size_t>(index)), notes.encoding, codePage);
}

// Runs a print operation; any failure becomes its message.
template <typename Operation>
void ReportingFailure(HWND owner, const char* failureText, Operation&& operation) {
  win32::OnFailure(operation, [&](const std::exception&) {
    seams::Ask(owner, failureText, print_texts::kFailureTitle, print_texts::kFailureStyle);
  });
}

}  // namespace

void PrintNote(const NoteState& notes, const CodePage& codePage, HWND owner) {
  ReportingFailure(owner, print_texts::kNoteFailed, [&] {
    const std::wstring note = NoteText(notes, notes.currentNote, codePage);
    PrintJob job;
    job.Write(NotePrintLines(note));
    job.End();
  });
}

void PrintAllNotes(const NoteState& notes, const CodePage& codePage, HWND owner) {
  ReportingFailure(owner, print_texts::kAllFailed, [&] {
    PrintJob job;
    for (int i = 0; i <= notes.maxNote; ++i) job.Write(AllNotesSectionLines(NoteText(notes, i, codePage)));
    job.End();
  });
}

bool PrintConfirmed(const Preferences& prefs, HWND owner, const char* question) {
  if (!prefs.bConfirmPrint) return true;
  return seams::Ask(owner, question, print_texts::kConfirmTitle, print_texts::kConfirmStyle) != IDCANCEL;
}

}  // namespace jotterwk
