#include "jotterwk/store/data_file.h"

namespace jotterwk {

// TODO(step 2): the real procedures.
void CheckCommandLine(NoteState&, Preferences&, const std::string&, bool, bool&) {}
void LoadNotes(NoteState&, DataFileHost&) {}
void SaveAll(NoteState&, DataFileHost&) {}

}  // namespace jotterwk
