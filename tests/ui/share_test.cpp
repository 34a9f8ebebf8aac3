// Print preview, Save as PDF and the CSV exports, driven through the main
// window's menu items with the file dialogs answered by the test.
#include "app/main_window.h"
#include "app/reports.h"
#include "common/file_faults.h"
#include "kit/windowregistry.h"
#include "league/csv.h"
#include "league/roster.h"
#include "league/text_file.h"
#include "support/file_dialog_answerer.h"
#include "support/league_fixture.h"
#include "support/pdf_text.h"
#include "support/report_capture.h"
#include "views/overall.h"
#include "views/statistics.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>

namespace tolvane::testing {
namespace {

// A league whose numbers differ from team to team, with fractions that the
// windows round.
TeamRecord varied(int index)
{
    // Index runs from 1 to 30. Team 1 gets 2 wins, 3 losses and a tie, and a completion rate of
    // 0.50713, which has more digits than a percentage with two decimals can show. Some counts
    // come out as zero for part of the teams, such as the sacks of every fifth one, so the exports
    // also meet zeros.
    TeamRecord r;
    r.wins = static_cast<int16_t>(index % 9 + 1);
    r.losses = static_cast<int16_t>(index * 3 % 8);
    r.ties = static_cast<int16_t>(index % 2);
    r.defRushAvg = 3.0f + static_cast<float>(index) * 0.05f;
    r.offRushAvg = 3.5f + static_cast<float>(index) * 0.07f;
    r.completionPct = 0.5f + static_cast<float>(index) * 0.00713f;
    r.kickReturns = static_cast<int16_t>(index * 2);
    r.defRushes = static_cast<int16_t>(20 + index);
    r.offRushes = static_cast<int16_t>(25 + index);
    r.touchdownsAllowed = static_cast<int16_t>(index % 4);
    r.penaltyYards = static_cast<float>(30 + index);
    r.sacks = static_cast<float>(index % 5);
    r.passAttempts = static_cast<int16_t>(30 + index);
    r.passingYards = static_cast<float>(200 + index * 3);
    r.pointsFor = static_cast<int16_t>(100 + index * 13);
    r.pointsAgainst = static_cast<int16_t>(90 + index * 11);
    return r;
}

// Gives each test a full league: a record for every team, a list of the week's teams and a
// schedule. The helpers turn report lines and exported files into plain lists, so a test can
// compare them with what a window or the printer shows.
class ShareTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        for (int index = 1; index <= kTeamCount; ++index)
            writeRecord(teamName(index), varied(index));
        QStringList week;
        // The team names are string views, so the length is passed along; a view does not promise
        // a terminating zero.
        for (std::string_view team : teamNames())
            week << QString::fromLatin1(team.data(), qsizetype(team.size()));
        writeLines("Team.dat", week);
        // A schedule, for the season outlook: three weeks, the last still to play.
        QStringList schedule{"Week,Home,Visitor"};
        // In a round, game and 29 - game together run through 0 to 29 once, so each team plays
        // exactly once. In round 1, game 0 is team 2 at home to team 1, and game 14 is team 16 at
        // home to team 17. Adding the round shifts the teams, and the remainder wraps them back
        // into 1 to 30.
        for (int round = 1; round <= 3; ++round) {
            for (int game = 0; game < 15; ++game)
                schedule << QStringLiteral("%1,%2,%3")
                                .arg(round)
                                .arg(QString::fromLatin1(teamName((game + round) % 30 + 1).data()))
                                .arg(QString::fromLatin1(
                                    teamName((29 - game + round) % 30 + 1).data()));
        }
        writeLines("Schedule.csv", schedule);
    }

    static const ReportKind& report(const QString& itemName)
    {
        for (const ReportKind& kind : reportKinds())
            if (kind.itemName == itemName)
                return kind;
        ADD_FAILURE() << itemName.toStdString();
        return reportKinds().front();
    }

    // The words of each non-empty line, as pdftotext gives them back.
    static QStringList words(const QStringList& lines)
    {
        // simplified() trims a line and turns each run of blanks into one space, so "Bears   3  1"
        // and "Bears 3 1" compare equal. Column spacing and blank lines are therefore not checked
        // by this comparison, only the words and their order.
        QStringList result;
        for (const QString& line : lines)
            if (!line.simplified().isEmpty())
                result << line.simplified();
        return result;
    }

    // The CSV file's cells, after checking it is clean UTF-8 comma-separated text.
    std::vector<std::vector<std::string>> csvCells(const QString& fileName)
    {
        // The checks here are EXPECTs because the function returns a value, so the rows come back
        // even after a failure. Callers assert the number of rows before indexing them. Row 0 is
        // the heading, which makes 31 rows for 30 teams.
        const QByteArray bytes = readBytes(fileName);
        EXPECT_FALSE(bytes.isEmpty()) << fileName.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        const CsvDocument document = parseCsv(bytes.toStdString(), fileName.toStdString());
        EXPECT_TRUE(document.problems.empty());
        std::vector<std::vector<std::string>> rows;
        for (const CsvRow& row : document.rows)
            rows.push_back(row.fields);
        return rows;
    }

    // A test queues the path before it triggers a menu item that asks for a file; with nothing
    // queued the dialog counts as cancelled.
    FileDialogAnswerer dialogs;
};

// ---------------------------------------------------------------------------
// Print preview and PDF

TEST_F(ShareTest, PreviewAndPdfShowTheReportsLinesOnTheSamePages)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed to read the PDFs back";
    for (const ReportKind& kind : reportKinds()) {
        SCOPED_TRACE(kind.title.toStdString());
        const QList<ReportDocument> documents = buildReport(kind, session()).documents;
        ASSERT_EQ(documents.size(), 1);
        const ReportDocument& document = documents.front();

        // What the printer would get is what the PDF holds.
        ReportCapture printed;
        // The report is built a second time here, so equal lines also show that building it twice
        // from the same league gives the same text.
        printBuiltReport(kind.build(session()));
        ASSERT_EQ(printed.documents().size(), 1);
        EXPECT_EQ(printed.documents().front().lines, document.lines);

        QString error;
        const QString saved = path(kind.title + ".pdf");
        ASSERT_TRUE(writeReportPdf(document, saved.toStdString(), &error)) << error.toStdString();
        // The text read back from a PDF need not keep the report's spacing or blank lines, so both
        // sides are reduced to their words first.
        EXPECT_EQ(words(PdfText::lines(saved)), words(document.texts()));
        const PdfText::Info pdf = PdfText::info(saved);

        // The preview paints through the same code: the same pages, and what
        // it paints onto a printer reads back as the same lines.
        std::unique_ptr<QPrintPreviewDialog> dialog(makePrintPreview(document));
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        // The dialog is not shown in this test, so the pages have to be laid out explicitly before
        // they are counted.
        preview->updatePreview();
        EXPECT_EQ(preview->pageCount(), pdf.pages);
        // The expected orientation comes from the PDF's own page size: wider than high means
        // landscape.
        EXPECT_EQ(preview->orientation(),
                  pdf.width > pdf.height ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QString painted = path("painted.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(painted);
        // Sending the dialog's own signal runs the painting code connected to it, this time onto a
        // printer that writes a PDF. The result can then be read back as text, which the preview
        // on the screen cannot.
        emit dialog->paintRequested(&printer);
        // Both files are PDFs read back in the same way, so the lines are compared as they are,
        // without reducing them to words.
        EXPECT_EQ(PdfText::lines(painted), PdfText::lines(saved));
    }
    // The overall statistics are too wide to stand upright.
    EXPECT_GT(PdfText::info(path("Overall Statistics.pdf")).width,
              PdfText::info(path("Overall Statistics.pdf")).height);
}

TEST_F(ShareTest, PreviewBreaksPagesWherePrintingDoes)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed to read the PDFs back";
    ReportDocument longReport{QStringLiteral("Long"), {}};
    // Every third line carries 14 where the others carry 10, so pages cannot be counted from a
    // single line format. A preview that broke pages by a rule of its own would be likely to
    // differ here.
    for (int line = 1; line <= 150; ++line)
        longReport.lines.append({line % 3 ? 10 : 14, QStringLiteral("Line %1").arg(line)});
    QString error;
    ASSERT_TRUE(writeReportPdf(longReport, path("Long.pdf").toStdString(), &error));
    const int pages = PdfText::info(path("Long.pdf")).pages;
    // More than two pages means at least two page breaks, so the comparison below is not met by a
    // report that fits on one page.
    EXPECT_GT(pages, 2);

    std::unique_ptr<QPrintPreviewDialog> dialog(makePrintPreview(longReport));
    auto* preview = dialog->findChild<QPrintPreviewWidget*>();
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), pages);
}

TEST_F(ShareTest, PrintPreviewItemsOpenAPreviewOfTheirReport)
{
    Main main;
    const QList<std::pair<QString, QString>> items = {
        {"preview_overall2", "Overall Statistics"},
        {"preview_week", "This weeks Predictions"},
        {"preview_rate", "Tolvane Rating"},
    };
    for (const auto& [item, title] : items) {
        SCOPED_TRACE(item.toStdString());
        auto* action = main.findChild<QAction*>(item);
        ASSERT_NE(action, nullptr);
        action->trigger();
        // The preview is not handed back by the menu item, so it is looked for among the
        // application's windows. Only a visible one counts.
        QPrintPreviewDialog* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QPrintPreviewDialog*>(window);
                found && found->isVisible())
                dialog = found;
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->windowTitle().contains(title));
        dialog->close();
        // Carries out the pending deletion now, so that the next round does not find this round's
        // closed dialog.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ShareTest, SaveAsPdfProposesTheTitleInTheLeagueFolderAndWritesThere)
{
    if (!PdfText::available())
        GTEST_SKIP() << "pdftotext and pdfinfo are needed to read the PDFs back";
    Main main;
    ASSERT_TRUE(QDir().mkdir(path("elsewhere")));
    dialogs.answerNext(path("elsewhere/my rating")); // no suffix: ".pdf" is added
    main.findChild<QAction*>("pdf_rate")->trigger();

    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, FileDialogs::Kind::Save);
    // cleanPath evens out different spellings of the same path, so only the folder and the name
    // are compared.
    EXPECT_EQ(QDir::cleanPath(dialogs.requests()[0].proposedPath),
              QDir(QDir::currentPath()).absoluteFilePath("Tolvane Rating.pdf"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    const QStringList text = PdfText::lines(path("elsewhere/my rating.pdf"));
    EXPECT_NE(PdfText::find(text, "This is the best teams in order"), -1);
    // Nothing but the report is left beside it (no temporary file).
    EXPECT_EQ(QDir(path("elsewhere")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"my rating.pdf"});

    // Cancelled: nothing is written, nothing is said.
    main.findChild<QAction*>("pdf_overall2")->trigger();
    EXPECT_FALSE(QFile::exists(path("Overall Statistics.pdf")));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ShareTest, AFailedPdfSaveSaysWhyAndLeavesTheOldFile)
{
    Main main;
    writeLines("Weekly Games.pdf", {"the old file"});
    // The disk fails as the new file is flushed to it (the painter writes the
    // file itself; its bytes reach the disk only with the flush).
    FileFaults faults(FileFaults::Step::Fsync, "Weekly Games.pdf");
    dialogs.answerNext(path("Weekly Games.pdf"));
    main.findChild<QAction*>("pdf_week")->trigger();
    EXPECT_EQ(faults.failures(), 1);

    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Weekly Games.pdf could not be saved: "))
        << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].endsWith("The file was left as it was."));
    // The old content must survive a failure this late, after the new PDF has been painted. That
    // rules out painting straight over the existing file.
    EXPECT_EQ(readLines("Weekly Games.pdf"), QStringList{"the old file"});
}

// ---------------------------------------------------------------------------
// CSV

// A cell of a CSV file holds a plain number: digits with at most one point,
// no percent sign, no point without digits after it.
bool plainNumber(const std::string& cell)
{
    // "61.40" and "-3" match; "61.", ".5", "61.40%" and an empty cell do not. The expression is
    // static so that it is built once and not for each cell.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number.match(QString::fromStdString(cell)).hasMatch();
}

// The number a window shows, for comparing with a CSV cell.
double shownNumber(QString text)
{
    text.remove(QLatin1Char('%'));
    text = text.trimmed();
    return text.isEmpty() || text == QStringLiteral(".") ? 0.0 : text.toDouble();
}

TEST_F(ShareTest, OverallCsvHoldsWhatTheWindowShowsCellByCell)
{
    Main main;
    main.findChild<QAction*>("oall")->trigger();
    auto* overall = WindowRegistry::find<Overall>();
    ASSERT_NE(overall, nullptr);

    dialogs.answerNext(path("overall.csv"));
    main.findChild<QAction*>("csv_overall")->trigger();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(QDir::cleanPath(dialogs.requests()[0].proposedPath),
              QDir(QDir::currentPath()).absoluteFilePath("Overall Statistics.csv"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();

    const auto rows = csvCells("overall.csv");
    ASSERT_EQ(rows.size(), 31u);
    // Window and file use the same row and column numbers. Row 0 holds the headings and column 0
    // the team names; these are compared as text, the rest as numbers.
    for (int row = 0; row <= kTeamCount; ++row) {
        ASSERT_EQ(rows[std::size_t(row)].size(), 10u);
        for (int column = 0; column < 10; ++column) {
            const std::string& cell = rows[std::size_t(row)][std::size_t(column)];
            const QString shown = overall->cellText(row, column);
            SCOPED_TRACE(QStringLiteral("row %1 column %2: window %3, file %4")
                             .arg(row)
                             .arg(column)
                             .arg(shown, QString::fromStdString(cell))
                             .toStdString());
            if (row == 0 || column == 0) {
                EXPECT_EQ(QString::fromStdString(cell), shown);
                continue;
            }
            // std::stod stops at the first character that does not fit, so it would read "61.40%"
            // as 61.4 without complaint. This check is what catches a stray percent sign.
            EXPECT_TRUE(plainNumber(cell));
            EXPECT_DOUBLE_EQ(std::stod(cell), shownNumber(shown));
            // As many decimals as the window shows (61.40 keeps its zero).
            const qsizetype point = shown.indexOf(QLatin1Char('.'));
            // For "61.40%" the point is at 2 and five characters remain without the sign, so 5 - 2
            // - 1 = 2 decimals. A lone "." gives 0, which matches a file cell without a point. The
            // text is copied first because remove() changes the string it is called on.
            const qsizetype shownDecimals =
                point < 0 ? 0 : QString(shown).remove('%').trimmed().size() - point - 1;
            const std::size_t filePoint = cell.find('.');
            EXPECT_EQ(filePoint == std::string::npos ? 0 : cell.size() - filePoint - 1,
                      std::size_t(shownDecimals));
        }
    }
    // Five characters, as in "00.00"; a percentage whose last zero was dropped would be shorter.
    EXPECT_EQ(rows[1][6].size(), QString("00.00").size()) << "a percentage keeps two decimals";
}

TEST_F(ShareTest, StandingsCsvHoldsEveryDivisionAsTheWindowShowsIt)
{
    Main main;
    dialogs.answerNext(path("standings.csv"));
    // The export runs before the standings window is opened, so it has to work out the table
    // without it.
    main.findChild<QAction*>("csv_standings")->trigger();
    const auto rows = csvCells("standings.csv");
    ASSERT_EQ(rows.size(), 31u);

    main.findChild<QAction*>("tr")->trigger();
    auto* standings = WindowRegistry::find<Statistics>();
    ASSERT_NE(standings, nullptr);
    // The window's columns (team, wins, losses, %, for, against, ties) in
    // the file's order (team, wins, losses, ties, %, for, against).
    const int panelOf[] = {1, 2, 3, 7, 4, 5, 6};
    for (const Division& division : divisions()) {
        auto* button =
            standings->findChild<QPushButton*>(QStringLiteral("SSCommand%1").arg(division.number));
        // The same panels show one division at a time, so they have to be read after the click on
        // that division's button.
        QTest::mouseClick(button, Qt::LeftButton);
        for (int rank = 1; rank <= kDivisionSize; ++rank) {
            // The file lists the divisions one after another below its heading: with five teams to
            // a division, the first team of division 2 is in row (2 - 1) * 5 + 1 = 6.
            const int row = (division.number - 1) * kDivisionSize + rank;
            const auto& line = rows[static_cast<std::size_t>(row)];
            SCOPED_TRACE(std::string(division.caption) + " rank " + std::to_string(rank));
            ASSERT_EQ(line.size(), 9u);
            EXPECT_EQ(line[0], division.caption);
            EXPECT_EQ(line[1], std::to_string(rank));
            for (int c = 0; c < 7; ++c) {
                // Panels are numbered from 1, seven to a team: the ties of the second team are in
                // panel 7 + 7 = 14.
                const QString shown = standings->panel((rank - 1) * 7 + panelOf[c])->text();
                // The first two cells of a line are the division and the rank, so the seven values
                // begin at cell 2.
                const std::string& cell = line[static_cast<std::size_t>(c) + 2];
                if (c == 0) {
                    EXPECT_EQ(QString::fromStdString(cell), shown);
                    continue;
                }
                EXPECT_TRUE(plainNumber(cell)) << cell;
                EXPECT_DOUBLE_EQ(std::stod(cell), shownNumber(shown)) << shown.toStdString();
            }
        }
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ShareTest, RatingCsvFollowsThePrintedRanking)
{
    Main main;
    dialogs.answerNext(path("rating.csv"));
    main.findChild<QAction*>("csv_rating")->trigger();
    const auto rows = csvCells("rating.csv");
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Rank", "Team", "Tolvane Points"}));

    ReportCapture printed;
    main.findChild<QAction*>("rate")->trigger();
    const QStringList lines = printed.onlyDocumentTexts();
    // Three lines come before the ranking, so rank 1 is in lines[3], which is why the loop reads
    // lines[2 + rank].
    ASSERT_EQ(lines.size(), 3 + kTeamCount);
    main.findChild<QAction*>("oall")->trigger();
    auto* overall = WindowRegistry::find<Overall>();
    for (int rank = 1; rank <= kTeamCount; ++rank) {
        const auto& line = rows[std::size_t(rank)];
        EXPECT_EQ(QString::fromStdString(line[0] + "." + line[1]), lines[2 + rank]);
        // The rating is in order of rank but the overall window is in order of team, so the row is
        // looked up by name. The points are in that window's column 9.
        const int row = *teamIndex(line[1]);
        EXPECT_DOUBLE_EQ(std::stod(line[2]), shownNumber(overall->cellText(row, 9))) << line[1];
    }
}

TEST_F(ShareTest, ACsvExportThatCannotBeWrittenSaysWhyAndLeavesTheOldFile)
{
    Main main;
    writeLines("table.csv", {"old,table"});
    // The old table is already written by now, so the failing write is the one made by the export.
    FileFaults faults(FileFaults::Step::Write, "table.csv");
    dialogs.answerNext(path("table.csv"));
    main.findChild<QAction*>("csv_overall")->trigger();
    EXPECT_EQ(faults.failures(), 1);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("table.csv could not be saved: "));
    EXPECT_EQ(readLines("table.csv"), QStringList{"old,table"});
}

TEST_F(ShareTest, AnUnreadableTeamFileIsNamedAndItsTeamLeftWithoutNumbers)
{
    Main main;
    // The file is removed after the main window exists and before the export runs, so the export
    // meets the gap when it reads the records.
    ASSERT_TRUE(QFile::remove(path("Jets.dat")));
    dialogs.answerNext(path("overall.csv"));
    main.findChild<QAction*>("csv_overall")->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Jets.dat does not exist."))
        << messages.texts()[0].toStdString();
    const auto rows = csvCells("overall.csv");
    ASSERT_EQ(rows.size(), 31u);
    const auto& jets = rows[std::size_t(*teamIndex("Jets"))];
    // The row keeps its place and name, so the other teams stay in their rows. Its numbers are
    // empty rather than 0, since a zero would read as a real result.
    EXPECT_EQ(jets, (std::vector<std::string>{"Jets", "", "", "", "", "", "", "", "", ""}));
}

} // namespace
} // namespace tolvane::testing
