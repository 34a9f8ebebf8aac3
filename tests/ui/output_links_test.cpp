// Every file the program makes for the user (a report saved as PDF with or
// without a printer, a table exported as CSV, a window's table saved as CSV)
// replaces whatever link stands at its name by a regular file: it never
// writes through the link to a file outside the league folder.
#include "app/reports.h"
#include "app/table_exports.h"
#include "common/sample_schedule.h"
#include "entry/editteam.h"
#include "kit/messages.h"
#include "kit/report_printer.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "league/text_file.h"
#include "predict/commands.h"
#include "predict/prediction_record_window.h"
#include "support/file_dialog_answerer.h"
#include "support/league_fixture.h"
#include "views/commands.h"
#include "views/season_history.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

// Opening a file follows links, so this alone cannot tell a link from a regular file. A missing
// file reads as an empty string, which also fails a check for content.
std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OutputLinksTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        ASSERT_TRUE(outside_.isValid());
        // Every team gets the same plain record, because these tests look at where output lands
        // and not at its numbers.
        for (std::string_view team : teamNames())
            writeLines(QString::fromLatin1(team.data(), static_cast<int>(team.size())) + ".dat",
                       QStringList(20, QStringLiteral("3")));
        writeLines(QStringLiteral("Team.dat"), {"Bears", "Lions"});
        // A whole season's schedule, so that the outlook report is made too.
        ASSERT_TRUE(
            replaceFile(fs::current_path() / "Schedule.csv", scheduleText(sampleSchedule())));
    }

    // Only builds the path. Nothing has to exist there, which is what the link to nothing relies
    // on.
    fs::path outside(const char* name) const
    {
        return fs::path(outside_.filePath(name).toStdString());
    }

    // Separate from the league folder, and removed with all its contents when the fixture is
    // destroyed.
    QTemporaryDir outside_;
};

// One output: the name it writes in the league folder and what makes it.
struct Output {
    QString file;
    // The path is the answer to give to a file dialog. The output made without a printer ignores
    // both arguments, because the program picks that name itself.
    std::function<void(FileDialogAnswerer& dialogs, const QString& path)> make;
    bool withoutPrinter = false; // the report's PDF made in place of printing
};

// The functions hold a reference to the league, so the list must not outlive the session. The
// report and the table are captured by copy, as each is a loop variable.
QList<Output> everyOutput(LeagueSession& league)
{
    QList<Output> outputs;
    for (const ReportKind& report : reportKinds()) {
        outputs.append({report.title + ".pdf",
                        [&league, report](FileDialogAnswerer&, const QString&) {
                            printReport(report, league);
                        },
                        true});
        outputs.append({report.title + ".pdf",
                        [&league, report](FileDialogAnswerer& dialogs, const QString& path) {
                            // Queued first, because the call that follows does not return until
                            // its dialog has been answered.
                            dialogs.answerNext(path);
                            saveReportAsPdf(report, league);
                        }});
    }
    for (const TableExport& table : tableExports()) {
        outputs.append(
            {table.title + ".csv", [table](FileDialogAnswerer& dialogs, const QString& path) {
                 dialogs.answerNext(path);
                 exportTable(table);
             }});
    }
    outputs.append({QStringLiteral("Season History.csv"),
                    [&league](FileDialogAnswerer& dialogs, const QString& path) {
                        views::openSeasonHistory(league);
                        auto* window = WindowRegistry::find<SeasonHistory>();
                        ASSERT_NE(window, nullptr);
                        auto* save = window->findChild<QPushButton*>("saveCsv");
                        ASSERT_NE(save, nullptr);
                        // The button needs a row to save, which is why the test enters a game
                        // before it runs the outputs.
                        ASSERT_TRUE(save->isEnabled());
                        dialogs.answerNext(path);
                        QTest::mouseClick(save, Qt::LeftButton);
                    }});
    outputs.append({QStringLiteral("Prediction Record.csv"),
                    [&league](FileDialogAnswerer& dialogs, const QString& path) {
                        predict::openPredictionRecord(league);
                        auto* window = WindowRegistry::find<PredictionRecordWindow>();
                        ASSERT_NE(window, nullptr);
                        auto* save = window->findChild<QPushButton*>("SaveCsv");
                        ASSERT_NE(save, nullptr);
                        dialogs.answerNext(path);
                        QTest::mouseClick(save, Qt::LeftButton);
                    }});
    // This comes from the same window as the output above, through a different button.
    outputs.append({QStringLiteral("Kept Predictions.csv"),
                    [&league](FileDialogAnswerer& dialogs, const QString& path) {
                        predict::openPredictionRecord(league);
                        auto* window = WindowRegistry::find<PredictionRecordWindow>();
                        ASSERT_NE(window, nullptr);
                        auto* save = window->findChild<QPushButton*>("SaveGamesCsv");
                        ASSERT_NE(save, nullptr);
                        dialogs.answerNext(path);
                        QTest::mouseClick(save, Qt::LeftButton);
                    }});
    return outputs;
}

TEST_F(OutputLinksTest, ALinkAtAnOutputsNameIsReplacedNeverWrittenThrough)
{
    // A game entry, so that the season history has a row to save.
    editteam* entry = editteam::make(session(), QStringLiteral("Bears"));
    ASSERT_NE(entry, nullptr);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->show();
    QTest::mouseClick(entry->findChild<QRadioButton*>("Option5"), Qt::LeftButton);
    for (QLineEdit* box : entry->findChildren<QLineEdit*>())
        QTest::keyClicks(box, "1");
    QTest::mouseClick(entry->findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Drops what the entry may have shown, so it is not mistaken for a message of an output.
    messages.clear();

    // With a default printer the outputs made in its absence would really print, so they are left
    // out on such a machine.
    const bool hasPrinter = !QPrinterInfo::defaultPrinter().isNull();
    struct Plant {
        const char* name;
        std::function<void(const fs::path& at)> make;
    };
    // Any fixed text would do. It is compared byte for byte after each output, so a single write
    // through the link shows.
    const std::string secret = "ssh-ed25519 AAAA the user's own key\n";
    // The three targets fail differently: an existing file would be overwritten, a missing one
    // created, and a folder would have something put into it.
    const QList<Plant> plants = {
        {"a link to a file outside",
         [&](const fs::path& at) { fs::create_symlink(outside("authorized_keys"), at); }},
        {"a link to nothing", [&](const fs::path& at) { fs::create_symlink(outside("gone"), at); }},
        {"a link to a folder",
         [&](const fs::path& at) { fs::create_symlink(outside("docs"), at); }},
    };
    for (const Output& output : everyOutput(session())) {
        if (output.withoutPrinter && hasPrinter)
            continue;
        for (const Plant& plant : plants) {
            SCOPED_TRACE(output.file.toStdString()
                         + (output.withoutPrinter ? " (no printer), " : ", ") + plant.name);
            // Written afresh for each link, so that damage done by one output is not reported
            // again for the next. The temporary stream is closed at the end of the statement,
            // before the output runs.
            std::ofstream(outside("authorized_keys"), std::ios::binary) << secret;
            fs::create_directories(outside("docs"));
            const fs::path target = fs::path(path(output.file).toStdString());
            // This removes the name itself and not what a link points to. The round before left a
            // regular file here, and creating a link over an existing name would throw.
            fs::remove(target);
            plant.make(target);

            FileDialogAnswerer dialogs;
            messages.clear();
            output.make(dialogs, path(output.file));
            // The history and record windows are closed, so the next round opens new ones and does
            // not click in a leftover window.
            WindowRegistry::closeAll();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            EXPECT_EQ(contents(outside("authorized_keys")), secret);
            EXPECT_FALSE(fs::exists(outside("gone")));
            EXPECT_TRUE(fs::is_empty(outside("docs")));
            // symlink_status looks at the name itself. The plain status call would follow a link
            // that was still there and report a regular file for the first kind.
            EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
            EXPECT_FALSE(contents(target).empty());
            // The notice about a missing printer is expected from the PDFs made in its place. Any
            // other message means that an output complained.
            for (const QString& text : messages.texts())
                EXPECT_TRUE(text.startsWith("No printer is installed. The report"))
                    << text.toStdString();
        }
    }
}

TEST_F(OutputLinksTest, AFolderAtTheNoPrinterPdfsNameIsNamedWithWhatToDo)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this desktop has a default printer; the test would print on it";
    // Made in the current folder, which is also the league folder, so it stands exactly where the
    // program will want to put the PDF.
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("Tolvane Rating.pdf")));
    BuiltReport built;
    ReportPrinter printer(QStringLiteral("Tolvane Rating"), built);
    printer.endLine(QStringLiteral("1.Bears"));
    // Ends the document, so that the report is complete before it is handed on for printing.
    printer.endDoc();
    printBuiltReport(built);
    // The whole list is compared, so there must be exactly one message, and it has to give the
    // full path, the cause and what the user can do.
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral(
                              "No printer is installed, and the report \"Tolvane Rating\" could "
                              "not be saved as the file \"%1\".\nTolvane Rating.pdf could not be "
                              "saved: a folder of that name is in the way. The folder was left as "
                              "it was; rename or remove it, or save under another name.")
                              .arg(QDir::toNativeSeparators(path("Tolvane Rating.pdf")))});
    // The message promises that the folder was left alone, so not even a temporary file may remain
    // in it.
    EXPECT_TRUE(QDir(path("Tolvane Rating.pdf")).isEmpty());
}

} // namespace
} // namespace tolvane::testing
