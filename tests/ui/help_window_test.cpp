// The Help window shows the help document's own text, made from it when the
// program is built; "Help me" offers it when nothing shows the document.
#include "app/help_window.h"
#include "app/main_window.h"
#include "core/help_text.h"
#include "kit/windowregistry.h"
#include "support/league_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <fstream>
#include <iterator>

namespace tolvane::testing {
namespace {

HelpText shippedHelp()
{
    std::ifstream in(TOLVANE_SOURCE_DIR "/docs/Help.doc", std::ios::binary);
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto help = helpFromRtf(rtf);
    EXPECT_TRUE(help.ok());
    return help.ok() ? *help : HelpText{};
}

class HelpWindowTest : public LeagueFixture {};

// The text built into the program is the document as it is now: a change of
// Help.doc that the build did not carry over fails here.
TEST_F(HelpWindowTest, ShowsTheHelpDocumentsTextWithItsHeadingsAsContents)
{
    const HelpText help = shippedHelp();
    EXPECT_EQ(QString::fromUtf8(builtInHelpHtml()), QString::fromStdString(help.html));

    HelpWindow* window = HelpWindow::showHelp();
    ASSERT_NE(window, nullptr);
    QStringList sections;
    for (const HelpHeading& heading : help.headings) {
        if (heading.level == 2)
            sections << QString::fromStdString(heading.title);
    }
    EXPECT_EQ(window->contents(), sections);
    // Every paragraph of the document is in the window.
    // (Blanks as HTML shows them: runs of blanks and line breaks as one.)
    const QString shown = window->browser()->toPlainText().simplified();
    for (const QString& paragraph :
         QString::fromStdString(help.plain).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_TRUE(shown.contains(paragraph.simplified())) << paragraph.toStdString();

    // Choosing a heading shows its section.
    window->showSection(3);
    EXPECT_TRUE(window->browser()->textCursor().block().text().startsWith(sections[3]));
}

TEST_F(HelpWindowTest, TheSearchBoxFindsEveryPlaceInTurn)
{
    HelpWindow* window = HelpWindow::showHelp();
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("Search"));
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("prediction record"));
    QTest::keyClick(search, Qt::Key_Return); // Enter searches here; nothing closes
    ASSERT_TRUE(window->isVisible());
    const QString found = window->findChild<QLabel*>(QStringLiteral("Found"))->text();
    EXPECT_TRUE(found.endsWith(QStringLiteral("places"))) << found.toStdString();
    const int first = window->browser()->textCursor().position();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_GT(window->browser()->textCursor().position(), first);
    EXPECT_TRUE(window->browser()->textCursor().selectedText().compare(
                    QStringLiteral("prediction record"), Qt::CaseInsensitive)
                == 0);

    EXPECT_EQ(window->find(QStringLiteral("no such words anywhere")), 0);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Found"))->text(),
              QStringLiteral("Not found"));
}

TEST_F(HelpWindowTest, ContentsAndF1OpenIt)
{
    Main main;
    main.show();
    auto* contents = main.findChild<QAction*>(QStringLiteral("helpContents"));
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->text(), QStringLiteral("&Contents"));
    EXPECT_EQ(contents->shortcut(), QKeySequence(QKeySequence::HelpContents));
    contents->trigger();
    EXPECT_NE(WindowRegistry::find<HelpWindow>(), nullptr);
}

// "Help me" starts the opener as before; when nothing has taken the focus a
// moment later, the Help window is offered, and opens on Yes.
TEST_F(HelpWindowTest, HelpMeOffersTheHelpWindowWhenNothingShowsTheDocument)
{
    writeLines(QStringLiteral("Help.doc"), {QStringLiteral("{\\rtf1 help}")});
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Main main;
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QStringList launched;
        main.setHelpLauncher([&launched](const QString& document, QString*) {
            launched << document;
            return true;
        });
        main.setHelpWait(20);
        messages.clear();
        messages.answerNext(yes);
        main.findChild<QAction*>(QStringLiteral("hm"))->trigger();
        EXPECT_EQ(launched.size(), 1);
        QTRY_COMPARE(messages.requests().size(), 1);
        EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("Help window")));
        QApplication::processEvents();
        EXPECT_EQ(WindowRegistry::find<HelpWindow>() != nullptr, yes);
        WindowRegistry::closeAll();
    }
}

} // namespace
} // namespace tolvane::testing
