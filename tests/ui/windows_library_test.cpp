// The program's windows are a library loaded when the splash ends. A missing,
// damaged or foreign library gives one message saying what is wrong and what
// to do, and ends the program with exit code 1 and no main window.
#include "app/main_window.h"
#include "app/windows_library.h"
#include "support/league_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace tolvane::testing {
namespace {

class WindowsLibraryTest : public LeagueFixture {};

TEST_F(WindowsLibraryTest, OnlyTheLibraryOfThisBuildIsUsed)
{
    const QString missing = path(QStringLiteral("gone/libtolvane_windows.so"));
    const QString damaged = path(QStringLiteral("libtolvane_windows.so"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x7f"
               "ELF, but cut short");
    file.close();
    struct Row {
        const char* name;
        QStringList files;
        QString problem;
    };
    const QList<Row> rows = {
        {"missing",
         {missing, QStringLiteral("libtolvane_windows_nowhere.so")},
         QStringLiteral("its library libtolvane_windows.so is missing (looked for in %1).")
             .arg(QDir::toNativeSeparators(path(QStringLiteral("gone"))))},
        {"damaged",
         {damaged},
         QStringLiteral("its library %1 does not load: ").arg(QDir::toNativeSeparators(damaged))},
        {"without an entry",
         {QStringLiteral(TOLVANE_FOREIGN_LIBRARY)},
         QStringLiteral("the library %1 is not the one this program was built with.")
             .arg(QStringLiteral(TOLVANE_FOREIGN_LIBRARY))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WindowsLoad loaded = loadWindows(row.files);
        EXPECT_EQ(loaded.entry, nullptr);
        EXPECT_TRUE(loaded.problem.startsWith(row.problem)) << loaded.problem.toStdString();
    }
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
