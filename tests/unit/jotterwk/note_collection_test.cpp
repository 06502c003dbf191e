#include "jotterwk/store/note_collection.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace jotterwk {
namespace {

NoteState StateWith(std::vector<std::string> notes, int16_t currentNote = 0) {
  NoteState state;
  state.maxNote = static_cast<int16_t>(notes.size() - 1);
  state.notes = std::move(notes);
  state.currentNote = currentNote;
  return state;
}

std::vector<std::string> Held(const NoteState& state) {
  return {state.notes.begin(), state.notes.begin() + state.maxNote + 1};
}

TEST(ResetAll, ReturnsEveryFieldToItsStartValue) {
  NoteState state = StateWith({"a", "b", "c"}, 2);
  state.szNotesFilename = "x.txt";
  state.szDefaultFilename = "c:\\jotterwk.txt";
  state.notesChanged = state.noteCreated = true;
  state.activeList = 1;
  state.deletedText = "gone";
  state.deletedIndex = -1;
  state.currentPos = 2;
  ResetAll(state);
  EXPECT_EQ(state.maxNote, 0);
  EXPECT_EQ(state.currentNote, 0);
  EXPECT_EQ(state.activeList, 0);
  EXPECT_EQ(state.deletedIndex, 0);
  EXPECT_EQ(state.currentPos, 0);
  EXPECT_EQ(state.deletedText, "");
  EXPECT_EQ(state.szNotesFilename, "");
  EXPECT_EQ(state.szDefaultFilename, "");
  EXPECT_FALSE(state.noteCreated);
  EXPECT_FALSE(state.notesChanged);
  EXPECT_EQ(state.notes, std::vector<std::string>{""});
}

TEST(AppendNote, AddsTheLastNoteAndMarksCreation) {
  NoteState state = StateWith({"a"});
  AppendNote(state, "b");
  EXPECT_EQ(state.maxNote, 1);
  EXPECT_EQ(Held(state), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(state.noteCreated);
  EXPECT_FALSE(state.notesChanged);
}

TEST(AppendNote, ReusesStorageLeftByADelete) {
  NoteState state = StateWith({"a", "b", "c"}, 0);
  RemoveShownNote(state);
  AppendNote(state, "new");
  EXPECT_EQ(Held(state), (std::vector<std::string>{"b", "c", "new"}));
}

TEST(AppendNote, FailsPastTheMostNotesWithoutChangingTheState) {
  NoteState state;
  state.notes.resize(kMaxNotes);
  state.maxNote = kMaxNotes - 2;
  AppendNote(state, "last one that fits");
  EXPECT_EQ(state.maxNote, kMaxNotes - 1);
  EXPECT_THROW(AppendNote(state, "one too many"), std::length_error);
  EXPECT_EQ(state.maxNote, kMaxNotes - 1);
  EXPECT_EQ(state.notes.size(), static_cast<size_t>(kMaxNotes));
}

TEST(RemoveShownNote, MovesLaterNotesDown) {
  struct Case {
    std::vector<std::string> notes;
    int16_t current;
    std::vector<std::string> after;
  } cases[] = {
      {{"a", "b", "c"}, 0, {"b", "c"}},
      {{"a", "b", "c"}, 1, {"a", "c"}},
      {{"a", "b", "c"}, 2, {"a", "b"}},
      {{"only"}, 0, {""}},
  };
  for (auto& c : cases) {
    NoteState state = StateWith(c.notes, c.current);
    RemoveShownNote(state);
    EXPECT_EQ(Held(state), c.after) << "deleting " << c.current;
    // The storage does not shrink.
    EXPECT_EQ(state.notes.size(), c.notes.size());
  }
}

TEST(SelectionAfterDelete, KeepsThePositionUnlessItFellOffTheEnd) {
  // p is the old position, maxNote the count after the delete minus one.
  const int cases[][3] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 2}, {1, 0, 0}, {0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(SelectionAfterDelete(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

TEST(PositionAfterReload, TheSameFileKeepsThePositionAnotherGetsOneItHolds) {
  const struct {
    int p, maxNote;
    bool sameFile;
    int position;
  } cases[] = {
      {3, 5, true, 3}, {-1, 5, true, -1},                     // as before: p, or nothing selected
      {3, 5, false, 3}, {3, 1, false, 1}, {-1, 1, false, 0},  // another file
      {0, 0, false, 0}, {7, 0, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PositionAfterReload(c.p, c.maxNote, c.sameFile), c.position)
        << c.p << " of " << c.maxNote << (c.sameFile ? " same file" : " other file");
}

}  // namespace
}  // namespace jotterwk
