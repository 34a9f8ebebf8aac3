// The program's own words, as rows of cases: counts, undo captions, the
// question after an interrupted change, the prediction record's results and
// notes, and the help text made from the help document.
#include "core/change_words.h"
#include "core/help_text.h"
#include "core/prediction_record.h"
#include "core/record_words.h"
#include "league/history.h"
#include "league/plain_words.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace tolvane {
namespace {

// Zero takes the plural and exactly 1 takes the singular. The caller passes both word forms, so
// irregular plurals need no rule in countOf.
TEST(PlainWordsTest, CountsTakeTheRightNumber)
{
    const struct {
        long long count;
        const char* expected;
    } rows[] = {{0, "0 changes"}, {1, "1 change"}, {2, "2 changes"}, {30, "30 changes"}};
    for (const auto& row : rows)
        EXPECT_EQ(countOf(row.count, "change", "changes"), row.expected) << row.count;
}

TEST(PlainWordsTest, WrappedWordsAreAllKeptAndNoLineIsTooLong)
{
    // A line may fill the width exactly: "one two" has 7 letters and spaces and fits a width of 7.
    // A word longer than the width is cut into full pieces, and its remainder shares a line with
    // the next word: twelve letters at width 5 give 5, 5 and 2, then "aa bb" fills the third line.
    // An empty text still gives one empty line, not an empty list.
    const struct {
        const char* text;
        std::size_t width;
        std::vector<std::string> lines;
    } rows[] = {
        {"short", 10, {"short"}},
        {"one two three", 7, {"one two", "three"}},
        {"aaaaaaaaaaaa bb", 5, {"aaaaa", "aaaaa", "aa bb"}},
        {"", 5, {""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(wrapWords(row.text, row.width), row.lines);
    }
}

// Builds a change without a journal. The two texts given to each file merely differ from each
// other; the captions tested below come from the kind, the team and the file names.
Change changeOf(ChangeKind kind, const std::string& team, std::vector<std::string> files)
{
    Change change;
    change.kind = kind;
    change.team = team;
    // The loop variable is a non-const reference into the by-value vector, so std::move really
    // moves each name instead of copying it.
    for (std::string& file : files)
        change.files.push_back({std::move(file), std::string("0"), std::string("1")});
    return change;
}

TEST(PlainWordsTest, UndoSaysWhatItUndoesOrWhyItCannot)
{
    using Target = Result<std::optional<Change>>;
    const Change entry = changeOf(ChangeKind::GameEntry, "Bears", {"Bears.dat"});
    // A change of finalists has no team of its own, so its caption takes the names from the files:
    // "Cowboys.dat" becomes "Cowboys".
    const Change finalists = changeOf(ChangeKind::Finalists, "", {"Cowboys.dat", "Steelers.dat"});
    // The target has three forms: an error, a success without a change, and a success with one.
    // The second form alone cannot tell an empty history from one whose changes are all undone;
    // anyChange decides between those two captions. The flag in the expected item is true just for
    // the rows that have a change to undo.
    const struct {
        const char* name;
        Target target;
        bool anyChange;
        UndoItem item;
    } rows[] = {
        {"unreadable journal",
         Target(Error{"damaged"}),
         true,
         {"&Undo (the season history cannot be read)", false}},
        {"nothing recorded",
         Target(std::optional<Change>()),
         false,
         {"&Undo (nothing to undo yet)", false}},
        {"a game entry",
         Target(std::optional<Change>(entry)),
         true,
         {"&Undo Game Entry of Bears", true}},
        {"the finalists, by name",
         Target(std::optional<Change>(finalists)),
         true,
         {"&Undo Finalists (Cowboys, Steelers)", true}},
        {"everything undone",
         Target(std::optional<Change>()),
         true,
         {"&Undo (every change is undone)", false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(undoItem(row.target, row.anyChange), row.item);
    }
}

TEST(PlainWordsTest, TheInterruptedChangeIsCountedRightInEveryCase)
{
    // The untouched files are not passed in but follow from the other numbers: 30 in all, 12 done
    // and 2 changed since leave 16. The rows cover each switch of wording: none, one, several, one
    // left over, all, "both" for two files and "its file" for a single one. In the last row 2 - 1
    // - 1 leaves nothing untouched, so that part of the sentence drops out.
    const struct {
        ChangeKind kind;
        int done;
        int all;
        int changedSince;
        const char* expected;
    } rows[] = {
        {ChangeKind::Reset, 0, 30, 0,
         "resetting the league for a new season: none of the 30 team files is reset yet."},
        {ChangeKind::Reset, 1, 30, 0,
         "resetting the league for a new season: 1 of the 30 team files is reset, the other 29 "
         "are as they were."},
        {ChangeKind::Reset, 12, 30, 0,
         "resetting the league for a new season: 12 of the 30 team files are reset, the other "
         "18 are as they were."},
        {ChangeKind::Reset, 29, 30, 0,
         "resetting the league for a new season: 29 of the 30 team files are reset, the other "
         "is as it was."},
        {ChangeKind::Reset, 30, 30, 0,
         "resetting the league for a new season: all 30 team files are reset, but the season "
         "history does not hold the change yet."},
        {ChangeKind::Finalists, 2, 2, 0,
         "saving last season's champion and runner-up: both team files are saved, but the "
         "season history does not hold the change yet."},
        {ChangeKind::Finalists, 1, 2, 0,
         "saving last season's champion and runner-up: 1 of the 2 team files is saved, the "
         "other is as it was."},
        {ChangeKind::Undo, 0, 1, 0, "undoing a change: its file is not put back yet."},
        {ChangeKind::Reset, 12, 30, 2,
         "resetting the league for a new season: 12 of the 30 team files are reset, 16 are as "
         "they were and 2 were changed since."},
        {ChangeKind::Finalists, 1, 2, 1,
         "saving last season's champion and runner-up: 1 of the 2 team files is saved and 1 was "
         "changed since."},
    };
    for (const auto& row : rows) {
        // The expected sentence names the row in a failure, as these rows have no name of their
        // own.
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(unfinishedChangeText(row.kind, row.done, row.all, row.changedSince),
                  row.expected);
    }
}

TEST(PlainWordsTest, TheRecordSaysWhoEnteredWhichScore)
{
    // The Giants are the home team here. An entry holds the entering team's own points first, so
    // 21-14 from the Giants and 14-21 from the Cowboys describe the same game, while the Cowboys'
    // 14-24 contradicts it.
    const Prediction giants{"2026-10-04T10:00:00", 5, "Giants", "Cowboys", 24, 17, 0.5, 0.5};
    const EnteredGame giantsWin{"2026-10-05T10:00:00", "Giants", 21, 14};
    const EnteredGame cowboysLoss{"2026-10-05T11:00:00", "Cowboys", 14, 24};
    const EnteredGame cowboysAgree{"2026-10-05T11:00:00", "Cowboys", 14, 21};
    // One team's entry is enough for a result, which is then shown with the home points first: the
    // Cowboys' 14-21 reads 21-14. The team is named while its entry stands alone, and the name
    // goes once the other side agrees. In a disagreement each score stays the way its team entered
    // it.
    const struct {
        const char* name;
        std::vector<EnteredGame> entries;
        const char* expected;
    } rows[] = {
        {"no entry", {}, "open"},
        {"home team only", {giantsWin}, "21-14, entered by Giants only"},
        {"visitor only", {cowboysAgree}, "21-14, entered by Cowboys only"},
        {"both agree", {giantsWin, cowboysAgree}, "21-14"},
        {"they disagree",
         {giantsWin, cowboysLoss},
         "disagree: Giants entered 21-14 win, Cowboys entered 14-24 loss"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // There is one game for each prediction, even with no entries, so the first row also gets
        // a game to describe.
        const auto games = matchResults({giants}, row.entries);
        ASSERT_EQ(games.size(), 1U);
        EXPECT_EQ(actualText(games[0]), row.expected);
    }
}

TEST(PlainWordsTest, TheRecordsCsvRoundsAsTheWindowAndHoldsTheKeptPredictions)
{
    // Three games whose margins are off by 10, 11 and 11.5 ... : a mean of
    // 10.85 shows 10.8 or 10.9 in the window; the CSV must say the same.
    PredictionRecord record;
    // 217 / 20 lies halfway between two printed values and has no exact binary form, so two
    // different ways of rounding could print different digits here.
    record.season.games = 20;
    record.season.marginErrorSum = 217; // 10.85
    EXPECT_EQ(meanErrorText(record.season), "10.8");
    // The commas on both sides of the searched text make it match a whole field, not the start of
    // a longer number such as 10.85.
    const std::string csv = predictionRecordCsv(record);
    EXPECT_NE(csv.find(",10.8,"), std::string::npos) << csv;

    const Prediction p{"2026-10-04T10:00:00", 5, "Bears", "Lions", 24, 10, 0.5, 0.5};
    // The result text contains a comma, so its CSV field is quoted. The points also stand in two
    // columns of their own as bare numbers, home team first.
    const auto games = matchResults({p}, {{"2026-10-05T10:00:00", "Bears", 21, 7}});
    EXPECT_EQ(predictionGamesCsv(games),
              "Made,Week,Home,Visitor,Predicted Home,Predicted Visitor,Result,Home Points,Visitor "
              "Points\r\n"
              "2026-10-04T10:00:00,5,Bears,Lions,24,10,\"21-7, entered by Bears only\",21,7\r\n");
}

TEST(PlainWordsTest, AKeptPredictionThatDiffersIsNamedWithItsDay)
{
    // Both predictions are for the same week and the same teams in the same roles; they differ in
    // their time and in the home score, 26 against 24.
    const Prediction kept{"2026-10-04T18:30:00", 5, "Bears", "Lions", 26, 20, 0.5, 0.5};
    const Prediction today{"2026-10-06T09:00:00", 5, "Bears", "Lions", 24, 20, 0.5, 0.5};
    const EnteredGame played{"2026-10-05T10:00:00", "Bears", 27, 17};

    // The game has a result, so the kept prediction stays and is named.
    const auto instead = keptInstead({kept}, {today}, {played});
    // The checks below read slot 0 even when there is nothing to say: that case is an empty
    // optional in the list, not a shorter list.
    ASSERT_EQ(instead.size(), 1U);
    ASSERT_TRUE(instead[0].has_value());
    EXPECT_EQ(*instead[0], kept);
    // Without a result the new prediction replaces it: nothing to say.
    EXPECT_FALSE(keptInstead({kept}, {today}, {})[0].has_value());
    // The same scores: nothing to say either.
    Prediction same = today;
    // With 26 points the copy differs from the kept prediction in its time alone, so a later time
    // by itself is not worth a note.
    same.homeScore = 26;
    EXPECT_FALSE(keptInstead({kept}, {same}, {played})[0].has_value());

    // Calendar days decide, not spans of 24 hours. The kept day is a Sunday; six days later the
    // weekday is still clear, but the 11th is a Sunday again, so the full date is used although
    // seven times 24 hours have not yet passed.
    const struct {
        const char* now;
        const char* expected;
    } rows[] = {
        {"2026-10-04T20:00:00", "kept 26-20 today"},
        {"2026-10-06T09:00:00", "kept 26-20 on Sunday"},
        {"2026-10-10T09:00:00", "kept 26-20 on Sunday"},
        {"2026-10-11T09:00:00", "kept 26-20 on 2026-10-04"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.now);
        EXPECT_EQ(keptNote(kept, row.now), row.expected);
    }
}

TEST(HelpTextTest, TheHelpDocumentBecomesHeadingsAndParagraphs)
{
    // Raw strings keep the RTF backslashes single. Bold paragraphs in the sizes 40 and 30 become
    // headings of level 1 and 2; bold words inside a normal paragraph stay bold text. The single
    // space after a control word ends that word and is not text, which is why "\b0  now" needs two
    // spaces to keep one.
    const auto help =
        helpFromRtf(R"({\rtf1\ansi{\fonttbl{\f0 Helvetica;}})"
                    R"({\pard\qc\b\fs40 Title\par})"
                    R"({\pard\b\fs30 First part\par})"
                    R"({\pard Choose \b File, Reset\b0  now \'93quoted\'94 \{x\}.\par})"
                    R"({\pard\li360 \bullet  a point\line next\par}})");
    ASSERT_TRUE(help.ok()) << help.error().message;
    ASSERT_EQ(help->headings.size(), 2U);
    EXPECT_EQ(help->headings[0].level, 1);
    EXPECT_EQ(help->headings[0].title, "Title");
    EXPECT_EQ(help->headings[1].level, 2);
    EXPECT_EQ(help->headings[1].title, "First part");
    EXPECT_NE(help->html.find("<h2>First part</h2>"), std::string::npos) << help->html;
    EXPECT_NE(help->html.find("Choose <b>File, Reset</b> now \xE2\x80\x9Cquoted\xE2\x80\x9D {x}."),
              std::string::npos)
        << help->html;
    // \li360 is an indent in twips, 1440 to the inch: a quarter of an inch, or 24 CSS pixels at 96
    // to the inch.
    EXPECT_NE(help->html.find("margin-left:24px"), std::string::npos);
    EXPECT_NE(help->html.find("\xE2\x80\xA2 a point<br>next"), std::string::npos) << help->html;
    EXPECT_EQ(help->html.find("Helvetica"), std::string::npos); // the font table is not text

    // Braces must balance in both directions: the first text leaves its outer group open, the
    // second closes one group too many.
    EXPECT_FALSE(helpFromRtf("{\\rtf1 {\\pard open\\par}").ok());
    EXPECT_FALSE(helpFromRtf("{\\rtf1 x}}").ok());
}

TEST(HelpTextTest, TheShippedHelpDocumentConvertsWithItsSections)
{
    std::ifstream in(TOLVANE_SOURCE_DIR "/docs/Help.doc", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named rtf instead of a string.
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto help = helpFromRtf(rtf);
    ASSERT_TRUE(help.ok()) << help.error().message;
    ASSERT_GT(help->headings.size(), 5U);
    EXPECT_EQ(help->headings[0].title, "Football Tolvane");
    EXPECT_EQ(help->headings[1].title, "What the program is for");
    // No backslash at all may appear in the result, so help text that shows one on purpose, as in
    // a folder path, would fail here too.
    EXPECT_EQ(help->html.find('\\'), std::string::npos) << "an RTF control was left as text";
}

// A question to the help is searched by the words that say what it is
// about, each cut to its stem, so word forms and word order do not matter.
TEST(HelpTextTest, AQuestionBecomesTheStemsOfItsWordsThatMatter)
{
    struct Row {
        const char* question;
        std::vector<std::string> stems;
    };
    // Stems keep the order of the question, and a repeated stem is listed once: "game," and
    // "games?" both give "game", with the punctuation dropped. Capitals do not matter. Blanks
    // alone give no stems.
    const Row rows[] = {
        {"how do I undo", {"undo"}},
        {"Undoing a game entry", {"undo", "game", "entry"}},
        {"what does the outlook mean", {"outlook"}},
        {"entry game, games?", {"entry", "game"}},
        {"saved schedules", {"sav", "schedule"}},
        {"class pass", {"class", "pass"}}, // "ss" is no plural
        {"how do I", {"how", "do", "i"}},  // nothing but question words: all kept
        {"  ", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.question);
        EXPECT_EQ(questionStems(row.question), row.stems);
    }
    EXPECT_EQ(wordStem("UNDOES"), "undo");
    // Cutting "ed" from "bed" would leave a single letter, so the word stays whole.
    EXPECT_EQ(wordStem("bed"), "bed"); // a stem keeps three letters
}

} // namespace
} // namespace tolvane
