// The program's windows are a library loaded when the splash ends. A missing,
// damaged or foreign library gives one message saying what is wrong and what
// to do, and ends the program with exit code 1 and no main window.
#include "app/main_window.h"
#include "app/windows_library.h"
#include "support/league_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace tolvane::testing {
namespace {

class WindowsLibraryTest : public LeagueFixture {};

// Finding and loading the file is the loader Season Charts shares (see
// season_charts_library_test); what is the windows' own is the entry's check.
TEST_F(WindowsLibraryTest, ALibraryWithoutItsEntryIsRefused)
{
    const WindowsLoad loaded = loadWindows({QStringLiteral(TOLVANE_FOREIGN_LIBRARY)});
    EXPECT_EQ(loaded.entry, nullptr);
    EXPECT_EQ(loaded.problem,
              QStringLiteral("the library %1 is not the one this program was built with.")
                  .arg(QStringLiteral(TOLVANE_FOREIGN_LIBRARY)));
}

TEST_F(WindowsLibraryTest, WithoutTheLibraryTheProgramSaysSoAndEnds)
{
    const QString folder = path(QStringLiteral("gone"));
    QTimer::singleShot(0, [&] { showMainWindowFromLibrary({folder + "/libtolvane_windows.so"}); });
    EXPECT_EQ(QApplication::exec(), 1);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests()[0].title, QStringLiteral("Football Tolvane"));
    EXPECT_EQ(messages.requests()[0].text,
              QStringLiteral("Football Tolvane cannot show its windows: its library "
                             "libtolvane_windows.so is missing (looked for in %1).\n\nInstall "
                             "Football Tolvane again to put the library back. The league's files "
                             "are as they were.")
                  .arg(QDir::toNativeSeparators(folder)));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<Main*>(window), nullptr);
}

} // namespace
} // namespace tolvane::testing
