// The season journal: write-ahead changes, undo, settling what a crash left,
// moving an older History.csv over, the table read a page at a time, and a
// database that is a planted link or damaged.
#include "core/new_season.h"
#include "core/recorded_save.h"
#include "league/history_lines.h"
#include "league/journal.h"
#include "league/journal_changes.h"
#include "league/journal_import.h"
#include "league/roster.h"
#include "league/team_record.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace tolvane {

void PrintTo(const HistoryLine& line, std::ostream* out)
{
    *out << line.number << " | " << line.when << " | " << line.week << " | " << line.team << " | "
         << line.change << " | " << line.result << " | " << line.pointsFor << " | "
         << line.pointsAgainst;
}

namespace {

using testing::TempFolder;

const ChangeStamp kMonday = makeStamp(2026, 10, 5, 19, 30, 5, 5);
const ChangeStamp kSummer = makeStamp(2026, 7, 14, 8, 0, 0, 0);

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
            if (name.rfind(kJournalFile, 0) != 0)
                result[name] = folder.read(name);
        }
        return result;
    }

    std::vector<HistoryLine> lines(std::string_view team = {})
    {
        auto read = historyLines(journal, team, std::nullopt, 1000);
        EXPECT_TRUE(read) << (read ? "" : read.error().message);
        return read ? *read : std::vector<HistoryLine>{};
    }

    // Undoes the latest change; fails the test when that is refused.
    void undoLatest()
    {
        auto undo = planUndo(journal, kMonday);
        ASSERT_TRUE(undo) << undo.error().message;
        const ChangeReport report = makeChange(journal, undo.value());
        ASSERT_TRUE(report.ok()) << (report.files ? report.history.error().message
                                                  : report.files.error().message);
    }

    void writeLeague()
    {
        for (std::string_view team : teamNames()) {
            TeamRecord record;
            record.wins = static_cast<int16_t>(team.size());
            folder.write(teamFileName(team), formatTeamRecord(record));
        }
    }

    TempFolder folder;
    Journal journal;
};

TEST(Journal, RecordsEachSaveAndReadsItBack)
{
    League league;
    ASSERT_TRUE(resetLeague(league.journal, kSummer).ok());
    const RecordedSave saved =
        saveTeamChange(league.journal, "bears", ChangeKind::GameEntry, GameResult::Loss,
                       boxes("10", " 24.5 "), TeamRecord{}, kMonday);
    ASSERT_TRUE(saved.file.ok() && saved.history.ok());

    const auto latest = league.journal.changeToUndo();
    ASSERT_TRUE(latest && *latest);
    const Change& entry = **latest;
    EXPECT_EQ(entry.number, 2);
    EXPECT_EQ(entry.team, "Bears");
    EXPECT_EQ(entry.stamp, kMonday);
    EXPECT_EQ(entry.result, GameResult::Loss);
    ASSERT_TRUE(entry.values);
    EXPECT_EQ((*entry.values)[static_cast<std::size_t>(StatBox::PointsAgainst)], 24.5);
    ASSERT_EQ(entry.files.size(), 1u);
    EXPECT_EQ(entry.files[0].before, formatTeamRecord(TeamRecord{}));
    EXPECT_EQ(entry.files[0].after, league.folder.read("Bears.dat"));
    EXPECT_TRUE(league.journal.pendingChanges()->empty());

    const auto games = recordedGames(league.journal);
    ASSERT_TRUE(games);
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
    const Case cases[] = {
        {"game entry",
         [](Journal& journal) {
             const auto entered = applyGameEntry(*readTeamRecord(journal.folder(), "Bears"),
                                                 GameResult::Win, boxes("21", "14"));
             return saveTeamChange(journal, "Bears", ChangeKind::GameEntry, GameResult::Win,
                                   boxes("21", "14"), *entered, kMonday)
                 .file.ok();
         },
         "Game Entry of Bears"},
        {"correction",
         [](Journal& journal) {
             TeamRecord record = *readTeamRecord(journal.folder(), "Lions");
             record.wins = 9;
             return saveTeamChange(journal, "lions", ChangeKind::Correction, GameResult::None,
                                   boxes("0", "0"), record, kMonday)
                 .file.ok();
         },
         "Correction of Lions"},
        {"weekly games, a new file",
         [](Journal& journal) {
             WeeklyGames week;
             week.slotTexts[0] = "Bears";
             week.slotTexts[1] = "Lions";
             return saveWeeklyGames(journal, week, kMonday).file.ok();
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
        league.folder.write(team == "Lions" ? "lions.dat" : teamFileName(team),
                            formatTeamRecord(record));
    }
    const std::string oldStyle = "0\n0\n3\n1\n0\n0\n0\n4.5\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
    league.folder.write("Cowboys.dat", oldStyle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = league.files();
        ASSERT_TRUE(c.change(league.journal));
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

TEST(Undo, RefusedWhenAFileNoLongerHoldsWhatTheChangeLeft)
{
    League league;
    ASSERT_TRUE(resetLeague(league.journal, kMonday).ok());
    ASSERT_TRUE(saveTeamChange(league.journal, "Bears", ChangeKind::GameEntry, GameResult::Win,
                               boxes("1", "0"), TeamRecord{}, kMonday)
                    .file.ok());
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
    league.undoLatest();
    folder.write("Saints.dat", "hand-made\r\n");
    const auto undo = planUndo(league.journal, kMonday);
    ASSERT_FALSE(undo);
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
    std::filesystem::remove(chiefs);
    std::filesystem::create_directories(chiefs / "inside");
    undo.value().files[8].fileName = "Chiefs.dat";
    const ChangeReport report = makeChange(league.journal, undo.value());
    ASSERT_FALSE(report.files.ok());
    EXPECT_NE(report.files.error().message.find("The files written before it were put back."),
              std::string::npos)
        << report.files.error().message;
    std::filesystem::remove_all(chiefs);
    auto after = league.files();
    after["Chiefs.dat"] = before.at("Chiefs.dat");
    EXPECT_EQ(after, before);
    EXPECT_EQ(historyLineCount(league.journal).value(), 2) << "no undo recorded";
    EXPECT_TRUE(league.journal.pendingChanges()->empty());
}

TEST(Undo, AResetStoppedByAFailedFileIsRecordedAsFarAsItWent)
{
    League league;
    // After the third file, a folder comes to stand where the fourth goes.
    const SeasonWriteReport report = resetLeague(league.journal, kMonday, [&](int written) {
        if (written == 3)
            std::filesystem::create_directories(league.folder.path() / "Broncos.dat" / "inside");
    });
    ASSERT_FALSE(report.ok());
    EXPECT_EQ(report.filesWritten, 3);
    EXPECT_EQ(report.failedTeam, "Broncos");
    const auto target = league.journal.changeToUndo();
    ASSERT_TRUE(target && *target);
    EXPECT_EQ((*target)->files.size(), 3u);
    EXPECT_EQ(league.lines().front().team, "Bears, Bengals, Bills");
    league.undoLatest();
    EXPECT_FALSE(league.folder.exists("Bears.dat"));
    EXPECT_FALSE(league.folder.exists("Bills.dat"));
    EXPECT_TRUE(league.folder.exists("Broncos.dat/inside"));
}

// A change left pending (a crash, or a full disk when it was to be marked
// done) is settled by what its files hold; a file that holds neither text is
// never overwritten, whichever way the change is settled.
TEST(Settle, EachPendingChangeByWhatItsFilesHold)
{
    enum class Then { Done, Dropped, Asked };
    struct Case {
        const char* name;
        std::vector<const char*> holds; // per file: "after", "before", "other"
        Then then;
        std::vector<std::string> foreign;
    };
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
                EXPECT_EQ(historyLineCount(league.journal).value(), c.then == Then::Done ? 1 : 0);
                EXPECT_TRUE(league.journal.pendingChanges()->empty());
                continue;
            }
            ASSERT_EQ(left->size(), 1u);
            EXPECT_EQ(left->front().foreignFiles(), c.foreign);
            const ChangeReport report = finish
                ? finishPendingChange(league.journal, left->front())
                : putBackPendingChange(league.journal, left->front());
            ASSERT_TRUE(report.ok());
            EXPECT_TRUE(league.journal.pendingChanges()->empty());
            EXPECT_EQ(historyLineCount(league.journal).value(), finish ? 1 : 0);
            for (std::size_t i = 0; i < 3; ++i) {
                const std::string holds = c.holds[i];
                const std::string now = league.folder.read(names[i]);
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
    entry.files = {{"Bears.dat", league.folder.read("Bears.dat"), "after\r\n"}};
    ASSERT_TRUE(league.journal.addPending(entry).ok());
    league.folder.write("Bears.dat", "after\r\n");
    // The next save marks it done first, then goes ahead.
    ASSERT_TRUE(saveTeamChange(league.journal, "Lions", ChangeKind::Correction, GameResult::None,
                               boxes("0", "0"), TeamRecord{}, kMonday)
                    .file.ok());
    EXPECT_EQ(historyLineCount(league.journal).value(), 2);

    // A pending reset half way needs the user: the new change is refused.
    Change reset;
    reset.kind = ChangeKind::Reset;
    reset.stamp = kMonday;
    reset.files = {{"Bills.dat", league.folder.read("Bills.dat"), "r\r\n"},
                   {"Jets.dat", league.folder.read("Jets.dat"), "r\r\n"}};
    ASSERT_TRUE(league.journal.addPending(reset).ok());
    league.folder.write("Bills.dat", "r\r\n");
    const auto files = league.files();
    const RecordedSave refused =
        saveTeamChange(league.journal, "Lions", ChangeKind::Correction, GameResult::None,
                       boxes("0", "0"), TeamRecord{}, kMonday);
    ASSERT_FALSE(refused.file.ok());
    EXPECT_EQ(refused.file.error().message,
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
                    .file.ok());
    ASSERT_TRUE(saveTeamChange(league.journal, "Lions", ChangeKind::GameEntry, GameResult::Loss,
                               boxes("17", "24"), TeamRecord{}, kMonday)
                    .file.ok());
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
    EXPECT_EQ(league.lines("Bears"), (std::vector<HistoryLine>{all[3], all[4]}));
    EXPECT_EQ(historyLineCount(league.journal, "Bears").value(), 2);
    EXPECT_EQ(historyLines(league.journal, {}, 4, 2).value(),
              (std::vector<HistoryLine>{all[2], all[3]}));
    EXPECT_EQ(historyLinesCsv({all[3]}),
              "When,Week,Team,Change,Result,Points For,Points Against\r\n"
              "2026-10-05 19:30,5,Bears,Game entry,Win,24,17\r\n");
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
        League league;
        ASSERT_TRUE(resetLeague(league.journal, kMonday).ok());
        std::filesystem::copy_file(league.folder.path() / kJournalFile,
                                   folder.path() / "sound.sqlite");
    }
    std::string sound = folder.read("sound.sqlite");
    ASSERT_GT(sound.size(), 8192u);

    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        std::string starts;
    };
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
        EXPECT_TRUE(message.rfind(c.starts, 0) == 0
                    || message.rfind("Journal.sqlite is damaged", 0) == 0)
            << message;
        EXPECT_LT(message.size(), 1000u);
    }
    folder.write(kJournalFile, sound);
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
        change.files.push_back({"Bears.dat", std::string(400, 'b'), std::string(400, 'a')});
        changes.push_back(change);
    }
    std::vector<std::string> problems;
    ASSERT_TRUE(league.journal.addDone(changes, problems, {}, {"History.csv", 1}).ok());
    ASSERT_GT(std::filesystem::file_size(league.folder.path() / kJournalFile), 1500000u);
    league.journal = Journal{};

    auto opened = Journal::open(league.folder.path());
    ASSERT_TRUE(opened) << opened.error().message;
    sql::Database& db = opened.value().database();
    EXPECT_LT(db.cacheBytes(), 200 * 1024);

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
    const Change twice = change(3, ChangeKind::WeeklyGames, "Team.dat", "a\r\n", "b\r\n");
    std::string damaged = formatChange(change(4, ChangeKind::WeeklyGames, "Team.dat", "b", "c"));
    damaged.replace(damaged.find("Weekly games saved"), 18, "Sometimes");

    League league;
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
    EXPECT_EQ(pending->front().number, 4) << "numbered after the imported changes";
    // Its file still holds the text before it: settled by forgetting it.
    EXPECT_TRUE(settlePlainChanges(league.journal)->empty());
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

} // namespace
} // namespace tolvane
