// Every report fits its page: each one is saved as a PDF, read back with
// pdftotext, and every word of every printed line must be there, in order.
// A line that ran past the page's edge would lose its end (as the prediction
// record's verdict once did).
#include "app/reports.h"
#include "common/sample_records.h"
#include "common/sample_schedule.h"
#include "kit/report_printer.h"
#include "league/history.h"
#include "league/journal.h"
#include "league/roster.h"
#include "support/league_fixture.h"
#include "support/pdf_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tolvane::testing {
namespace {

QStringList wordsOf(const QStringList& lines)
{
    return lines.join(QLatin1Char(' '))
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

class ReportPagesTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        for (int index = 1; index <= kTeamCount; ++index)
            writeRecord(teamName(index), variedRecord(index, 3));
        // A full week of 15 games, the longest names among them.
        QStringList week;
        for (int index = 1; index <= kTeamCount; ++index)
            week << QString::fromUtf8(teamName(index).data(),
                                      static_cast<qsizetype>(teamName(index).size()));
        writeLines(QStringLiteral("Team.dat"), week);
        // A whole season's schedule, so that the outlook has every team.
        const std::string schedule = scheduleText(sampleSchedule());
        QFile file(path(QStringLiteral("Schedule.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(schedule.data(), static_cast<qint64>(schedule.size()));
    }

    void recordEntry(const char* team, double pointsFor, double pointsAgainst)
    {
        Change change;
        change.stamp = {"2099-01-01T10:00:00", 5};
        change.kind = ChangeKind::GameEntry;
        change.team = team;
        change.result = pointsFor > pointsAgainst ? GameResult::Win : GameResult::Loss;
        BoxValues values{};
        values[static_cast<std::size_t>(StatBox::PointsFor)] = pointsFor;
        values[static_cast<std::size_t>(StatBox::PointsAgainst)] = pointsAgainst;
        change.values = values;
        change.files = {{std::string(team) + ".dat", "before", "after"}};
        ASSERT_TRUE(journal().addPending(change).ok());
        ASSERT_TRUE(journal().markDone(change).ok());
    }
};

TEST_F(ReportPagesTest, EveryPrintedLineIsWholeOnThePage)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";

    // The week's predictions are kept by printing them; then entries give
    // the record long lines: a disagreement, a game entered by one side.
    const QList<ReportKind>& reports = reportKinds();
    const auto weekly = std::find_if(reports.begin(), reports.end(),
                                     [](const ReportKind& r) { return r.itemName == "week"; });
    ASSERT_NE(weekly, reports.end());
    ASSERT_FALSE(buildReport(*weekly, session()).documents.isEmpty());
    const std::string first(teamName(1));
    const std::string second(teamName(2));
    recordEntry(first.c_str(), 35, 31);
    recordEntry(second.c_str(), 30, 28);
    const std::string third(teamName(3));
    recordEntry(third.c_str(), 17, 10);

    QTemporaryDir pdfs;
    ASSERT_TRUE(pdfs.isValid());
    for (const ReportKind& report : reports) {
        SCOPED_TRACE(report.caption.toStdString());
        messages.clear();
        const BuiltReport built = buildReport(report, session());
        const QList<ReportDocument>& documents = built.documents;
        ASSERT_EQ(documents.size(), 1) << built.problems.join('\n').toStdString();
        const ReportDocument& document = documents.front();
        EXPECT_EQ(document.title, report.caption); // one name everywhere
        const QString pdf = pdfs.filePath(report.itemName + QStringLiteral(".pdf"));
        QString error;
        ASSERT_TRUE(writeReportPdf(document, pdf.toStdString(), &error)) << error.toStdString();

        if (!document.drawings.isEmpty()) {
            // Charts: one a page, with words of their own (the charts'
            // test reads them); no lines before them.
            EXPECT_TRUE(document.lines.isEmpty());
            EXPECT_EQ(PdfText::info(pdf).pages, document.drawings.size());
            continue;
        }
        const QStringList printed = wordsOf(document.texts());
        const QStringList read = wordsOf(PdfText::lines(pdf));
        EXPECT_EQ(read, printed) << "printed:\n"
                                 << document.texts().join('\n').toStdString() << "\nread:\n"
                                 << PdfText::lines(pdf).join('\n').toStdString();
    }
}

// The wrapping itself: nothing is lost, no line is longer than the page,
// and a table's last field goes on under its own column.
TEST(WrapReportLineTest, LongLinesBreakBetweenWordsUnderTheirColumn)
{
    const struct {
        const char* name;
        const char* text;
        int columns;
        QStringList lines;
    } rows[] = {
        {"fits", "Bears        24", 20, {"Bears        24"}},
        {"trailing blanks do not count", "Bears   ", 5, {"Bears"}},
        {"a sentence", "one two three four", 9, {"one two", "three", "four"}},
        {"the last field hangs under its column",
         "WEEK 2    Bills    disagree: Bills entered 24-21 win",
         36,
         {"WEEK 2    Bills    disagree: Bills", "                   entered 24-21 win"}},
        {"one long word is broken", "abcdefghijkl", 8, {"abcdefgh", "ijkl"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList lines = wrapReportLine(QString::fromLatin1(row.text), row.columns);
        EXPECT_EQ(lines, row.lines);
        for (const QString& line : lines)
            EXPECT_LE(line.size(), row.columns);
    }
}

} // namespace
} // namespace tolvane::testing
