// A league in a folder nothing can be written in opens for viewing: the main
// window says so, the windows that only show work, and every save is refused
// with one message that changes nothing. The folder is made read-only through
// the file layer's seam, as a read-only disk is: the tests may run as root,
// whom file rights do not stop (the lock's own tests try real rights as the
// user "nobody").
#include "app/main_window.h"
#include "entry/blockstat.h"
#include "entry/commands.h"
#include "entry/editteam.h"
#include "kit/windowregistry.h"
#include "league/folder_lock.h"
#include "league/posix_file.h"
#include "league/roster.h"
#include "predict/commands.h"
#include "predict/matchteamall.h"
#include "session/league_session.h"
#include "support/league_fixture.h"
#include "views/commands.h"
#include "views/overall.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>

namespace tolvane::testing {
namespace {

const char* const kRefused = "cannot be written (Read-only file system), so the league is open "
                             "for viewing only. Nothing was saved and nothing was changed.";

class ReadOnlyLeagueTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        TeamRecord record;
        record.wins = 3;
        record.losses = 1;
        for (std::string_view team : teamNames())
            writeRecord(team, record);
        writeLines(QStringLiteral("Team.dat"), {QStringLiteral("Bears"), QStringLiteral("Lions")});
        // One recorded change, for Undo to refuse.
        WeeklyGames week;
        week.slotTexts[0] = "Bears";
        week.slotTexts[1] = "Lions";
        ASSERT_TRUE(session().saveWeeklyGames(week).files);

        posix::Calls readOnlyDisk = posix::systemCalls();
        readOnlyDisk.writableFolder = [](const char*) {
            errno = EROFS;
            return -1;
        };
        readOnlyDisk_ = std::make_unique<posix::ScopedCalls>(readOnlyDisk);
        const std::filesystem::path folder = std::filesystem::current_path();
        FolderLock lock = lockLeagueFolder(folder);
        ASSERT_TRUE(lock.opensLeague());
        ASSERT_TRUE(lock.readOnly());
        // The session made last is the program's: every window uses it.
        viewing_ = std::make_unique<LeagueSession>(folder, std::move(lock));
        ASSERT_TRUE(viewing_->readOnly());
    }

    void TearDown() override
    {
        WindowRegistry::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        viewing_.reset();
        readOnlyDisk_.reset();
        LeagueFixture::TearDown();
    }

    // Every file of the folder and its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name :
             QDir(path(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System))
            files.insert(name, readBytes(name));
        return files;
    }

    // Fills every box of the window with "1" and picks its first result.
    static void fillBoxes(QWidget* window)
    {
        for (auto* box : window->findChildren<QLineEdit*>())
            box->setText(QStringLiteral("1"));
        if (auto* result = window->findChild<QRadioButton*>())
            result->click();
    }

    std::unique_ptr<posix::ScopedCalls> readOnlyDisk_;
    // The league open for viewing only, which the windows are given.
    LeagueSession& viewing() { return *viewing_; }

    std::unique_ptr<LeagueSession> viewing_;
};

TEST_F(ReadOnlyLeagueTest, TheMainWindowSaysTheLeagueIsOpenForViewing)
{
    Main main;
    main.show();
    auto* note = main.statusBar()->findChild<QLabel*>(QStringLiteral("ReadOnlyNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Read-only: viewing only"));
    EXPECT_TRUE(note->toolTip().contains(QString::fromLatin1(kRefused)))
        << note->toolTip().toStdString();
    // The five panels keep their texts; Undo says why it cannot be chosen.
    auto* undo = main.findChild<QAction*>(QStringLiteral("undoChange"));
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo (the league is open for viewing only)"));
    EXPECT_FALSE(undo->isEnabled());

    // A window that only shows works as usual.
    views::openOverallStatistics(viewing());
    auto* overall = WindowRegistry::find<Overall>();
    ASSERT_NE(overall, nullptr);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// Each save path, through its window: one message, the refusal, and not one
// byte of the folder changed.
TEST_F(ReadOnlyLeagueTest, EverySaveIsRefusedWithOneMessageAndNothingChanges)
{
    struct Case {
        const char* name;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"Weekly Match, Done",
         [this] {
             predict::openWeeklyMatch(viewing());
             auto* window = WindowRegistry::find<matchteamall>();
             ASSERT_NE(window, nullptr);
             window->setName(1, QStringLiteral("Giants"));
             window->setName(2, QStringLiteral("Jets"));
             window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
             EXPECT_TRUE(window->isVisible()) << "the typed games stay";
         }},
        {"Enter Team Stats, DONE",
         [this] {
             auto* window = WindowRegistry::open<editteam>(
                 [this] { return editteam::make(viewing(), QStringLiteral("Bears")); });
             ASSERT_NE(window, nullptr);
             fillBoxes(window);
             window->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
         }},
        {"Edit Team Stats, DONE",
         [this] {
             auto* window = WindowRegistry::open<Blockstat>(
                 [this] { return Blockstat::make(viewing(), QStringLiteral("Bears")); });
             ASSERT_NE(window, nullptr);
             fillBoxes(window);
             window->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
         }},
        // Asked nothing first: the reset cannot be made.
        {"Reset", [this] { entry::resetSeason(viewing()); }},
        {"Undo", [this] { entry::undoLastChange(viewing()); }},
    };
    const QMap<QString, QByteArray> before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        c.save();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(messages.requests().size(), 1) << messages.texts().join('|').toStdString();
        EXPECT_EQ(messages.requests().front().buttons, Messages::Buttons::Ok);
        EXPECT_TRUE(messages.texts().front().contains(QString::fromLatin1(kRefused)))
            << messages.texts().front().toStdString();
        EXPECT_EQ(snapshot(), before);
        WindowRegistry::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The session's other saves refuse in the same words.
    EXPECT_FALSE(viewing_->saveFinalists("Cowboys", "Steelers").ok());
    EXPECT_FALSE(viewing_->saveSchedule(Schedule{}).files);
    const GameCorrectionSave corrected = viewing_->correctGame(1, GameValues{GameResult::Win, {}});
    ASSERT_FALSE(corrected.outcome.files);
    EXPECT_NE(corrected.outcome.files.error().message.find(kRefused), std::string::npos)
        << corrected.outcome.files.error().message;
    EXPECT_TRUE(viewing_->settlePendingChanges());
    EXPECT_FALSE(viewing_->hasOlderHistory());
    EXPECT_EQ(snapshot(), before);
}

} // namespace
} // namespace tolvane::testing
