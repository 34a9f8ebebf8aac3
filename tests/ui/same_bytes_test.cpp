// Every file the program writes from a league (each report's PDF and each
// CSV export) is the same bytes whenever it is made: the same league saved
// twice, on clocks in different time zones, gives identical files.
#include "app/main_window.h"
#include "app/reports.h"
#include "app/table_exports.h"
#include "common/sample_records.h"
#include "common/sample_schedule.h"
#include "core/pdf_date.h"
#include "core/prediction_record.h"
#include "kit/windowregistry.h"
#include "league/history.h"
#include "league/roster.h"
#include "league/text_file.h"
#include "predict/prediction_record_window.h"
#include "support/file_dialog_answerer.h"
#include "support/league_fixture.h"
#include "views/season_history.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace tolvane::testing {
namespace {

constexpr std::int64_t kEpoch = 1700000000; // 2023-11-14 22:13:20 UTC

// Sets an environment variable while it lives, and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , old_(qgetenv(name))
    {
        qputenv(name, value);
        tzset();
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
        tzset();
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

BoxValues gameValues(int pointsFor, int pointsAgainst)
{
    BoxValues values{};
    values[std::size_t(StatBox::PointsFor)] = pointsFor;
    values[std::size_t(StatBox::PointsAgainst)] = pointsAgainst;
    return values;
}

class SameBytesTest : public LeagueFixture {
protected:
    // A league in mid-season: thirty teams, the week's games, two entries of
    // one game in the history and the prediction made for it before.
    void writeLeague()
    {
        QStringList week;
        for (int index = 1; index <= kTeamCount; ++index) {
            writeRecord(teamName(index), variedRecord(index, 3));
            week << QString::fromLatin1(teamName(index).data(), qsizetype(teamName(index).size()));
        }
        writeLines("Team.dat", week);

        const std::filesystem::path folder = std::filesystem::current_path();
        // A new journal each time, as the league is written afresh.
        journal() = Journal();
        std::filesystem::remove(folder / kJournalFile);
        reopenJournal();
        for (const auto& [team, result, pointsFor, pointsAgainst] :
             {std::tuple{"Bears", GameResult::Win, 24, 17},
              std::tuple{"Bengals", GameResult::Loss, 17, 24}}) {
            Change entry;
            entry.stamp = makeStamp(2026, 10, 4, 16, 30, 0, 1);
            entry.kind = ChangeKind::GameEntry;
            entry.team = team;
            entry.result = result;
            entry.values = gameValues(pointsFor, pointsAgainst);
            entry.files = {{std::string(team) + ".dat", "before\r\n", "after\r\n"}};
            ASSERT_TRUE(journal().addPending(entry).ok());
            ASSERT_TRUE(journal().markDone(entry).ok());
        }
        Prediction prediction;
        prediction.time = "2026-10-03T10:00:00";
        prediction.week = 5;
        prediction.home = "Bears";
        prediction.visitor = "Bengals";
        prediction.homeScore = 21;
        prediction.visitorScore = 14;
        prediction.homeWinPct = 0.6;
        prediction.visitorWinPct = 0.4;
        ASSERT_TRUE(keepPredictions(journal(), {prediction}).ok());
        // A whole season's schedule, so that the outlook is made too.
        ASSERT_TRUE(replaceFile(folder / "Schedule.csv", scheduleText(sampleSchedule())));
    }

    // Makes every output of the league into the folder `out` and returns
    // each file's bytes by name. The weekly report keeps its predictions in
    // the league, so the league is written afresh first.
    std::map<QString, QByteArray> makeEveryOutput(const QString& out)
    {
        writeLeague();
        EXPECT_TRUE(QDir().mkpath(path(out)));
        std::map<QString, QByteArray> files;
        const auto keep = [&](const QString& name) {
            files[name] = readBytes(out + QLatin1Char('/') + name);
            EXPECT_FALSE(files[name].isEmpty()) << name.toStdString();
        };
        FileDialogAnswerer dialogs;
        Main main;
        for (const TableExport& table : tableExports()) {
            dialogs.answerNext(path(out + QLatin1Char('/') + table.title + ".csv"));
            main.findChild<QAction*>(table.itemName)->trigger();
            keep(table.title + ".csv");
        }
        main.findChild<QAction*>("seasonHistory")->trigger();
        auto* history = WindowRegistry::find<SeasonHistory>();
        dialogs.answerNext(path(out + "/Season History.csv"));
        QTest::mouseClick(history->findChild<QPushButton*>("saveCsv"), Qt::LeftButton);
        keep("Season History.csv");
        main.findChild<QAction*>("predictionRecord")->trigger();
        auto* record = WindowRegistry::find<PredictionRecordWindow>();
        dialogs.answerNext(path(out + "/Prediction Record.csv"));
        QTest::mouseClick(record->findChild<QPushButton*>("SaveCsv"), Qt::LeftButton);
        keep("Prediction Record.csv");
        for (const ReportKind& report : reportKinds()) {
            dialogs.answerNext(path(out + QLatin1Char('/') + report.title + ".pdf"));
            main.findChild<QAction*>("pdf_" + report.itemName)->trigger();
            keep(report.title + ".pdf");
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
        return files;
    }
};

TEST_F(SameBytesTest, EveryReportAndTableIsTheSameBytesWhenMadeAgainOnAnotherClock)
{
    const ScopedVariable epoch("SOURCE_DATE_EPOCH", QByteArray::number(kEpoch));
    std::map<QString, QByteArray> first;
    std::map<QString, QByteArray> second;
    {
        const ScopedVariable zone("TZ", "UTC");
        first = makeEveryOutput("first");
    }
    {
        // Half an hour off the hour, so that a clock's date would differ in
        // length as well as in value.
        const ScopedVariable zone("TZ", "Asia/Kolkata");
        second = makeEveryOutput("second");
    }
    ASSERT_EQ(first.size(), tableExports().size() + 2 + std::size_t(reportKinds().size()));
    for (const auto& [name, bytes] : first) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(bytes == second[name]) << "the two copies differ";
        if (name.endsWith(".pdf")) {
            // The date is the one given, not the clock's, and nothing else
            // in the file names a time or an id.
            EXPECT_TRUE(bytes.contains("/CreationDate ("
                                       + QByteArray::fromStdString(pdfDate(kEpoch)) + ")"));
            EXPECT_EQ(bytes.count("/CreationDate"), 1);
            EXPECT_FALSE(bytes.contains("/ModDate"));
            EXPECT_FALSE(bytes.contains("/ID"));
        }
    }
}

} // namespace
} // namespace tolvane::testing
