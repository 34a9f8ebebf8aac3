// The numbers of the Season Charts: a team's games read from the journal
// (undone entries left out, corrections as corrected, the season from the
// latest reset), the prediction record week by week, the league's records at
// each week's end and the division races computed from them.
#include "core/game_correction.h"
#include "core/game_entry.h"
#include "core/new_season.h"
#include "core/recorded_save.h"
#include "core/season_charts.h"
#include "league/journal.h"
#include "league/journal_changes.h"
#include "league/season_changes.h"
#include "league/team_record.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using testing::TempFolder;

// Gives each change the same date and time, so only the week tells the stamps apart and the order
// of games has to come from the order in the journal. An empty week stands for a change made
// outside the season's weeks.
ChangeStamp weekStamp(std::optional<int> week)
{
    return makeStamp(2026, 10, 5, 19, 30, 5, week);
}

// Fills the boxes as typed texts. Those not named here hold 1, and the defaults give even
// averages: 80 / 20 = 4 yards a rush gained, 100 / 25 = 4 allowed, 12 / 20 = 60 percent completed.
// In correct() the points are differences to add, which is why they may be negative.
StatBoxTexts boxes(int pointsFor, int pointsAgainst, int carries = 20, int yards = 80,
                   int completions = 12, int attempts = 20)
{
    StatBoxTexts texts;
    texts.fill("1");
    const auto set = [&](StatBox box, int value) {
        texts[static_cast<std::size_t>(box)] = std::to_string(value);
    };
    set(StatBox::OffensiveRushes, carries);
    set(StatBox::RushingYardsGained, yards);
    set(StatBox::DefensiveRushes, 25);
    set(StatBox::RushingYardsAllowed, 100);
    set(StatBox::Completions, completions);
    set(StatBox::PassAttempts, attempts);
    set(StatBox::PointsFor, pointsFor);
    set(StatBox::PointsAgainst, pointsAgainst);
    return texts;
}

// A league folder with its journal, where a test enters, corrects and undoes
// games as the windows do.
struct League {
    // Fatal assertions return from the function and cannot be used in a constructor, so a journal
    // that does not open is recorded as a failure and the member stays as default-built.
    League()
    {
        auto opened = Journal::open(folder.path());
        EXPECT_TRUE(opened) << (opened ? "" : opened.error().message);
        if (opened)
            journal = std::move(opened.value());
    }

    // A record that cannot be read comes back blank and without a failure of its own, so the first
    // sign of it may be a wrong number in the calling test.
    TeamRecord record(std::string_view team)
    {
        auto read = readTeamRecord(folder.path(), team);
        return read ? *read : TeamRecord{};
    }

    // Works the game into the team's present record and saves the outcome, so the order of calls
    // decides the running averages. The assertions leave only this helper: the calling test is
    // marked failed but carries on.
    void enter(std::string_view team, std::optional<int> week, GameResult result,
               const StatBoxTexts& texts)
    {
        auto after = applyGameEntry(record(team), result, texts);
        ASSERT_TRUE(after) << after.error().message;
        const SaveOutcome saved = saveTeamChange(journal, team, ChangeKind::GameEntry, result,
                                                 texts, *after, weekStamp(week));
        ASSERT_TRUE(saved.files && saved.history);
    }

    // Wins, losses and ties are the team's new season totals, while the points in the boxes are
    // added to what is there. No result is passed, so the charts have to read it from the change
    // in totals: 2-0 becoming 1-1 is a win turned into a loss.
    void correct(std::string_view team, std::optional<int> week, int wins, int losses, int ties,
                 const StatBoxTexts& texts)
    {
        auto after = applyCorrection(record(team), std::to_string(wins), std::to_string(losses),
                                     std::to_string(ties), texts);
        ASSERT_TRUE(after) << after.error().message;
        const SaveOutcome saved = saveTeamChange(journal, team, ChangeKind::Correction,
                                                 GameResult::None, texts, *after, weekStamp(week));
        ASSERT_TRUE(saved.files && saved.history);
    }

    // Corrects the team's game entered `back` entries before its latest, as
    // Season History's "Correct this game..." does.
    void correctPast(std::string_view team, int back, GameResult result, const StatBoxTexts& texts)
    {
        auto changes = seasonChanges(journal, team);
        ASSERT_TRUE(changes && changes->size() > static_cast<std::size_t>(back));
        // With three entries and back 1 the index is 3 - 1 - 1 = 1, the second entry. The size
        // check above also keeps this unsigned subtraction from wrapping round.
        const int number = (*changes)[changes->size() - 1 - static_cast<std::size_t>(back)].number;
        // GameValues carry the corrected result and points whole, in place of the old ones, not as
        // differences like those of correct().
        const GameCorrectionSave saved =
            correctGame(journal, number, GameValues{result, texts}, weekStamp(std::nullopt));
        ASSERT_TRUE(saved.outcome.ok())
            << (!saved.outcome.files         ? saved.outcome.files.error().message
                    : !saved.outcome.history ? saved.outcome.history.error().message
                                             : "");
    }

    void undo()
    {
        // The plan is worked out from the journal and makeChange then carries it out. It takes
        // back the latest change, be it an entry, a correction or a reset of the league.
        auto undo = planUndo(journal, weekStamp(std::nullopt));
        ASSERT_TRUE(undo) << undo.error().message;
        ASSERT_TRUE(makeChange(journal, undo.value()).ok());
    }

    void reset() { ASSERT_TRUE(resetLeague(journal, weekStamp(std::nullopt)).ok()); }

    // Reads the team's changes from the journal on each call. As it returns a value it cannot use
    // a fatal assertion, so an unreadable journal gives a failure and an empty list.
    std::vector<ChartedGame> games(std::string_view team)
    {
        auto changes = seasonChanges(journal, team);
        EXPECT_TRUE(changes) << (changes ? "" : changes.error().message);
        return changes ? teamSeasonGames(*changes) : std::vector<ChartedGame>{};
    }

    // The folder has to be declared before the journal: members are destroyed in reverse order, so
    // the journal is gone before the folder it works in.
    TempFolder folder;
    Journal journal;
};

// What a test expects of a game: points, result, whether corrected.
struct Expected {
    int pointsFor;
    int pointsAgainst;
    GameResult result;
    bool corrected = false;
    // Left empty, the week is not compared at all; it does not mean that the game has no week.
    std::optional<int> week = std::nullopt;
};

TEST(TeamSeason, GamesAsTheJournalHoldsThem)
{
    using R = GameResult;
    struct Case {
        const char* name;
        std::function<void(League&)> play;
        std::vector<Expected> bears;
        const char* strip;
    };
    const Case cases[] = {
        {"entries in order, with their weeks",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.enter("Lions", 1, R::Loss, boxes(10, 24));
             l.enter("Bears", 2, R::Tie, boxes(17, 17));
             l.enter("Bears", 3, R::Loss, boxes(3, 30));
         },
         {{24, 10, R::Win, false, 1}, {17, 17, R::Tie, false, 2}, {3, 30, R::Loss, false, 3}},
         "W T L"},
        {"an undone entry is left out",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.enter("Bears", 2, R::Win, boxes(99, 0));
             // Takes back the 99-0 win, so the entry after it is game 2 and not game 3.
             l.undo();
             l.enter("Bears", 2, R::Loss, boxes(14, 21));
         },
         {{24, 10, R::Win}, {14, 21, R::Loss}},
         "W L"},
        {"a correction adds to the latest game's points and gives its result",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.enter("Bears", 2, R::Win, boxes(21, 20));
             // It was a 20-21 loss: one win, one loss, a point less and one more.
             l.correct("Bears", 2, 1, 1, 0, boxes(-1, 1));
         },
         {{24, 10, R::Win}, {20, 21, R::Loss, true}},
         "W L"},
        {"a past game corrected from the history takes the corrected result and points",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.enter("Bears", 2, R::Win, boxes(21, 20));
             l.enter("Bears", 3, R::Win, boxes(7, 3));
             // Counts back one from the 7-3 game to the 21-20 one, which keeps its place in the
             // middle after the correction.
             l.correctPast("Bears", 1, R::Loss, boxes(10, 24));
         },
         {{24, 10, R::Win}, {10, 24, R::Loss, true}, {7, 3, R::Win}},
         "W L W"},
        {"an undone correction of a past game is left out",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.enter("Bears", 2, R::Win, boxes(21, 20));
             l.enter("Bears", 3, R::Win, boxes(7, 3));
             l.correctPast("Bears", 1, R::Loss, boxes(10, 24));
             // Only the correction goes, so the game returns to its 21-20 win instead of
             // vanishing.
             l.undo();
         },
         {{24, 10, R::Win}, {21, 20, R::Win}, {7, 3, R::Win}},
         "W W W"},
        {"a correction that counts no new result keeps the game's",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             // The totals stay at 1-0-0, so the win stands, and only the points move: 24 + 3 = 27.
             l.correct("Bears", 1, 1, 0, 0, boxes(3, 0));
         },
         {{27, 10, R::Win, true}},
         "W"},
        {"an undone correction is left out",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.correct("Bears", 1, 0, 1, 0, boxes(10, 24));
             // Had the correction stayed, the game would be a 34-34 loss, since 24 + 10 and 10 +
             // 24 are added up.
             l.undo();
         },
         {{24, 10, R::Win}},
         "W"},
        {"a correction before any game is not a game",
         [](League& l) {
             // There is no game yet for this to attach to, so it must not open one; the entry
             // after it is game 1.
             l.correct("Bears", 1, 0, 0, 0, boxes(0, 0));
             l.enter("Bears", 1, R::Win, boxes(7, 3));
         },
         {{7, 3, R::Win}},
         "W"},
        {"the season starts after the latest reset",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.reset();
             l.enter("Bears", 1, R::Loss, boxes(0, 7));
         },
         {{0, 7, R::Loss}},
         "L"},
        {"an undone reset does not start a season",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.reset();
             // With the reset taken back, the 24-10 game belongs to the season again and the next
             // entry is its second game.
             l.undo();
             l.enter("Bears", 2, R::Loss, boxes(0, 7));
         },
         {{24, 10, R::Win}, {0, 7, R::Loss}},
         "W L"},
        {"no game yet", [](League& l) { l.enter("Lions", 1, R::Win, boxes(3, 0)); }, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        League league;
        c.play(league);
        const std::vector<ChartedGame> games = league.games("Bears");
        ASSERT_EQ(games.size(), c.bears.size());
        for (std::size_t i = 0; i < games.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(games[i].game, static_cast<int>(i) + 1);
            EXPECT_EQ(games[i].pointsFor, c.bears[i].pointsFor);
            EXPECT_EQ(games[i].pointsAgainst, c.bears[i].pointsAgainst);
            EXPECT_EQ(games[i].result, c.bears[i].result);
            EXPECT_EQ(games[i].corrected, c.bears[i].corrected);
            if (c.bears[i].week) {
                EXPECT_EQ(games[i].week, c.bears[i].week);
            }
        }
        EXPECT_EQ(resultStrip(games), c.strip);
    }
}

TEST(TeamSeason, AveragesAreTheRecordsAfterEachGame)
{
    League league;
    league.enter("Bears", 1, GameResult::Win, boxes(24, 10, 20, 100, 15, 20));
    // The team's record holds just the latest averages, so the first game's have to be picked up
    // before the second entry replaces them.
    const TeamRecord afterFirst = league.record("Bears");
    league.enter("Bears", 2, GameResult::Loss, boxes(10, 24, 10, 20, 5, 20));
    const TeamRecord afterSecond = league.record("Bears");
    // The running averages move half-way: 5.0 then (5 + 2) / 2.
    EXPECT_FLOAT_EQ(afterFirst.offRushAvg, 5.0F);
    EXPECT_FLOAT_EQ(afterSecond.offRushAvg, 3.5F);

    const std::vector<ChartedGame> games = league.games("Bears");
    ASSERT_EQ(games.size(), 2U);
    // The chart takes its averages from the record as it stood after each game, not from the
    // game's own figures; the completion share is shown times 100.
    EXPECT_DOUBLE_EQ(*games[0].rushingGained, afterFirst.offRushAvg);
    EXPECT_DOUBLE_EQ(*games[0].rushingAllowed, afterFirst.defRushAvg);
    EXPECT_DOUBLE_EQ(*games[0].completionPercent, afterFirst.completionPct * 100.0);
    EXPECT_DOUBLE_EQ(*games[1].rushingGained, 3.5);
    EXPECT_NEAR(*games[1].completionPercent, 50.0, 1e-4); // (75% + 25%) / 2
}

TEST(TeamSeason, TheGamesPointsAddUpToTheTeamsTotals)
{
    League league;
    league.enter("Bears", 1, GameResult::Win, boxes(24, 10));
    league.enter("Bears", 2, GameResult::Loss, boxes(13, 17));
    // Adds 4 and -3 to the 13-17 game, which makes it 17-14. The sums are then 24 + 17 + 20 = 61
    // for and 10 + 14 + 20 = 44 against.
    league.correct("Bears", 2, 1, 1, 0, boxes(4, -3));
    league.enter("Bears", 3, GameResult::Tie, boxes(20, 20));
    int pointsFor = 0;
    int pointsAgainst = 0;
    for (const ChartedGame& game : league.games("Bears")) {
        pointsFor += game.pointsFor;
        pointsAgainst += game.pointsAgainst;
    }
    const TeamRecord record = league.record("Bears");
    EXPECT_EQ(pointsFor, record.pointsFor);
    EXPECT_EQ(pointsAgainst, record.pointsAgainst);
}

TEST(TeamSeason, AFileTextThatDoesNotReadLeavesTheAveragesOpen)
{
    // A change built by hand needs no journal or folder, as teamSeasonGames works on the list
    // alone. Points come from the box values and averages from textAfter, so a text that does not
    // read costs the averages but not the game.
    SeasonChange change;
    change.number = 1;
    change.team = "Bears";
    change.result = GameResult::Win;
    change.values[static_cast<std::size_t>(StatBox::PointsFor)] = 20.5; // halves to even
    change.values[static_cast<std::size_t>(StatBox::PointsAgainst)] = 3.5;
    change.textAfter = "not a record";
    const std::vector<ChartedGame> games = teamSeasonGames({change});
    ASSERT_EQ(games.size(), 1U);
    EXPECT_EQ(games[0].pointsFor, 20);
    EXPECT_EQ(games[0].pointsAgainst, 4);
    EXPECT_FALSE(games[0].rushingGained);
    EXPECT_FALSE(games[0].completionPercent);
}

struct PredictionCase {
    const char* name;
    PredictionRecord record;
    std::vector<std::array<int, 4>> upToNow; // games, right, home rule, record rule
};

RecordTally tally(int games, int right, int home, int better)
{
    RecordTally t;
    t.games = games;
    t.winnersRight = right;
    t.homeRuleRight = home;
    t.recordRuleRight = better;
    return t;
}

// Made by a function: GCC 12 at -O3 sees uninitialised vectors in a const
// array of these.
std::vector<PredictionCase> predictionCases()
{
    std::vector<PredictionCase> cases;
    cases.push_back({"no week", {}, {}});
    PredictionCase three{
        "three weeks add up", {}, {{15, 10, 8, 9}, {30, 22, 15, 16}, {44, 30, 24, 26}}};
    // The expected rows are running sums per column: games 15, 30, 44 and right calls 10, 22, 30,
    // with the other two built up the same way.
    three.record.weeks = {
        {1, tally(15, 10, 8, 9)}, {2, tally(15, 12, 7, 7)}, {3, tally(14, 8, 9, 10)}};
    cases.push_back(three);
    PredictionCase outside{"predictions outside the weeks last", {}, {{2, 1, 1, 0}, {3, 2, 1, 1}}};
    // The tally without a week comes after the numbered one and still joins the sum: 2 + 1 = 3
    // games.
    outside.record.weeks = {{4, tally(2, 1, 1, 0)}, {std::nullopt, tally(1, 1, 0, 1)}};
    cases.push_back(outside);
    return cases;
}

TEST(PredictionWeeks, EachWeekWithTheSeasonUpToIt)
{
    for (const PredictionCase& c : predictionCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<PredictionWeek> weeks = predictionWeeks(c.record);
        ASSERT_EQ(weeks.size(), c.upToNow.size());
        for (std::size_t i = 0; i < weeks.size(); ++i) {
            EXPECT_EQ(weeks[i].week, c.record.weeks[i].week);
            EXPECT_EQ(weeks[i].tally, c.record.weeks[i].tally);
            const auto& sum = weeks[i].upToNow;
            // The extra parentheses keep the preprocessor from taking the commas inside the braces
            // as separate macro arguments.
            EXPECT_EQ((std::array<int, 4>{sum.games, sum.winnersRight, sum.homeRuleRight,
                                          sum.recordRuleRight}),
                      c.upToNow[i]);
        }
    }
}

std::array<std::vector<SeasonChange>, kTeamCount> allChanges(League& league)
{
    // Slot 0 belongs to the team with index 1. todayOf uses the same order, so a slot means the
    // same team in both arguments of weekEnds.
    std::array<std::vector<SeasonChange>, kTeamCount> all;
    for (std::size_t team = 0; team < all.size(); ++team) {
        auto changes = seasonChanges(league.journal, teamNames()[team]);
        EXPECT_TRUE(changes);
        if (changes)
            all[team] = *changes;
    }
    return all;
}

std::array<TeamRecord, kTeamCount> todayOf(League& league)
{
    std::array<TeamRecord, kTeamCount> today{};
    for (std::size_t team = 0; team < today.size(); ++team)
        today[team] = league.record(teamNames()[team]);
    return today;
}

TEST(WeekEnds, TheRecordsAtTheEndOfEachWeek)
{
    using R = GameResult;
    struct Case {
        const char* name;
        std::function<void(League&)> play;
        // week, then the Bears' and the Lions' wins-losses at its end
        std::vector<std::array<int, 5>> ends;
    };
    const Case cases[] = {
        {"no change, no week", [](League&) {}, {}},
        {"one week after another",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.enter("Lions", 1, R::Loss, boxes(10, 24));
             // The Lions do not play in week 2, so its end repeats their 0-1 from week 1.
             l.enter("Bears", 2, R::Loss, boxes(3, 9));
             l.enter("Lions", 3, R::Win, boxes(9, 3));
         },
         {{1, 1, 0, 0, 1}, {2, 1, 1, 0, 1}, {3, 1, 1, 1, 1}}},
        {"a change outside the weeks counts in the week before it",
         [](League& l) {
             l.enter("Bears", 4, R::Win, boxes(24, 10));
             // Has no week of its own and falls into week 4, so the Lions' win shows there and no
             // second week end appears.
             l.enter("Lions", std::nullopt, R::Win, boxes(10, 3));
         },
         {{4, 1, 0, 1, 0}}},
        {"an undone entry and a correction",
         [](League& l) {
             l.enter("Bears", 1, R::Win, boxes(24, 10));
             l.enter("Bears", 2, R::Win, boxes(24, 10));
             l.undo();
             l.enter("Bears", 2, R::Loss, boxes(10, 24));
             // Sets the totals to 2-0 in week 3. The end of week 2 keeps its 1-1, and a correction
             // alone is enough to make a week end.
             l.correct("Bears", 3, 2, 0, 0, boxes(0, 0));
         },
         {{1, 1, 0, 0, 0}, {2, 1, 1, 0, 0}, {3, 2, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        League league;
        c.play(league);
        const SeasonWeeks weeks = weekEnds(allChanges(league), todayOf(league));
        EXPECT_TRUE(weeks.problems.empty());
        ASSERT_EQ(weeks.weeks.size(), c.ends.size());
        for (std::size_t i = 0; i < weeks.weeks.size(); ++i) {
            const WeekEnd& end = weeks.weeks[i];
            const TeamRecord& bears = end.records[0];
            const TeamRecord& lions =
                end.records[static_cast<std::size_t>(*teamIndex("Lions") - 1)];
            EXPECT_EQ(
                (std::array<int, 5>{end.week, bears.wins, bears.losses, lions.wins, lions.losses}),
                c.ends[i]);
        }
        // The last week's end is the league as it is now.
        if (!weeks.weeks.empty()) {
            EXPECT_EQ(weeks.weeks.back().records, todayOf(league));
        }
    }
}

// A schedule of four weeks in which the NFC East plays among itself.
Schedule smallSchedule()
{
    Schedule schedule;
    const Division& east = divisions()[0];
    for (int week = 1; week <= 4; ++week) {
        // The home teams are places 0 and 2. The remainder wraps the visitor back to the front: in
        // week 4, place 2 meets (2 + 4) % 5 = 1. Weeks 1 to 4 never pair a team with itself; a
        // week 5 would, and the check below would drop that game.
        for (std::size_t i = 0; i + 1 < east.members.size(); i += 2) {
            const std::size_t other = (i + static_cast<std::size_t>(week)) % east.members.size();
            if (other != i)
                schedule.games.push_back(
                    {week, std::string(east.members[i]), std::string(east.members[other])});
        }
    }
    return schedule;
}

TEST(DivisionRace, EachWeeksOutlookComputedOnceAndTheLastIsTodays)
{
    const Division& east = divisions()[0];
    const std::string leader(east.members[0]);
    const Schedule schedule = smallSchedule();
    League league;
    for (int week = 1; week <= 3; ++week)
        league.enter(leader, week, GameResult::Win, boxes(28, 7));

    const SeasonWeeks weeks = weekEnds(allChanges(league), todayOf(league));
    ASSERT_EQ(weeks.weeks.size(), 3U);
    RaceOutlooks outlooks;
    for (const WeekEnd& end : weeks.weeks) {
        // Nothing may be found before it is kept; the search goes by the week's records and the
        // schedule together.
        ASSERT_EQ(outlooks.find(end, schedule), nullptr);
        auto outlook = RaceOutlooks::compute(end, schedule);
        ASSERT_TRUE(outlook);
        outlooks.keep(end, schedule, std::move(*outlook));
    }
    EXPECT_EQ(outlooks.kept(), 3);
    // Drawn again, nothing is computed again; another schedule or other
    // records are not taken for the kept ones.
    for (const WeekEnd& end : weeks.weeks)
        EXPECT_NE(outlooks.find(end, schedule), nullptr);
    EXPECT_EQ(outlooks.find(weeks.weeks[0], Schedule{}), nullptr);
    WeekEnd changed = weeks.weeks[0];
    // A single win is enough to miss the kept outlook, even though slot 0 is the Bears and not the
    // division's leader.
    changed.records[0].wins += 1;
    EXPECT_EQ(outlooks.find(changed, schedule), nullptr);

    // Divisions are numbered from 1, so this is divisions()[0]. The race draws on the outlooks
    // kept above instead of starting from the records alone.
    const DivisionRace race = divisionRace(1, weeks.weeks, outlooks, schedule);
    ASSERT_EQ(race.weeks.size(), 3U);
    // The last week's line is the outlook of the league as it is now.
    const auto today = computeOutlook(seasonSituation(schedule, todayOf(league)));
    ASSERT_TRUE(today);
    for (std::size_t place = 0; place < east.members.size(); ++place) {
        const auto team = static_cast<std::size_t>(*teamIndex(east.members[place]) - 1);
        // Race arrays go by place in the division, outlooks by roster slot. The exact comparison
        // also demands that the same records and schedule give the same chance each time they are
        // computed.
        EXPECT_EQ(race.weeks.back().chance[place], today->teams[team].divisionChance);
    }
    // The leader's chance grows with each win.
    EXPECT_LT(race.weeks[0].chance[0], race.weeks[2].chance[0]);
}

TEST(DivisionRace, TheWeekOfAClinchAndOfAnElimination)
{
    // Outlooks made by hand: the first member clinches in week 3, the last
    // is eliminated in week 2 and stays so.
    std::vector<WeekEnd> weeks;
    RaceOutlooks outlooks;
    const Division& east = divisions()[0];
    const auto index = [&](std::size_t place) {
        return static_cast<std::size_t>(*teamIndex(east.members[place]) - 1);
    };
    for (int week = 1; week <= 4; ++week) {
        // Outlooks are looked up by the week's records, as the test above shows, so each week end
        // gets its own number of wins.
        WeekEnd end;
        end.week = week;
        end.records[0].wins = static_cast<int16_t>(week); // distinct records each week
        SeasonOutlook outlook;
        // The mark stands in weeks 3 and 4, yet the race has to report 3, the first week that
        // carries it.
        if (week >= 3)
            outlook.teams[index(0)].mark = OutlookMark::Clinched;
        if (week >= 2)
            outlook.teams[index(4)].mark = OutlookMark::Eliminated;
        outlook.teams[index(0)].divisionChance = week >= 3 ? 1.0 : 0.5;
        // divisionRace below gets the same empty schedule, as an outlook kept for one schedule is
        // not found for another.
        outlooks.keep(end, {}, outlook);
        weeks.push_back(end);
    }
    const DivisionRace race = divisionRace(1, weeks, outlooks, {});
    EXPECT_EQ(race.clinched[0], 3);
    EXPECT_EQ(race.eliminated[4], 2);
    // A place that never earns a mark has no week for it, rather than 0 or the last week.
    EXPECT_FALSE(race.clinched[4]);
    EXPECT_FALSE(race.eliminated[0]);
    EXPECT_EQ(race.weeks[3].mark[0], OutlookMark::Clinched);
    EXPECT_EQ(race.weeks[0].chance[0], 0.5);
}

} // namespace
} // namespace tolvane
