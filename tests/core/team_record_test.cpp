/*
 * Checks the text form of a team record and the file that holds it. formatTeamRecord writes 20
 * values on lines ended by CR LF; parseTeamRecord also takes looser layouts and answers a bad
 * value with the file name and line. writeTeamRecord and readTeamRecord add the folder, a team
 * lookup that ignores case and a replacement that keeps the old file when a step fails. The text
 * tests work on strings alone, the file tests in a TempFolder.
 */
#include "league/team_record.h"

#include "common/file_faults.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

namespace tolvane {
namespace {

using testing::TempFolder;

// The assignments follow the order of the lines in kSampleText; runnerUp, reservedA and reservedB
// stay 0. One third has no finite decimal form, so it shows the cut to seven digits, 0.3333333.
TeamRecord sampleRecord()
{
    TeamRecord r;
    r.champion = kFlagSet;
    r.wins = 7;
    r.losses = 1;
    r.ties = 1;
    r.defRushAvg = 3.762839f;
    r.kickReturns = 836;
    r.offRushes = 248;
    r.defRushes = 245;
    r.pointsFor = 181;
    r.pointsAgainst = 90;
    r.touchdownsAllowed = 15;
    r.penaltyYards = -443.5f;
    r.sacks = 19.5f;
    r.passAttempts = 265;
    r.offRushAvg = 1.0f / 3.0f;
    r.passingYards = 2319;
    r.completionPct = 0.6140351f;
    return r;
}

const char* const kSampleText =
    "-1\r\n0\r\n7\r\n1\r\n1\r\n0\r\n0\r\n3.762839\r\n836\r\n248\r\n245\r\n181\r\n90\r\n15\r\n"
    "-443.5\r\n19.5\r\n265\r\n0.3333333\r\n2319\r\n0.6140351\r\n";

// The separator follows every zero, the last one too: zeros(2, ",") gives "0,0,".
std::string zeros(int count, const char* separator)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string("0") + separator;
    return text;
}

TEST(TeamRecordText, IsTwentyLinesEndedByCrLf)
{
    EXPECT_EQ(formatTeamRecord(sampleRecord()), kSampleText);
    EXPECT_EQ(formatTeamRecord(TeamRecord{}), zeros(20, "\r\n"));
}

TEST(TeamRecordText, ReadingWhatWasWrittenChangesNothingMore)
{
    const TeamRecord original = sampleRecord();
    const auto once = parseTeamRecord(formatTeamRecord(original), "Bears.dat");
    ASSERT_TRUE(once) << once.error().message;
    // Integers come back identical; each Single as its 7-digit rounding.
    EXPECT_EQ(once->wins, original.wins);
    EXPECT_EQ(once->champion, kFlagSet);
    // 1.0f / 3.0f and 0.3333333f are different floats, so the first trip through text may change a
    // value. After that, record and text must stay the same, or repeated loads and saves would
    // drift.
    EXPECT_EQ(once->offRushAvg, 0.3333333f);
    EXPECT_EQ(once->completionPct, 0.6140351f);
    const auto twice = parseTeamRecord(formatTeamRecord(*once), "Bears.dat");
    ASSERT_TRUE(twice);
    EXPECT_EQ(*twice, *once);
    EXPECT_EQ(formatTeamRecord(*twice), formatTeamRecord(*once));
}

struct LayoutCase {
    const char* label;
    std::string text;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.label;
}

class TeamRecordLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TeamRecordLayouts, HoldTheSameRecord)
{
    const auto read = parseTeamRecord(GetParam().text, "Bears.dat");
    ASSERT_TRUE(read) << read.error().message;
    TeamRecord expected;
    expected.champion = kFlagSet;
    expected.wins = 3;
    expected.losses = 1;
    expected.defRushAvg = 0.5f;
    expected.kickReturns = 1000;
    expected.completionPct = 0.625f;
    EXPECT_EQ(*read, expected);
}

// The texts must all give one record. CR LF, LF and a comma end a value alike; blanks around a
// value, a missing last line end and text after the 20th value do no harm, and an integer item may
// be written as 1e3 or 3.0.
INSTANTIATE_TEST_SUITE_P(
    Files, TeamRecordLayouts,
    ::testing::Values(
        LayoutCase{"CrLf",
                   "-1\r\n0\r\n3\r\n1\r\n0\r\n0\r\n0\r\n0."
                   "5\r\n1000\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n.625\r\n"},
        LayoutCase{"BareLf", "-1\n0\n3\n1\n0\n0\n0\n.5\n1e3\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0.625"},
        LayoutCase{"Commas", "-1,0,3,1,0,0,0,.5,1000,0,0,0,0,0,0,0,0,0,0,0.625\r\n"},
        LayoutCase{
            "BlanksAndMixed",
            "  -1 , 0\r\n "
            "3.0\t\r\n1,0,0\r\n0\r\n5E-1\r\n1.0e+3\r\n0,0,0,0,0,0,0,0,0,0\r\n6.25e-1\r\n\r\n"},
        LayoutCase{"ExtraLinesIgnored",
                   "-1\r\n0\r\n3\r\n1\r\n0\r\n0\r\n0\r\n0."
                   "5\r\n1000\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0."
                   "625\r\n\r\nnotes\r\n"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(TeamRecordText, IntegerItemsRoundHalfToEven)
{
    // 2.5 goes down to 2 and 3.5 up to 4; rounding halves up would give 3 wins.
    const auto read = parseTeamRecord("0\n0\n2.5\n3.5\n-0.5\n" + zeros(15, "\n"), "Bears.dat");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->wins, 2);
    EXPECT_EQ(read->losses, 4);
    EXPECT_EQ(read->ties, 0);
}

TEST(TeamRecordText, AFlagOfOneCountsAsSetAndIsKept)
{
    const auto read = parseTeamRecord("1\r\n" + zeros(19, "\r\n"), "Bears.dat");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->champion, 1);
    // The 1 is written back as 1 and not turned into kFlagSet, so loading and saving does not
    // alter the file's own value.
    EXPECT_EQ(formatTeamRecord(*read).substr(0, 3), "1\r\n");
}

struct BadFileCase {
    const char* label;
    std::string text;
    const char* message;
};

void PrintTo(const BadFileCase& c, std::ostream* out)
{
    *out << c.label;
}

class BadTeamFiles : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadTeamFiles, AreErrorsNamingTheFileAndLine)
{
    const auto read = parseTeamRecord(GetParam().text, "Bears.dat");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadTeamFiles,
    ::testing::Values(
        BadFileCase{"Empty", "", "Bears.dat, line 1: the file ends after 0 of its 20 values."},
        BadFileCase{"Short", zeros(11, "\r\n"),
                    "Bears.dat, line 12: the file ends after 11 of its 20 values."},
        BadFileCase{"ShortCommas", zeros(19, ","),
                    "Bears.dat, line 1: the file ends after 19 of its 20 values."},
        BadFileCase{"NotANumber", zeros(6, "\r\n") + "abc\r\n" + zeros(13, "\r\n"),
                    "Bears.dat, line 7: \"abc\" is not a number."},
        BadFileCase{"TrailingLetters", zeros(2, "\r\n") + "12abc\r\n" + zeros(17, "\r\n"),
                    "Bears.dat, line 3: \"12abc\" is not a number."},
        BadFileCase{"EmptyLine", zeros(4, "\r\n") + "\r\n" + zeros(16, "\r\n"),
                    "Bears.dat, line 5: a number is missing."},
        BadFileCase{"IntegerTooLarge", zeros(2, "\r\n") + "40000\r\n" + zeros(17, "\r\n"),
                    "Bears.dat, line 3: \"40000\" is outside the range -32768 to 32767."},
        BadFileCase{"IntegerTooSmall", zeros(11, "\r\n") + "-32768.6\r\n" + zeros(8, "\r\n"),
                    "Bears.dat, line 12: \"-32768.6\" is outside the range -32768 to 32767."},
        BadFileCase{"SingleTooLarge", zeros(18, "\r\n") + "1e39\r\n0\r\n",
                    "Bears.dat, line 19: \"1e39\" is too large for this value."}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(TeamRecordText, IntegerLimitsAreAccepted)
{
    // The range applies after rounding: -32768.4 becomes -32768 and passes.
    const auto read = parseTeamRecord("-32768\n32767\n-32768.4\n" + zeros(17, "\n"), "Bears.dat");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->champion, -32768);
    EXPECT_EQ(read->reservedA, 32767);
    EXPECT_EQ(read->wins, -32768);
}

TEST(TeamRecordFile, WritesAndReadsTheTeamsFile)
{
    TempFolder folder;
    ASSERT_TRUE(writeTeamRecord(folder.path(), "Bears", sampleRecord()));
    EXPECT_EQ(folder.read("Bears.dat"), kSampleText);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Bears.dat"});
    const auto read = readTeamRecord(folder.path(), "bears");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kickReturns, 836);
}

TEST(TeamRecordFile, ReplacesAFileSpelledInAnotherCase)
{
    TempFolder folder;
    folder.write("cowboys.dat", zeros(20, "\r\n"));
    TeamRecord record;
    record.wins = 4;
    // Where the file system tells upper from lower case, writing to the standard spelling would
    // leave two files for one team. The file found is replaced under the spelling it has.
    ASSERT_TRUE(writeTeamRecord(folder.path(), "Cowboys", record));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"cowboys.dat"});
    EXPECT_EQ(readTeamRecord(folder.path(), "COWBOYS")->wins, 4);
}

TEST(TeamRecordFile, ErrorsNameTheFileFound)
{
    TempFolder folder;
    auto read = readTeamRecord(folder.path(), "Bears");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, "Bears.dat does not exist.");
    EXPECT_TRUE(folder.names().empty()) << "reading never creates a file";

    folder.write("bengals.DAT", "1,2,x");
    // The message uses the name on disk, bengals.DAT, so that the user can find the file; above,
    // with no file there, it uses the standard spelling.
    read = readTeamRecord(folder.path(), "Bengals");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, "bengals.DAT, line 1: \"x\" is not a number.");

    read = readTeamRecord(folder.path(), "Xyz");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, "\"Xyz\" is not a team of the league.");
    // An unknown team is refused before anything is written, so the folder still holds its single
    // file.
    EXPECT_FALSE(writeTeamRecord(folder.path(), "Xyz", TeamRecord{}));
    EXPECT_EQ(folder.names().size(), 1u);
}

TEST(TeamRecordFile, AFailedWriteLeavesTheOldFileByteForByte)
{
    TempFolder folder;
    // A complete record with 5 wins, so a partly written file or a mix with the sample's 7 wins
    // would show.
    const std::string old = "0\r\n0\r\n5\r\n" + zeros(17, "\r\n");
    folder.write("Bears.dat", old);
    // The disk is full.
    testing::FileFaults full(testing::FileFaults::Step::Write, "Bears", ENOSPC);
    const Status status = writeTeamRecord(folder.path(), "Bears", sampleRecord());
    ASSERT_FALSE(status);
    EXPECT_EQ(
        status.error().message,
        "Bears.dat could not be saved: No space left on device. The file was left as it was.");
    EXPECT_EQ(folder.read("Bears.dat"), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Bears.dat"});
}

TEST(TeamRecordFile, AFailedRenameRemovesTheTemporaryFile)
{
    TempFolder folder;
    // A non-empty folder named like the team's file: the rename over it fails.
    std::filesystem::create_directories(folder.path() / "Bears.dat" / "inside");
    const Status status = writeTeamRecord(folder.path(), "Bears", sampleRecord());
    ASSERT_FALSE(status);
    // rfind with position 0 tests the start of the text alone. The reason that follows comes from
    // the system and is not checked.
    EXPECT_EQ(status.error().message.rfind("Bears.dat could not be saved: ", 0), 0u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Bears.dat"});
}

TEST(TeamRecordFile, AMissingFolderIsAnError)
{
    TempFolder folder;
    folder.write("plainfile", "x");
    // A plain file stands where the folder should be, so nothing can be created beneath it.
    const Status status = writeTeamRecord(folder.path() / "plainfile", "Bears", TeamRecord{});
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message.rfind("Bears.dat could not be saved: ", 0), 0u);
}

TEST(WinPercentage, CountsWinsAgainstDecidedGames)
{
    TeamRecord record;
    record.wins = 3;
    record.losses = 1;
    record.ties = 2;
    EXPECT_EQ(winPercentage(record), 0.75f);
    // Without decided games the division would be 0 by 0; the answer must be 0 and not NaN.
    record.wins = 0;
    record.losses = 0;
    EXPECT_EQ(winPercentage(record), 0.0f);
    record.wins = 1;
    record.losses = 2;
    EXPECT_EQ(winPercentage(record), static_cast<float>(1.0 / 3.0));
    // 32767 + 32767 = 65534 would wrap to -2 in 16 bits.
    record.wins = 32767;
    record.losses = 32767;
    EXPECT_EQ(winPercentage(record), 0.5f);
}

} // namespace
} // namespace tolvane
