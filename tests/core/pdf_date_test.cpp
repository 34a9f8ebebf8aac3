#include "core/pdf_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// A small PDF as the report printer's writer lays it out: the document
// information first, then further objects, the cross-reference table with
// one entry per object, the trailer and the table's place.
std::string pdfWithDate(const std::string& date)
{
    const std::vector<std::string> objects = {
        "<<\n/Title (Tolvane Rating)\n/CreationDate (" + date + ")\n>>",
        "<<\n/Type /Catalog\n/Pages 3 0 R\n>>",
        "<<\n/Type /Pages\n/Kids []\n/Count 0\n>>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        std::string digits = std::to_string(offset);
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    pdf += "trailer\n<<\n/Size 4\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" + std::to_string(xref)
        + " \n%%EOF\n";
    return pdf;
}

// Every entry of the table and the table's own place point where they should.
void expectConsistent(const std::string& pdf)
{
    const std::size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0) << "startxref points at " << xref;
    std::size_t entry = pdf.find('\n', xref + 5) + 1 + 20; // past "0 N" and the free entry
    for (int object = 1; pdf.compare(entry, 7, "trailer") != 0; ++object, entry += 20) {
        const std::size_t offset = std::stoul(pdf.substr(entry, 10));
        const std::string header = std::to_string(object) + " 0 obj";
        EXPECT_EQ(pdf.compare(offset, header.size(), header), 0) << "object " << object;
    }
}

TEST(PdfDate, SourceDateEpochIsReadOnlyWhenItIsAPlainNumber)
{
    struct Case {
        const char* value;
        std::optional<std::int64_t> expected;
    };
    const std::vector<Case> cases = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"0", 0},
        {"1700000000", 1700000000},
        {"253402300799", 253402300799},
        {"253402300800", std::nullopt},
        {"-1", std::nullopt},
        {" 17", std::nullopt},
        {"17 ", std::nullopt},
        {"1.5", std::nullopt},
        {"now", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sourceDateEpoch(c.value), c.expected) << (c.value ? c.value : "(unset)");
}

TEST(PdfDate, DatesAreWrittenInUtc)
{
    EXPECT_EQ(pdfDate(0), "D:19700101000000Z");
    EXPECT_EQ(pdfDate(1700000000), "D:20231114221320Z");
    EXPECT_EQ(pdfDate(951782400), "D:20000229000000Z"); // a leap day
    EXPECT_EQ(pdfDate(253402300799), "D:99991231235959Z");
}

TEST(PdfDate, TheSameReportMadeAtAnyTimeInAnyZoneGivesTheSameBytes)
{
    // Qt's writer puts the local time with its offset from UTC, so the date's
    // length differs with the time zone, and every offset after it with it.
    const std::string expected = withCreationDate(pdfWithDate("D:20231114221320Z"), 1700000000);
    EXPECT_EQ(expected, pdfWithDate("D:20231114221320Z"));
    for (const char* date : {"D:20261214050742Z", "D:20261214103804+05'30'",
                             "D:20261213210742-08'00'", "D:2026", ""}) {
        const std::string settled = withCreationDate(pdfWithDate(date), 1700000000);
        EXPECT_EQ(settled, expected) << date;
        expectConsistent(settled);
    }
}

TEST(PdfDate, APdfItCannotReadIsLeftAsItIs)
{
    const std::string pdf = pdfWithDate("D:20261214103804+05'30'");
    std::string noDate = pdf;
    noDate.replace(noDate.find("/CreationDate"), 13, "/ModDateXXXXX");
    std::string unclosed = pdf.substr(0, pdf.find("/CreationDate (") + 20);
    std::string noTable = pdf;
    noTable.replace(noTable.rfind("startxref"), 9, "startXXXX");
    std::string tableElsewhere = pdf;
    const std::size_t place = tableElsewhere.rfind("startxref\n") + 10;
    tableElsewhere.replace(place, tableElsewhere.find(' ', place) - place, "12");
    for (const std::string& input : {noDate, unclosed, noTable, tableElsewhere})
        EXPECT_EQ(withCreationDate(input, 1700000000), input);
}

} // namespace
} // namespace tolvane
