// Printing through the program's real printing code onto a real print queue.
// Runs only under tests/scripts/print_e2e.sh, which starts a private print
// server whose default printer writes PDFs into TOLVANE_E2E_PDF_DIR.
#include "shell/report_printer.h"
#include "support/league_fixture.h"
#include "support/pdf_text.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <functional>

namespace tolvane::testing {
namespace {

class PrintEndToEnd : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        if (qEnvironmentVariable("TOLVANE_E2E_PRINT") != QLatin1String("1"))
            GTEST_SKIP() << "needs the private print server of tests/scripts/print_e2e.sh";
        pdfFolder_ = QDir(qEnvironmentVariable("TOLVANE_E2E_PDF_DIR"));
        ASSERT_TRUE(pdfFolder_.exists()) << pdfFolder_.path().toStdString();
        ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(),
                  qEnvironmentVariable("TOLVANE_E2E_PRINTER"));
    }

    // Runs `print`, then waits (at most 90 s) until the queue has no job left
    // and a new PDF has appeared; returns that PDF's text, or an empty list.
    QStringList printed(const std::function<void()>& print)
    {
        const QSet<QString> before = pdfs();
        print();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();

        QDeadlineTimer deadline(90'000);
        QStringList added;
        while (!deadline.hasExpired()) {
            added = QStringList((pdfs() - before).values());
            if (!added.isEmpty() && queueIsEmpty())
                break;
            QTest::qWait(200);
        }
        if (added.size() != 1) {
            ADD_FAILURE() << "expected one new PDF from the printer, found " << added.size();
            return {};
        }
        return PdfText::lines(pdfFolder_.filePath(added.front()));
    }

private:
    QSet<QString> pdfs() const
    {
        const QStringList files = pdfFolder_.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        return QSet<QString>(files.begin(), files.end());
    }

    static bool queueIsEmpty()
    {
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
        ReportPrinter printer(QStringLiteral("Sample Report"));
        printer.printTab(30);
        printer.endLine(QStringLiteral("WEEKLY GAMES"));
        printer.endLine();
        printer.endLine();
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
        printer.fontSize(10);
        printer.printItem(QStringLiteral("Bills"));
        printer.printTab(14);
        printer.printItem(int16_t{10});
        printer.printSpc(1);
        printer.endLine(int16_t{-3});
        printer.endDoc();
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
    EXPECT_EQ(b.indexOf("21"), u.indexOf("7"));
    EXPECT_EQ(b.indexOf("Lions"), u.indexOf("Cowboys"));
    EXPECT_EQ(b.indexOf("14"), u.indexOf("0"));
    EXPECT_GT(text[heading].indexOf("WEEKLY"), b.indexOf("Lions"));
    EXPECT_TRUE(text[bills].contains(QStringLiteral("10")));
    EXPECT_TRUE(text[bills].contains(QStringLiteral("-3")));
}

} // namespace
} // namespace tolvane::testing
