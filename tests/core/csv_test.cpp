/*
 * Checks the writing of CSV fields, records and numbers, and the parsing of text into rows and
 * problems. The writers and the parser are first tested apart through tables, then joined in a
 * round trip that must return the same fields. Rows and problems carry the line of the text they
 * belong to, which differs from the row's index once a field spans lines or a line is empty.
 */
#include "league/csv.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    const struct {
        const char* name;
        std::string_view text;
        std::string_view written;
    } cases[] = {
        {"plain", "Bears", "Bears"},           {"empty", "", ""},
        {"comma", "a,b", "\"a,b\""},           {"quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line ends", "1\r\n2", "\"1\r\n2\""}, {"blanks kept", " Jets ", " Jets "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(csvField(c.text), c.written);
    }
    // An empty last field still gets its comma, so the record ends in a comma and the line end.
    EXPECT_EQ(csvRecord({"Week", "a,b", ""}), "Week,\"a,b\",\r\n");
}

TEST(Csv, NumbersUseAPointAndTheGivenPlaces)
{
    // 2.5, 3.5 and -12.25 are exact in binary, so they are true ties and go to the even digit: 2,
    // 4 and -12.2. A negative value that rounds to zero loses its sign, as -0.004 does.
    const struct {
        double value;
        int decimals;
        std::string_view text;
    } cases[] = {
        {61.4, 2, "61.40"}, {4, 0, "4"},          {-0.004, 2, "0.00"},   {2.5, 0, "2"},
        {3.5, 0, "4"},      {-12.25, 1, "-12.2"}, {1e6, 1, "1000000.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(csvNumber(c.value, c.decimals), c.text);
    }
}

TEST(Csv, WrittenRecordsReadBackToTheSameFields)
{
    // The fields hold commas, quotes and line ends, the characters that force quoting.
    const std::vector<std::vector<std::string>> records = {
        {"when", "what", "text"},
        {"2026-10-04T18:30:00", "a,b", "0\r\n0\r\n3\r\n"},
        {"", "say \"hi\"", "\n"},
    };
    std::string text;
    for (const auto& record : records)
        text += csvRecord(record);
    const CsvDocument document = parseCsv(text, "History.csv");
    ASSERT_TRUE(document.problems.empty());
    ASSERT_EQ(document.rows.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(document.rows[i].fields, records[i]);
    EXPECT_EQ(document.rows[0].line, 1);
    EXPECT_EQ(document.rows[1].line, 2);
    EXPECT_EQ(document.rows[2].line, 6); // the record before it spans lines 2 to 5
}

TEST(Csv, ADamagedRecordIsReportedWithItsLineAndTheRestIsRead)
{
    const struct {
        const char* name;
        std::string_view text;
        int problemLine;
        std::string_view message;
        std::vector<std::string> firstFields; // of the rows read, in order
        std::size_t rowCount;
    } cases[] = {
        {"cut inside a quoted field at the end",
         "a,b\r\nc,\"d\r\nxy",
         2,
         "History.csv, line 2: a quoted field is not closed.",
         {"a", "b"},
         2},
        {"text after a closing quote",
         "\"a\"b,c\nd,e\n",
         1,
         "History.csv, line 1: text follows a closing quote.",
         {"d", "e"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvDocument document = parseCsv(c.text, "History.csv");
        // The checks below index the first problem and the first row, so a wrong count has to stop
        // the test.
        ASSERT_EQ(document.problems.size(), 1u);
        EXPECT_EQ(document.problems[0].line, c.problemLine);
        EXPECT_EQ(document.problems[0].message, c.message);
        ASSERT_EQ(document.rows.size(), c.rowCount);
        EXPECT_EQ(document.rows[0].fields, c.firstFields);
    }
}

TEST(Csv, EmptyLinesAndMixedLineEndsAreRead)
{
    const CsvDocument document = parseCsv("a\r\n\r\nb,c\rd\n", "x.csv");
    ASSERT_TRUE(document.problems.empty());
    ASSERT_EQ(document.rows.size(), 3u);
    EXPECT_EQ(document.rows[1].fields, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(document.rows[1].line, 3);
    EXPECT_EQ(document.rows[2].fields, (std::vector<std::string>{"d"}));
}

} // namespace
} // namespace tolvane
