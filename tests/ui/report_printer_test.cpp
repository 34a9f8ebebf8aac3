/*
 * Checks report printing in three stages: the lines that are built, their painting onto PDF pages,
 * and what happens when no printer is installed. A ReportPrinter collects items into lines and, at
 * endDoc, adds them as one document to the BuiltReport it was given. From there renderReport
 * paints a single document on a QPrinter, while printBuiltReport sends out the whole result and
 * tells the user about problems. The first stage needs nothing from the system; the later ones
 * skip themselves when the PDF tools are missing, and the last one also when a default printer
 * exists.
 */
#include "kit/report_printer.h"
#include "support/league_fixture.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

namespace tolvane::testing {
namespace {

// The texts of the lines of a document built by `write` and ended by endDoc.
template <class Write>
QStringList printed(Write write)
{
    // Declared outside the inner block because the printer writes into it, even from its
    // destructor. The count is taken after the printer is gone, so it also shows that the
    // destructor adds nothing after an endDoc.
    BuiltReport built;
    {
        ReportPrinter printer(QStringLiteral("Test"), built);
        write(printer);
        printer.endDoc();
    }
    EXPECT_EQ(built.documents.size(), 1);
    return built.documents.size() == 1 ? built.documents.front().texts() : QStringList{};
}

TEST(ReportPrinter, WritesAnIntegerWithItsSignPlaceAndOneTrailingBlank)
{
    // A number that is not negative has a blank where the minus would stand. The two ends of the
    // range are included because -32768 has no positive counterpart in 16 bits, so code that
    // simply negated it there would go wrong.
    const QList<std::pair<int16_t, QString>> cases = {
        {0, " 0 "},      {9, " 9 "},         {392, " 392 "},      {-3, "-3 "},
        {-360, "-360 "}, {32767, " 32767 "}, {-32768, "-32768 "},
    };
    for (const auto& [value, text] : cases) {
        const int16_t number = value; // clang 14 cannot capture a structured binding
        const QStringList lines = printed([&](ReportPrinter& p) {
            // The bars enclose the number so that its own leading and trailing blanks can be seen
            // in the comparison.
            p.printItem(QStringLiteral("|"));
            p.printItem(number);
            p.endLine(QStringLiteral("|"));
        });
        EXPECT_EQ(lines, QStringList{"|" + text + "|"}) << value;
    }
}

TEST(ReportPrinter, TabsPlaceItemsInOneBasedColumns)
{
    // A team line of the overall statistics: names, integers and texts at tabs.
    const QStringList lines = printed([](ReportPrinter& p) {
        p.printItem(QStringLiteral("Bears"));
        p.printTab(14);
        // The sign place takes column 14 and the digit column 15, with a trailing blank in 16.
        // printSpc adds column 17, so " 7 " fills 18 to 20 with its digit in 19, and in the same
        // way the 0 lands in 23.
        p.printItem(int16_t{9});
        p.printSpc(1);
        p.printItem(int16_t{7});
        p.printSpc(1);
        p.printItem(int16_t{0});
        p.printTab(27);
        p.printItem(QStringLiteral("3.8"));
        p.printTab(44);
        p.printItem(QStringLiteral("4."));
        p.printTab(61);
        p.printItem(QStringLiteral("57.34%"));
        p.printTab(76);
        p.printItem(int16_t{392});
        p.printTab(88);
        p.endLine(int16_t{360});
    });
    ASSERT_EQ(lines.size(), 1);
    const std::string line = lines[0].toStdString();
    // Every character outside these items is a blank, the integers' own
    // leading blanks in columns 14, 76 and 88 included, and 360's trailing one.
    const std::vector<std::pair<size_t, std::string>> items = {
        {1, "Bears"}, {15, "9"},      {19, "7"},   {23, "0"},   {27, "3.8"},
        {44, "4."},   {61, "57.34%"}, {77, "392"}, {89, "360"},
    };
    // The line is 92 long because " 360 ", begun at column 88, ends there with its trailing blank.
    // Columns count from 1 and string positions from 0, hence the `column - 1` below.
    std::string expected(92, ' ');
    for (const auto& [column, text] : items)
        expected.replace(column - 1, text.size(), text);
    EXPECT_EQ(line, expected);
}

TEST(ReportPrinter, TabToAColumnAlreadyPassedKeepsItemsApartByOneBlank)
{
    // After 15 letters the print position is 16, so tab 14 is already passed and gives one blank,
    // which puts x in column 17. Tab 18 is then the position itself and adds nothing. Tab 0 is
    // passed again and puts a blank between y and z.
    const QStringList lines = printed([](ReportPrinter& p) {
        p.printItem(QStringLiteral("ABCDEFGHIJKLMNO")); // reaches column 15
        p.printTab(14);
        p.printItem(QStringLiteral("x"));
        p.printTab(18); // exactly the print position
        p.printItem(QStringLiteral("y"));
        p.printTab(0); // no column 0: same as column 1
        p.endLine(QStringLiteral("z"));
        // On a fresh line column 1 is the print position, so no blank is added.
        p.printTab(1);
        p.endLine(QStringLiteral("at one"));
    });
    EXPECT_EQ(lines, (QStringList{"ABCDEFGHIJKLMNO xy z", "at one"}));
}

TEST(ReportPrinter, LinesCarryTheFontSizeInForceWhenTheyEnd)
{
    BuiltReport built;
    ReportPrinter printer(QStringLiteral("Overall Statistics"), built);
    printer.printTab(24);
    printer.endLine(QStringLiteral("Overall Statistics"));
    printer.endLine();
    // The lines already ended keep the default size; this one applies from the next line on, the
    // empty one included.
    printer.fontSize(10);
    printer.printItem(QStringLiteral("TEAM"));
    printer.printTab(14);
    printer.printItem(QStringLiteral("W"));
    printer.printSpc(2);
    printer.endLine(QStringLiteral("L"));
    printer.endLine();
    printer.endDoc();

    ASSERT_EQ(built.documents.size(), 1);
    const ReportDocument& document = built.documents[0];
    EXPECT_EQ(document.title, "Overall Statistics");
    // Tab 24 leaves 23 blanks before the title. In the third line tab 14 leaves 9 blanks after the
    // four letters of TEAM.
    const QList<ReportLine> expected = {
        {kDefaultReportPointSize, QString(23, ' ') + "Overall Statistics"},
        {kDefaultReportPointSize, ""},
        {10, "TEAM         W  L"},
        {10, ""},
    };
    EXPECT_EQ(document.lines, expected);
}

TEST(ReportPrinter, EachEndDocAddsOneDocumentAndTheNextStartsAfresh)
{
    BuiltReport built;
    {
        ReportPrinter printer(QStringLiteral("Week"), built);
        printer.endDoc(); // nothing written: nothing added
        EXPECT_TRUE(built.documents.isEmpty());

        // The size holds for both lines of this document, and endDoc puts it back: "second",
        // written without a new fontSize, has the default size again.
        printer.fontSize(10);
        printer.endLine(QStringLiteral("first"));
        printer.printItem(QStringLiteral("unended"));
        printer.endDoc(); // a begun line belongs to the document it ends
        EXPECT_TRUE(printer.pendingLines().isEmpty());

        printer.endLine(QStringLiteral("second"));
        printer.endDoc();

        printer.printTab(5);
        printer.printItem(QStringLiteral("left begun"));
    } // the printer ends the begun document when it goes away

    // Read only after the block, since the third document is added by the printer's destructor.
    // Its tab 5 gives the four leading blanks.
    ASSERT_EQ(built.documents.size(), 3);
    EXPECT_EQ(built.documents[0].lines, (QList<ReportLine>{{10, "first"}, {10, "unended"}}));
    EXPECT_EQ(built.documents[1].lines, (QList<ReportLine>{{kDefaultReportPointSize, "second"}}));
    EXPECT_EQ(built.documents[2].texts(), QStringList{"    left begun"});
}

// ---------------------------------------------------------------------------
// Painting onto a PDF

ReportDocument sampleDocument()
{
    // The lines are typed out with their blanks instead of being built by a ReportPrinter, so the
    // painting tests do not depend on its tabs.
    ReportDocument document{QStringLiteral("Sample"), {}};
    document.lines = {
        {12, QString(29, ' ') + "WEEKLY GAMES"},
        {12, ""},
        {12, "Bears        21   Lions        14"},
        {12, "Buccaneers   7    Cowboys      0"},
        {10, "TEAM         W  L  T"},
        {10, "Bills         10   3   0"},
        {10, "Jets          2   11   0"},
    };
    return document;
}

class ReportRendering : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PdfText::available())
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
        // The folder was made with the fixture. It and the PDFs in it are removed when the test
        // ends.
        ASSERT_TRUE(folder_.isValid());
    }

    QString render(const ReportDocument& document, const QString& name)
    {
        QString file = folder_.filePath(name);
        // Each document gets a printer of its own, so no page setting made for one can reach the
        // next. Within a test the names must differ, or the later PDF replaces the earlier one.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        EXPECT_TRUE(renderReport(document, printer));
        return file;
    }

    QTemporaryDir folder_;
};

TEST_F(ReportRendering, ColumnsLineUpFromLineToLineOfTheSameSize)
{
    const QString pdf = render(sampleDocument(), QStringLiteral("sample.pdf"));
    const QStringList text = PdfText::lines(pdf);

    const int bears = PdfText::find(text, QStringLiteral("Bears"));
    const int bucs = PdfText::find(text, QStringLiteral("Buccaneers"));
    ASSERT_GE(bears, 0) << text.join('\n').toStdString();
    ASSERT_GE(bucs, 0);
    // pdftotext places text by position in its own character grid: the items
    // at the same tabs of two lines of one size must land in the same columns.
    const QString& b = text[bears];
    const QString& u = text[bucs];
    EXPECT_EQ(b.indexOf("Bears"), u.indexOf("Buccaneers"));
    EXPECT_EQ(b.indexOf("21"), u.indexOf("7"));
    EXPECT_EQ(b.indexOf("Lions"), u.indexOf("Cowboys"));
    EXPECT_EQ(b.indexOf("14"), u.indexOf("0"));
    EXPECT_LT(b.indexOf("21"), b.indexOf("Lions"));

    const int heading = PdfText::find(text, QStringLiteral("WEEKLY GAMES"));
    ASSERT_GE(heading, 0);
    // Only the order is checked, because the heading has no partner at the same column: it starts
    // after 29 blanks, Lions after 18 characters.
    EXPECT_GT(text[heading].indexOf("WEEKLY"), b.indexOf("Lions"));

    // The smaller lines line up among themselves.
    const QString& bills = text[PdfText::find(text, QStringLiteral("Bills"))];
    const QString& jets = text[PdfText::find(text, QStringLiteral("Jets"))];
    EXPECT_EQ(bills.indexOf("10"), jets.indexOf("2"));
    // The last 0 is wanted: the first one in the Bills' line belongs to the 10.
    EXPECT_EQ(bills.lastIndexOf("0"), jets.lastIndexOf("0"));
}

TEST_F(ReportRendering, StartsANewPageWhenThePageIsFull)
{
    ReportDocument document{QStringLiteral("Long"), {}};
    // At 12 points of height or more each, 150 lines need at least 1800 points. Two A4 pages of
    // 842 points have 1684, so a third page must follow.
    for (int n = 1; n <= 150; ++n)
        document.lines.append({12, QStringLiteral("Line %1").arg(n)});
    const QString pdf = render(document, QStringLiteral("long.pdf"));

    const PdfText::Info info = PdfText::info(pdf);
    EXPECT_GE(info.pages, 3);
    const QStringList text = PdfText::lines(pdf);
    // Each line is looked for, so that one lost at a page break is noticed.
    for (int n = 1; n <= 150; ++n)
        EXPECT_GE(PdfText::find(text, QStringLiteral("Line %1").arg(n), true), 0) << n;
}

TEST_F(ReportRendering, TurnsThePageWhenTheWidestLineDoesNotFitUpright)
{
    // Both lines have the same size, so only their lengths, 60 and 101 characters, can decide
    // which way the page lies.
    ReportDocument narrow{QStringLiteral("Narrow"), {{10, QString(60, 'x')}}};
    ReportDocument wide{QStringLiteral("Wide"), {{10, QString(101, 'x')}}};
    const PdfText::Info upright = PdfText::info(render(narrow, QStringLiteral("narrow.pdf")));
    const PdfText::Info turned = PdfText::info(render(wide, QStringLiteral("wide.pdf")));
    EXPECT_LT(upright.width, upright.height);
    EXPECT_GT(turned.width, turned.height);
    const QStringList text = PdfText::lines(folder_.filePath(QStringLiteral("wide.pdf")));
    // A turned page alone would not show that the line fits; all 101 characters must be found
    // together.
    EXPECT_GE(PdfText::find(text, QString(101, 'x')), 0) << "the widest line is cut";
}

TEST_F(ReportRendering, FailsWhenTheFileCannotBeWritten)
{
    // A folder that already has the PDF's name makes opening the file fail, even for root, whom
    // missing write rights would not stop.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("taken.pdf")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder_.filePath(QStringLiteral("taken.pdf")));
    EXPECT_FALSE(renderReport(sampleDocument(), printer));
}

// ---------------------------------------------------------------------------
// The real output without a printer

class WithoutPrinter : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        // With a default printer printBuiltReport would take its other path, and the messages and
        // files expected below would not come.
        if (!QPrinterInfo::defaultPrinter().isNull())
            GTEST_SKIP() << "this desktop has a default printer; the test would print on it";
        if (!PdfText::available())
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    }
};

TEST_F(WithoutPrinter, SavesTheReportAsAPdfNamedAfterItAndSaysSo)
{
    for (int run = 1; run <= 2; ++run) { // the second run overwrites the first file
        messages.clear();
        BuiltReport built;
        ReportPrinter printer(QStringLiteral("Tolvane Rating"), built);
        printer.printTab(33);
        printer.endLine(QStringLiteral("Tolvane Rating"));
        // The run's number goes into the text, so finding "2.Bears" proves that the second run
        // replaced the first file.
        printer.printItem(QStringLiteral("%1.").arg(run));
        printer.endLine(QStringLiteral("Bears"));
        printer.endDoc();
        printBuiltReport(built);

        ASSERT_EQ(messages.texts().size(), 1);
        // The file takes the report's title as its name and goes into the current folder, which
        // the message gives with the platform's own separators.
        EXPECT_EQ(messages.texts()[0],
                  QStringLiteral("No printer is installed. The report \"Tolvane Rating\" was saved "
                                 "as the file \"Tolvane Rating.pdf\" in the folder \"%1\".")
                      .arg(QDir::toNativeSeparators(QDir::currentPath())));
        const QStringList text = PdfText::lines(path(QStringLiteral("Tolvane Rating.pdf")));
        EXPECT_GE(PdfText::find(text, QStringLiteral("%1.Bears").arg(run)), 0)
            << text.join('\n').toStdString();
    }
}

TEST_F(WithoutPrinter, ReportsAFileThatCannotBeWritten)
{
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("Tolvane Rating.pdf")));
    BuiltReport built;
    ReportPrinter printer(QStringLiteral("Tolvane Rating"), built);
    printer.endLine(QStringLiteral("1.Bears"));
    printer.endDoc();
    printBuiltReport(built);
    ASSERT_EQ(messages.texts().size(), 1);
    // Only the fixed beginning is compared; what follows names the file and varies with the
    // folder.
    EXPECT_TRUE(messages.texts()[0].startsWith(
        QStringLiteral("No printer is installed, and the report \"Tolvane Rating\" could not be "
                       "saved as the file \"")));
}

} // namespace
} // namespace tolvane::testing
