// The season journal: write-ahead changes, undo, settling what a crash left,
// moving an older History.csv over, the table read a page at a time, and a
// database that is a planted link or damaged.
#include "core/game_correction.h"
#include "core/new_season.h"
#include "core/recorded_save.h"
#include "league/folder_lock.h"
#include "league/history_lines.h"
#include "league/journal.h"
#include "league/journal_changes.h"
#include "league/journal_import.h"
#include "league/roster.h"
#include "league/team_record.h"

#include "common/file_faults.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace tolvane {

// GoogleTest finds this by argument-dependent lookup, which does not look into an unnamed
// namespace. It therefore has to stand in tolvane itself, ahead of the unnamed namespace below;
// moved inside, failed comparisons would no longer print as readable rows.
void PrintTo(const HistoryLine& line, std::ostream* out)
{
    *out << line.number << " | " << line.when << " | " << line.week << " | " << line.team << " | "
         << line.change << " | " << line.result << " | " << line.pointsFor << " | "
         << line.pointsAgainst;
}

namespace {

using testing::TempFolder;

// Week 5. The history table shows this stamp as "2026-10-05 19:30", without the seconds.
const ChangeStamp kMonday = makeStamp(2026, 10, 5, 19, 30, 5, 5);
// Week 0, which the table shows as "0" and not as an empty cell.
const ChangeStamp kSummer = makeStamp(2026, 7, 14, 8, 0, 0, 0);

// The boxes are texts as a user types them, not numbers, so a test can pass blanks around a value.
// Boxes other than the two for points hold "1".
StatBoxTexts boxes(const std::string& pointsFor, const std::string& pointsAgainst)
{
    StatBoxTexts texts;
    texts.fill("1");
    texts[static_cast<std::size_t>(StatBox::PointsFor)] = pointsFor;
    texts[static_cast<std::size_t>(StatBox::PointsAgainst)] = pointsAgainst;
    return texts;
}

// A league folder with its journal open.
struct League {
    // An ASSERT cannot be used in a constructor because it returns from the function, so a failed
    // opening is only recorded here and the journal stays as default-made.
    League()
    {
        auto opened = Journal::open(folder.path());
        EXPECT_TRUE(opened) << (opened ? "" : opened.error().message);
        if (opened)
            journal = std::move(opened.value());
    }

    // Every file of the folder but the journal, name to bytes.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> result;
        for (const std::string& name : folder.names()) {
            // Compares the start of the name, so the journal's side files, such as
            // Journal.sqlite-journal, are left out along with the database. Two results can then
            // be compared to tell whether a league file changed, even when the journal itself did.
            if (name.rfind(kJournalFile, 0) != 0)
                result[name] = folder.read(name);
        }
        return result;
    }

    // An empty team asks for the lines of all teams, nullopt starts at the newest line, and 1000
    // is more than these tests record. A failed read fails the test and gives an empty list, so
    // callers that index the result should check its size first.
    std::vector<HistoryLine> lines(std::string_view team = {})
    {
        auto read = historyLines(journal, team, std::nullopt, 1000);
        EXPECT_TRUE(read) << (read ? "" : read.error().message);
        return read ? *read : std::vector<HistoryLine>{};
    }

    // Undoes the latest change; fails the test when that is refused.
    void undoLatest()
    {
        // Undo takes two steps. planUndo compares the files with the journal and can refuse before
        // anything is written; makeChange then writes the files and records the undo as a change
        // of its own. A failing ASSERT leaves only this helper, and the calling test goes on.
        auto undo = planUndo(journal, kMonday);
        ASSERT_TRUE(undo) << undo.error().message;
        const SaveOutcome report = makeChange(journal, undo.value());
        ASSERT_TRUE(report.ok()) << (report.files ? report.history.error().message
                                                  : report.files.error().message);
    }

    void writeLeague()
    {
        // The wins are the length of the team's name, 5 for the Bears and 8 for the Steelers, so
        // the files are neither blank nor all alike, and a reset or a mix-up between such teams
        // shows in the bytes.
        for (std::string_view team : teamNames()) {
            TeamRecord record;
            record.wins = static_cast<int16_t>(team.size());
            folder.write(teamFileName(team), formatTeamRecord(record));
        }
    }

    // The folder is declared before the journal, so it is destroyed after it: the database is
    // closed by the time its folder goes away.
    TempFolder folder;
    Journal journal;
};

TEST(Journal, RecordsEachSaveAndReadsItBack)
{
    League league;
    ASSERT_TRUE(resetLeague(league.journal, kSummer).ok());
    // The team is given in lower case and the points against with blanks around them. The record
    // must hold the roster's spelling "Bears" and the number 24.5.
    const SaveOutcome saved =
        saveTeamChange(league.journal, "bears", ChangeKind::GameEntry, GameResult::Loss,
                       boxes("10", " 24.5 "), TeamRecord{}, kMonday);
    ASSERT_TRUE(saved.files.ok() && saved.history.ok());

    const auto latest = league.journal.changeToUndo();
    // Two levels to check: the outer one says whether the journal could be read, the inner one
    // whether there is a change to undo.
    ASSERT_TRUE(latest && *latest);
    const Change& entry = **latest;
    EXPECT_EQ(entry.number, 2);
    EXPECT_EQ(entry.team, "Bears");
    EXPECT_EQ(entry.stamp, kMonday);
    EXPECT_EQ(entry.result, GameResult::Loss);
    ASSERT_TRUE(entry.values);
    EXPECT_EQ((*entry.values)[static_cast<std::size_t>(StatBox::PointsAgainst)], 24.5);
    ASSERT_EQ(entry.files.size(), 1u);
    // The reset before it wrote a blank record to every team's file, so a blank record is what the
    // entry must have kept as the text before.
    EXPECT_EQ(entry.files[0].before, formatTeamRecord(TeamRecord{}));
    EXPECT_EQ(entry.files[0].after, league.folder.read("Bears.dat"));
    EXPECT_TRUE(league.journal.pendingChanges()->empty());

    const auto games = recordedGames(league.journal);
    ASSERT_TRUE(games);
    // The reset is in the history but is no game, so the history counts two changes and the games
    // only one.
    ASSERT_EQ(games->size(), 1u);
    EXPECT_EQ(games->front(),
              (RecordedGame{2, kMonday, "Bears", GameResult::Loss, 10, 24.5, false}));
    EXPECT_EQ(historyLineCount(league.journal).value(), 2);
    EXPECT_FALSE(league.folder.exists(kHistoryFile)) << "the older file is never written";
}

TEST(Undo, PutsBackEachKindOfChangeExactly)
{
    League league;
    struct Case {
        const char* name;
        std::function<bool(Journal&)> change;
        std::string described;
    };
    // The order of the cases matters, because each change is made again after its undo and stays
    // in place for the next. The finalists and the reset therefore work on a league that already
    // holds the earlier cases' changes, and the final run of undos has to unwind them in reverse.
    const Case cases[] = {
        {"game entry",
         [](Journal& journal) {
             const auto entered = applyGameEntry(*readTeamRecord(journal.folder(), "Bears"),
                                                 GameResult::Win, boxes("21", "14"));
             return saveTeamChange(journal, "Bears", ChangeKind::GameEntry, GameResult::Win,
                                   boxes("21", "14"), *entered, kMonday)
                 .files.ok();
         },
         "Game Entry of Bears"},
        {"correction",
         [](Journal& journal) {
             TeamRecord record = *readTeamRecord(journal.folder(), "Lions");
             record.wins = 9;
             return saveTeamChange(journal, "lions", ChangeKind::Correction, GameResult::None,
                                   boxes("0", "0"), record, kMonday)
                 .files.ok();
         },
         "Correction of Lions"},
        {"weekly games, a new file",
         [](Journal& journal) {
             WeeklyGames week;
             week.slotTexts[0] = "Bears";
             week.slotTexts[1] = "Lions";
             return saveWeeklyGames(journal, week, kMonday).files.ok();
         },
         "Weekly Games"},
        {"finalists",
         [](Journal& journal) {
             return writeFinalists(journal, "Cowboys", "Steelers", kMonday).ok();
         },
         "Finalists (Cowboys, Steelers)"},
        {"reset", [](Journal& journal) { return resetLeague(journal, kMonday).ok(); }, "Reset"},
    };
    // A league mid-season, one file in an odd spelling and old-style line ends.
    for (std::string_view team : teamNames()) {
        TeamRecord record;
        record.wins = static_cast<int16_t>(team.size());
        record.passingYards = 1234.5f;
        // The Lions' file keeps a lower-case name throughout. Saves and undos must go on using the
        // file that is there; a second one named "Lions.dat" would leave the league with two
        // records of one team.
        league.folder.write(team == "Lions" ? "lions.dat" : teamFileName(team),
                            formatTeamRecord(record));
    }
    // Line ends of LF alone, unlike those the program writes. Changes that rewrite this file lose
    // that form, so an undo can bring it back only from the stored bytes, not by formatting the
    // record anew.
    const std::string oldStyle = "0\n0\n3\n1\n0\n0\n0\n4.5\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
    league.folder.write("Cowboys.dat", oldStyle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = league.files();
        ASSERT_TRUE(c.change(league.journal));
        // Without this check a case that changed nothing would pass the comparison after its undo.
        EXPECT_NE(league.files(), before);
        const auto target = league.journal.changeToUndo();
        ASSERT_TRUE(target && *target);
        EXPECT_EQ(describeChange(**target), c.described);
        league.undoLatest();
        EXPECT_EQ(league.files(), before);
        // Put the change back in place for the next case to undo over it.
        ASSERT_TRUE(c.change(league.journal));
    }
    // Five changes made again on top of the undone ones: undone newest first,
    // all the way back to the league as it started.
    EXPECT_EQ(historyLineCount(league.journal).value(), 15);
    // The history holds 15 changes here, since each of the five cases made its change, undid it
    // and made it again. Five undos are enough to reach the start, because changes already undone,
    // and the undos themselves, are passed over.
    for (int i = 0; i < 5; ++i)
        league.undoLatest();
    const auto undoneAll = planUndo(league.journal, kMonday);
    ASSERT_FALSE(undoneAll);
    EXPECT_EQ(undoneAll.error().message, "There is no change to undo.");
    EXPECT_EQ(league.folder.read("Cowboys.dat"), oldStyle);
    EXPECT_FALSE(league.folder.exists("Team.dat"));
    EXPECT_TRUE(league.folder.exists("lions.dat"));
    EXPECT_FALSE(league.folder.exists("Lions.dat"));
}

// An undo writes back a whole text, so anything put into the file since would be lost. The plan
// must notice this and refuse, leaving both the files and the history as they were.
TEST(Undo, RefusedWhenAFileNoLongerHoldsWhatTheChangeLeft)
{
    League league;
    ASSERT_TRUE(resetLeague(league.journal, kMonday).ok());
    ASSERT_TRUE(saveTeamChange(league.journal, "Bears", ChangeKind::GameEntry, GameResult::Win,
                               boxes("1", "0"), TeamRecord{}, kMonday)
                    .files.ok());
    struct Case {
        const char* name;
        std::function<void()> meddle;
        std::string message;
    };
    TempFolder& folder = league.folder;
    const Case cases[] = {
        {"edited by hand", [&] { folder.write("Bears.dat", folder.read("Bears.dat") + "\r\n"); },
         "Bears.dat was changed after the Game Entry of Bears was saved, so that change cannot be "
         "undone. Nothing was changed."},
        {"removed", [&] { std::filesystem::remove(folder.path() / "Bears.dat"); },
         "Bears.dat no longer exists, so the Game Entry of Bears cannot be undone. Nothing was "
         "changed."},
    };
    const std::string saved = folder.read("Bears.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the bytes the entry left, so one case's meddling does not reach
        // the next.
        folder.write("Bears.dat", saved);
        c.meddle();
        const auto files = league.files();
        const auto undo = planUndo(league.journal, kMonday);
        ASSERT_FALSE(undo);
        EXPECT_EQ(undo.error().message, c.message);
        EXPECT_EQ(league.files(), files);
        EXPECT_EQ(historyLineCount(league.journal).value(), 2);
    }

    // A reset is checked file by file too, and names the one that differs.
    folder.write("Bears.dat", saved);
    // With the file whole again the game entry can be undone, which makes the reset the latest
    // change. Only then does the edit to the Saints' file come into play.
    league.undoLatest();
    folder.write("Saints.dat", "hand-made\r\n");
    const auto undo = planUndo(league.journal, kMonday);
    ASSERT_FALSE(undo);
    // rfind with position 0 tests whether the message starts with this text.
    EXPECT_EQ(undo.error().message.rfind("Saints.dat was changed after the Reset was saved", 0),
              0u);
}

TEST(Undo, AFailedUndoPutsBackWhatItWrote)
{
    League league;
    ASSERT_TRUE(resetLeague(league.journal, kMonday).ok());
    ASSERT_TRUE(resetLeague(league.journal, kMonday).ok());
    const auto before = league.files();
    auto undo = planUndo(league.journal, kMonday);
    ASSERT_TRUE(undo);
    // The ninth file cannot be written: a folder stands where it goes.
    const auto chiefs = league.folder.path() / "Chiefs.dat";
    // The folder is made after the plan, whose own check of the files would otherwise have
    // refused. It is not empty, so a file cannot take its place, and the writing fails at that
    // point.
    std::filesystem::remove(chiefs);
    std::filesystem::create_directories(chiefs / "inside");
    // Index 8 is the ninth file, so eight files are written before the failure and have to be put
    // back.
    undo.value().files[8].fileName = "Chiefs.dat";
    const SaveOutcome report = makeChange(league.journal, undo.value());
    ASSERT_FALSE(report.files.ok());
    EXPECT_NE(report.files.error().message.find("The files written before it were put back."),
              std::string::npos)
        << report.files.error().message;
    std::filesystem::remove_all(chiefs);
    auto after = league.files();
    // The test itself removed Chiefs.dat to make room for the folder, so its old text is filled in
    // before the comparison. The other files must be as they were without help.
    after["Chiefs.dat"] = before.at("Chiefs.dat");
    EXPECT_EQ(after, before);
    // Two resets and nothing more: a failed undo leaves neither a finished change nor a pending
    // one.
    EXPECT_EQ(historyLineCount(league.journal).value(), 2) << "no undo recorded";
    EXPECT_TRUE(league.journal.pendingChanges()->empty());
}

// Unlike a failed undo, a reset that fails part way keeps the files it has written. Its record is
// cut down to those files, so undoing it touches them and nothing else.
TEST(Undo, AResetStoppedByAFailedFileIsRecordedAsFarAsItWent)
{
    League league;
    // After the third file, a folder comes to stand where the fourth goes.
    const SaveOutcome report = resetLeague(league.journal, kMonday, [&](int written) {
        // The callback receives the number of files written so far. At 3 the Bears, Bengals and
        // Bills are done, and the folder blocks the Broncos, who come next.
        if (written == 3)
            std::filesystem::create_directories(league.folder.path() / "Broncos.dat" / "inside");
    });
    ASSERT_FALSE(report.filesSaved());
    EXPECT_EQ(report.filesWritten, 3);
    EXPECT_EQ(report.failedTeam, "Broncos");
    const auto target = league.journal.changeToUndo();
    ASSERT_TRUE(target && *target);
    EXPECT_EQ((*target)->files.size(), 3u);
    // A complete reset is listed as "All teams"; this one names the three teams it reached.
    EXPECT_EQ(league.lines().front().team, "Bears, Bengals, Bills");
    league.undoLatest();
    // The league had no team files before the reset, so undoing it removes the files it created
    // instead of writing texts back.
    EXPECT_FALSE(league.folder.exists("Bears.dat"));
    EXPECT_FALSE(league.folder.exists("Bills.dat"));
    EXPECT_TRUE(league.folder.exists("Broncos.dat/inside"));
}

// A change left pending (a crash, or a full disk when it was to be marked
// done) is settled by what its files hold; a file that holds neither text is
// never overwritten, whichever way the change is settled.
TEST(Settle, EachPendingChangeByWhatItsFilesHold)
{
    // The three outcomes: the change is marked done, it is dropped from the journal, or it is left
    // for the caller to finish or put back.
    enum class Then { Done, Dropped, Asked };
    struct Case {
        const char* name;
        std::vector<const char*> holds; // per file: "after", "before", "other"
        Then then;
        std::vector<std::string> foreign;
    };
    // A change settles by itself only when its files all agree. One file out of step, or one that
    // holds neither text, makes it a question for the user. The files are in the order Bears,
    // Bills, Bengals, so "other" in second place makes Bills.dat the foreign one.
    const Case cases[] = {
        {"every file after", {"after", "after", "after"}, Then::Done, {}},
        {"every file before", {"before", "before", "before"}, Then::Dropped, {}},
        {"half way", {"after", "before", "before"}, Then::Asked, {}},
        {"one changed since, the rest after",
         {"after", "other", "after"},
         Then::Asked,
         {"Bills.dat"}},
        {"one changed since, the rest before",
         {"other", "before", "before"},
         Then::Asked,
         {"Bears.dat"}},
    };
    for (const Case& c : cases) {
        // Each case runs once per direction, in a fresh league. Where the change settles by itself
        // the direction plays no part.
        for (const bool finish : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (finish ? ", finished" : ", put back"));
            League league;
            league.writeLeague();
            Change change;
            change.kind = ChangeKind::Reset;
            change.stamp = kMonday;
            const char* names[] = {"Bears.dat", "Bills.dat", "Bengals.dat"};
            for (const char* name : names)
                change.files.push_back({name, league.folder.read(name), "reset\r\n"});
            // The pending record goes in before the files are touched, the order of a real save.
            // The loop below then sets each file to the state in which the stop is supposed to
            // have left it.
            ASSERT_TRUE(league.journal.addPending(change).ok());
            for (std::size_t i = 0; i < 3; ++i) {
                const std::string holds = c.holds[i];
                league.folder.write(names[i],
                                    holds == "after"        ? "reset\r\n"
                                        : holds == "before" ? *change.files[i].before
                                                            : "typed since\r\n");
            }
            const auto files = league.files();
            auto left = settlePlainChanges(league.journal);
            ASSERT_TRUE(left);
            EXPECT_EQ(league.files(), files) << "settling alone writes no file";
            if (c.then != Then::Asked) {
                EXPECT_TRUE(left->empty());
                // A change marked done counts as one line of history; a dropped one leaves no
                // trace.
                EXPECT_EQ(historyLineCount(league.journal).value(), c.then == Then::Done ? 1 : 0);
                EXPECT_TRUE(league.journal.pendingChanges()->empty());
                continue;
            }
            ASSERT_EQ(left->size(), 1u);
            EXPECT_EQ(left->front().foreignFiles(), c.foreign);
            // For "half way" the files hold after, before, before. Finishing brings all three to
            // "reset" and leaves one change in the history; putting back restores all three to
            // their old texts and leaves none.
            const SaveOutcome report = finish ? finishPendingChange(league.journal, left->front())
                                              : putBackPendingChange(league.journal, left->front());
            ASSERT_TRUE(report.ok());
            EXPECT_TRUE(league.journal.pendingChanges()->empty());
            EXPECT_EQ(historyLineCount(league.journal).value(), finish ? 1 : 0);
            for (std::size_t i = 0; i < 3; ++i) {
                const std::string holds = c.holds[i];
                const std::string now = league.folder.read(names[i]);
                // A text typed since the change is kept in both directions; only files holding one
                // of the change's own texts are moved to the other.
                if (holds == "other")
                    EXPECT_EQ(now, "typed since\r\n") << names[i];
                else
                    EXPECT_EQ(now, finish ? "reset\r\n" : *change.files[i].before) << names[i];
            }
        }
    }
}

TEST(Settle, ANewChangeSettlesAPlainPendingOneAndWaitsForAMixedOne)
{
    League league;
    league.writeLeague();
    // A game entry whose marking as done failed (a full disk): its file
    // holds the new text, its record is pending.
    Change entry;
    entry.kind = ChangeKind::GameEntry;
    entry.team = "Bears";
    entry.stamp = kMonday;
    // The file is given the text after as well, so the pending entry agrees with its only file and
    // needs no question.
    entry.files = {{"Bears.dat", league.folder.read("Bears.dat"), "after\r\n"}};
    ASSERT_TRUE(league.journal.addPending(entry).ok());
    league.folder.write("Bears.dat", "after\r\n");
    // The next save marks it done first, then goes ahead.
    ASSERT_TRUE(saveTeamChange(league.journal, "Lions", ChangeKind::Correction, GameResult::None,
                               boxes("0", "0"), TeamRecord{}, kMonday)
                    .files.ok());
    // The entry that was pending and the Lions' correction. Had the entry been dropped instead of
    // marked done, the count would be 1 and the Bears' new text could no longer be undone.
    EXPECT_EQ(historyLineCount(league.journal).value(), 2);

    // A pending reset half way needs the user: the new change is refused.
    Change reset;
    reset.kind = ChangeKind::Reset;
    reset.stamp = kMonday;
    reset.files = {{"Bills.dat", league.folder.read("Bills.dat"), "r\r\n"},
                   {"Jets.dat", league.folder.read("Jets.dat"), "r\r\n"}};
    ASSERT_TRUE(league.journal.addPending(reset).ok());
    // Only one of the two files gets the new text, so the reset is neither fully made nor fully
    // unmade. Writing over that state could destroy what is needed to settle it.
    league.folder.write("Bills.dat", "r\r\n");
    const auto files = league.files();
    const SaveOutcome refused =
        saveTeamChange(league.journal, "Lions", ChangeKind::Correction, GameResult::None,
                       boxes("0", "0"), TeamRecord{}, kMonday);
    ASSERT_FALSE(refused.files.ok());
    EXPECT_EQ(refused.files.error().message,
              "An earlier change was not finished (Reset). Start the program again to finish it or "
              "put it back; nothing was changed.");
    EXPECT_EQ(league.files(), files);
}

TEST(HistoryTable, NewestFirstOneTeamAndAPageAtATime)
{
    League league;
    ASSERT_TRUE(resetLeague(league.journal, kSummer).ok());
    ASSERT_TRUE(saveTeamChange(league.journal, "Bears", ChangeKind::GameEntry, GameResult::Win,
                               boxes("24", "17"), TeamRecord{}, kMonday)
                    .files.ok());
    ASSERT_TRUE(saveTeamChange(league.journal, "Lions", ChangeKind::GameEntry, GameResult::Loss,
                               boxes("17", "24"), TeamRecord{}, kMonday)
                    .files.ok());
    // Undoes the Lions' entry, which is the latest change here. The undo becomes change 4 and the
    // entry stays in the table, marked as undone.
    league.undoLatest();
    ASSERT_TRUE(writeFinalists(league.journal, "Cowboys", "Steelers", kMonday).ok());

    const std::vector<HistoryLine> all = {
        {5, "2026-10-05 19:30", "5", "Cowboys, Steelers", "Finalists", "", "", ""},
        {4, "2026-10-05 19:30", "5", "Lions", "Undo of game entry", "", "", ""},
        {3, "2026-10-05 19:30", "5", "Lions", "Game entry (undone)", "Loss", "17", "24"},
        {2, "2026-10-05 19:30", "5", "Bears", "Game entry", "Win", "24", "17"},
        {1, "2026-07-14 08:00", "0", "All teams", "Reset", "", "", ""},
    };
    EXPECT_EQ(league.lines(), all);
    // The Bears' view includes the reset, which touched every team, but neither the finalists nor
    // the Lions' lines.
    EXPECT_EQ(league.lines("Bears"), (std::vector<HistoryLine>{all[3], all[4]}));
    EXPECT_EQ(historyLineCount(league.journal, "Bears").value(), 2);
    // The 4 is an exclusive upper bound on the change number and the 2 a limit on the lines, so
    // this page holds changes 3 and 2. The last number of one page serves as the bound for the
    // next.
    EXPECT_EQ(historyLines(league.journal, {}, 4, 2).value(),
              (std::vector<HistoryLine>{all[2], all[3]}));
    EXPECT_EQ(historyLinesCsv({all[3]}),
              "When,Week,Team,Change,Result,Points For,Points Against\r\n"
              "2026-10-05 19:30,5,Bears,Game entry,Win,24,17\r\n");
    // The export for a team must hold the same lines as its table, in the same order.
    EXPECT_EQ(historyCsv(league.journal, "Bears").value(), historyLinesCsv({all[3], all[4]}));
    const auto games = recordedGames(league.journal);
    ASSERT_EQ(games->size(), 1u) << "the undone entry is left out";
    EXPECT_EQ(games->front().team, "Bears");
}

// The database and its side file are never written through a link planted
// at their names: opening refuses, or the save is refused, and the file the
// link leads to is left as it was.
TEST(JournalFile, APlantedLinkAtItsNamesIsNeverWrittenThrough)
{
    struct Case {
        const char* name;
        const char* link;
        bool opens;
    };
    // A link in place of the database itself stops the opening. A link at the name of a side file
    // does not, so for those cases a save is tried as well, to give SQLite a reason to use the
    // side file.
    const Case cases[] = {
        {"the database", kJournalFile, false},
        {"the rollback journal", "Journal.sqlite-journal", true},
        {"a write-ahead log", "Journal.sqlite-wal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder outside;
        outside.write("authorized_keys", "ssh-ed25519 AAAA\n");
        TempFolder folder;
        folder.write("Bears.dat", formatTeamRecord(TeamRecord{}));
        std::filesystem::create_symlink(outside.path() / "authorized_keys", folder.path() / c.link);
        auto journal = Journal::open(folder.path());
        ASSERT_EQ(journal.ok(), c.opens) << (journal ? "" : journal.error().message);
        if (journal) {
            // The outcome of the save is left unchecked: it may succeed or be refused. What counts
            // is the file outside the league, compared below.
            saveTeamChange(journal.value(), "Bears", ChangeKind::Correction, GameResult::None,
                           boxes("0", "0"), TeamRecord{}, kMonday);
        } else {
            EXPECT_EQ(journal.error().message.rfind("Journal.sqlite could not be opened", 0), 0u)
                << journal.error().message;
        }
        EXPECT_EQ(outside.read("authorized_keys"), "ssh-ed25519 AAAA\n");
        EXPECT_TRUE(std::filesystem::exists(outside.path() / "authorized_keys"));
    }
}

TEST(JournalFile, ADamagedOrNewerDatabaseIsRefusedWithItsName)
{
    TempFolder folder;
    {
        // The block closes this journal and removes its folder; only the copied bytes are used
        // from here on.
        League league;
        ASSERT_TRUE(resetLeague(league.journal, kMonday).ok());
        std::filesystem::copy_file(league.folder.path() / kJournalFile,
                                   folder.path() / "sound.sqlite");
    }
    std::string sound = folder.read("sound.sqlite");
    // The second case overwrites bytes 4096 to 8191, so the file must be longer than that for the
    // damage to fall inside it.
    ASSERT_GT(sound.size(), 8192u);

    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        std::string starts;
    };
    // The first case replaces the whole file and the second only bytes after the header, so the
    // file still begins like a database and the damage has to be found by checking the pages. The
    // third keeps the length: 63 bytes, the one new byte, then everything from byte 64 on.
    const Case cases[] = {
        {"not a database", [](const std::string&) { return std::string(5000, 'x'); },
         "Journal.sqlite could not be opened"},
        {"a page overwritten",
         [](std::string bytes) {
             for (std::size_t i = 4096; i < 8192; ++i)
                 bytes.at(i) = static_cast<char>(i * 7);
             return bytes;
         },
         "Journal.sqlite is damaged"},
        {"a newer schema",
         [](const std::string& bytes) {
             // user_version, big-endian at offset 60: its low byte set to 9
             // (spliced, as indexing here sets off a GCC -O3 false alarm).
             return bytes.substr(0, 63) + '\x09' + bytes.substr(64);
         },
         "Journal.sqlite was written by a newer version of the program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(kJournalFile, c.damage(sound));
        const auto journal = Journal::open(folder.path());
        ASSERT_FALSE(journal);
        const std::string& message = journal.error().message;
        // Two beginnings are accepted, since the damage can come to light while the file is being
        // opened or in the check of its pages.
        EXPECT_TRUE(message.rfind(c.starts, 0) == 0
                    || message.rfind("Journal.sqlite is damaged", 0) == 0)
            << message;
        EXPECT_LT(message.size(), 1000u);
    }
    folder.write(kJournalFile, sound);
    // The undamaged bytes open in the same folder, which shows that the refusals came from the
    // damage and not from the copying.
    EXPECT_TRUE(Journal::open(folder.path()));
}

// Opening checks every page of the journal but keeps only a few of them: a
// journal of many changes holds no more page cache once opened than a small
// one would, and its later reads get SQLite's usual page cache back.
TEST(JournalFile, OpeningChecksEveryPageWithoutKeepingThem)
{
    League league;
    std::vector<Change> changes;
    for (int number = 1; number <= 2000; ++number) {
        Change change;
        change.number = number;
        change.stamp = kMonday;
        change.kind = ChangeKind::GameEntry;
        change.team = "Bears";
        change.result = GameResult::Win;
        // 800 bytes of text per change make 1.6 million bytes for the 2000 changes, enough to pass
        // the size asserted below and far more than the cache is allowed to hold.
        change.files.push_back({"Bears.dat", std::string(400, 'b'), std::string(400, 'a')});
        changes.push_back(change);
    }
    std::vector<std::string> problems;
    ASSERT_TRUE(league.journal.addDone(changes, problems, {}, {"History.csv", 1}).ok());
    ASSERT_GT(std::filesystem::file_size(league.folder.path() / kJournalFile), 1500000u);
    // Replacing the journal closes its connection, so the opening below starts without pages
    // cached by the writing.
    league.journal = Journal{};

    auto opened = Journal::open(league.folder.path());
    ASSERT_TRUE(opened) << opened.error().message;
    sql::Database& db = opened.value().database();
    // The limit is 204,800 bytes against a file of more than 1,500,000, so an opening that kept
    // the pages it checked would go over it.
    EXPECT_LT(db.cacheBytes(), 200 * 1024);

    // A new database tells what SQLite's usual cache size is in the build under test, so the
    // comparison needs no fixed number. If the opening lowered the size for its check and left it
    // there, the two would differ.
    auto fresh = sql::Database::open(league.folder.path() / "fresh.sqlite");
    ASSERT_TRUE(fresh);
    auto usual = fresh.value().prepare("PRAGMA cache_size");
    auto size = db.prepare("PRAGMA cache_size");
    ASSERT_TRUE(usual && size);
    EXPECT_EQ(size.value().firstInteger().value(), usual.value().firstInteger().value());
}

// An older league's History.csv is moved over once: every whole change
// keeps its number, damaged rows are reported by line, the file is renamed
// aside, and a change that was under way is left pending to be settled.
TEST(MovingOver, ImportsTheOlderHistoryOnceAndRenamesItAside)
{
    // Makes a change to a single file. The team is filled in for game entries alone; the other
    // kinds that need one have it set after the call.
    const auto change = [](int number, ChangeKind kind, std::string file, std::string before,
                           std::string after) {
        Change c;
        c.number = number;
        c.kind = kind;
        c.stamp = kMonday;
        if (kind == ChangeKind::GameEntry)
            c.team = "Bears";
        c.files = {{std::move(file), std::move(before), std::move(after)}};
        return c;
    };
    Change entry = change(1, ChangeKind::GameEntry, "Bears.dat", "0\r\n", "1\r\n");
    entry.values = BoxValues{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 21, 14, 1};
    entry.result = GameResult::Win;
    Change lions = change(2, ChangeKind::Correction, "Lions.dat", "0\r\n", "2\r\n");
    lions.team = "Lions";
    Change undo = change(3, ChangeKind::Undo, "Lions.dat", "2\r\n", "0\r\n");
    undo.undoes = 2;
    undo.team = "Lions";
    // Uses number 3 a second time, after the undo. The first holder of a number keeps it and the
    // later one is reported.
    const Change twice = change(3, ChangeKind::WeeklyGames, "Team.dat", "a\r\n", "b\r\n");
    std::string damaged = formatChange(change(4, ChangeKind::WeeklyGames, "Team.dat", "b", "c"));
    damaged.replace(damaged.find("Weekly games saved"), 18, "Sometimes");

    League league;
    // The files are as the older history leaves them: the Bears after their entry, the Lions back
    // to the old text after the undo.
    league.folder.write("Bears.dat", "1\r\n");
    league.folder.write("Lions.dat", "0\r\n");
    league.folder.write(kHistoryFile,
                        historyHeader() + formatChange(entry) + formatChange(lions)
                            + formatChange(undo) + formatChange(twice) + damaged);
    // A reset was under way when the older program stopped.
    Change reset = change(5, ChangeKind::Reset, "Bears.dat", "1\r\n", "0\r\n");
    league.folder.write(kUnfinishedChangeFile, historyHeader() + formatChange(reset));

    std::vector<int> progress;
    const auto report = importHistory(league.journal, [&](int p) { progress.push_back(p); });
    ASSERT_TRUE(report) << report.error().message;
    ASSERT_TRUE(*report);
    // The entry, the correction and its undo. The repeated number and the damaged row are left
    // out, and the unfinished reset is not counted.
    EXPECT_EQ((*report)->changes, 3);
    EXPECT_EQ(
        (*report)->problems,
        (std::vector<std::string>{"History.csv, line 11: change 3 appears twice; the later "
                                  "one was left out.",
                                  "History.csv, line 14: \"Sometimes\" is not a kind of change."}));
    EXPECT_EQ((*report)->renamedTo, "History.csv.imported");
    EXPECT_FALSE(league.folder.exists(kHistoryFile));
    EXPECT_TRUE(league.folder.exists("History.csv.imported"));
    EXPECT_TRUE(league.folder.exists("History-unfinished.csv.imported"));
    ASSERT_FALSE(progress.empty());
    // The progress must end at 100 and must not go backwards on the way.
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    EXPECT_EQ(league.lines(),
              (std::vector<HistoryLine>{
                  {3, "2026-10-05 19:30", "5", "Lions", "Undo of correction", "", "", ""},
                  {2, "2026-10-05 19:30", "5", "Lions", "Correction (undone)", "", "", ""},
                  {1, "2026-10-05 19:30", "5", "Bears", "Game entry", "Win", "21", "14"},
              }));
    const auto pending = league.journal.pendingChanges();
    ASSERT_EQ(pending->size(), 1u);
    EXPECT_EQ(pending->front().kind, ChangeKind::Reset);
    // It was number 5 in the older file. Numbers 1 to 3 are taken by the imported changes, so it
    // gets the next free one.
    EXPECT_EQ(pending->front().number, 4) << "numbered after the imported changes";
    // Its file still holds the text before it: settled by forgetting it.
    EXPECT_TRUE(settlePlainChanges(league.journal)->empty());
    // Change 3 is an undo and change 2 was undone by it, so the entry, change 1, is next. This
    // also shows that the link between 2 and 3 came through the import.
    EXPECT_EQ(describeChange(**league.journal.changeToUndo()), "Game Entry of Bears");

    // A file put back under the old name is imported again only when it is
    // another file; the same one (a crash came before the renaming) is only
    // renamed aside.
    std::filesystem::rename(league.folder.path() / "History.csv.imported",
                            league.folder.path() / kHistoryFile);
    const auto again = importHistory(league.journal);
    ASSERT_TRUE(again && *again);
    EXPECT_EQ((*again)->changes, 0);
    EXPECT_TRUE((*again)->problems.empty());
    EXPECT_EQ((*again)->renamedTo, "History.csv.imported");
    EXPECT_EQ(historyLineCount(league.journal).value(), 3);
}

// The older file could not be read at the first start, so the journal began
// with today's entry as change 1; read later, the older file's changes keep
// every one of them, in order and with their undo links, before the
// journal's own, and Undo still offers today's entry.
TEST(MovingOver, ALateImportKeepsEveryOlderChangeBeforeTheJournalsOwn)
{
    // Each older change adds one win to its team's record and is stamped at 12 o'clock plus its
    // number in minutes, so change 2 shows as 12:02 and the order can be read from the table.
    const auto older = [](int number, ChangeKind kind, const std::string& team, int wins) {
        Change c;
        c.number = number;
        c.kind = kind;
        c.team = team;
        c.stamp = makeStamp(2026, 9, 1, 12, number, 0, 1);
        TeamRecord before;
        before.wins = static_cast<int16_t>(wins);
        TeamRecord after;
        after.wins = static_cast<int16_t>(wins + 1);
        c.files = {{teamFileName(team), formatTeamRecord(before), formatTeamRecord(after)}};
        if (kind == ChangeKind::GameEntry) {
            c.result = GameResult::Win;
            c.values = BoxValues{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 21, 14, 1};
        }
        return c;
    };
    const Change first = older(1, ChangeKind::GameEntry, "Lions", 0);
    const Change second = older(2, ChangeKind::GameEntry, "Lions", 1);
    Change undo = older(3, ChangeKind::Undo, "Lions", 2);
    undo.undoes = 2;
    std::swap(undo.files[0].before, undo.files[0].after);
    const std::string history =
        historyHeader() + formatChange(first) + formatChange(second) + formatChange(undo);

    League league;
    league.writeLeague();
    const std::string bearsBefore = league.folder.read("Bears.dat");
    // This entry takes number 1, the same number as the first change of the file that is imported
    // afterwards, so the two sets of numbers collide.
    ASSERT_TRUE(saveTeamChange(league.journal, "Bears", ChangeKind::GameEntry, GameResult::Win,
                               boxes("24", "10"), TeamRecord{}, kMonday)
                    .history.ok());
    const std::string bears = league.folder.read("Bears.dat");
    league.folder.write(kHistoryFile, history);

    const auto report = importHistory(league.journal);
    ASSERT_TRUE(report && *report) << (report ? "" : report.error().message);
    EXPECT_TRUE((*report)->problems.empty()) << (*report)->problems.front();
    // The three older changes keep 1 to 3 and the journal's own entry moves from 1 to 4. The
    // numbers then follow the times, and both the table and Undo go by the numbers.
    EXPECT_EQ(league.lines(),
              (std::vector<HistoryLine>{
                  {4, "2026-10-05 19:30", "5", "Bears", "Game entry", "Win", "24", "10"},
                  {3, "2026-09-01 12:03", "1", "Lions", "Undo of game entry", "", "", ""},
                  {2, "2026-09-01 12:02", "1", "Lions", "Game entry (undone)", "Win", "21", "14"},
                  {1, "2026-09-01 12:01", "1", "Lions", "Game entry", "Win", "21", "14"},
              }));
    const auto latest = league.journal.changeToUndo();
    ASSERT_TRUE(latest && *latest);
    EXPECT_EQ((*latest)->number, 4);
    EXPECT_EQ((*latest)->team, "Bears");
    EXPECT_EQ((*latest)->files.front().after, bears) << "its files moved with it";
    league.undoLatest();
    EXPECT_EQ(league.folder.read("Bears.dat"), bearsBefore);
    // After the undo of change 4 the search passes over 3, which is an undo, and 2, which 3 undid.
    // A lost link would offer change 2 here.
    EXPECT_EQ((*league.journal.changeToUndo())->number, 1) << "the older undo's link held";

    // The same file moved over again (another copy of it) adds nothing.
    league.folder.write(kHistoryFile, history + "\r\n");
    const auto again = importHistory(league.journal);
    ASSERT_TRUE(again && *again);
    // The three older changes, the Bears' entry and its undo.
    EXPECT_EQ(historyLineCount(league.journal).value(), 5);
}

// Another program holding the journal locked for a moment is waited for; one
// that holds it past the wait is named as such, not as damage.
TEST(JournalFile, ABusyDatabaseIsWaitedForThenNamed)
{
    League league;
    ASSERT_TRUE(resetLeague(league.journal, kSummer).ok());
    auto other = sql::Database::open(league.folder.path() / kJournalFile);
    ASSERT_TRUE(other);
    // An exclusive transaction keeps other connections from reading too, so even an opening that
    // only wanted to look would meet the lock.
    ASSERT_TRUE(other.value().exec("BEGIN EXCLUSIVE"));

    // Starts with a different value from the expected one, so the check below shows that the
    // opening has set it.
    JournalTrouble trouble = JournalTrouble::Unusable;
    // The last argument limits how long to wait for the lock. It is short here because the lock is
    // not released before the opening gives up.
    const auto held = Journal::open(league.folder.path(), &trouble, 50);
    ASSERT_FALSE(held);
    EXPECT_EQ(trouble, JournalTrouble::Busy);
    EXPECT_EQ(held.error().message.rfind("Journal.sqlite is in use by another program", 0), 0u)
        << held.error().message;

    // Released once the opening has begun (the other program's moment): the
    // opening waits for the lock rather than failing at once.
    std::atomic<bool> opening = false;
    std::thread release([&other, &opening] {
        // The thread sleeps until the flag changes, so the lock is not released before the main
        // thread is about to open.
        opening.wait(false);
        (void)other.value().exec("COMMIT");
    });
    opening = true;
    opening.notify_one();
    auto waited = Journal::open(league.folder.path(), &trouble, 10000);
    // Joined before the ASSERT: a failing ASSERT returns from the test, and destroying a thread
    // that was not joined ends the whole program.
    release.join();
    ASSERT_TRUE(waited) << waited.error().message;
    // The reset made at the start is still there, so the wait ended in the same journal and not in
    // a new one.
    EXPECT_FALSE(waited.value().isEmpty().value());
}

// Only a new database or one of this program's journals is used: another
// program's SQLite file at the name is refused, named, and left as it was;
// a journal made before the id was set opens and gets it.
TEST(JournalFile, AnotherProgramsDatabaseIsRefusedAndAnOlderJournalOpens)
{
    struct Case {
        const char* name;
        const char* sql;
    };
    // The cases differ in what gives the file away: tables of another kind, a foreign application
    // id, or a version number and a table name like the journal's own but without its columns. The
    // last shows that matching names are not enough.
    const Case foreign[] = {
        {"tables of its own",
         "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
         "INSERT INTO notes (text) VALUES ('keep me');"},
        {"its own application id", "PRAGMA application_id=1234;CREATE TABLE t (x);"},
        {"a version but not our tables", "PRAGMA user_version=1;CREATE TABLE change (x);"},
    };
    for (const Case& c : foreign) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            // The block closes the database before its bytes are read for the comparison.
            auto db = sql::Database::open(folder.path() / kJournalFile);
            ASSERT_TRUE(db);
            ASSERT_TRUE(db.value().exec(c.sql));
        }
        const std::string bytes = folder.read(kJournalFile);
        JournalTrouble trouble = JournalTrouble::Busy;
        const auto journal = Journal::open(folder.path(), &trouble);
        ASSERT_FALSE(journal);
        EXPECT_EQ(trouble, JournalTrouble::Unusable);
        EXPECT_EQ(journal.error().message.rfind(
                      "Journal.sqlite is not a season journal of this program", 0),
                  0u)
            << journal.error().message;
        // Comparing all the bytes also catches a stamp such as the application id, which would
        // alter the header without adding a table.
        EXPECT_EQ(folder.read(kJournalFile), bytes) << "nothing was added to it";
    }

    // A journal of schema 1 as this program stored it before the id: opens,
    // migrates, and gets the id.
    TempFolder stored;
    {
        auto db = sql::Database::open(stored.path() / kJournalFile);
        ASSERT_TRUE(db);
        // The script sets user_version but no application id, which SQLite then reads as 0. Its
        // one row, a finished reset, is there to show that the migration keeps what the journal
        // already holds.
        ASSERT_TRUE(db.value().exec(R"sql(
CREATE TABLE change (
  number INTEGER PRIMARY KEY,
  state TEXT NOT NULL CHECK (state IN ('pending', 'done')),
  time TEXT NOT NULL,
  week INTEGER,
  kind TEXT NOT NULL,
  team TEXT NOT NULL,
  result TEXT NOT NULL,
  teams TEXT NOT NULL,
  defensive_rushes REAL,
  defensive_rushing_yards REAL,
  offensive_rushes REAL,
  offensive_rushing_yards REAL,
  passing_yards REAL,
  kick_off_returns REAL,
  completions REAL,
  pass_attempts REAL,
  sacks REAL,
  net_penalty_yards REAL,
  points_for REAL,
  points_against REAL,
  touch_downs_allowed REAL,
  undoes INTEGER REFERENCES change (number),
  undone_by INTEGER REFERENCES change (number)
);
CREATE TABLE change_file (
  change INTEGER NOT NULL REFERENCES change (number) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  text_before BLOB,
  text_after BLOB,
  PRIMARY KEY (change, position)
) WITHOUT ROWID;
CREATE TABLE change_team (
  team TEXT NOT NULL,
  change INTEGER NOT NULL REFERENCES change (number) ON DELETE CASCADE,
  PRIMARY KEY (team, change)
) WITHOUT ROWID;
CREATE INDEX change_to_undo ON change (number)
  WHERE state = 'done' AND kind <> 'Undo' AND undone_by IS NULL;
CREATE INDEX change_pending ON change (number) WHERE state = 'pending';
CREATE INDEX change_game_entries ON change (team, number)
  WHERE state = 'done' AND kind = 'Game entry';
CREATE INDEX change_undoes ON change (undoes) WHERE undoes IS NOT NULL;
CREATE INDEX change_undone_by ON change (undone_by) WHERE undone_by IS NOT NULL;
CREATE INDEX change_team_change ON change_team (change);
CREATE TABLE prediction (
  id INTEGER PRIMARY KEY,
  time TEXT NOT NULL,
  week INTEGER,
  home TEXT NOT NULL,
  visitor TEXT NOT NULL,
  home_score INTEGER NOT NULL,
  visitor_score INTEGER NOT NULL,
  home_win_percentage REAL NOT NULL,
  visitor_win_percentage REAL NOT NULL
);
CREATE INDEX prediction_home ON prediction (home);
CREATE INDEX prediction_visitor ON prediction (visitor);
CREATE TABLE moved_over (
  name TEXT PRIMARY KEY,
  bytes INTEGER NOT NULL,
  time TEXT NOT NULL
);
INSERT INTO change (number, state, time, week, kind, team, result, teams)
  VALUES (1, 'done', '2026-07-14T08:00:00', 0, 'Reset', '', '', 'All teams');
PRAGMA user_version=1;
)sql"));
    }
    auto reopened = Journal::open(stored.path());
    ASSERT_TRUE(reopened) << reopened.error().message;
    EXPECT_EQ(describeChange(**reopened.value().changeToUndo()), "Reset");
    auto id = reopened.value().database().prepare("PRAGMA application_id");
    EXPECT_EQ(id.value().firstInteger().value(), kJournalApplicationId);
    auto version = reopened.value().database().prepare("PRAGMA user_version");
    // The stored file began at version 1, so the opening has to bring it up to the current schema
    // as well as set the id.
    EXPECT_EQ(version.value().firstInteger().value(), kJournalSchemaVersion);
}

// A journal that can be read but not written (its side file cannot be
// written: a write-protected folder, a full or read-only disk) is found at
// the opening, not at the first save.
TEST(JournalFile, AJournalThatCannotBeWrittenIsFoundAtTheOpening)
{
    League league;
    ASSERT_TRUE(resetLeague(league.journal, kSummer).ok());
    // Closes the journal first, so the fault below meets a new opening and not a connection
    // already in use.
    league.journal = Journal();
    // While this object lives, writes to the side file fail with EROFS, the error of a read-only
    // disk. The database itself can still be read, so the opening can notice the trouble only by
    // trying to write.
    testing::FileFaults readOnly(testing::FileFaults::Step::Write, kJournalSideFile, EROFS);
    JournalTrouble trouble = JournalTrouble::Unusable;
    const auto journal = Journal::open(league.folder.path(), &trouble);
    ASSERT_FALSE(journal);
    EXPECT_EQ(trouble, JournalTrouble::ReadOnly);
    EXPECT_EQ(journal.error().message.rfind("Journal.sqlite can be read but not written", 0), 0u)
        << journal.error().message;
}

// A side file that cannot belong to the database is moved aside before
// SQLite opens it, so another database's pages are never rolled into the
// journal; the move is named for the user.
TEST(JournalFile, ASideFileThatCannotBelongToTheDatabaseIsMovedAside)
{
    // A real rollback journal of another database, mid-change.
    TempFolder other;
    std::string strayJournal;
    {
        auto db = sql::Database::open(other.path() / "other.sqlite");
        ASSERT_TRUE(db);
        // A cache of one page makes SQLite write changed pages out in the middle of a transaction,
        // and the rollback journal must reach the disk before them. The 200 rows of 900 bytes
        // spread over many pages, so the journal grows to a useful size.
        ASSERT_TRUE(db.value().exec("PRAGMA journal_mode=DELETE; PRAGMA cache_size=1;"
                                    "CREATE TABLE t (x BLOB);"
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 200) INSERT INTO t SELECT randomblob(900) "
                                    "FROM n;"));
        ASSERT_TRUE(db.value().exec("BEGIN; UPDATE t SET x = zeroblob(900);"));
        // Read while the transaction is open, because the ROLLBACK below makes SQLite delete the
        // file in this journal mode.
        strayJournal = other.read("other.sqlite-journal");
        ASSERT_GT(strayJournal.size(), 4096u);
        ASSERT_TRUE(db.value().exec("ROLLBACK"));
    }

    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
        std::string why;
    };
    const Case cases[] = {
        {"a folder",
         [](const std::filesystem::path& side) { std::filesystem::create_directory(side); },
         "it is not a regular file"},
        {"a link to nowhere",
         [](const std::filesystem::path& side) {
             std::filesystem::create_symlink("/nonexistent/journal", side);
         },
         "it is a link"},
        {"another database's, from an hour before",
         [&](const std::filesystem::path& side) {
             // The stream is a temporary, closed at the end of this statement. The times have to
             // be set after that, or the last write would make the file new again.
             std::ofstream(side, std::ios::binary) << strayJournal;
             struct timespec times[2];
             clock_gettime(CLOCK_REALTIME, &times[0]);
             // 3600 seconds is one hour, which puts the side file before the reset that was saved
             // a moment ago. A side file older than the database's last change cannot hold the
             // pages to undo that change.
             times[0].tv_sec -= 3600;
             times[1] = times[0];
             utimensat(AT_FDCWD, side.c_str(), times, AT_SYMLINK_NOFOLLOW);
         },
         "it is older than the database's last change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        League league;
        ASSERT_TRUE(resetLeague(league.journal, kSummer).ok());
        // Closed before planting, so that SQLite is not using the side file's name when something
        // else is put there.
        league.journal = Journal();
        c.plant(league.folder.path() / kJournalSideFile);
        auto journal = Journal::open(league.folder.path());
        ASSERT_TRUE(journal) << journal.error().message;
        ASSERT_EQ(journal.value().notes().size(), 1u);
        const std::string& note = journal.value().notes().front();
        EXPECT_NE(note.find("Journal.sqlite-journal cannot belong to Journal.sqlite (" + c.why),
                  std::string::npos)
            << note;
        EXPECT_NE(note.find("\"Journal.sqlite-journal.stray\""), std::string::npos) << note;
        // A check for existence follows links, so the moved link to nowhere would count as
        // missing. The second test looks at the link itself.
        EXPECT_TRUE(
            league.folder.exists("Journal.sqlite-journal.stray")
            || std::filesystem::is_symlink(league.folder.path() / "Journal.sqlite-journal.stray"));
        EXPECT_EQ(describeChange(**journal.value().changeToUndo()), "Reset");
        // A save needs the side file's name for SQLite's own journal, so this shows that the name
        // is free again.
        EXPECT_TRUE(saveTeamChange(journal.value(), "Bears", ChangeKind::GameEntry, GameResult::Win,
                                   boxes("7", "3"), TeamRecord{}, kMonday)
                        .history.ok());
    }
}

// Undo never writes a league file longer than one may be: a text before
// imported from an older file that is far too long is refused, naming it.
TEST(Undo, NeverWritesAFileLongerThanALeagueFileMayBe)
{
    League league;
    Change imported;
    imported.number = 1;
    imported.kind = ChangeKind::Correction;
    imported.team = "Bears";
    imported.stamp = kMonday;
    // 2,097,157 bytes are just over 2 MB, and the message rounds up to 3 MB. The import accepts
    // the long text; only putting it back into the league is refused.
    imported.files = {{"Bears.dat", std::string(2 * 1024 * 1024 + 5, '7'), "0\r\n"}};
    // The file holds the change's text after, so the undo is not refused for a later edit and the
    // length alone decides.
    league.folder.write("Bears.dat", "0\r\n");
    league.folder.write(kHistoryFile, historyHeader() + formatChange(imported));
    ASSERT_TRUE(importHistory(league.journal));
    const auto undo = planUndo(league.journal, kMonday);
    ASSERT_FALSE(undo);
    EXPECT_EQ(undo.error().message,
              "Bears.dat would be put back as 3 MB, more than the 1 MB a league file may hold, "
              "so the Correction of Bears cannot be undone. Nothing was changed.");
    EXPECT_EQ(league.folder.read("Bears.dat"), "0\r\n");
}

// A file edited by hand after the latest change: Undo can leave that change
// out for good and offer the one before it.
TEST(Undo, AChangeWhoseFileWasEditedSinceCanBeSkipped)
{
    League league;
    league.writeLeague();
    ASSERT_TRUE(saveTeamChange(league.journal, "Lions", ChangeKind::GameEntry, GameResult::Win,
                               boxes("7", "3"), TeamRecord{}, kMonday)
                    .history.ok());
    ASSERT_TRUE(saveTeamChange(league.journal, "Bears", ChangeKind::GameEntry, GameResult::Win,
                               boxes("24", "10"), TeamRecord{}, kMonday)
                    .history.ok());
    league.folder.write("Bears.dat", "edited by hand\r\n");
    // Copied, because the result of changeToUndo is a temporary and the change is needed again
    // below.
    const Change bears = **league.journal.changeToUndo();
    EXPECT_EQ(fileChangedSince(league.journal, bears).value(),
              std::optional<std::string>("Bears.dat"));
    EXPECT_FALSE(planUndo(league.journal, kMonday));
    // Skipping sets the change aside without touching its file. The next call to changeToUndo then
    // goes on to the entry before it.
    ASSERT_TRUE(league.journal.skipForUndo(bears.number));
    const Change lions = **league.journal.changeToUndo();
    EXPECT_EQ(lions.team, "Lions");
    // value() says that the check itself worked; the empty optional inside means no file of the
    // Lions' entry was changed since.
    EXPECT_FALSE(fileChangedSince(league.journal, lions).value());
    league.undoLatest();
    EXPECT_EQ(league.folder.read("Bears.dat"), "edited by hand\r\n");
}

// Many damaged rows in one stretch are told as many, with where they end.
TEST(MovingOver, AStretchOfDamagedRowsSaysHowManyRowsItHolds)
{
    std::string text = historyHeader();
    for (int i = 0; i < 3000; ++i)
        text += "1,2,3\r\n";
    Change good;
    // The damaged rows begin with a 1 as well. They must not use up the number, or this sound
    // change would be refused as a repeat.
    good.number = 1;
    good.kind = ChangeKind::WeeklyGames;
    good.stamp = kMonday;
    good.files = {{"Team.dat", "a", "b"}};
    text += formatChange(good);
    const History history = parseHistory(text, "History.csv");
    ASSERT_EQ(history.problems.size(), 1u);
    EXPECT_EQ(history.problems.front(),
              "History.csv, line 2: the row has 3 of its 25 fields. The damage runs to line "
              "3001: 3000 damaged rows left out.");
    EXPECT_EQ(history.changes.size(), 1u);
}

// A team's games entered week by week, as Enter Team Stats saves them.
struct Season {
    League league;
    std::vector<int> games; // the entries' numbers, in order

    // The Bears' game of `week`: a win with these points and every other box 1 + week.
    void enter(int week, const std::string& pointsFor, const std::string& pointsAgainst)
    {
        // The passing yards carry the week, 201 for week 1 and 202 for week 2, so each game can be
        // told from the others. The remaining boxes keep the "1" that boxes() gives them.
        StatBoxTexts texts = boxes(pointsFor, pointsAgainst);
        texts[static_cast<std::size_t>(StatBox::PassingYards)] = std::to_string(200 + week);
        const auto entered = applyGameEntry(*readTeamRecord(league.journal.folder(), "Bears"),
                                            GameResult::Win, texts);
        ASSERT_TRUE(entered);
        // The game falls on day 7 times the week of September: the 7th, 14th and 21st for weeks 1
        // to 3. Weeks past 4 would run beyond the end of the month.
        const SaveOutcome saved =
            saveTeamChange(league.journal, "Bears", ChangeKind::GameEntry, GameResult::Win, texts,
                           *entered, makeStamp(2026, 9, 7 * week, 20, 0, 0, week));
        ASSERT_TRUE(saved.files.ok() && saved.history.ok());
        // The entry just saved is the latest change that can be undone, so its number is read from
        // there.
        games.push_back((*league.journal.changeToUndo())->number);
    }
};

GameValues corrected(const std::string& pointsFor, const std::string& pointsAgainst,
                     GameResult result = GameResult::Loss)
{
    // The passing yards are "1" here, since boxes() sets only the points. A corrected game
    // therefore differs from its entry in that box too.
    return {result, boxes(pointsFor, pointsAgainst)};
}

// A past game corrected: the record is rebuilt from the record before it,
// the corrected game and each later game, with the entry's own arithmetic;
// one undoable change; the history and the record's entries follow it.
TEST(GameCorrection, RebuildsTheRecordFromTheCorrectedGameAndTheGamesAfterIt)
{
    Season season;
    season.league.writeLeague();
    const std::string start = season.league.folder.read("Bears.dat");
    season.enter(1, "21", "14");
    season.enter(2, "10", "3");
    season.enter(3, "35", "7");
    const std::string before = season.league.folder.read("Bears.dat");

    // Planning writes nothing. It returns the game's present values, to be shown for editing, and
    // the later games that have to be replayed, here only week 3.
    const auto plan = planGameCorrection(season.league.journal, season.games[1]);
    ASSERT_TRUE(plan) << plan.error().message;
    EXPECT_EQ(plan->current.result, GameResult::Win);
    EXPECT_EQ(plan->current.boxes[static_cast<std::size_t>(StatBox::PointsFor)], "10");
    EXPECT_EQ(plan->current.boxes[static_cast<std::size_t>(StatBox::PassingYards)], "202");
    ASSERT_EQ(plan->later.size(), 1u);

    const GameCorrectionSave saved =
        correctGame(season.league.journal, season.games[1], corrected("3", "10"), kMonday);
    ASSERT_TRUE(saved.outcome.ok())
        << (!saved.outcome.files ? saved.outcome.files.error().message : "");

    // The same record the three games give when the second is typed right.
    TeamRecord expected = *parseTeamRecord(start, "Bears.dat");
    StatBoxTexts first = boxes("21", "14");
    first[static_cast<std::size_t>(StatBox::PassingYards)] = "201";
    StatBoxTexts third = boxes("35", "7");
    third[static_cast<std::size_t>(StatBox::PassingYards)] = "203";
    expected = *applyGameEntry(expected, GameResult::Win, first);
    expected = *applyGameEntry(expected, GameResult::Loss, boxes("3", "10"));
    expected = *applyGameEntry(expected, GameResult::Win, third);
    EXPECT_EQ(season.league.folder.read("Bears.dat"), formatTeamRecord(expected));

    EXPECT_EQ(describeChange(**season.league.journal.changeToUndo()),
              "Correction of Bears' game of week 2");
    const auto lines = season.league.lines("Bears");
    // Newest first: the correction, then weeks 3, 2 and 1. The corrected entry is therefore at
    // index 2, and it keeps its line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].change, "Game correction");
    EXPECT_EQ(lines[0].result, "Loss");
    EXPECT_EQ(lines[2].change, "Game entry (corrected)");
    const auto games = recordedGames(season.league.journal, {"Bears"});
    // Still three games: the correction does not count as a fourth. Its values take the place of
    // the entry's, under the entry's number and in its place in the order.
    ASSERT_EQ(games->size(), 3u);
    EXPECT_EQ((*games)[1].number, season.games[1]) << "judged at the time it was entered";
    EXPECT_EQ((*games)[1].result, GameResult::Loss);
    EXPECT_EQ((*games)[1].pointsFor, 3);

    // Corrected again: rebuilt from the start once more, the first correction superseded.
    const auto again = planGameCorrection(season.league.journal, season.games[1]);
    ASSERT_TRUE(again) << again.error().message;
    // The present values now come from the first correction, not from the entry as it was first
    // typed.
    EXPECT_EQ(again->current.result, GameResult::Loss);

    // Undoing the correction brings back the whole file and also the entry's standing: its line
    // loses the "corrected" mark and its 10 points count again.
    season.league.undoLatest();
    EXPECT_EQ(season.league.folder.read("Bears.dat"), before);
    EXPECT_EQ(season.league.lines("Bears")[2].change, "Game entry");
    EXPECT_EQ((*recordedGames(season.league.journal, {"Bears"}))[1].pointsFor, 10);
}

// A later change of the team that is not a game entry makes the rebuild
// unsafe: the correction is refused with the reason, and nothing is written.
// An entry undone with its undo comes to nothing and is passed over.
TEST(GameCorrection, RefusedWhenALaterChangeOfTheTeamIsNotAGameEntry)
{
    struct Case {
        const char* name;
        std::function<void(Season&)> after;
        std::string reason; // empty: the correction is made
    };
    // The rebuild replays the team's games in order, so each text before has to match what the
    // previous change left. A change that is no game, or an edit between two games, breaks that
    // chain. In the fourth case the break shows at the entry of week 3, stamped September 21,
    // whose text before is the edited one.
    const Case cases[] = {
        {"a correction window save",
         [](Season& s) {
             ASSERT_TRUE(saveTeamChange(s.league.journal, "Bears", ChangeKind::Correction,
                                        GameResult::None, boxes("0", "0"), TeamRecord{}, kMonday)
                             .files.ok());
         },
         "the Correction of Bears saved on 2026-10-05 19:30 changed the team's record after it"},
        {"a reset", [](Season& s) { ASSERT_TRUE(resetLeague(s.league.journal, kMonday).ok()); },
         "the Reset saved on 2026-10-05 19:30 changed the team's record after it"},
        {"a hand edit", [](Season& s) { s.league.folder.write("Bears.dat", "edited\r\n"); },
         "Bears.dat was changed after the season journal's last change of Bears"},
        {"a hand edit between two games",
         [](Season& s) {
             s.league.folder.write("Bears.dat", formatTeamRecord(TeamRecord{}));
             s.enter(3, "1", "2");
         },
         "Bears.dat was changed before the Game Entry of Bears saved on 2026-09-21 20:00"},
        {"an entry undone",
         [](Season& s) {
             s.enter(3, "1", "2");
             s.league.undoLatest();
         },
         ""},
        {"another team's entry",
         [](Season& s) {
             ASSERT_TRUE(saveTeamChange(s.league.journal, "Lions", ChangeKind::GameEntry,
                                        GameResult::Win, boxes("1", "2"), TeamRecord{}, kMonday)
                             .files.ok());
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Season season;
        season.league.writeLeague();
        season.enter(1, "21", "14");
        season.enter(2, "10", "3");
        // Two games are in place already, so week 2 is replayed in every case; what happens here
        // is the only difference between them.
        c.after(season);
        const auto files = season.league.files();
        // Corrects the game of week 1, stamped September 7, which is the date in the message
        // below.
        const GameCorrectionSave saved =
            correctGame(season.league.journal, season.games[0], corrected("3", "10"), kMonday);
        if (c.reason.empty()) {
            EXPECT_TRUE(saved.outcome.filesSaved())
                << (!saved.outcome.files ? saved.outcome.files.error().message : "");
            continue;
        }
        ASSERT_FALSE(saved.outcome.files);
        EXPECT_EQ(saved.outcome.filesWritten, 0);
        const std::string& message = saved.outcome.files.error().message;
        EXPECT_EQ(message.rfind("The Game Entry of Bears saved on 2026-09-07 20:00 cannot be "
                                "corrected: ",
                                0),
                  0u)
            << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(season.league.files(), files) << "nothing was written";
    }
}

// A league folder nested 3,000 characters deep: the journal cannot be kept
// there and says why, and every message stays short, the folder named by
// its start and its end.
TEST(JournalFile, ALongFolderPathGivesShortMessages)
{
    TempFolder top;
    std::filesystem::path folder = top.path();
    // Twelve names of 240 characters make 2,880, and the separators with "league" bring the path
    // to about 2,900 before the top folder is counted. Each name stays below the usual limit of
    // 255, so the folders themselves can be made.
    for (int i = 0; i < 12; ++i)
        folder /= std::string(240, static_cast<char>('a' + i));
    folder /= "league";
    std::filesystem::create_directories(folder);
    ASSERT_GT(folder.string().size(), 2900u);

    JournalTrouble trouble = JournalTrouble::Unusable;
    const auto journal = Journal::open(folder, &trouble);
    ASSERT_FALSE(journal);
    EXPECT_EQ(trouble, JournalTrouble::LongPath);
    EXPECT_EQ(journal.error().message.rfind("Journal.sqlite could not be opened: the league "
                                            "folder's path is ",
                                            0),
              0u)
        << journal.error().message;
    // The path alone is longer than this limit, so the message can only pass if it shortens the
    // path.
    EXPECT_LT(journal.error().message.size(), 1000u);

    // A folder at the lock file's name makes the locking fail, which brings out the other message
    // that names the league folder.
    std::filesystem::create_directory(folder / kFolderLockFile);
    const FolderLock lock = lockLeagueFolder(folder);
    ASSERT_FALSE(lock.held());
    EXPECT_LT(lock.message().size(), 1000u) << lock.message();
    // The end of the path must survive the shortening, since that is the part that tells the user
    // which league is meant.
    EXPECT_NE(lock.message().find("/league\" was not opened"), std::string::npos) << lock.message();
}

} // namespace
} // namespace tolvane
