#include "entry/new_season.h"
#include "entry/recorded_save.h"
#include "league/history.h"
#include "league/roster.h"
#include "league/team_record.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

const ChangeStamp kMonday = makeStamp(2026, 10, 5, 19, 30, 5, 2); // week 5
const ChangeStamp kSummer = makeStamp(2026, 7, 14, 8, 0, 0, 3);   // week 0, off season

// A team file as the program writes it: CR LF line ends.
std::string teamText(const TeamRecord& record)
{
    return formatTeamRecord(record);
}

StatBoxTexts boxes(const std::string& pointsFor, const std::string& pointsAgainst)
{
    StatBoxTexts texts;
    texts.fill("1");
    texts[static_cast<std::size_t>(StatBox::PointsFor)] = pointsFor;
    texts[static_cast<std::size_t>(StatBox::PointsAgainst)] = pointsAgainst;
    return texts;
}

// Every file of the folder but the history, name to bytes.
std::map<std::string, std::string> leagueFiles(const TempFolder& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.names()) {
        if (name != kHistoryFile)
            files[name] = folder.read(name);
    }
    return files;
}

History readOrFail(const TempFolder& folder)
{
    const auto history = readHistory(folder.path());
    EXPECT_TRUE(history) << (history ? "" : history.error().message);
    return history ? *history : History{};
}

// Undoes the latest change; fails the test when that is refused.
void undoLatest(const TempFolder& folder)
{
    const History history = readOrFail(folder);
    auto undo = planUndo(history, folder.path(), kMonday);
    ASSERT_TRUE(undo) << undo.error().message;
    const ChangeReport report = makeChange(folder.path(), undo.value());
    ASSERT_TRUE(report.ok()) << (report.files ? report.history.error().message
                                              : report.files.error().message);
}

TEST(HistoryText, ChangesReadBackExactly)
{
    Change entry;
    entry.number = 4;
    entry.stamp = kMonday;
    entry.kind = ChangeKind::GameEntry;
    entry.team = "Bears";
    entry.result = GameResult::Win;
    entry.values = BoxValues{31, 140.5, 28, 0.25, 1e5, -3, 20, 31, 2, -45, 24, 17, 2};
    entry.files = {{"Bears.dat", teamText(TeamRecord{}), "0\r\n0\r\n1\r\n\"q\",x\r\n"}};

    Change reset;
    reset.number = 5;
    reset.stamp = kSummer;
    reset.kind = ChangeKind::Reset;
    reset.files = {{"Bears.dat", "a\r\nb\r\n", "c\r\n"},
                   {"cowboys.dat", std::nullopt, "new\r\n"},
                   {"Team.dat", "Bears\r\n\r\nLions\n", std::nullopt},
                   {"Jets.dat", "", "\r\n\r\n"}};

    Change undo;
    undo.number = 6;
    undo.stamp = kMonday;
    undo.kind = ChangeKind::Undo;
    undo.team = "Bears";
    undo.undoes = 4;
    undo.files = {{"Bears.dat", "lone CR\r", "trailing blanks  \r\n  "}};

    const History history = parseHistory(historyHeader() + formatChange(entry) + formatChange(reset)
                                             + formatChange(undo),
                                         "History.csv");
    EXPECT_TRUE(history.problems.empty()) << history.problems.front();
    ASSERT_EQ(history.changes.size(), 3u);
    EXPECT_EQ(history.changes[0], entry);
    EXPECT_EQ(history.changes[1], reset);
    EXPECT_EQ(history.changes[2], undo);
    EXPECT_TRUE(history.isUndone(4));
    EXPECT_FALSE(history.isUndone(5));
}

TEST(HistoryText, TheHeaderNamesEveryColumn)
{
    EXPECT_EQ(historyHeader(),
              "Number,When,Week,Change,Team,Result,Defensive Rushes,Defensive Rushing Yards,"
              "Offensive Rushes,Offensive Rushing Yards,Passing Yards,Kick Off Returns,Completions,"
              "Pass Attempts,Sacks,Net Penalty Yards,Points For,Points Against,Touch Downs Allowed,"
              "Undoes,Files,File,Text Before,Text After,File Change\r\n");
    EXPECT_EQ(kMonday, (ChangeStamp{"2026-10-05T19:30:05", 5}));
    EXPECT_EQ(kSummer.week, 0);
}

TEST(HistoryText, DamagedRowsAreReportedOnceAndSkipped)
{
    Change one;
    one.number = 1;
    one.stamp = kMonday;
    one.kind = ChangeKind::WeeklyGames;
    one.files = {{"Team.dat", std::nullopt, "Bears\r\nLions\r\n"}};
    Change two = one;
    two.number = 2;
    two.kind = ChangeKind::Finalists;
    two.files = {{"Bears.dat", "x\r\n", "y\r\n"}, {"Lions.dat", "x\r\n", "z\r\n"}};
    Change three = one;
    three.number = 3;
    const std::string good1 = formatChange(one);
    const std::string good3 = formatChange(three);
    std::string badKind = good1;
    badKind.replace(badKind.find("Weekly games saved"), 18, "Sometimes");
    std::string outside = good1;
    outside.replace(outside.find(",Team.dat,"), 10, ",../../etc/passwd,");
    const std::string twoRows = formatChange(two);
    const std::string halfOfTwo = twoRows.substr(0, twoRows.find("\r\n2,") + 2);

    struct Case {
        const char* name;
        std::string text;
        std::vector<int> numbers;
        std::vector<std::string> problems;
    };
    const std::string header = historyHeader();
    const Case cases[] = {
        {"cut off inside a file's text",
         header + good1 + good3.substr(0, good3.size() - 12),
         {1},
         {"History.csv, line 5: a quoted field is not closed."}},
        {"cut off, then more changes",
         header + good1 + good3.substr(0, 60) + "\"\r\n" + good3,
         {1, 3},
         {"History.csv, line 5: the row has 21 of its 25 fields."}},
        {"a wrong kind of change",
         header + badKind + good3,
         {3},
         {"History.csv, line 2: \"Sometimes\" is not a kind of change."}},
        {"a file outside the league",
         header + outside + good3,
         {3},
         {"History.csv, line 2: \"../../etc/passwd\" is not a file of the league."}},
        {"a change with a row missing",
         header + halfOfTwo + good3,
         {3},
         {"History.csv, line 2: change 2 has 1 of its 2 files."}},
        {"no header", good1, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const History history = parseHistory(c.text, "History.csv");
        std::vector<int> numbers;
        for (const Change& change : history.changes)
            numbers.push_back(change.number);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(history.problems, c.problems);
    }
}

// A history cut short anywhere (a crash, a full disk) keeps every change
// before the cut exactly, and reports the cut row instead of misreading it.
TEST(HistoryText, ACutAnywhereKeepsTheChangesBeforeIt)
{
    TempFolder folder;
    ASSERT_TRUE(writeFinalists(folder.path(), "Cowboys", "Steelers", kMonday).ok());
    ASSERT_TRUE(saveTeamChange(folder.path(), "Bears", ChangeKind::GameEntry, GameResult::Tie,
                               boxes("7", "7"), TeamRecord{}, kMonday)
                    .file.ok());
    WeeklyGames week;
    week.slotTexts[0] = "Bears, \"home\"";
    ASSERT_TRUE(saveWeeklyGames(folder.path(), week, kSummer).file.ok());
    const std::string text = folder.read(kHistoryFile);
    const History whole = parseHistory(text, "History.csv");
    ASSERT_EQ(whole.changes.size(), 3u);

    // Where each change's text ends.
    std::vector<std::size_t> ends;
    std::size_t end = historyHeader().size();
    for (const Change& change : whole.changes)
        ends.push_back(end += formatChange(change).size());
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        const History read = parseHistory(std::string_view(text).substr(0, cut), "History.csv");
        std::size_t wholeChanges = 0;
        while (wholeChanges < ends.size() && ends[wholeChanges] - 2 <= cut)
            ++wholeChanges;
        ASSERT_EQ(read.changes.size(), wholeChanges) << "cut at " << cut;
        for (std::size_t i = 0; i < wholeChanges; ++i)
            ASSERT_EQ(read.changes[i], whole.changes[i]) << "cut at " << cut;
        const bool cutInsideAChange = cut > historyHeader().size()
            && std::find(ends.begin(), ends.end(), cut) == ends.end()
            && std::find(ends.begin(), ends.end(), cut + 1) == ends.end()
            && std::find(ends.begin(), ends.end(), cut + 2) == ends.end();
        if (cutInsideAChange) {
            ASSERT_EQ(read.problems.size(), 1u) << "cut at " << cut;
        }
    }
}

TEST(HistoryFile, AppendsAndReadsBack)
{
    TempFolder folder;
    EXPECT_TRUE(readOrFail(folder).changes.empty()) << "no history is an empty history";
    ASSERT_TRUE(resetLeague(folder.path(), kSummer).ok());
    const RecordedSave saved =
        saveTeamChange(folder.path(), "bears", ChangeKind::GameEntry, GameResult::Loss,
                       boxes("10", " 24.5 "), TeamRecord{}, kMonday);
    ASSERT_TRUE(saved.file.ok() && saved.history.ok());

    const History history = readOrFail(folder);
    ASSERT_EQ(history.changes.size(), 2u);
    const Change& reset = history.changes[0];
    EXPECT_EQ(reset.number, 1);
    EXPECT_EQ(reset.kind, ChangeKind::Reset);
    EXPECT_EQ(reset.files.size(), 30u);
    EXPECT_EQ(reset.files[0].before, std::nullopt) << "Bears.dat did not exist";
    const Change& entry = history.changes[1];
    EXPECT_EQ(entry.number, 2);
    EXPECT_EQ(entry.team, "Bears");
    EXPECT_EQ(entry.stamp, kMonday);
    EXPECT_EQ(entry.result, GameResult::Loss);
    ASSERT_TRUE(entry.values);
    EXPECT_EQ((*entry.values)[static_cast<std::size_t>(StatBox::PointsAgainst)], 24.5);
    EXPECT_EQ(entry.files[0].after, folder.read("Bears.dat"));

    const auto games = recordedGames(history);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0], (RecordedGame{2, kMonday, "Bears", GameResult::Loss, 10, 24.5, false}));

    const std::string text = folder.read(kHistoryFile);
    EXPECT_EQ(text.rfind(historyHeader(), 0), 0u);
    EXPECT_EQ(text.find(historyHeader(), 1), std::string::npos) << "one header";
}

TEST(HistoryFile, AHistoryOverAMegabyteIsStillReadAndExtended)
{
    // Team files are refused over 1 MB; the history grows with every season
    // and must not be, or undo would stop working after a few seasons.
    TempFolder folder;
    std::string text = historyHeader();
    for (int season = 0; season < 200; ++season) {
        Change reset{};
        reset.number = season + 1;
        reset.stamp = kSummer;
        reset.kind = ChangeKind::Reset;
        for (std::string_view team : teamNames())
            reset.files.push_back({teamFileName(team), formatTeamRecord(TeamRecord{}),
                                   formatTeamRecord(TeamRecord{})});
        text += formatChange(reset);
    }
    ASSERT_GT(text.size(), std::size_t{1024} * 1024);
    folder.write(kHistoryFile, text);
    EXPECT_EQ(readOrFail(folder).changes.size(), 200u);
    const RecordedSave saved =
        saveTeamChange(folder.path(), "Bears", ChangeKind::GameEntry, GameResult::Win,
                       boxes("21", "7"), TeamRecord{}, kMonday);
    EXPECT_TRUE(saved.history.ok()) << saved.history.error().message;
    EXPECT_EQ(readOrFail(folder).changes.size(), 201u);
}

TEST(HistoryFile, AChangeAfterACutOffLineReadsWhole)
{
    TempFolder folder;
    ASSERT_TRUE(resetLeague(folder.path(), kSummer).ok());
    std::string text = folder.read(kHistoryFile);
    folder.write(kHistoryFile, text.substr(0, text.size() - 40)); // a crash cut the last row
    History history = readOrFail(folder);
    EXPECT_TRUE(history.changes.empty());
    ASSERT_EQ(history.problems.size(), 1u);
    EXPECT_NE(history.problems[0].find("History.csv, line "), std::string::npos);

    ASSERT_TRUE(saveTeamChange(folder.path(), "Jets", ChangeKind::GameEntry, GameResult::Win,
                               boxes("3", "0"), TeamRecord{}, kMonday)
                    .history.ok());
    history = readOrFail(folder);
    ASSERT_EQ(history.changes.size(), 1u);
    EXPECT_EQ(history.changes[0].team, "Jets");
    EXPECT_EQ(history.problems.size(), 1u) << "the damage is still reported once";
    EXPECT_EQ(folder.read(kHistoryFile).rfind(text.substr(0, text.size() - 40), 0), 0u)
        << "the damaged text is kept";
}

TEST(HistoryFile, AHistoryThatCannotBeWrittenKeepsTheTeamFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / kHistoryFile);
    const RecordedSave saved =
        saveTeamChange(folder.path(), "Bears", ChangeKind::GameEntry, GameResult::Win,
                       boxes("7", "3"), TeamRecord{}, kMonday);
    EXPECT_TRUE(saved.file.ok());
    ASSERT_FALSE(saved.history.ok());
    EXPECT_EQ(readTeamRecord(folder.path(), "Bears")->wins, 0);
    EXPECT_TRUE(folder.exists("Bears.dat"));
    const std::string message = historyFailureMessage("Bears.dat was saved", saved.history);
    EXPECT_EQ(message.rfind(
                  "Bears.dat was saved, but the change could not be added to the season history: "
                  "History.csv could not be ",
                  0),
              0u)
        << message;
    EXPECT_NE(message.find("The change is kept"), std::string::npos);

    const SeasonWriteReport reset = resetLeague(folder.path(), kMonday);
    EXPECT_TRUE(reset.status.ok());
    EXPECT_FALSE(reset.history.ok());
    EXPECT_FALSE(folder.exists(kUnfinishedChangeFile));
}

// Each kind of change, undone, leaves every league file byte for byte as
// before it.
TEST(Undo, PutsBackEachKindOfChangeExactly)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::function<bool(const std::filesystem::path&)> change;
        std::string described;
    };
    const Case cases[] = {
        {"game entry",
         [](const auto& path) {
             const auto entered =
                 applyGameEntry(*readTeamRecord(path, "Bears"), GameResult::Win, boxes("21", "14"));
             return saveTeamChange(path, "Bears", ChangeKind::GameEntry, GameResult::Win,
                                   boxes("21", "14"), *entered, kMonday)
                 .file.ok();
         },
         "Game Entry of Bears"},
        {"correction",
         [](const auto& path) {
             TeamRecord record = *readTeamRecord(path, "Lions");
             record.wins = 9;
             return saveTeamChange(path, "lions", ChangeKind::Correction, GameResult::None,
                                   boxes("0", "0"), record, kMonday)
                 .file.ok();
         },
         "Correction of Lions"},
        {"weekly games, a new file",
         [](const auto& path) {
             WeeklyGames week;
             week.slotTexts[0] = "Bears";
             week.slotTexts[1] = "Lions";
             return saveWeeklyGames(path, week, kMonday).file.ok();
         },
         "Weekly Games"},
        {"finalists",
         [](const auto& path) { return writeFinalists(path, "Cowboys", "Steelers", kMonday).ok(); },
         "Finalists (Cowboys, Steelers)"},
        {"reset", [](const auto& path) { return resetLeague(path, kMonday).ok(); }, "Reset"},
    };
    // A league mid-season, one file in an odd spelling and old-style line ends.
    for (std::string_view team : teamNames()) {
        TeamRecord record;
        record.wins = static_cast<int16_t>(team.size());
        record.passingYards = 1234.5f;
        folder.write(team == "Lions" ? "lions.dat" : teamFileName(team), teamText(record));
    }
    folder.write("Cowboys.dat", "0\n0\n3\n1\n0\n0\n0\n4.5\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = leagueFiles(folder);
        ASSERT_TRUE(c.change(folder.path()));
        EXPECT_NE(leagueFiles(folder), before);
        const History history = readOrFail(folder);
        ASSERT_NE(changeToUndo(history), nullptr);
        EXPECT_EQ(describeChange(*changeToUndo(history)), c.described);
        undoLatest(folder);
        EXPECT_EQ(leagueFiles(folder), before);
        EXPECT_FALSE(folder.exists(kUnfinishedChangeFile));
        // Put the change back in place for the next case to undo over it.
        ASSERT_TRUE(c.change(folder.path()));
    }
    // Five changes made again on top of the undone ones: undone newest first,
    // all the way back to the league as it started.
    const History history = readOrFail(folder);
    EXPECT_EQ(history.changes.size(), 15u);
    EXPECT_EQ(history.changes.back().number, 15);
    for (int i = 0; i < 5; ++i)
        undoLatest(folder);
    const auto undoneAll = planUndo(readOrFail(folder), folder.path(), kMonday);
    ASSERT_FALSE(undoneAll);
    EXPECT_EQ(undoneAll.error().message, "There is no change to undo.");
    EXPECT_EQ(folder.read("Cowboys.dat"),
              "0\n0\n3\n1\n0\n0\n0\n4.5\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
    EXPECT_FALSE(folder.exists("Team.dat"));
    EXPECT_TRUE(folder.exists("lions.dat"));
    EXPECT_FALSE(folder.exists("Lions.dat"));
}

TEST(Undo, RefusedWhenAFileNoLongerHoldsWhatTheChangeLeft)
{
    TempFolder folder;
    ASSERT_TRUE(resetLeague(folder.path(), kMonday).ok());
    ASSERT_TRUE(saveTeamChange(folder.path(), "Bears", ChangeKind::GameEntry, GameResult::Win,
                               boxes("1", "0"), TeamRecord{}, kMonday)
                    .file.ok());
    struct Case {
        const char* name;
        std::function<void()> meddle;
        std::string message;
    };
    const Case cases[] = {
        {"edited by hand", [&] { folder.write("Bears.dat", folder.read("Bears.dat") + "\r\n"); },
         "Bears.dat was changed after the Game Entry of Bears was saved, so that change cannot be "
         "undone. "
         "Nothing was changed."},
        {"removed", [&] { std::filesystem::remove(folder.path() / "Bears.dat"); },
         "Bears.dat no longer exists, so the Game Entry of Bears cannot be undone. Nothing was "
         "changed."},
    };
    const std::string saved = folder.read("Bears.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("Bears.dat", saved);
        c.meddle();
        const auto files = leagueFiles(folder);
        const std::string history = folder.read(kHistoryFile);
        const auto undo = planUndo(readOrFail(folder), folder.path(), kMonday);
        ASSERT_FALSE(undo);
        EXPECT_EQ(undo.error().message, c.message);
        EXPECT_EQ(leagueFiles(folder), files);
        EXPECT_EQ(folder.read(kHistoryFile), history);
    }

    // A reset is checked file by file too, and names the one that differs.
    folder.write("Bears.dat", saved);
    undoLatest(folder);
    folder.write("Saints.dat", "hand-made\r\n");
    const auto undo = planUndo(readOrFail(folder), folder.path(), kMonday);
    ASSERT_FALSE(undo);
    EXPECT_EQ(undo.error().message.rfind("Saints.dat was changed after the Reset was saved", 0),
              0u);
}

TEST(Undo, AFailedUndoPutsBackWhatItWrote)
{
    TempFolder folder;
    ASSERT_TRUE(resetLeague(folder.path(), kMonday).ok());
    ASSERT_TRUE(resetLeague(folder.path(), kMonday).ok());
    const auto before = leagueFiles(folder);
    auto undo = planUndo(readOrFail(folder), folder.path(), kMonday);
    ASSERT_TRUE(undo);
    // The ninth file cannot be written: a folder stands where it goes.
    undo.value().files[8].fileName = "Chiefs.dat";
    std::filesystem::remove(folder.path() / "Chiefs.dat");
    std::filesystem::create_directory(folder.path() / "Chiefs.dat");
    std::filesystem::create_directory(folder.path() / "Chiefs.dat" / "inside");
    const ChangeReport report = makeChange(folder.path(), undo.value());
    ASSERT_FALSE(report.files.ok());
    EXPECT_NE(report.files.error().message.find("The files written before it were put back."),
              std::string::npos)
        << report.files.error().message;
    std::filesystem::remove_all(folder.path() / "Chiefs.dat");
    auto after = leagueFiles(folder);
    after["Chiefs.dat"] = before.at("Chiefs.dat");
    EXPECT_EQ(after, before);
    EXPECT_EQ(readOrFail(folder).changes.size(), 2u) << "no undo recorded";
    EXPECT_FALSE(folder.exists(kUnfinishedChangeFile));
}

TEST(Undo, AResetStoppedByAFailedFileIsRecordedAsFarAsItWent)
{
    TempFolder folder;
    // After the third file, a folder comes to stand where the fourth goes.
    const SeasonWriteReport report = resetLeague(folder.path(), kMonday, [&](int written) {
        if (written == 3)
            std::filesystem::create_directories(folder.path() / "Broncos.dat" / "inside");
    });
    ASSERT_FALSE(report.ok());
    EXPECT_EQ(report.filesWritten, 3);
    EXPECT_EQ(report.failedTeam, "Broncos");
    const History history = readOrFail(folder);
    ASSERT_EQ(history.changes.size(), 1u);
    EXPECT_EQ(history.changes[0].files.size(), 3u);
    EXPECT_FALSE(folder.exists(kUnfinishedChangeFile));
    undoLatest(folder);
    EXPECT_FALSE(folder.exists("Bears.dat"));
    EXPECT_FALSE(folder.exists("Bills.dat"));
    EXPECT_TRUE(folder.exists("Broncos.dat/inside"));
}

// A reset killed after its seventh file, as a crash or power cut would.
class InterruptedReset : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (std::string_view team : teamNames()) {
            TeamRecord record;
            record.wins = static_cast<int16_t>(team.size());
            folder.write(teamFileName(team), teamText(record));
        }
        before = leagueFiles(folder);
        EXPECT_EXIT(
            {
                resetLeague(folder.path(), kMonday, [](int written) {
                    if (written == 7)
                        std::_Exit(7);
                });
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(7), "");
        ASSERT_TRUE(folder.exists(kUnfinishedChangeFile));
    }

    int resetFiles() const
    {
        int count = 0;
        for (std::string_view team : teamNames())
            count += *readTeamRecord(folder.path(), team) == TeamRecord{} ? 1 : 0;
        return count;
    }

    TempFolder folder;
    std::map<std::string, std::string> before;
};

TEST_F(InterruptedReset, IsFoundWithHowFarItGot)
{
    EXPECT_EQ(resetFiles(), 7);
    const auto unfinished = readUnfinishedChange(folder.path());
    ASSERT_TRUE(unfinished);
    ASSERT_TRUE(*unfinished);
    EXPECT_EQ((*unfinished)->change.kind, ChangeKind::Reset);
    EXPECT_EQ((*unfinished)->change.files.size(), 30u);
    EXPECT_EQ((*unfinished)->filesDone, 7);
    EXPECT_FALSE((*unfinished)->recorded);
    EXPECT_TRUE(readOrFail(folder).changes.empty());
}

TEST_F(InterruptedReset, CanBeFinished)
{
    const auto unfinished = readUnfinishedChange(folder.path());
    ASSERT_TRUE(unfinished && *unfinished);
    const ChangeReport report = finishUnfinishedChange(folder.path(), **unfinished);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report.filesWritten, 23);
    EXPECT_EQ(resetFiles(), 30);
    EXPECT_FALSE(folder.exists(kUnfinishedChangeFile));
    EXPECT_FALSE(*readUnfinishedChange(folder.path()));
    // Finished, it is an ordinary reset: undone in one step.
    ASSERT_EQ(readOrFail(folder).changes.size(), 1u);
    undoLatest(folder);
    EXPECT_EQ(leagueFiles(folder), before);
}

TEST_F(InterruptedReset, CanBePutBack)
{
    const auto unfinished = readUnfinishedChange(folder.path());
    ASSERT_TRUE(unfinished && *unfinished);
    const ChangeReport report = putBackUnfinishedChange(folder.path(), **unfinished);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report.filesWritten, 7);
    EXPECT_EQ(leagueFiles(folder), before);
    EXPECT_TRUE(readOrFail(folder).changes.empty());
}

TEST_F(InterruptedReset, ANewChangeOfSeveralFilesWaitsUntilItIsSettled)
{
    const auto files = leagueFiles(folder);
    const std::string record = folder.read(kUnfinishedChangeFile);
    const SeasonWriteReport report = resetLeague(folder.path(), kMonday);
    ASSERT_FALSE(report.ok());
    EXPECT_EQ(report.filesWritten, 0);
    EXPECT_NE(
        report.status.error().message.find("An earlier change of several files was not finished"),
        std::string::npos)
        << report.status.error().message;
    EXPECT_EQ(leagueFiles(folder), files);
    EXPECT_EQ(folder.read(kUnfinishedChangeFile), record) << "what the first reset needs is kept";
}

TEST(UnfinishedChange, LeftAfterTheHistoryWasWrittenIsOnlyCleanedUp)
{
    TempFolder folder;
    Change finalists;
    EXPECT_EXIT(
        {
            // Stopped after the history row but before the record was removed.
            writeFinalists(folder.path(), "Cowboys", "Steelers", kMonday, [&](int written) {
                if (written == 2) {
                    std::filesystem::copy_file(folder.path() / kUnfinishedChangeFile,
                                               folder.path() / "kept.csv");
                }
            });
            std::filesystem::rename(folder.path() / "kept.csv",
                                    folder.path() / kUnfinishedChangeFile);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    const auto unfinished = readUnfinishedChange(folder.path());
    ASSERT_TRUE(unfinished && *unfinished);
    EXPECT_TRUE((*unfinished)->recorded);
    EXPECT_EQ((*unfinished)->filesDone, 2);
    ASSERT_TRUE(finishUnfinishedChange(folder.path(), **unfinished).ok());
    EXPECT_FALSE(folder.exists(kUnfinishedChangeFile));
    EXPECT_EQ(readOrFail(folder).changes.size(), 1u) << "not recorded twice";
}

TEST(HistoryTable, NewestFirstAndOneTeam)
{
    TempFolder folder;
    ASSERT_TRUE(resetLeague(folder.path(), kSummer).ok());
    ASSERT_TRUE(saveTeamChange(folder.path(), "Bears", ChangeKind::GameEntry, GameResult::Win,
                               boxes("24", "17"), TeamRecord{}, kMonday)
                    .file.ok());
    ASSERT_TRUE(saveTeamChange(folder.path(), "Lions", ChangeKind::GameEntry, GameResult::Loss,
                               boxes("17", "24"), TeamRecord{}, kMonday)
                    .file.ok());
    undoLatest(folder);
    ASSERT_TRUE(writeFinalists(folder.path(), "Cowboys", "Steelers", kMonday).ok());
    const History history = readOrFail(folder);

    const std::vector<HistoryLine> all = {
        {5, "2026-10-05 19:30", "5", "Cowboys, Steelers", "Finalists", "", "", ""},
        {4, "2026-10-05 19:30", "5", "Lions", "Undo of game entry", "", "", ""},
        {3, "2026-10-05 19:30", "5", "Lions", "Game entry (undone)", "Loss", "17", "24"},
        {2, "2026-10-05 19:30", "5", "Bears", "Game entry", "Win", "24", "17"},
        {1, "2026-07-14 08:00", "0", "All teams", "Reset", "", "", ""},
    };
    EXPECT_EQ(historyLines(history), all);
    EXPECT_EQ(historyLines(history, "Bears"), (std::vector<HistoryLine>{all[3], all[4]}));
    EXPECT_EQ(historyLinesCsv({all[3]}),
              "When,Week,Team,Change,Result,Points For,Points Against\r\n"
              "2026-10-05 19:30,5,Bears,Game entry,Win,24,17\r\n");
    const auto games = recordedGames(history);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_FALSE(games[0].undone);
    EXPECT_TRUE(games[1].undone);
}

} // namespace
} // namespace tolvane
