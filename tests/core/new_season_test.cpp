/*
 * Exercises the two writes that span several team files, resetLeague and writeFinalists, against
 * real files in a temporary folder. Both work through a Journal opened on that folder, and both
 * report with a SaveOutcome: how many files were written and, when a save fails, which team
 * stopped the work and why. Files are written one after another and the finished ones stay when a
 * later one fails. The failure tests therefore plant a disk error on one team and check the files
 * before it, the failed file and those after it.
 */
#include "core/new_season.h"
#include "league/journal.h"
#include "league/roster.h"
#include "league/team_record.h"

#include "common/file_faults.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::TempFolder;

Journal openJournal(const TempFolder& folder)
{
    auto journal = Journal::open(folder.path());
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed open is recorded
    // here and the test goes on with an empty Journal.
    EXPECT_TRUE(journal);
    return journal ? std::move(journal.value()) : Journal();
}

TEST(ResetLeague, WritesAllThirtyFilesAsZeros)
{
    TempFolder folder;
    Journal journal = openJournal(folder);
    // The 9 makes this file differ from a zero record, so the loop below would notice if it were
    // skipped.
    folder.write("cowboys.dat",
                 "0\r\n0\r\n9\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0"
                 "\r\n0\r\n0\r\n0\r\n");
    const SaveOutcome report = resetLeague(journal);
    ASSERT_TRUE(report.filesSaved()) << report.files.error().message;
    EXPECT_EQ(report.filesWritten, 30);
    // 30 team files and the journal make 31; a second Cowboys file under another spelling would
    // make 32 on a case-sensitive file system.
    EXPECT_EQ(folder.names().size(), 31u) << "the team files and the journal";
    EXPECT_TRUE(folder.exists("cowboys.dat")) << "the existing spelling is kept";
    for (std::string_view team : teamNames()) {
        const auto record = readTeamRecord(folder.path(), team);
        ASSERT_TRUE(record) << team;
        EXPECT_EQ(*record, TeamRecord{}) << team;
    }
}

TEST(ResetLeague, StopsAtTheFirstFailureAndSaysWhere)
{
    TempFolder folder;
    Journal journal = openJournal(folder);
    // The disk fails on the Bills' file.
    testing::FileFaults faults(testing::FileFaults::Step::Fsync, "Bills", EIO);
    const SaveOutcome report = resetLeague(journal);
    ASSERT_FALSE(report.filesSaved());
    // Teams are written in roster order, so the Bears and the Bengals are done before the Bills
    // fail, and the Broncos are not reached.
    EXPECT_EQ(report.filesWritten, 2);
    EXPECT_EQ(report.failedTeam, "Bills");
    const std::string& message = report.files.error().message;
    // The Bills had no file: it is not "left as it was", it was not created.
    EXPECT_EQ(message,
              "The league was not fully reset: Bills.dat could not be saved: Input/output "
              "error. No file was created. 2 of the 30 team files were reset.");
    EXPECT_TRUE(folder.exists("Bears.dat"));
    EXPECT_TRUE(folder.exists("Bengals.dat"));
    EXPECT_FALSE(folder.exists("Broncos.dat"));
    // The part that was reset is in the season journal, so it can be undone;
    // no temporary file and no record of an unfinished change is left.
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"Bears.dat", "Bengals.dat", "Journal.sqlite"}));
}

TEST(ResetLeague, AFailureOnAnExistingFileSaysItWasLeftAsItWas)
{
    TempFolder folder;
    Journal journal = openJournal(folder);
    // The text is not a valid record, so finding it again below proves that the failed save did
    // not touch the bytes.
    folder.write("Bills.dat", "old");
    testing::FileFaults faults(testing::FileFaults::Step::Fsync, "Bills", EIO);
    const SaveOutcome report = resetLeague(journal);
    ASSERT_FALSE(report.filesSaved());
    EXPECT_EQ(report.files.error().message,
              "The league was not fully reset: Bills.dat could not be saved: Input/output error. "
              "The file was left as it was. 2 of the 30 team files were reset.");
    EXPECT_EQ(folder.read("Bills.dat"), "old");
}

TEST(WriteFinalists, FlagsTheChampionAndTheRunnerUp)
{
    TempFolder folder;
    Journal journal = openJournal(folder);
    // Starting from zero records makes the two flags the only differences the final count can
    // find.
    ASSERT_TRUE(resetLeague(journal).ok());
    const SaveOutcome report = writeFinalists(journal, "Cowboys", "Steelers");
    ASSERT_TRUE(report.filesSaved());
    EXPECT_EQ(report.filesWritten, 2);
    // The champion flag is the first line of the file and is stored as -1; the raw text is checked
    // as well as the parsed record.
    EXPECT_EQ(folder.read("Cowboys.dat").substr(0, 4), "-1\r\n");
    const auto cowboys = readTeamRecord(folder.path(), "Cowboys");
    EXPECT_EQ(cowboys->champion, -1);
    EXPECT_EQ(cowboys->runnerUp, 0);
    const auto steelers = readTeamRecord(folder.path(), "Steelers");
    EXPECT_EQ(steelers->champion, 0);
    EXPECT_EQ(steelers->runnerUp, -1);
    int zeroFiles = 0;
    for (std::string_view team : teamNames())
        zeroFiles += *readTeamRecord(folder.path(), team) == TeamRecord{} ? 1 : 0;
    // The 30 teams less the two finalists: no other record may change.
    EXPECT_EQ(zeroFiles, 28);
}

TEST(WriteFinalists, RefusesTheSameTeamTwiceOrAnUnknownOne)
{
    TempFolder folder;
    Journal journal = openJournal(folder);
    // Team names are compared without regard to case, so these two are the same team.
    SaveOutcome report = writeFinalists(journal, "Cowboys", "cowboys");
    ASSERT_FALSE(report.filesSaved());
    EXPECT_EQ(report.filesWritten, 0);
    // The champion is valid here, yet the folder check below finds no Cowboys file: both names are
    // checked before the first write.
    report = writeFinalists(journal, "Cowboys", "Xyz");
    ASSERT_FALSE(report.filesSaved());
    EXPECT_EQ(report.files.error().message, "\"Xyz\" is not a team of the league.");
    EXPECT_TRUE(folder.names() == std::vector<std::string>{kJournalFile});
}

TEST(WriteFinalists, ReportsWhichFinalistFailed)
{
    TempFolder folder;
    Journal journal = openJournal(folder);
    // The rename is the step that would put the new file in place, and it fails for the runner-up
    // only.
    testing::FileFaults faults(testing::FileFaults::Step::Rename, "Steelers", EIO);
    const SaveOutcome report = writeFinalists(journal, "Cowboys", "Steelers");
    ASSERT_FALSE(report.filesSaved());
    EXPECT_EQ(report.filesWritten, 1);
    EXPECT_EQ(report.failedTeam, "Steelers");
    // The champion is saved first and stays saved. No reset ran here, so writeFinalists also had
    // to create the file.
    EXPECT_EQ(readTeamRecord(folder.path(), "Cowboys")->champion, -1);
}

} // namespace
} // namespace tolvane
