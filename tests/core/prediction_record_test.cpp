/*
 * These tests follow a prediction from its time text to the season report. Times become ordered
 * keys, predictions go to CSV text and into the journal and back, matchResults joins them with the
 * scores the teams entered, and tallyRecord counts the outcome that the report functions put into
 * words. The helpers predicted and entered build the inputs, and fixtureSeason feeds both the
 * tally test and the report test, so a score changed there changes the expected values of both.
 * The journal tests work in a temporary folder and depend on the order of their steps, because a
 * new prediction is judged against the entries saved before it.
 */
#include "core/prediction_record.h"
#include "core/recorded_save.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// The default percentages are equal, which suits tests that do not look at the better-record rule.
// An empty week is allowed. Home comes before visitor in each pair, and as the scores are plain
// integers the compiler does not notice when they are swapped.
Prediction predicted(const char* time, std::optional<int> week, const char* home,
                     const char* visitor, int homeScore, int visitorScore, double homePct = 0.5,
                     double visitorPct = 0.5)
{
    return {time, week, home, visitor, homeScore, visitorScore, homePct, visitorPct};
}

// The team's own points come first, whether it played at home or away. A home win of 21-17 is
// therefore entered by the visitor as 17, 21.
EnteredGame entered(const char* time, const char* team, int pointsFor, int pointsAgainst)
{
    return {time, team, pointsFor, pointsAgainst};
}

// ------------------------------------------------------------------ times

TEST(TimeKey, ReadsLocalTimesAndOrdersThem)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // Date and time of day are both required, joined by a T or a space. Seconds, a fraction and a
    // zone suffix may be left out, but a point without digits after it is refused, as is any other
    // trailing text. Month 13 and hour 24 are out of range.
    const Case cases[] = {
        {"2026-10-04T18:30:05", true},
        {"2026-10-04 18:30:05", true},
        {"2026-10-04T18:30", true},
        {"2026-10-04T18:30:05.250", true},
        {"2026-10-04T18:30:05+02:00", true},
        {"2026-10-04T18:30:05Z", true},
        {"", false},
        {"2026-10-04", false},
        {"2026-13-04T18:30:05", false},
        {"2026-10-04T24:00:00", false},
        {"2026-10-04T18:30:05x", false},
        {"04.10.2026 18:30", false},
        {"2026-10-04T18:30:05.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(timeKey(c.text).has_value(), c.valid);
    }
    // Later is greater, across a second, a day, a month end and a year end.
    const char* ordered[] = {"2025-12-31T23:59:59", "2026-01-01T00:00:00", "2026-01-01T00:00:00.5",
                             "2026-01-01T00:00:01", "2026-02-28T12:00:00", "2026-03-01T00:00:00",
                             "2026-10-04 18:30"};
    // Comparing each time with the one before it is enough to prove the order of the whole list.
    // The last one also mixes in the form with a space and no seconds.
    for (std::size_t i = 1; i < std::size(ordered); ++i) {
        SCOPED_TRACE(ordered[i]);
        EXPECT_LT(*timeKey(ordered[i - 1]), *timeKey(ordered[i]));
    }
    // The zone suffix is ignored: both files hold local times.
    EXPECT_EQ(*timeKey("2026-10-04T18:30:05+02:00"), *timeKey("2026-10-04T18:30:05"));
    // Missing seconds count as zero.
    EXPECT_EQ(*timeKey("2026-10-04T18:30"), *timeKey("2026-10-04T18:30:00"));
}

// ------------------------------------------------------------------- file

TEST(PredictionFile, WritesAndReadsBack)
{
    // The second prediction holds the edge values: no week, a score of 0, and the percentages 0
    // and 1 at both ends of their range.
    const std::vector<Prediction> predictions = {
        predicted("2026-10-04T18:30:05", 5, "Bears", "Lions", 24, 10, 0.625, 0.5),
        predicted("2026-10-04T18:30:05", std::nullopt, "Niners", "Jets", 1, 0, 0, 1),
    };
    const std::string text = formatPredictions(predictions);
    // A missing week is written as an empty field, and rows end in a carriage return and a line
    // feed. Percentages get six decimals, so 0.625 comes back exactly and the comparison below can
    // ask for equality; a value such as 1/3 would come back rounded and fail it.
    EXPECT_EQ(text,
              "Time,Week,Home,Visitor,Home Score,Visitor Score,Home Win Percentage,"
              "Visitor Win Percentage\r\n"
              "2026-10-04T18:30:05,5,Bears,Lions,24,10,0.625000,0.500000\r\n"
              "2026-10-04T18:30:05,,Niners,Jets,1,0,0.000000,1.000000\r\n");
    const PredictionFile file = parsePredictions(text, kPredictionsFile);
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.predictions, predictions);
}

TEST(PredictionFile, ReportsDamagedRowsByLineAndKeepsTheRest)
{
    const std::string text =
        "Time,Week,Home,Visitor,Home Score,Visitor Score,Home Win Percentage,Visitor Win "
        "Percentage\n"
        "2026-10-04T18:30:05,5,Bears,Lions,24,10,0.5,0.5\n"    // 2 good
        "yesterday,5,Bears,Lions,24,10,0.5,0.5\n"              // 3
        "2026-10-04T18:30:05,five,Bears,Lions,24,10,0.5,0.5\n" // 4
        "2026-10-04T18:30:05,5,Bears,Wolves,24,10,0.5,0.5\n"   // 5
        "2026-10-04T18:30:05,5,Bears,Lions,x,10,0.5,0.5\n"     // 6
        "2026-10-04T18:30:05,5,Bears,Lions,24,10,1.5,0.5\n"    // 7
        "2026-10-04T18:30:05,5,Bears,Lions,24\n"               // 8
        "2026-10-04T18:30:05,5,\"Bears,Lions,24,10,0.5,0.5\n"  // 9, never closed
        ;
    // The name passed here is the one the messages begin with; it does not have to belong to a
    // file on disk.
    const PredictionFile file = parsePredictions(text, "Predictions.csv");
    ASSERT_EQ(file.predictions.size(), 1u);
    EXPECT_EQ(file.predictions[0].home, "Bears");
    const std::vector<std::string> expected = {
        "Predictions.csv, line 3: \"yesterday\" is not a date and time.",
        "Predictions.csv, line 4: \"five\" is not a season week.",
        "Predictions.csv, line 5: \"Wolves\" is not a team of the league.",
        "Predictions.csv, line 6: \"x\" is not a score.",
        "Predictions.csv, line 7: \"1.5\" is not a win percentage.",
        "Predictions.csv, line 8: the row has 5 fields instead of 8.",
        "Predictions.csv, line 9: a quoted field is not closed.",
    };
    std::vector<std::string> messages;
    for (const CsvProblem& problem : file.problems)
        messages.push_back(problem.message);
    // The lists are compared whole, so an extra, missing or reordered message fails as well. A
    // percentage is a fraction from 0 to 1, which is why 1.5 is refused.
    EXPECT_EQ(messages, expected);
}

TEST(PredictionFile, TeamNamesAreReadInTheRosterSpelling)
{
    // There is no header here, and the first line is still read as a prediction. Blanks around a
    // name and its capitals are ignored, but the stored name has the league's spelling, so later
    // comparisons with entries can be exact.
    const PredictionFile file =
        parsePredictions("2026-10-04T18:30:05,5, bears ,LIONS,24,10,0.5,0.5\r\n", kPredictionsFile);
    ASSERT_EQ(file.predictions.size(), 1u);
    EXPECT_EQ(file.predictions[0].home, "Bears");
    EXPECT_EQ(file.predictions[0].visitor, "Lions");
}

TEST(KeepPredictions, KeepsMergesAndJudgesByTheJournalsEntries)
{
    testing::TempFolder folder;
    auto opened = Journal::open(folder.path());
    ASSERT_TRUE(opened);
    // The reference points into opened, which therefore has to live as long as the journal is
    // used.
    Journal& journal = opened.value();
    // A journal without predictions reads as an empty list, not as an error.
    EXPECT_TRUE(readPredictions(journal)->empty());

    const Prediction first = predicted("2026-10-04T10:00:00", 5, "Bears", "Lions", 24, 10);
    const Prediction other = predicted("2026-10-04T10:00:00", 5, "Jets", "Bills", 3, 7);
    ASSERT_TRUE(keepPredictions(journal, {first, other}).ok());
    EXPECT_EQ(readPredictions(journal).value(), (std::vector<Prediction>{first, other}));
    EXPECT_FALSE(folder.exists(kPredictionsFile)) << "the older file is never written";

    // The same week's game predicted again while open: replaced, not doubled.
    const Prediction again = predicted("2026-10-04T11:00:00", 5, "Bears", "Lions", 20, 13);
    ASSERT_TRUE(keepPredictions(journal, {again}).ok());
    // The new prediction takes the place of the old one, so the Bears' game stays in front of the
    // Jets' game.
    EXPECT_EQ(readPredictions(journal).value(), (std::vector<Prediction>{again, other}));

    // Once the Bears entered the game, its prediction stays as it was.
    StatBoxTexts boxes;
    // One text in every box is enough: the checks below look at whether the game counts as played,
    // not at its numbers.
    boxes.fill("1");
    // The stamp, 5 October, must be later than the prediction of 4 October. An entry from before
    // the prediction would not be matched, and the game would stay open and replaceable.
    ASSERT_TRUE(saveTeamChange(journal, "Bears", ChangeKind::GameEntry, GameResult::Win, boxes,
                               TeamRecord{}, makeStamp(2026, 10, 5, 19, 30, 5, 5))
                    .files.ok());
    const Prediction late = predicted("2026-10-06T11:00:00", 5, "Bears", "Lions", 0, 30);
    // A prediction that comes too late is dropped without an error: the call succeeds and the list
    // stays the same.
    ASSERT_TRUE(keepPredictions(journal, {late}).ok());
    EXPECT_EQ(readPredictions(journal).value(), (std::vector<Prediction>{again, other}));
    const auto loaded = loadPredictionRecord(journal);
    ASSERT_TRUE(loaded);
    // Games come in the order of the predictions. The Bears' entry alone settles the first;
    // neither the Jets nor the Bills entered anything, so the second is open.
    EXPECT_EQ(loaded->games[0].state, ResultState::Scored);
    EXPECT_EQ(loaded->games[1].state, ResultState::Open);
}

TEST(KeepPredictions, AnOlderPredictionsFileIsImportedOnceWithItsDamagedRowsNamed)
{
    testing::TempFolder folder;
    auto opened = Journal::open(folder.path());
    ASSERT_TRUE(opened);
    Journal& journal = opened.value();
    const Prediction first = predicted("2026-10-04T10:00:00", 5, "Bears", "Lions", 24, 10);
    folder.write("predictions.csv", formatPredictions({first}) + "not,a,row\r\n");
    const auto report = importPredictions(journal);
    // There are two layers here: the result may be an error, and a success may still hold no
    // report because there was nothing to import. The message is asked for just in the error case.
    ASSERT_TRUE(report && *report) << (report ? "" : report.error().message);
    EXPECT_EQ((*report)->changes, 1);
    EXPECT_EQ((*report)->problems,
              (std::vector<std::string>{"predictions.csv, line 3: the row has 3 fields instead "
                                        "of 8."}));
    EXPECT_EQ((*report)->renamedTo, "predictions.csv.imported");
    EXPECT_EQ(readPredictions(journal).value(), std::vector<Prediction>{first});
    // The second call still succeeds and gives an empty report, which is what the star reads.
    EXPECT_FALSE(*importPredictions(journal)) << "nothing left to import";
}

// --------------------------------------------------------------- matching

struct MatchCase {
    const char* label;
    std::vector<Prediction> predictions;
    std::vector<EnteredGame> entries;
    // Per prediction: its state and, when Scored, the actual score.
    std::vector<ResultState> states;
    // Home points first. Where the state is not Scored the pair is a filler of zeros that keeps
    // the three lists in step, and the test does not compare it.
    std::vector<std::pair<int, int>> scores;
};

std::vector<MatchCase> matchCases()
{
    const Prediction week5 = predicted("2026-10-04T10:00:00", 5, "Bears", "Lions", 24, 10);
    // The Bears are visitors in week 6, so their entry of 28-3 appears below as 3-28.
    const Prediction week6 = predicted("2026-10-11T10:00:00", 6, "Packers", "Bears", 17, 14);
    using S = ResultState;
    // An entry counts for a prediction when it comes from one of the two teams and is strictly
    // later; the same second is not enough. The second team's entry confirms the score if it
    // agrees once turned round, and otherwise makes the game disputed. With two open predictions
    // before it, the entry of 12 October goes to week 6 and leaves week 5 open. A time that cannot
    // be read makes the entry useless.
    return {
        {"NoEntryLeavesItOpen", {week5}, {}, {S::Open}, {{0, 0}}},
        {"HomeEntryGivesTheScore",
         {week5},
         {entered("2026-10-05T09:00:00", "Bears", 21, 17)},
         {S::Scored},
         {{21, 17}}},
        {"VisitorEntryGivesItTheOtherWayRound",
         {week5},
         {entered("2026-10-05T09:00:00", "Lions", 17, 21)},
         {S::Scored},
         {{21, 17}}},
        {"EntryBeforeThePredictionIsNotMatched",
         {week5},
         {entered("2026-10-03T09:00:00", "Bears", 21, 17)},
         {S::Open},
         {{0, 0}}},
        {"EntryAtTheSameTimeIsNotMatched",
         {week5},
         {entered("2026-10-04T10:00:00", "Bears", 21, 17)},
         {S::Open},
         {{0, 0}}},
        {"OtherTeamsEntriesAreNotMatched",
         {week5},
         {entered("2026-10-05T09:00:00", "Jets", 21, 17)},
         {S::Open},
         {{0, 0}}},
        {"OpponentConfirms",
         {week5},
         {entered("2026-10-05T09:00:00", "Bears", 21, 17),
          entered("2026-10-05T09:05:00", "Lions", 17, 21)},
         {S::Scored},
         {{21, 17}}},
        {"DisagreementIsShown",
         {week5},
         {entered("2026-10-05T09:00:00", "Bears", 21, 17),
          entered("2026-10-05T09:05:00", "Lions", 20, 17)},
         {S::Disputed},
         {{0, 0}}},
        // The Lions' mistaken 20-17 was undone: whoever reads the history
        // leaves it out, and the Bears' entry stands alone.
        {"UndoneEntryLeftOut",
         {week5},
         {entered("2026-10-05T09:00:00", "Bears", 21, 17)},
         {S::Scored},
         {{21, 17}}},
        // The Bears play in both weeks: an entry goes to the latest open
        // prediction before it, the next entry to the one before that.
        {"LatestOpenPredictionFirst",
         {week5, week6},
         {entered("2026-10-12T09:00:00", "Bears", 28, 3)},
         {S::Open, S::Scored},
         {{0, 0}, {3, 28}}},
        {"EachWeekItsOwnEntry",
         {week5, week6},
         {entered("2026-10-05T09:00:00", "Bears", 21, 17),
          entered("2026-10-12T09:00:00", "Bears", 28, 3)},
         {S::Scored, S::Scored},
         {{21, 17}, {3, 28}}},
        // Entries are taken oldest first, whatever their order in the list.
        {"EntriesInTimeOrder",
         {week5, week6},
         {entered("2026-10-12T09:00:00", "Bears", 28, 3),
          entered("2026-10-05T09:00:00", "Bears", 21, 17)},
         {S::Scored, S::Scored},
         {{21, 17}, {3, 28}}},
        {"EntryWithoutATimeCountsForNothing",
         {week5},
         {entered("soon", "Bears", 21, 17)},
         {S::Open},
         {{0, 0}}},
    };
}

TEST(MatchResults, MatchesEntriesToPredictions)
{
    for (const MatchCase& c : matchCases()) {
        SCOPED_TRACE(c.label);
        const std::vector<PredictedGame> games = matchResults(c.predictions, c.entries);
        // One game per prediction, in the same order. The loop indexes the predictions, states and
        // scores together, so it must not run if the sizes differ.
        ASSERT_EQ(games.size(), c.predictions.size());
        for (std::size_t i = 0; i < games.size(); ++i) {
            EXPECT_EQ(games[i].prediction, c.predictions[i]);
            EXPECT_EQ(games[i].state, c.states[i]) << "prediction " << i;
            if (c.states[i] == ResultState::Scored) {
                EXPECT_EQ(games[i].homePoints, c.scores[i].first) << "prediction " << i;
                EXPECT_EQ(games[i].visitorPoints, c.scores[i].second) << "prediction " << i;
            }
        }
    }
}

TEST(MatchResults, ShowsBothSidesOfADisagreement)
{
    const std::vector<PredictedGame> games =
        matchResults({predicted("2026-10-04T10:00:00", 5, "Bears", "Lions", 24, 10)},
                     {entered("2026-10-05T09:00:00", "Bears", 21, 17),
                      entered("2026-10-05T09:05:00", "Lions", 20, 17)});
    // Each entry as its team typed it, its own points first.
    EXPECT_EQ(actualText(games[0]), "disagree: Bears entered 21-17 win, Lions entered 20-17 win");
}

TEST(MergePredictions, ReplacesOpenGamesKeepsJudgedOnesAddsNewOnes)
{
    const Prediction bears = predicted("2026-10-04T10:00:00", 5, "Bears", "Lions", 24, 10);
    const Prediction jets = predicted("2026-10-04T10:00:00", 5, "Jets", "Bills", 17, 3);
    // The visitor's entry alone is enough to hold the Bears' prediction in place.
    const std::vector<EnteredGame> bearsPlayed = {entered("2026-10-05T09:00:00", "Lions", 17, 21)};

    const Prediction bearsAgain = predicted("2026-10-06T10:00:00", 5, "Bears", "Lions", 30, 3);
    const Prediction jetsAgain = predicted("2026-10-06T10:00:00", 5, "Jets", "Bills", 20, 13);
    const Prediction jetsNextWeek = predicted("2026-10-06T10:00:00", 6, "Jets", "Bills", 9, 6);
    // Home and visitor are part of what identifies a game: Bills against Jets in week 5 does not
    // replace Jets against Bills in the same week.
    const Prediction swapped = predicted("2026-10-06T10:00:00", 5, "Bills", "Jets", 9, 6);

    // Kept and replaced predictions hold their old positions; the added ones follow in the order
    // given.
    const std::vector<Prediction> merged = mergePredictions(
        {bears, jets}, {bearsAgain, jetsAgain, jetsNextWeek, swapped}, bearsPlayed);
    // The Bears' game has a result: its prediction stays. The Jets' game is
    // open: replaced in place. Another week or other roles: added.
    EXPECT_EQ(merged, (std::vector<Prediction>{bears, jetsAgain, jetsNextWeek, swapped}));
}

// ----------------------------------------------------------------- record

// A small season known by hand (see the comments for each game).
std::vector<PredictedGame> fixtureSeason()
{
    // The last two numbers feed the better-record rule: it picks the team with the higher
    // percentage. For Jets against Bills, 0.25 against 0.75 picks the visitor.
    const std::vector<Prediction> predictions = {
        // Week 1. Equal percentages: the rule picks the home team.
        predicted("2026-09-13T10:00:00", 1, "Bears", "Lions", 24, 10, 0.5, 0.5),
        predicted("2026-09-13T10:00:00", 1, "Packers", "Vikings", 14, 20, 0.0, 1.0),
        predicted("2026-09-13T10:00:00", 1, "Jets", "Bills", 17, 10, 0.25, 0.75),
        // Week 2.
        predicted("2026-09-20T10:00:00", 2, "Lions", "Packers", 20, 13, 0.0, 0.5),
        predicted("2026-09-20T10:00:00", 2, "Vikings", "Bears", 23, 17, 1.0, 1.0),
        predicted("2026-09-20T10:00:00", 2, "Bills", "Jets", 10, 14, 1.0, 0.0),
        // Week 3, not played yet.
        predicted("2026-09-27T10:00:00", 3, "Bears", "Packers", 21, 7, 0.5, 0.5),
    };
    // The dates steer the matching. The Vikings enter twice: on the 14th, when week 1 is their
    // only earlier prediction, and on the 21st, when week 2 is the latest one. The week 3
    // prediction is dated the 27th, after all entries, and so stays open.
    const std::vector<EnteredGame> entries = {
        // Bears 21-17: predictions right, home rule right, record rule
        // right (home on equal); margin 14 against 4: error 10.
        entered("2026-09-14T09:00:00", "Bears", 21, 17),
        // Packers 13-27: predictions right, home rule wrong, record rule
        // right; margin -6 against -14: error 8.
        entered("2026-09-14T09:00:00", "Vikings", 27, 13),
        // Jets 10-13, both entered: predictions wrong, home rule wrong,
        // record rule right; margin 7 against -3: error 10.
        entered("2026-09-14T09:00:00", "Jets", 10, 13),
        entered("2026-09-14T09:10:00", "Bills", 13, 10),
        // Lions 30-20: predictions right, home rule right, record rule
        // wrong; margin 7 against 10: error 3.
        entered("2026-09-21T09:00:00", "Lions", 30, 20),
        // Vikings 17-17, a tie: every pick wrong; margin 6 against 0: error 6.
        entered("2026-09-21T09:00:00", "Vikings", 17, 17),
        // Bills and Jets disagree: shown, not counted.
        entered("2026-09-21T09:00:00", "Bills", 24, 21),
        entered("2026-09-21T09:05:00", "Jets", 24, 21),
    };
    return matchResults(predictions, entries);
}

TEST(TallyRecord, CountsAFixtureSeasonKnownByHand)
{
    const PredictionRecord record = tallyRecord(fixtureSeason());
    ASSERT_EQ(record.weeks.size(), 3u);
    // The numbers are games, right winners, right picks of the home rule, right picks of the
    // record rule, the sum of margin errors, disagreements and open games. For week 1 the errors
    // are 10 + 8 + 10 = 28.
    EXPECT_EQ(record.weeks[0], (WeekTally{1, {3, 2, 1, 3, 28, 0, 0}}));
    // Week 2 has three predictions but two counted games: the disputed one goes to its own counter
    // and adds nothing to the errors, 3 + 6 = 9.
    EXPECT_EQ(record.weeks[1], (WeekTally{2, {2, 1, 1, 0, 9, 1, 0}}));
    // A week whose games are all open still gets a row.
    EXPECT_EQ(record.weeks[2], (WeekTally{3, {0, 0, 0, 0, 0, 0, 1}}));
    EXPECT_EQ(record.season, (RecordTally{5, 3, 2, 3, 37, 1, 1}));
    // The season adds up the weeks, so its mean is 37 / 5 = 7.4 over all games and not a mean of
    // the weekly means.
    EXPECT_DOUBLE_EQ(record.season.meanMarginError(), 7.4);
    EXPECT_EQ(meanErrorText(record.weeks[0].tally), "9.3");
    // Without a counted game there is no mean: a dash is shown instead of a division by zero.
    EXPECT_EQ(meanErrorText(record.weeks[2].tally), "-");
    // Equal is not beaten: 3 right winners against 3 for the record rule fall under "but not".
    EXPECT_EQ(seasonVerdict(record.season),
              "The predictions beat \"the home team wins\" but not \"the better win percentage "
              "wins\": 3 of 5 winners right, against 2 for \"the home team wins\" and 3 for "
              "\"the better win percentage wins\".");
}

TEST(TallyRecord, WeeksInOrderWithoutAWeekLast)
{
    // The weeks are given out of order on purpose. Comparing std::optional values directly would
    // put the empty week before week 0, so the missing week needs its own rule to come last. Week
    // 0 is a real week and must not be taken for a missing one.
    const std::vector<Prediction> predictions = {
        predicted("2026-09-13T10:00:00", std::nullopt, "Bears", "Lions", 24, 10),
        predicted("2026-09-13T10:00:00", 12, "Jets", "Bills", 24, 10),
        predicted("2026-09-13T10:00:00", 0, "Rams", "Colts", 24, 10),
    };
    const PredictionRecord record = tallyRecord(matchResults(predictions, {}));
    ASSERT_EQ(record.weeks.size(), 3u);
    EXPECT_EQ(weekLabel(record.weeks[0].week), "WEEK 0");
    EXPECT_EQ(weekLabel(record.weeks[1].week), "WEEK 12");
    EXPECT_EQ(weekLabel(record.weeks[2].week), "No week");
}

TEST(SeasonVerdict, SaysInWordsWhetherThePredictionsBeatBothRules)
{
    struct Case {
        const char* label;
        RecordTally season;
        const char* opening;
    };
    // The second number is the predictions' right winners, the third the home rule's and the
    // fourth the record rule's. The two middle rows each hold a tie, 7 against 7 and 6 against 6,
    // to show that more right winners are needed, not as many.
    const Case cases[] = {
        {"BothBeaten", {10, 8, 6, 7, 0, 0, 0}, "The predictions beat both rules: "},
        {"OnlyTheHomeRule",
         {10, 7, 6, 7, 0, 0, 0},
         "The predictions beat \"the home team wins\" but not \"the better win percentage "
         "wins\": "},
        {"OnlyTheRecordRule",
         {10, 6, 6, 5, 0, 0, 0},
         "The predictions beat \"the better win percentage wins\" but not \"the home team "
         "wins\": "},
        {"Neither", {10, 4, 6, 5, 0, 0, 0}, "The predictions beat neither rule: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A search from the back limited to position 0 finds the text just at the very start, so
        // this tests how the verdict opens and leaves the counts after it open.
        EXPECT_EQ(seasonVerdict(c.season).rfind(c.opening, 0), 0u) << seasonVerdict(c.season);
    }
    // With no games all counts are equal, which would otherwise read as beating neither rule; this
    // case has its own sentence.
    EXPECT_EQ(seasonVerdict(RecordTally{}),
              "No predicted game has a result yet, so the predictions cannot be judged.");
}

TEST(PredictionRecordReport, LinesAndCsvOfTheFixtureSeason)
{
    const std::vector<PredictedGame> games = fixtureSeason();
    const PredictionRecord record = tallyRecord(games);
    const std::vector<std::string> lines = predictionRecordLines(record, games);
    // The report's lines are wider than the source, so the layout splits
    // them into two literals each.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    const std::vector<std::string> expected = {
        "                              PREDICTION RECORD",
        "",
        "           Games  Winners right  Margin error  Home team wins  Better record wins    "
        "Disagree  Open",
        "WEEK 1         3              2           9.3               1                   3         "
        "  0     0",
        "WEEK 2         2              1           4.5               1                   0         "
        "  1     0",
        "WEEK 3         0              0             -               0                   0         "
        "  0     1",
        "Season         5              3           7.4               2                   3         "
        "  1     1",
        "",
        "The predictions beat \"the home team wins\" but not \"the better win percentage "
        "wins\": 3 of 5 winners",
        "right, against 2 for \"the home team wins\" and 3 for \"the better win percentage "
        "wins\".",
        "",
        "Week      Home          Visitor       Predicted  Result",
        "WEEK 1    Bears         Lions         24-10      21-17, entered by Bears only",
        "WEEK 1    Packers       Vikings       14-20      13-27, entered by Vikings only",
        "WEEK 1    Jets          Bills         17-10      10-13",
        "WEEK 2    Lions         Packers       20-13      30-20, entered by Lions only",
        "WEEK 2    Vikings       Bears         23-17      17-17, entered by Vikings only",
        "WEEK 2    Bills         Jets          10-14      disagree: Bills entered 24-21 win, Jets "
        "entered 24-21 win",
        "WEEK 3    Bears         Packers       21-7       open",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    EXPECT_EQ(lines, expected);

    // The CSV holds the table without the verdict and the games. Week 3 has no mean, and its field
    // is left empty where the window shows a dash, so that column holds numbers or nothing.
    EXPECT_EQ(predictionRecordCsv(record),
              "Week,Games,Winners Right,Mean Margin Error,Home Team Wins Right,"
              "Better Win Percentage Wins Right,Entries Disagree,Open\r\n"
              "WEEK 1,3,2,9.3,1,3,0,0\r\n"
              "WEEK 2,2,1,4.5,1,0,1,0\r\n"
              "WEEK 3,0,0,,0,0,0,1\r\n"
              "Season,5,3,7.4,2,3,1,1\r\n");
}

} // namespace
} // namespace tolvane
