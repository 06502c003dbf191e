#include "jotterwk/store/note_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "jotterwk/store/file_version.h"

namespace jotterwk {
namespace {

using Notes = std::vector<std::string>;

struct ParseCase {
  const char* name;
  std::string bytes;
  Notes notes;
};

const std::vector<ParseCase>& ParseCases() {
  static const std::vector<ParseCase> cases = {
      {"one line without end", "abc", {"abc"}},
      {"one line with CR LF", "abc\r\n", {"abc"}},
      {"lines of a note joined by CR LF", "Shopping\r\nmilk\r\n", {"Shopping\r\nmilk"}},
      {"the format's example", "Shopping\r\nmilk\r\n###\r\n\r\n###\r\nCall Bob\r\n",
       {"Shopping\r\nmilk", "", "Call Bob"}},
      {"only CR LF", "\r\n", {""}},
      {"two empty lines", "\r\n\r\n", {"\r\n"}},
      {"lone CR ends a line and comes back as CR LF", "a\rb\r", {"a\r\nb"}},
      {"lone CR then CR LF", "a\rb\r\nc", {"a\r\nb\r\nc"}},
      {"CR LF then lone CR", "a\r\nb\rc", {"a\r\nb\r\nc"}},
      {"lone LF stays inside the line", "a\nb\r\n", {"a\nb"}},
      {"LF-only file is one note, separators not seen", "a\n###\nb\n", {"a\n###\nb\n"}},
      {"LF before CR stays", "a\n\r\nb", {"a\n\r\nb"}},
      {"leading separator gives empty note 0", "###\r\na\r\n", {"", "a"}},
      {"trailing separator gives empty last note", "a\r\n###\r\n", {"a", ""}},
      {"trailing separator without line end", "a\r\n###", {"a", ""}},
      {"a, ###, ###, b", "a\r\n###\r\n###\r\nb\r\n", {"a", "", "b"}},
      {"only a separator", "###\r\n", {"", ""}},
      {"separator ended by lone CR", "a\r###\rb", {"a", "b"}},
      {"spaces around ### are text", "a\r\n ###\r\n### \r\nb", {"a\r\n ###\r\n### \r\nb"}},
      {"#### is text", "####\r\n", {"####"}},
      {"empty line before separator stays in the note", "a\r\n\r\n###\r\nb", {"a\r\n", "b"}},
      {"lone CR inside a later note", "x\r\n###\r\na\rb\r\nc\r\n###\r\ny", {"x", "a\r\nb\r\nc", "y"}},
      {"embedded NUL is text", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
  };
  return cases;
}

TEST(ParseNotes, SplitsLinesAndSeparatorsByTheFileRules) {
  for (const auto& c : ParseCases()) EXPECT_EQ(ParseNotes(c.bytes), c.notes) << c.name;
}

Notes ParseInPieces(std::string_view bytes, const std::vector<size_t>& pieceSizes) {
  NoteParser parser;
  size_t at = 0;
  for (size_t i = 0; at < bytes.size(); ++i) {
    size_t size = std::min(pieceSizes[i % pieceSizes.size()], bytes.size() - at);
    parser.Feed(bytes.substr(at, size));
    at += size;
  }
  return parser.Finish();
}

// The file read in pieces: a CR, a CR LF or a "###" line cut by a piece's end
// must read as in one go.
TEST(NoteParser, ReadsEveryCutOfTheFileAsTheWholeFile) {
  for (const auto& c : ParseCases()) {
    EXPECT_EQ(ParseInPieces(c.bytes, {1}), c.notes) << c.name << ", byte by byte";
    for (size_t cut = 0; cut <= c.bytes.size(); ++cut)
      EXPECT_EQ(ParseInPieces(c.bytes, {cut, c.bytes.size()}), c.notes) << c.name << ", cut at " << cut;
  }
}

// The hashes made while reading are those of the notes as read (a lone CR
// already a CR LF), for every cut of the file, and only when asked for.
TEST(NoteParser, HashesEachNoteAsReadWhenAsked) {
  for (const auto& c : ParseCases()) {
    std::vector<size_t> expected;
    for (const std::string& note : c.notes) expected.push_back(ContentHash(note));
    for (size_t cut = 1; cut <= c.bytes.size() + 1; ++cut) {
      NoteParser parser;
      parser.HashEachNote();
      for (size_t at = 0; at < c.bytes.size(); at += cut) parser.Feed(std::string_view(c.bytes).substr(at, cut));
      EXPECT_EQ(parser.Finish(), c.notes) << c.name;
      EXPECT_EQ(parser.TakeHashes(), expected) << c.name << ", pieces of " << cut;
      parser.Feed(c.bytes);
      parser.Finish();
      EXPECT_TRUE(parser.TakeHashes().empty()) << c.name << ": a later read without asking";
    }
  }
}

TEST(NoteParser, ReadsNotesLongerThanItsPiecesAndIsEmptyAfterFinish) {
  const std::string longLine(100000, 'x');
  const std::string bytes = longLine + "\r\n" + longLine + "\r###\r\n" + "a\r\n###\r\n" + longLine;
  const Notes expected = {longLine + "\r\n" + longLine, "a", longLine};
  EXPECT_EQ(ParseInPieces(bytes, {4096, 7}), expected);

  NoteParser parser;
  parser.Feed("a\r\n###\r\nb");
  EXPECT_EQ(parser.Finish(), (Notes{"a", "b"}));
  EXPECT_EQ(parser.Finish(), Notes{""}) << "a finished parser starts a new file";
}

// A reload reads into the notes it replaces: whatever they held, and however
// many there were, the notes read are those of the file alone.
TEST(NoteParser, ReadsIntoEarlierNotesAsIntoNewOnes) {
  const std::string roomy(5000, 'r');
  const std::vector<Notes> earlierSets = {
      {},
      {"x"},
      {roomy, "", roomy, roomy, roomy, roomy, roomy, roomy},
      {"", "", "", "", "", "", "", "", "", "", "", ""},
      {std::string(3, 'q'), roomy, "a\r\nb"},
  };
  for (const auto& c : ParseCases()) {
    for (const Notes& earlier : earlierSets) {
      for (size_t piece : {size_t{1}, c.bytes.size() + 1}) {
        NoteParser parser;
        parser.Reuse(earlier);
        for (size_t at = 0; at < c.bytes.size(); at += piece) parser.Feed(std::string_view(c.bytes).substr(at, piece));
        EXPECT_EQ(parser.Finish(), c.notes)
            << c.name << ", " << earlier.size() << " earlier notes, pieces of " << piece;
      }
    }
  }
}

TEST(NoteParser, KeepsTheRoomOfAnEarlierNoteThatFitsAndGivesExactRoomOtherwise) {
  std::string roomy;
  roomy.reserve(1000);
  roomy = "old";
  const char* const roomyText = roomy.data();
  Notes earlier;
  earlier.push_back(std::move(roomy));
  earlier.push_back("ab");
  NoteParser parser;
  parser.Reuse(std::move(earlier));
  parser.Feed("new text\r\n###\r\n" + std::string(300, 'z'));
  const Notes notes = parser.Finish();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "new text");
  EXPECT_EQ(notes[0].data(), roomyText) << "read into the earlier note's room";
  EXPECT_EQ(notes[1], std::string(300, 'z'));
  EXPECT_LT(notes[1].capacity(), 2 * notes[1].size()) << "a string too small is not doubled";
}

TEST(FormatNotes, WritesEveryNoteWithCrLfAndSeparatorsBetween) {
  EXPECT_EQ(FormatNotes({"Shopping\r\nmilk", "", "Call Bob"}, 2), "Shopping\r\nmilk\r\n###\r\n\r\n###\r\nCall Bob\r\n");
  EXPECT_EQ(FormatNotes({""}, 0), "\r\n");
  // A note ending with a line break is written as its line and an empty line.
  EXPECT_EQ(FormatNotes({"x\r\n"}, 0), "x\r\n\r\n");
  // Only notes 0 to maxNote are written: the storage may hold more after a delete.
  EXPECT_EQ(FormatNotes({"a", "b", "stale"}, 1), "a\r\n###\r\nb\r\n");
}

TEST(WriteNotes, HandsOverTheFormattedBytesInBoundedPieces) {
  const std::string big(kWritePieceBytes + 10, 'b');
  const std::string mid(kWritePieceBytes / 2 + 1, 'm');
  const Notes notes = {"a", mid, mid, big, "", mid, "stale"};
  std::string joined;
  size_t largest = 0;
  WriteNotes(notes, 5, [&](std::string_view piece) {
    EXPECT_FALSE(piece.empty());
    joined.append(piece);
    if (piece != big) largest = std::max(largest, piece.size());
  });
  EXPECT_EQ(joined, FormatNotes(notes, 5));
  EXPECT_EQ(joined, "a\r\n###\r\n" + mid + "\r\n###\r\n" + mid + "\r\n###\r\n" + big + "\r\n###\r\n\r\n###\r\n" + mid + "\r\n");
  EXPECT_LE(largest, kWritePieceBytes + 7);

  bool called = false;
  WriteNotes(notes, -1, [&](std::string_view) { called = true; });
  EXPECT_FALSE(called) << "no notes, no bytes";
}

TEST(NotesFile, SavedNotesReadBackUnchangedExceptTheFormatsTwoExceptions) {
  const Notes roundTrips[] = {
      {""},
      {"", ""},
      {"x\r\n"},
      {"Shopping\r\nmilk", "", "Call Bob"},
      {"\r\n\r\n", "a\nb", " ### ", "\t"},
      {"last", "", ""},
  };
  for (const auto& notes : roundTrips)
    EXPECT_EQ(ParseNotes(FormatNotes(notes, static_cast<int>(notes.size()) - 1)), notes);

  // A "###" line inside a note splits it; a lone CR becomes CR LF.
  EXPECT_EQ(ParseNotes(FormatNotes({"a\r\n###\r\nb"}, 0)), (Notes{"a", "b"}));
  EXPECT_EQ(ParseNotes(FormatNotes({"a\rb"}, 0)), (Notes{"a\r\nb"}));
}

TEST(WelcomeNote, HasTenLinesJoinedByCrLfAndASignature) {
  std::string welcome = WelcomeNote();
  EXPECT_EQ(welcome.rfind("Welcome to Jotterwick!\r\n\r\n- To create a new note, press the 'New' button.\r\n", 0), 0u);
  EXPECT_NE(welcome.find("\r\n- Click on the little Jotterwick icon below for the Options menu, and check out the "
                         "Tips!\r\n\r\nEnjoy!\r\n"),
            std::string::npos);
  ASSERT_EQ(ParseNotes(welcome + "\r\n").size(), 1u);
  size_t breaks = 0;
  for (size_t at = welcome.find("\r\n"); at != std::string::npos; at = welcome.find("\r\n", at + 2)) ++breaks;
  EXPECT_EQ(breaks, 9u);
  EXPECT_TRUE(welcome.ends_with("\r\n-- Tobias <tobias@jotterwick.example>"));
}

}  // namespace
}  // namespace jotterwk
