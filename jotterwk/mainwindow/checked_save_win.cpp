#include "jotterwk/mainwindow/checked_save.h"

#include "common/win32/seams.h"

namespace jotterwk {

std::string OtherVersionQuestion(const std::string& dataFile, const std::string& keptAs) {
  return "The file " + dataFile + " was changed by another program since I last read or saved it.\r\n\r\n" +
         "Yes: save your notes, and keep the other version as " + keptAs + ".\r\n" +
         "No: load the other version, and add the notes you changed to it as new notes.\r\n" +
         "Cancel: save nothing for now.";
}

int CheckedSave::Ask(const NoteState& state, HWND owner) {
  struct Asking {
    bool& flag;
    explicit Asking(bool& asking) : flag(asking) { flag = true; }
    ~Asking() { flag = false; }
  } asking(asking_);
  return seams::Ask(owner, OtherVersionQuestion(state.szNotesFilename, OtherVersionFileFor(state)),
                    kOtherVersionTitle, kOtherVersionStyle);
}

bool CheckedSave::Save(NoteState& state, DataFileHost& host, HWND owner, Trigger trigger, AfterSave after) {
  if (asking_) return false;
  SaveResult first = SaveAll(state, host, OtherVersion::kRefuse, after);
  if (first.saved) {
    notNow_.reset();
    return true;
  }
  if (trigger == Trigger::unattended) return false;
  if (trigger == Trigger::automatic && notNow_ && SameBytes(*notNow_, first.other)) return false;

  switch (Ask(state, owner)) {
    case IDYES:
      return SaveAll(state, host, OtherVersion::kKeepBeside, after).saved;
    case IDNO:
      return SaveAll(state, host, OtherVersion::kMergeOurs, after).saved;
    default:
      notNow_ = first.other;
      return false;
  }
}

}  // namespace jotterwk
