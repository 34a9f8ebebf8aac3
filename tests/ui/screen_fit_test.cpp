// Every window the program places stands whole on the screen's available
// area, title bar and buttons included, wherever the main window is. The
// build runs this suite twice: on a 1024 x 768 screen, and on a 1600 x 1200
// screen at QT_SCALE_FACTOR=2 (800 x 600 in the windows' own pixels).
#include "app/about.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "core/matchup_scoring.h"
#include "entry/blockstat.h"
#include "entry/commands.h"
#include "entry/editteam.h"
#include "entry/pickblock.h"
#include "entry/pickedit.h"
#include "entry/superpick.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"
#include "league/roster.h"
#include "predict/Tada.h"
#include "predict/commands.h"
#include "predict/countwait.h"
#include "predict/matchall.h"
#include "predict/matchteamall.h"
#include "predict/matchup_why.h"
#include "predict/prediction_record_window.h"
#include "predict/season_outlook_window.h"
#include "predict/singlelist.h"
#include "predict/singlematch.h"
#include "support/league_fixture.h"
#include "views/commands.h"
#include "views/comparet.h"
#include "views/overall.h"
#include "views/season_charts.h"
#include "views/season_history.h"
#include "views/singlepick.h"
#include "views/statistics.h"
#include "views/statsingle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

#include <functional>

namespace tolvane::testing {
namespace {

struct Opener {
    const char* name;
    std::function<QWidget*()> open;
};

const Opener kOpeners[] = {
    {"Enter Stats picker",
     [] {
         entry::openGameEntry();
         return WindowRegistry::find<pickedit>();
     }},
    {"Edit Team Stats picker",
     [] {
         entry::openCorrection();
         return WindowRegistry::find<pickblock>();
     }},
    {"Single team Stats picker",
     [] {
         views::openTeamStatistics();
         return WindowRegistry::find<singlepick>();
     }},
    {"Champion picker", [] { return WindowRegistry::open<superpick>(); }},
    {"Enter Team Stats",
     [] {
         return WindowRegistry::open<editteam>(
             [] { return editteam::make(QStringLiteral("Bears")); });
     }},
    {"Edit Team Stats",
     [] {
         return WindowRegistry::open<Blockstat>(
             [] { return Blockstat::make(QStringLiteral("Bears")); });
     }},
    {"Overall Statistics",
     [] {
         views::openOverallStatistics();
         return WindowRegistry::find<Overall>();
     }},
    {"Statistics",
     [] {
         views::openStandings();
         return WindowRegistry::find<Statistics>();
     }},
    {"Single Statistics",
     [] {
         return WindowRegistry::open<statsingle>(
             [] { return new statsingle(QStringLiteral("Bears")); });
     }},
    {"Compare",
     [] {
         return WindowRegistry::open<comparet>(
             [] { return new comparet(QStringLiteral("Lions")); });
     }},
    {"Single Team Prediction",
     [] {
         predict::openSingleGame();
         return WindowRegistry::find<singlematch>();
     }},
    {"Single Game picker",
     [] {
         predict::openSingleGame();
         return WindowRegistry::find<singlelist>();
     }},
    {"Weekly Match",
     [] {
         predict::openWeeklyMatch();
         return WindowRegistry::find<matchteamall>();
     }},
    {"Weekly Match picker",
     [] {
         predict::openWeeklyMatch();
         return WindowRegistry::find<matchall>();
     }},
    {"Wait window", [] { return WindowRegistry::open<countwait>(); }},
    {"Team Predictions",
     [] {
         Tada::showWeek();
         return WindowRegistry::find<Tada>();
     }},
    {"Why This Score",
     [] {
         return MatchupWhy::showGame(QStringLiteral("Bears"), QStringLiteral("Lions"),
                                     explainMatchup(TeamRecord{}, TeamRecord{}));
     }},
    {"Season History",
     [] {
         views::openSeasonHistory();
         return WindowRegistry::find<SeasonHistory>();
     }},
    {"Prediction Record",
     [] {
         predict::openPredictionRecord();
         return WindowRegistry::find<PredictionRecordWindow>();
     }},
    {"Season Outlook",
     [] {
         predict::openSeasonOutlook();
         return WindowRegistry::find<SeasonOutlookWindow>();
     }},
    {"Season Charts",
     [] {
         views::openSeasonCharts();
         return WindowRegistry::find<SeasonCharts>();
     }},
    {"Help", [] { return HelpWindow::showHelp(); }},
    {"About", [] { return WindowRegistry::open<About>(); }},
};

class ScreenFitTest : public LeagueFixture {
protected:
    void SetUp() override
    {
        LeagueFixture::SetUp();
        TeamRecord played;
        played.wins = 1;
        for (std::string_view team : teamNames())
            writeRecord(team, played);
        writeLines(QStringLiteral("Team.dat"),
                   QStringList{QStringLiteral("Bears"), QStringLiteral("Lions")}
                       + QStringList(28, QString()));
    }

    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The window's frame and every button it shows lie inside the area.
    static void expectWhollyOnScreen(QWidget* window)
    {
        const QRect screen = area();
        EXPECT_TRUE(screen.contains(window->frameGeometry()))
            << "frame " << rectText(window->frameGeometry()) << " on " << rectText(screen);
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(window))
                continue;
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(screen.contains(shown))
                << button->objectName().toStdString() << " at " << rectText(shown);
        }
        // A table larger than the room it has can scroll to all its cells.
        for (auto* table : window->findChildren<QTableView*>()) {
            if (!table->isVisibleTo(window) || onAScrollingPage(table))
                continue;
            // The room the cells have, header and scroll bars left out.
            const QSize room = table->viewport()->size();
            const int rows = room.height();
            if (table->horizontalHeader()->length() > room.width()) {
                EXPECT_NE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff)
                    << table->objectName().toStdString() << ": columns cut off";
            }
            if (table->verticalHeader()->length() > rows) {
                EXPECT_NE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff)
                    << table->objectName().toStdString() << ": rows cut off";
            }
        }
    }

    // A table on a page that scrolls as a whole (Season Outlook's) is as tall
    // as its rows; the page brings it into view.
    static bool onAScrollingPage(const QWidget* table)
    {
        for (const QWidget* up = table->parentWidget(); up; up = up->parentWidget()) {
            if (qobject_cast<const QScrollArea*>(up))
                return true;
        }
        return false;
    }

    static std::string rectText(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    }
};

TEST_F(ScreenFitTest, EveryWindowStandsWholeOnTheScreenWhereverTheMainWindowIs)
{
    Main main;
    main.show();
    const QRect screen = area();
    SCOPED_TRACE(rectText(screen) + " at scale " + std::to_string(main.devicePixelRatioF()));
    // Both runs are of small screens in the windows' own pixels: a larger one
    // means the run lost its scale factor and tests nothing new.
    ASSERT_LE(screen.width(), 1024)
        << "QT_SCALE_FACTOR=" << qEnvironmentVariable("QT_SCALE_FACTOR").toStdString();
    // The main window itself starts on the screen, title bar included.
    EXPECT_TRUE(screen.contains(main.frameGeometry())) << rectText(main.frameGeometry());

    // Where the main window stands decides where the others go: at its own
    // place, and moved to the far corner, where the rule would push them off.
    const QPoint corners[] = {main.pos(),
                              QPoint(screen.right() - main.frameGeometry().width(),
                                     screen.bottom() - main.frameGeometry().height())};
    for (const QPoint& corner : corners) {
        main.move(corner);
        for (const Opener& opener : kOpeners) {
            SCOPED_TRACE(std::string(opener.name) + " with the main window at "
                         + rectText(main.frameGeometry()));
            QWidget* window = opener.open();
            ASSERT_NE(window, nullptr);
            QApplication::processEvents();
            expectWhollyOnScreen(window);
            WindowRegistry::closeAll();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Every caption shows whole on its title bar, beside the icon and buttons a
// window manager puts there (about four lines' height at the least).
TEST_F(ScreenFitTest, EveryCaptionShowsWholeOnItsTitleBar)
{
    Main main;
    main.show();
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    for (const Opener& opener : kOpeners) {
        SCOPED_TRACE(opener.name);
        QWidget* window = opener.open();
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        const QString title = window->windowTitle();
        if (!title.isEmpty()) {
            EXPECT_GE(window->width(), metrics.horizontalAdvance(title) + 4 * metrics.height())
                << title.toStdString();
        }
        WindowRegistry::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The windows of fixed size keep their design size on a small screen; only
// where they stand changes.
TEST_F(ScreenFitTest, FixedSizeWindowsKeepTheirSize)
{
    Main main;
    main.show();
    const QRect screen = area();
    main.move(screen.right() - main.frameGeometry().width(),
              screen.bottom() - main.frameGeometry().height());
    predict::openWeeklyMatch();
    auto* week = WindowRegistry::find<matchteamall>();
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->size(), week->minimumSize());
    EXPECT_EQ(week->size(), week->maximumSize());
    EXPECT_EQ(week->centralWidget()->size(), QSize(twipsToPixels(5772), twipsToPixels(3048)));
}

} // namespace
} // namespace tolvane::testing
