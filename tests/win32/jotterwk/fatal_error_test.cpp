#include "jotterwk/mainwindow/fatal_error.h"

#include <functional>
#include <stdexcept>
#include <system_error>

#include "common/win32/ansi.h"
#include "common/win32/handles.h"
#include "jotterwk/mainwindow/crash_record.h"
#include "jotterwk/store/note_file.h"
#include "store_fixture.h"

namespace jotterwk_tests {
namespace {

using jotterwk::FatalError;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

const char kStopMessage[] =
    "Oops! A fatal error occured.\nPlease read the README.TXT file for more information.\n\nProgram Execution aborted.";

class FakeSource : public jotterwk::FatalErrorSource {
 public:
  const jotterwk::NoteState& Notes() override { return notes; }
  // The editor's text as bytes in the notes' encoding, in place of the shown note.
  jotterwk::DataFileNotes NotesAsEdited() override {
    if (notesFail) throw std::system_error(ERROR_NOT_ENOUGH_MEMORY, std::system_category(), "NotesAsEdited");
    jotterwk::DataFileNotes edited{notes.encoding, notes.notes};
    edited.notes.resize(static_cast<size_t>(notes.maxNote) + 1);
    edited.notes[static_cast<size_t>(notes.currentNote)] = editorText;
    return edited;
  }
  bool HasUnsavedChanges() override { return unsaved; }
  HWND Owner() override { return nullptr; }

  jotterwk::NoteState notes;
  std::string editorText;
  bool unsaved = false;
  bool notesFail = false;
};

class FatalErrorTest : public StoreTest {
 protected:
  FatalErrorTest() {
    source.notes.notes = {"one", "two  ", "three"};
    source.notes.maxNote = 2;
    source.notes.currentNote = 1;
    source.notes.szNotesFilename = dir / "jotterwk.txt";
    jotterwk::SetFatalErrorSource(&source);
  }
  ~FatalErrorTest() override { jotterwk::SetFatalErrorSource(nullptr); }

  // Reports one failure, answering the stop message; the test's end is expected.
  void Report(int32_t number, const std::string& text, const std::string& module) {
    seams.ender.ended = false;
    seams.asker.Answer(IDOK);
    EXPECT_THROW(FatalError(number, text, module), seams::ProgramEnded);
    EXPECT_TRUE(seams.ender.ended);
  }
  std::string Expected(const std::string& module, int32_t number, const std::string& text,
                       const std::string& recovery = {}) {
    return jotterwk::CrashRecord({win32::GeneralDate(seams.clock.now), module, number, text,
                                  source.notes.szNotesFilename, 1, 2, recovery}) +
           "\r\n";
  }

  FakeSource source;
};

TEST_F(FatalErrorTest, AppendsARecordPerFailureAndShowsTheStopMessage) {
  Report(5, "Access is denied.", "SaveAll()");
  std::string first = Expected("SaveAll()", 5, "Access is denied.");
  seams.clock.now.wMinute = 16;
  Report(70, "Permission denied", "btnNew_Click()");
  std::string second = Expected("btnNew_Click()", 70, "Permission denied");
  EXPECT_EQ(ReadFileBytes(LogPath()), first + second);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.ends_with(std::string(50, '-') + "\r\n\r\n"));

  ASSERT_EQ(seams.asker.questions().size(), 2u);
  for (const auto& question : seams.asker.questions()) {
    EXPECT_EQ(question.text, kStopMessage);
    EXPECT_EQ(question.title, "Fatal Error!");
    EXPECT_EQ(question.style, 16u);
  }
  EXPECT_EQ(seams.ender.exitCode, 1u);
  EXPECT_FALSE(win32::FileExists(jotterwk::RecoveryFileName(source.notes.szNotesFilename)));
}

TEST_F(FatalErrorTest, TheLogIsOnlyAppendedTo) {
  WriteFileBytes(LogPath(), "earlier runs\r\n");
  Report(1, "x", "Form_Load()");
  EXPECT_EQ(ReadFileBytes(LogPath()), "earlier runs\r\n" + Expected("Form_Load()", 1, "x"));
}

TEST_F(FatalErrorTest, UnsavedNotesAreRescuedBesideTheDataFileAndNamed) {
  source.unsaved = true;
  source.editorText = "two, edited  ";
  Report(61, "Disk full", "SaveAll()");
  const std::string recovery = source.notes.szNotesFilename + ".recovered";
  EXPECT_EQ(ReadFileBytes(recovery), "one\r\n###\r\ntwo, edited  \r\n###\r\nthree\r\n");
  EXPECT_EQ(ReadFileBytes(LogPath()), Expected("SaveAll()", 61, "Disk full", recovery));
  EXPECT_FALSE(win32::FileExists(source.notes.szNotesFilename)) << "the data file itself is left alone";
}

// The rescue is a data file of the same encoding, readable as the data file is.
TEST_F(FatalErrorTest, TheRescueOfAUtf8FileKeepsTheMark) {
  source.unsaved = true;
  source.notes.encoding = jotterwk::FileEncoding::kUtf8;
  source.editorText = "\xE2\x9C\x93";
  Report(61, "Disk full", "SaveAll()");
  EXPECT_EQ(ReadFileBytes(source.notes.szNotesFilename + ".recovered"),
            "\xEF\xBB\xBFone\r\n###\r\n\xE2\x9C\x93\r\n###\r\nthree\r\n");
}

TEST_F(FatalErrorTest, AFailedRescueStillWritesTheRecord) {
  source.unsaved = true;
  source.notesFail = true;
  Report(76, "Path not found", "SaveAll()");
  EXPECT_EQ(ReadFileBytes(LogPath()), Expected("SaveAll()", 76, "Path not found"));
  EXPECT_EQ(seams.asker.questions().size(), 1u);
}

// A data file in a directory that takes nothing (read-only, or gone): the
// rescue goes beside the crash log under the data file's name instead.
TEST_F(FatalErrorTest, ARescueRefusedBesideTheDataFileGoesBesideTheCrashLog) {
  source.unsaved = true;
  source.editorText = "typed";
  source.notes.szNotesFilename = dir / "gone\\notes.txt";
  Report(5, "Access is denied.", "SaveAll()");
  const std::string recovery = dir / "notes.txt.recovered";
  EXPECT_EQ(ReadFileBytes(recovery), "one\r\n###\r\ntyped\r\n###\r\nthree\r\n");
  EXPECT_EQ(ReadFileBytes(LogPath()), Expected("SaveAll()", 5, "Access is denied.", recovery));
}

TEST_F(FatalErrorTest, ARescueNeverReplacesAnEarlierOne) {
  source.unsaved = true;
  const std::string data = source.notes.szNotesFilename;
  const std::string earlier = "rescued in an earlier run, a longer text than the new one\r\n";
  WriteFileBytes(data + ".recovered", earlier);
  // Someone holding the earlier rescue open changes nothing either.
  win32::OwnedFile reader(CreateFileA((data + ".recovered").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(reader);
  std::string log;
  for (const char* typed : {"second rescue", "third rescue", "fourth rescue"}) {
    source.editorText = typed;
    Report(5, "Access is denied.", "SaveAll()");
    const std::string number = std::to_string(FilesIn(dir.path()).size() - 1);  // the log and the earlier rescues
    const std::string rescue = data + ".recovered." + number;
    EXPECT_EQ(ReadFileBytes(rescue), std::string("one\r\n###\r\n") + typed + "\r\n###\r\nthree\r\n") << rescue;
    log += Expected("SaveAll()", 5, "Access is denied.", rescue);
  }
  EXPECT_EQ(ReadFileBytes(data + ".recovered"), earlier);
  EXPECT_EQ(ReadFileBytes(LogPath()), log) << "each record names its own rescue";
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"jotterwk.log", "jotterwk.txt.recovered",
                                                           "jotterwk.txt.recovered.2", "jotterwk.txt.recovered.3",
                                                           "jotterwk.txt.recovered.4"}))
      << "no temporary file is left";
}

TEST_F(FatalErrorTest, ARescueTakesTheFirstFreeNumber) {
  source.unsaved = true;
  source.editorText = "typed";
  const std::string data = source.notes.szNotesFilename;
  // The user deleted the second of three rescues after reading it.
  WriteFileBytes(data + ".recovered", "first\r\n");
  WriteFileBytes(data + ".recovered.3", "third\r\n");
  Report(5, "Access is denied.", "SaveAll()");
  EXPECT_EQ(ReadFileBytes(data + ".recovered.2"), "one\r\n###\r\ntyped\r\n###\r\nthree\r\n");
  EXPECT_EQ(ReadFileBytes(data + ".recovered"), "first\r\n");
  EXPECT_EQ(ReadFileBytes(data + ".recovered.3"), "third\r\n");
}

TEST_F(FatalErrorTest, AnUnwritableLogEndsSilently) {
  const struct {
    const char* name;
    std::function<void()> prepare;
  } cases[] = {
      {"read-only log",
       [this] {
         WriteFileBytes(LogPath(), "old\r\n");
         SetFileAttributesA(LogPath().c_str(), FILE_ATTRIBUTE_READONLY);
       }},
      {"directory named like the log", [this] { CreateDirectoryA(LogPath().c_str(), nullptr); }},
      {"missing program directory", [this] { seams.places.programDir = dir / "gone"; }},
  };
  for (const auto& c : cases) {
    testing_support::TempDir programDir;
    seams.places.programDir = programDir.path();
    c.prepare();
    seams.ender.ended = false;
    seams.asker.Clear();
    EXPECT_THROW(FatalError(5, "Access is denied.", "SaveAll()"), seams::ProgramEnded) << c.name;
    EXPECT_TRUE(seams.ender.ended) << c.name;
    EXPECT_TRUE(seams.asker.questions().empty()) << c.name;
    if (win32::FileExists(LogPath())) {
      EXPECT_EQ(ReadFileBytes(LogPath()), "old\r\n") << c.name;
      SetFileAttributesA(LogPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }
}

TEST_F(FatalErrorTest, JustEndWritesAndAsksNothing) {
  source.unsaved = true;
  EXPECT_THROW(FatalError(5, "x", "SaveAll()", true), seams::ProgramEnded);
  EXPECT_TRUE(seams.ender.ended);
  EXPECT_TRUE(seams.asker.questions().empty());
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{});
}

TEST_F(FatalErrorTest, ReportFailuresNamesTheModuleAndDescribesTheFailure) {
  const struct {
    std::function<void()> fail;
    std::string line;
  } cases[] = {
      {[] { throw std::system_error(ERROR_ACCESS_DENIED, std::system_category(), "CreateFileA"); },
       "Error 5, " + win32::ErrorText(ERROR_ACCESS_DENIED) + "\r\n"},
      {[] { throw std::runtime_error("went wrong"); }, "Error 51, went wrong\r\n"},
      {[] { throw 42; }, "Error 51, Unknown failure\r\n"},
  };
  for (const auto& c : cases) {
    seams.asker.Answer(IDOK);
    EXPECT_THROW(jotterwk::ReportFailures("listGoTo_Click()", c.fail), seams::ProgramEnded);
    std::string log = ReadFileBytes(LogPath());
    EXPECT_TRUE(log.ends_with("Core dumped at module listGoTo_Click()\r\n" + c.line + "szNotesFilename=" +
                              source.notes.szNotesFilename + "\r\ncurrentNote=1\r\nmaxNote=2\r\n" +
                              std::string(50, '-') + "\r\n\r\n"))
        << log;
  }
}

TEST_F(FatalErrorTest, ReportFailuresLetsAProgramEndThroughUnrecorded) {
  bool ran = false;
  EXPECT_THROW(jotterwk::ReportFailures("Form_Load()", [&] {
                 ran = true;
                 throw seams::ProgramEnded(0);
               }),
               seams::ProgramEnded);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(win32::FileExists(LogPath()));
  EXPECT_TRUE(seams.asker.questions().empty());
}

TEST_F(FatalErrorTest, AFailureNothingElseCaughtEndsTheProgramAtOnce) {
  const std::function<int()> escaping[] = {
      [] () -> int { throw std::runtime_error("escaped"); },
      [] () -> int { throw 42; },
  };
  for (const auto& body : escaping) {
    seams.ender.ended = false;
    EXPECT_THROW(jotterwk::EndOnEscapedFailure(body), seams::ProgramEnded);
    EXPECT_TRUE(seams.ender.ended);
    EXPECT_EQ(seams.ender.exitCode, 1u);
  }
  EXPECT_TRUE(seams.asker.questions().empty());
  EXPECT_FALSE(win32::FileExists(LogPath()));
}

TEST_F(FatalErrorTest, TheLastResortPassesResultsAndProgramEndsThrough) {
  EXPECT_EQ(jotterwk::EndOnEscapedFailure([] { return 7; }), 7);
  EXPECT_THROW(jotterwk::EndOnEscapedFailure([]() -> int { throw seams::ProgramEnded(0); }), seams::ProgramEnded);
  EXPECT_FALSE(seams.ender.ended);
}

}  // namespace
}  // namespace jotterwk_tests
