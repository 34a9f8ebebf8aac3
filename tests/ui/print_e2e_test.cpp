// Printing through the program's real printing code onto a real print queue.
// Runs only under tests/scripts/print_e2e.sh, which starts a private print
// server whose default printer writes PDFs into TOLVANE_E2E_PDF_DIR.
#include "kit/report_printer.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "predict/commands.h"
#include "support/league_fixture.h"
#include "support/pdf_text.h"
#include "support/report_capture.h"
#include "views/commands.h"

#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <filesystem>
#include <functional>

namespace tolvane::testing {
namespace {

// Each report test goes the same way: writeLeague makes the data, words() takes the lines the
// report builds, and printed() runs the same report again through the printer and reads the PDF
// back. The PDF folder is not emptied between tests, so printed() finds its own file by comparing
// the folder before and after.
class PrintEndToEnd : public LeagueFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs before a possible skip, because GoogleTest calls TearDown for a
        // skipped test too and that needs a finished set-up.
        LeagueFixture::SetUp();
        // Without this guard an ordinary test run would send pages to whatever default printer the
        // desktop has.
        if (qEnvironmentVariable("TOLVANE_E2E_PRINT") != QLatin1String("1"))
            GTEST_SKIP() << "needs the private print server of tests/scripts/print_e2e.sh";
        pdfFolder_ = QDir(qEnvironmentVariable("TOLVANE_E2E_PDF_DIR"));
        ASSERT_TRUE(pdfFolder_.exists()) << pdfFolder_.path().toStdString();
        // The reports go to the default printer, so it has to be the private one. A fatal failure
        // here keeps the test's body from running, and nothing is printed.
        ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(),
                  qEnvironmentVariable("TOLVANE_E2E_PRINTER"));
    }

    // Runs `print`, then waits (at most 90 s) until the queue has no job left
    // and a new PDF has appeared; returns that PDF's text, or an empty list.
    QStringList printed(const std::function<void()>& print)
    {
        // Names are compared, not contents or times: a PDF that replaced one of the same name
        // would not count as new.
        const QSet<QString> before = pdfs();
        print();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();

        QStringList added;
        // The print server writes the PDF in its own time.
        (void)QTest::qWaitFor(
            [&] {
                // Both conditions are needed, since a file's name can show up in the folder while
                // its job is still being written. The set is taken afresh at each poll, and the
                // last one stays in `added` after a timeout.
                added = QStringList((pdfs() - before).values());
                return !added.isEmpty() && queueIsEmpty();
            },
            90'000);
        // No PDF and several PDFs both fail here. The failure is not fatal, so the caller goes on
        // with an empty list and must check it, or an index found in it, before using a line.
        if (added.size() != 1) {
            ADD_FAILURE() << "expected one new PDF from the printer, found " << added.size();
            return {};
        }
        return PdfText::lines(pdfFolder_.filePath(added.front()));
    }

    // A small league: every team 1-1, the Bears with known values, three games.
    void writeLeague()
    {
        const auto folder = std::filesystem::current_path();
        TeamRecord everyone;
        everyone.wins = 1;
        everyone.losses = 1;
        everyone.defRushAvg = 4.2f;
        everyone.offRushAvg = 3.9f;
        everyone.completionPct = 0.55f;
        everyone.pointsFor = 30;
        everyone.pointsAgainst = 27;
        for (const std::string_view name : teamNames()) {
            everyone.penaltyYards += 37; // a different rating for every team
            ASSERT_TRUE(writeTeamRecord(folder, name, everyone).ok());
        }
        // Written after the loop, so that these values replace the ones the loop gave the Bears.
        TeamRecord bears;
        bears.wins = 9;
        bears.losses = 7;
        bears.defRushAvg = 3.84f;
        bears.offRushAvg = 4.0f;
        bears.completionPct = 0.5734f;
        bears.pointsFor = 392;
        bears.pointsAgainst = 360;
        ASSERT_TRUE(writeTeamRecord(folder, "Bears", bears).ok());
        // The names are taken in pairs: Bears and Lions, Buccaneers and Rams, Jets and Vikings.
        // The weekly test looks for its three games in this order.
        writeLines("Team.dat", {"Bears", "Lions", "Buccaneers", "Rams", "Jets", "Vikings"});
    }

    // The report's lines as it hands them to the printer, each with its runs
    // of blanks made one blank, empty lines left out.
    static QStringList words(const std::function<void()>& report)
    {
        // The capture must exist before the report runs. It ends with this function, so it is gone
        // when printed() runs the same report.
        ReportCapture capture;
        report();
        QStringList result;
        for (const QString& line : capture.onlyDocumentTexts())
            if (!line.trimmed().isEmpty())
                result << line.simplified();
        return result;
    }

    // The same for the text read back from a PDF.
    static QStringList words(const QStringList& pdfLines)
    {
        // The number of blanks between two columns in a PDF's text comes from pdftotext's layout
        // and need not equal the number the report wrote. Both sides are therefore reduced to
        // single blanks, and the tests check the columns separately with indexOf.
        QStringList result;
        for (const QString& line : pdfLines)
            if (!line.trimmed().isEmpty())
                result << line.simplified();
        return result;
    }

private:
    QSet<QString> pdfs() const
    {
        const QStringList files = pdfFolder_.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        return QSet<QString>(files.begin(), files.end());
    }

    static bool queueIsEmpty()
    {
        // `lpstat -o` lists the jobs still queued, so empty output means none. A failed start, a
        // timeout or an error code counts as "not empty", which makes the caller poll again.
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        return lpstat.waitForFinished(10'000) && lpstat.exitCode() == 0
            && lpstat.readAllStandardOutput().trimmed().isEmpty();
    }

    QDir pdfFolder_;
};

TEST_F(PrintEndToEnd, ASampleDocumentComesOutOfTheDefaultPrinterWithItsColumns)
{
    const QStringList text = printed([] {
        BuiltReport built;
        ReportPrinter printer(QStringLiteral("Sample Report"), built);
        printer.printTab(30);
        printer.endLine(QStringLiteral("WEEKLY GAMES"));
        printer.endLine();
        printer.endLine();
        // The scores are texts, not integers, so they get no sign place: "21" and "7" both start
        // right at column 14.
        const QList<std::tuple<QString, QString, QString, QString>> games = {
            {"Bears", "21", "Lions", "14"},
            {"Buccaneers", "7", "Cowboys", "0"},
        };
        for (const auto& [home, homeScore, visitor, visitorScore] : games) {
            printer.printItem(home);
            printer.printTab(14);
            printer.printItem(homeScore);
            printer.printTab(19);
            printer.printItem(visitor);
            printer.printTab(33);
            printer.endLine(visitorScore);
        }
        // The Bills' line is smaller than the ones above, so its columns cannot be compared with
        // theirs. Only its values are checked below.
        printer.fontSize(10);
        printer.printItem(QStringLiteral("Bills"));
        printer.printTab(14);
        printer.printItem(int16_t{10});
        printer.printSpc(1);
        printer.endLine(int16_t{-3});
        // The document enters `built` only here, so this has to come before printBuiltReport.
        printer.endDoc();
        printBuiltReport(built);
    });
    ASSERT_FALSE(text.isEmpty());

    const int heading = PdfText::find(text, QStringLiteral("WEEKLY GAMES"));
    const int bears = PdfText::find(text, QStringLiteral("Bears"));
    const int bucs = PdfText::find(text, QStringLiteral("Buccaneers"));
    const int bills = PdfText::find(text, QStringLiteral("Bills"));
    ASSERT_GE(heading, 0) << text.join('\n').toStdString();
    ASSERT_GT(bears, heading);
    ASSERT_EQ(bucs, bears + 1);
    ASSERT_GT(bills, bucs);

    const QString& b = text[bears];
    const QString& u = text[bucs];
    // Equal positions in the text mean equal positions on paper: these pairs were printed at tabs
    // 14, 19 and 33.
    EXPECT_EQ(b.indexOf("21"), u.indexOf("7"));
    EXPECT_EQ(b.indexOf("Lions"), u.indexOf("Cowboys"));
    EXPECT_EQ(b.indexOf("14"), u.indexOf("0"));
    EXPECT_GT(text[heading].indexOf("WEEKLY"), b.indexOf("Lions"));
    EXPECT_TRUE(text[bills].contains(QStringLiteral("10")));
    EXPECT_TRUE(text[bills].contains(QStringLiteral("-3")));
}

// Each report prints, through the real printer, exactly the lines it builds,
// with its columns lined up on paper.

TEST_F(PrintEndToEnd, TheWeeklyPredictionsComeOutOfThePrinter)
{
    writeLeague();
    const QStringList expected = words([this] { predict::printWeeklyPredictions(session()); });
    const QStringList text = printed([this] { predict::printWeeklyPredictions(session()); });
    EXPECT_EQ(words(text), expected) << text.join('\n').toStdString();
    ASSERT_EQ(expected.size(), 4);

    const int first = PdfText::find(text, QStringLiteral("Bears"));
    ASSERT_GE(first, 0);
    ASSERT_LT(first + 2, text.size());
    // words() drops empty lines, so the comparison above cannot see these two blank lines over the
    // games.
    EXPECT_TRUE(text[first - 1].trimmed().isEmpty() && text[first - 2].trimmed().isEmpty());
    EXPECT_EQ(text[first].indexOf("Lions"), text[first + 1].indexOf("Rams"));
    EXPECT_EQ(text[first].indexOf("Lions"), text[first + 2].indexOf("Vikings"));
}

TEST_F(PrintEndToEnd, TheTeamRatingComesOutOfThePrinter)
{
    writeLeague();
    const QStringList expected = words([this] { views::printTeamRating(session()); });
    const QStringList text = printed([this] { views::printTeamRating(session()); });
    // The exact count also keeps two empty lists from passing as equal.
    ASSERT_EQ(expected.size(), 32);
    EXPECT_EQ(words(text), expected) << text.join('\n').toStdString();
}

TEST_F(PrintEndToEnd, TheOverallStatisticsComeOutOfThePrinter)
{
    writeLeague();
    const QStringList expected = words([this] { views::printOverallStatistics(session()); });
    const QStringList text = printed([this] { views::printOverallStatistics(session()); });
    ASSERT_EQ(expected.size(), 32);
    EXPECT_EQ(words(text), expected) << text.join('\n').toStdString();

    const int heading = PdfText::find(text, QStringLiteral("Completion%"));
    const int bears = PdfText::find(text, QStringLiteral("Bears"));
    const int vikings = PdfText::find(text, QStringLiteral("Vikings"));
    ASSERT_GE(heading, 0);
    ASSERT_GT(bears, heading);
    ASSERT_GT(vikings, bears);
    // The Bears' 0.5734 prints as 57.34%, and the Vikings keep the loop's 0.55, printed as 55.00%.
    // Values of different lengths must still start in one column, as 392 and 30 do below.
    EXPECT_EQ(text[heading].indexOf("Completion%"), text[bears].indexOf("57.34%"));
    EXPECT_EQ(text[bears].indexOf("57.34%"), text[vikings].indexOf("55.00%"));
    EXPECT_EQ(text[bears].indexOf("392"), text[vikings].indexOf("30"));
    EXPECT_EQ(text[bears].indexOf("360"), text[vikings].indexOf("27"));
}

} // namespace
} // namespace tolvane::testing
