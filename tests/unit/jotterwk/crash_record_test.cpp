#include "jotterwk/mainwindow/crash_record.h"

#include <gtest/gtest.h>

namespace jotterwk {
namespace {

const std::string kRule(50, '-');

CrashFacts SaveFailure() {
  return {"12/9/98 3:45:12 PM", "SaveAll()", 5, "Access is denied.", "c:\\notes\\jotterwk.txt", 2, 5, ""};
}

TEST(CrashRecord, HasTheLinesInOrderEachEndedByCrLf) {
  EXPECT_EQ(CrashRecord(SaveFailure()), kRule + "\r\n" +
                                            "12/9/98 3:45:12 PM\r\n"
                                            "Core dumped at module SaveAll()\r\n"
                                            "Error 5, Access is denied.\r\n"
                                            "szNotesFilename=c:\\notes\\jotterwk.txt\r\n"
                                            "currentNote=2\r\n"
                                            "maxNote=5\r\n" +
                                            kRule + "\r\n");
}

TEST(CrashRecord, NamesTheRecoveryFileBeforeTheClosingRule) {
  CrashFacts facts = SaveFailure();
  facts.recoveryFile = "c:\\notes\\jotterwk.txt.recovered";
  std::string record = CrashRecord(facts);
  EXPECT_TRUE(record.ends_with("maxNote=5\r\nUnsaved notes were saved to c:\\notes\\jotterwk.txt.recovered\r\n" +
                               kRule + "\r\n"));
}

TEST(CrashRecord, SaysWhenOnlyTheShownNoteWasRescued) {
  CrashFacts facts = SaveFailure();
  facts.recoveryFile = "c:\\notes\\jotterwk.txt.recovered";
  facts.rescuedShownNoteOnly = true;
  EXPECT_TRUE(CrashRecord(facts).ends_with(
      "maxNote=5\r\nThe shown note's unsaved text was saved to c:\\notes\\jotterwk.txt.recovered\r\n" + kRule + "\r\n"));
}

TEST(CrashRecord, KeepsAnEmptyModuleNameAndNegativeNumbers) {
  CrashFacts facts{"1/1/26", "", -2147467259, "Unspecified error", "", 0, 0, "", false};
  std::string record = CrashRecord(facts);
  EXPECT_NE(record.find("\r\nCore dumped at module \r\nError -2147467259, Unspecified error\r\nszNotesFilename=\r\n"),
            std::string::npos);
}

TEST(RecoveryFileName, SitsBesideTheDataFile) {
  EXPECT_EQ(RecoveryFileName("c:\\notes\\jotterwk.txt"), "c:\\notes\\jotterwk.txt.recovered");
  EXPECT_EQ(RecoveryFileName("notes"), "notes.recovered");
}

TEST(RecoveryFileName, LaterRescuesAreNumberedFromTwo) {
  EXPECT_EQ(RecoveryFileName("c:\\n\\jotterwk.txt", 1), "c:\\n\\jotterwk.txt.recovered");
  EXPECT_EQ(RecoveryFileName("c:\\n\\jotterwk.txt", 2), "c:\\n\\jotterwk.txt.recovered.2");
  EXPECT_EQ(RecoveryFileName("c:\\n\\jotterwk.txt", 12), "c:\\n\\jotterwk.txt.recovered.12");
}

}  // namespace
}  // namespace jotterwk
