// The Season Charts library is loaded on first use: found beside the program
// or already in the process; a missing, damaged or foreign library gives a
// message saying what is wrong and what to do, and opens nothing.
#include "kit/windowregistry.h"
#include "support/league_fixture.h"
#include "views/season_charts.h"
#include "views/season_charts_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tolvane::testing {
namespace {

// Tests the loader at two levels. loadSeasonCharts takes a list of candidate files and returns
// either an entry or a problem text, so a single table of lists covers the ways it can end.
// seasonCharts turns a failure into a null result and a message request, which the second test
// reads from the fixture's messages. That test then calls it again without a list and opens the
// window through the returned entry, so a failed attempt must not block a later one.
class SeasonChartsLibraryTest : public LeagueFixture {};

TEST_F(SeasonChartsLibraryTest, OnlyTheLibraryOfThisBuildIsUsed)
{
    const QString missing = path(QStringLiteral("gone/libtolvane_season_charts.so"));
    const QString damaged = path(QStringLiteral("libtolvane_season_charts.so"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A hex escape takes in all the hex digits after it, so in one literal the E of ELF would join
    // \x7f. Splitting the literal ends the escape there.
    file.write("\x7f"
               "ELF, but cut short");
    file.close();
    struct Row {
        const char* name;
        QStringList files;
        QString problem; // empty: the entry is found
    };
    // In the row "already in the process" the first path leads nowhere, so the search must go on
    // to the second name.
    const QList<Row> rows = {
        {"missing",
         {missing},
         QStringLiteral("its library libtolvane_season_charts.so is missing (looked for in %1).")
             .arg(QDir::toNativeSeparators(path(QStringLiteral("gone"))))},
        {"damaged",
         {damaged},
         QStringLiteral("its library %1 does not load: ").arg(QDir::toNativeSeparators(damaged))},
        {"of another build",
         {QStringLiteral(TOLVANE_STALE_LIBRARY)},
         QStringLiteral("the library %1 is not the one this program was built with.")
             .arg(QStringLiteral(TOLVANE_STALE_LIBRARY))},
        {"without an entry",
         {QStringLiteral(TOLVANE_FOREIGN_LIBRARY)},
         QStringLiteral("the library %1 is not the one this program was built with.")
             .arg(QStringLiteral(TOLVANE_FOREIGN_LIBRARY))},
        // The test is linked with the library: its name alone finds it.
        {"already in the process", {missing, QString::fromLatin1(views::kSeasonChartsFile)}, {}},
        {"where the program looks", views::seasonChartsFiles(), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const views::SeasonChartsLoad loaded = views::loadSeasonCharts(row.files);
        if (row.problem.isEmpty()) {
            // Stops the test here on failure, because the next line reads through the pointer.
            ASSERT_NE(loaded.entry, nullptr) << loaded.problem.toStdString();
            EXPECT_EQ(loaded.entry->version, views::kSeasonChartsVersion);
        } else {
            EXPECT_EQ(loaded.entry, nullptr);
            // Only the beginning is compared: the damaged row's text ends at "does not load: ",
            // and the reason after it is left open.
            EXPECT_TRUE(loaded.problem.startsWith(row.problem)) << loaded.problem.toStdString();
        }
    }
}

TEST_F(SeasonChartsLibraryTest, AMissingLibraryIsAMessageAndNoWindow)
{
    const QString folder = path(QStringLiteral("gone"));
    EXPECT_EQ(views::seasonCharts({folder + QStringLiteral("/libtolvane_season_charts.so")}),
              nullptr);
    // Exactly one message, checked before element 0 is read below.
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests()[0].title, QStringLiteral("Season Charts"));
    EXPECT_EQ(messages.requests()[0].text,
              QStringLiteral("Season Charts cannot open: its library libtolvane_season_charts.so "
                             "is missing (looked for in %1).\n\nInstall Football Tolvane again to "
                             "put the library back; the rest of the program works without it.")
                  .arg(QDir::toNativeSeparators(folder)));
    EXPECT_EQ(WindowRegistry::find<SeasonCharts>(), nullptr);

    // Found again, it opens the window.
    messages.clear();
    const views::SeasonChartsEntry* entry = views::seasonCharts();
    ASSERT_NE(entry, nullptr);
    entry->open(session());
    EXPECT_NE(WindowRegistry::find<SeasonCharts>(), nullptr);
    // The list was cleared after the failure, so a message here could come only from the second
    // attempt.
    EXPECT_TRUE(messages.requests().isEmpty());
}

} // namespace
} // namespace tolvane::testing
