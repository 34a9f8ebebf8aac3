/*
 * Checks the history's text form in both directions. Each test builds Change values, turns them
 * into CSV rows with formatChange, puts historyHeader in front and hands the text to parseHistory,
 * which returns the changes it could read and a list of problems. Sound text must give back equal
 * changes; damaged or shortened text must still give the whole changes around the damage. A change
 * takes one row per file, and a quoted text can run over several lines, so the line numbers in the
 * expected problems count physical lines, not rows.
 */
#include "league/history.h"
#include "league/roster.h"
#include "league/team_record.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvane {

namespace {

// The last argument is the week, after the six parts of the date and time: this stamp reads
// "2026-10-05T19:30:05" in week 5.
const ChangeStamp kMonday = makeStamp(2026, 10, 5, 19, 30, 5, 5);
const ChangeStamp kSummer = makeStamp(2026, 7, 14, 8, 0, 0, 0);

// A team file as the program writes it: CR LF line ends.
std::string teamText(const TeamRecord& record)
{
    return formatTeamRecord(record);
}

TEST(HistoryText, ChangesReadBackExactly)
{
    Change entry;
    entry.number = 4;
    entry.stamp = kMonday;
    entry.kind = ChangeKind::GameEntry;
    entry.team = "Bears";
    entry.result = GameResult::Win;
    // The values follow the header's columns, so 24 is Points For and 17 Points Against. The
    // fractions, the negative numbers and 1e5 must all come back as the same numbers.
    entry.values = BoxValues{31, 140.5, 28, 0.25, 1e5, -3, 20, 31, 2, -45, 24, 17, 2};
    entry.files = {{"Bears.dat", teamText(TeamRecord{}), "0\r\n0\r\n1\r\n\"q\",x\r\n"}};

    Change reset;
    reset.number = 5;
    reset.stamp = kSummer;
    reset.kind = ChangeKind::Reset;
    // A missing text and an empty one are different things: nullopt before means the change
    // created the file, nullopt after means it removed it, while "" is a file that existed with
    // nothing in it. The rows must keep them apart, or an undo would delete or create the wrong
    // files.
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
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(history.problems.empty()) << history.problems.front();
    ASSERT_EQ(history.changes.size(), 3u);
    EXPECT_EQ(history.changes[0], entry);
    EXPECT_EQ(history.changes[1], reset);
    EXPECT_EQ(history.changes[2], undo);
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
    // Cuts just before the second row of change 2 and keeps the line end of the first, so the row
    // itself is sound and only the count of files shows the loss.
    const std::string halfOfTwo = twoRows.substr(0, twoRows.find("\r\n2,") + 2);
    Change sameNumber = two;
    // Rows with the same number in succession could pass for further files of one change. This one
    // differs in kind, and must be reported as a repeat instead of being joined to change 1.
    sameNumber.number = 1;
    const std::string twoAsOne = formatChange(sameNumber);

    struct Case {
        const char* name;
        std::string text;
        std::vector<int> numbers;
        std::vector<std::string> problems;
    };
    const std::string header = historyHeader();
    // The first 60 characters of good3 end right after the digit in the Files column, the
    // twenty-first of 25, which gives "21 of its 25 fields" once a line end is added. The intact
    // copy that follows must still be read. A missing header costs nothing: the first row is then
    // taken as a change.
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
        {"a number used again after another change",
         header + good1 + good3 + good1,
         {1, 3},
         {"History.csv, line 8: change 1 appears twice; the later one was left out."}},
        {"a number used again by another kind",
         header + good1 + twoAsOne,
         {1},
         {"History.csv, line 5: change 1 appears twice; the later one was left out."}},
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
    Change finalists;
    finalists.number = 1;
    finalists.stamp = kMonday;
    finalists.kind = ChangeKind::Finalists;
    finalists.files = {{"Cowboys.dat", std::nullopt, teamText(TeamRecord{})},
                       {"Steelers.dat", "1\r\n", teamText(TeamRecord{})}};
    Change entry;
    entry.number = 2;
    entry.stamp = kMonday;
    entry.team = "Bears";
    entry.result = GameResult::Tie;
    entry.values = BoxValues{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7, 7, 1};
    entry.files = {{"Bears.dat", teamText(TeamRecord{}), "0\r\n1\r\n"}};
    Change week;
    week.number = 3;
    week.stamp = kSummer;
    week.kind = ChangeKind::WeeklyGames;
    // The comma and the quotes force a quoted field with doubled quotes, so some of the cuts fall
    // between the two halves of a doubled quote, where the field looks closed.
    week.files = {{"Team.dat", std::nullopt, "Bears, \"home\"\r\n"}};
    const std::string text =
        historyHeader() + formatChange(finalists) + formatChange(entry) + formatChange(week);
    const History whole = parseHistory(text, "History.csv");
    ASSERT_EQ(whole.changes.size(), 3u);

    // Where each change's text ends.
    std::vector<std::size_t> ends;
    // Formatting the parsed changes again gives their lengths, and the running sum, begun after
    // the header, gives the offset just past each change.
    std::size_t end = historyHeader().size();
    for (const Change& change : whole.changes)
        ends.push_back(end += formatChange(change).size());
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        const History read = parseHistory(std::string_view(text).substr(0, cut), "History.csv");
        std::size_t wholeChanges = 0;
        // A change counts as whole once only its closing CR LF is missing, hence the 2 taken off
        // its end.
        while (wholeChanges < ends.size() && ends[wholeChanges] - 2 <= cut)
            ++wholeChanges;
        ASSERT_EQ(read.changes.size(), wholeChanges) << "cut at " << cut;
        for (std::size_t i = 0; i < wholeChanges; ++i)
            ASSERT_EQ(read.changes[i], whole.changes[i]) << "cut at " << cut;
        // Cuts at a change's end, or one or two bytes before it, lose at most the line end and are
        // left out here. A cut between the two rows of the finalists does count as inside a
        // change, since one of its files is gone.
        const bool cutInsideAChange = cut > historyHeader().size()
            && std::find(ends.begin(), ends.end(), cut) == ends.end()
            && std::find(ends.begin(), ends.end(), cut + 1) == ends.end()
            && std::find(ends.begin(), ends.end(), cut + 2) == ends.end();
        if (cutInsideAChange) {
            ASSERT_EQ(read.problems.size(), 1u) << "cut at " << cut;
        }
    }
}

} // namespace
} // namespace tolvane
