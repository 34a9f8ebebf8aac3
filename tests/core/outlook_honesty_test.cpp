// The outlook never claims more than it knows: marks settled by the final
// tie-break, 0 and 100% only when proved, a schedule shorter than the games
// played refused, and teams whose entries lag the calendar named.
#include "common/sample_records.h"
#include "common/sample_schedule.h"
#include "core/season_outlook.h"
#include "core/temp_folder.h"
#include "league/csv.h"
#include "league/roster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

// teamIndex counts from 1 while the arrays count from 0. The name must be a league team, as the
// result is used unchecked.
int team(std::string_view name)
{
    return *teamIndex(name) - 1;
}

// Fields not passed in keep their defaults, so these records have no ties and wins plus losses is
// the number of games played.
TeamRecord record(int wins, int losses, int pointsFor)
{
    TeamRecord r;
    r.wins = static_cast<int16_t>(wins);
    r.losses = static_cast<int16_t>(losses);
    r.pointsFor = static_cast<int16_t>(pointsFor);
    return r;
}

// The first division's teams, in standings order.
std::vector<int> firstDivision()
{
    std::vector<int> members;
    for (std::string_view name : divisions()[0].members)
        members.push_back(team(name));
    return members;
}

TEST(OutlookMarks, ATieSettledByPointsForIsMarkedOnceBothTeamsHaveFinished)
{
    const std::vector<int> east = firstDivision();
    // A situation with no games left and no notes stands for a finished season.
    SeasonSituation s;
    // The first team gets 10 wins and the others 4; the next two statements then put the second
    // team level with the first, leaving three teams at 4-6.
    for (std::size_t p = 0; p < east.size(); ++p)
        s.records[static_cast<std::size_t>(east[p])] =
            record(4 + static_cast<int>(p == 0) * 6, 6, 200);
    s.records[static_cast<std::size_t>(east[0])] = record(10, 6, 300);
    s.records[static_cast<std::size_t>(east[1])] = record(10, 6, 320);
    // Both finished: the standings' tie-break (more points for) decides.
    auto marks = outlookMarks(s);
    // The second team wins on 320 points against 300 although it comes later in the division's
    // list, so list order cannot explain the result.
    EXPECT_EQ(marks[static_cast<std::size_t>(east[1])], OutlookMark::Clinched);
    EXPECT_EQ(marks[static_cast<std::size_t>(east[0])], OutlookMark::Eliminated);

    // The leader on points still plays a game it could tie: nothing is proved
    // between the two, since its points for may change.
    GameLeft game;
    game.week = 17;
    game.home = east[1];
    game.visitor = team("Bears");
    // The game is left for the home team only, so the Bears' count of games left stays 0.
    game.countsForVisitor = false;
    s.games.push_back(game);
    // The list of games and the count per team are separate data; a test that builds a situation
    // by hand has to keep them in step.
    s.gamesLeft[static_cast<std::size_t>(east[1])] = 1;
    marks = outlookMarks(s);
    // A win would take this team to 11-6 and a loss to 10-7, one above and one below the other's
    // 10-6, so neither team has a settled place.
    EXPECT_EQ(marks[static_cast<std::size_t>(east[1])], OutlookMark::None);
    EXPECT_EQ(marks[static_cast<std::size_t>(east[0])], OutlookMark::None);
    // The other three are out whatever happens.
    for (std::size_t p = 2; p < east.size(); ++p)
        EXPECT_EQ(marks[static_cast<std::size_t>(east[p])], OutlookMark::Eliminated);
}

TEST(OutlookMarks, AScheduleShorterThanTheGamesPlayedMarksNobody)
{
    SeasonSituation s;
    s.records[static_cast<std::size_t>(team("Cowboys"))] = record(12, 0, 300);
    // No games are left here, so without this note a 12-0 team would look like the winner of a
    // finished division. The note withholds the marks from all teams, not just from the one it
    // names.
    s.notes.push_back("The Cowboys have played 12 games; the schedule has 0 for them.");
    const auto marks = outlookMarks(s);
    for (OutlookMark mark : marks)
        EXPECT_EQ(mark, OutlookMark::None);
}

TEST(OutlookTexts, OnlyProvedChancesReadZeroOrAHundred)
{
    // The last week left (15 games, counted exactly unless sampling is
    // asked for): some teams have marks, others chances near 0 or 1.
    std::array<TeamRecord, kTeamCount> records{};
    // Wins step through 0 to 16 and losses fill up to 16, giving 0-16 for the first team and 7-9
    // for the second. With 16 games played by each team, only one week is left.
    for (int t = 0; t < kTeamCount; ++t) {
        TeamRecord r = testing::variedRecord(t + 1, 11);
        r.wins = static_cast<int16_t>((t * 7) % 17);
        r.losses = static_cast<int16_t>(16 - r.wins);
        r.ties = 0;
        // The remainder is taken before the addition, so points for stay between 100 and 139.
        r.pointsFor = static_cast<int16_t>(100 + t * 13 % 40);
        r.pointsAgainst = static_cast<int16_t>(300 - r.wins * 15);
        records[static_cast<std::size_t>(t)] = r;
    }
    const SeasonSituation s = seasonSituation(testing::sampleSchedule(), records);
    // A note would mean a schedule that is too short, and then there would be no marks to check.
    ASSERT_TRUE(s.notes.empty());
    // With a limit of 0 the 15 games are too many to count exactly and seasons are sampled; with
    // kExactGamesLimit the same situation is counted in full. Both ways must obey the same display
    // rule.
    for (const int limit : {0, kExactGamesLimit}) {
        SCOPED_TRACE(limit == 0 ? "sampled" : "exact");
        OutlookOptions options;
        // One season in 4000 is 0.025%, which plain rounding to one decimal would show as 0.0
        // though the result did occur.
        options.seasons = 4000;
        options.exactLimit = limit;
        const auto outlook = computeOutlook(s, options);
        ASSERT_TRUE(outlook);
        const CsvDocument csv = parseCsv(outlookCsv(s, *outlook), "outlook");
        int proved = 0;
        int bounded = 0;
        // Row 0 is the header.
        for (std::size_t r = 1; r < csv.rows.size(); ++r) {
            const auto& fields = csv.rows[r].fields;
            const int t = team(fields[1]);
            const TeamOutlook& o = outlook->teams[static_cast<std::size_t>(t)];
            // Win Division % and Place 1 % to Place 5 %.
            for (std::size_t place = 0; place < kDivisionSize; ++place) {
                const std::string& shown = fields[10 + place];
                const bool certain = shown == "0.0" || shown == "100.0";
                // The rule runs one way: a cell reading 0.0 or 100.0 must have been proved. A
                // proved place that reads otherwise is not caught here.
                EXPECT_EQ(certain && !o.placeProved[place], false) << fields[1] << " " << shown;
                proved += certain;
                bounded += shown == "<0.1" || shown == ">99.9";
            }
            // Winning the division is finishing in place 1, so the two columns must agree to the
            // character.
            EXPECT_EQ(fields[9], fields[10]);
            if (o.mark == OutlookMark::Clinched) {
                EXPECT_EQ(fields[9], "100.0");
            }
            if (o.mark == OutlookMark::Eliminated) {
                EXPECT_EQ(fields[9], "0.0");
            }
        }
        // Without a cell of each kind in the table, the checks above could pass without testing
        // anything.
        EXPECT_GT(proved, 0);
        EXPECT_GT(bounded, 0);
    }
}

TEST(ScheduleShortMessage, NamesEveryTeamGivenFewerGamesThanItPlayed)
{
    std::array<TeamRecord, kTeamCount> records{};
    records[static_cast<std::size_t>(team("Bears"))] = record(1, 1, 20);
    // This gives the Lions 2 games, the Bears and the Packers 1 each, and everybody else none.
    const Schedule one{{{1, "Bears", "Lions"}, {2, "Lions", "Packers"}}};
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> played;
        std::optional<std::string> message;
    };
    // Being level is enough: the Lions' 2 played against 2 scheduled give no message. With several
    // teams, only the first count carries the word \"game\", and the games played follow in the
    // same order.
    const std::vector<Case> cases = {
        {"every team within its games", {{"Bears", 1}, {"Lions", 2}}, std::nullopt},
        {"one team",
         {{"Bears", 2}},
         "The schedule gives the Bears 1 game, fewer than they have played (2). Load the whole "
         "season's schedule with File, \"Load Season Schedule...\"."},
        {"three teams",
         {{"Bears", 2}, {"Lions", 3}, {"Vikings", 1}},
         "The schedule gives the Bears 1 game, the Lions 2 and the Vikings 0, fewer than they "
         "have played (2, 3 and 1). Load the whole season's schedule with File, \"Load Season "
         "Schedule...\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<TeamRecord, kTeamCount> played{};
        // Teams not listed keep zero games played, so they can never be short.
        for (const auto& [name, games] : c.played)
            played[static_cast<std::size_t>(team(name))] = record(games, 0, 10);
        EXPECT_EQ(scheduleShortMessage(seasonSituation(one, played)), c.message);
    }
}

TEST(ScheduleShortMessage, TheLeagueIsRefusedAndNothingIsComputed)
{
    testing::TempFolder folder;
    // Team numbers run from 1 here, and number 1 is the Bears, who get 3 games against the 2 in
    // the schedule below.
    for (int t = 1; t <= kTeamCount; ++t)
        ASSERT_TRUE(
            writeTeamRecord(folder.path(), teamName(t), t == 1 ? record(3, 0, 60) : TeamRecord{}));
    folder.write(kScheduleFile, "Week,Home,Visitor\r\n1,Bears,Lions\r\n2,Lions,Bears\r\n");
    const auto read = readSeasonSituation(folder.path());
    // Reading from disk turns the short schedule into an error, so the caller gets no situation
    // from which to compute an outlook.
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message,
              "The schedule gives the Bears 2 games, fewer than they have played (3). Load the "
              "whole season's schedule with File, \"Load Season Schedule...\".");
}

TEST(LagNote, NamesTheTeamsWithGamesLeftBeforeTheCalendarsWeek)
{
    // The sample season: week w holds every team's w-th game.
    std::array<TeamRecord, kTeamCount> records{};
    // Eight games each, then the Bears are put back to 7 and the Lions to 6.
    for (int t = 0; t < kTeamCount; ++t)
        records[static_cast<std::size_t>(t)] = record(4, 4, 100); // 8 games: through week 8
    records[static_cast<std::size_t>(team("Bears"))] = record(3, 4, 100);
    records[static_cast<std::size_t>(team("Lions"))] = record(3, 3, 100);
    const SeasonSituation s = seasonSituation(testing::sampleSchedule(), records);
    struct Case {
        int week;
        std::optional<std::string> note;
    };
    // Before week w a team should have played w - 1 games. In week 9 that is 8, so the Bears lag
    // by 1 and the Lions by 2; in week 7 it is 6, which even the Lions have reached.
    const std::vector<Case> cases = {
        {7, std::nullopt},
        {8,
         "Entered games lag the calendar (week 8): the Lions have 1 game left from before it. "
         "The outlook plays them as still to come."},
        {9,
         "Entered games lag the calendar (week 9): the Bears have 1 game left from before it "
         "and the Lions 2. The outlook plays them as still to come."},
        {10,
         "Entered games lag the calendar (week 10): the Bears have 2 games left from before "
         "it, the Bengals 1, the Bills 1, the Broncos 1, the Browns 1 and 25 other teams. "
         "The outlook plays them as still to come."},
    };
    // In week 10 all 30 teams lag. The first five in roster order are named and the other 25 only
    // counted, among them the Lions, although their lag of 3 is the largest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.week);
        EXPECT_EQ(lagNote(s, c.week), c.note);
    }
}

} // namespace
} // namespace tolvane
