// The Help window shows the help document's own text, made from it when the
// program is built; "Help me" offers it when nothing shows the document.
#include "app/help_command.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "core/help_text.h"
#include "kit/windowregistry.h"
#include "support/league_fixture.h"
#include "support/wait_for.h"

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

// Words that are not in the text as typed are taken as a question: the
// section holding every word that matters, in any order and any ending,
// shows with its heading at the top; Enter again shows the next one.
TEST_F(HelpWindowTest, AQuestionShowsTheSectionThatAnswersItHeadingFirst)
{
    struct Row {
        const char* question;
        const char* heading; // the section shown first
    };
    const Row rows[] = {
        {"how do I undo", "Undoing a mistake"},
        {"what does the outlook mean", "The season schedule and the season outlook"},
        {"correcting totals of a team", "Correcting a team's totals"},
        {"keyboard undo", "Using the keyboard"},
    };
    HelpWindow* window = HelpWindow::showHelp();
    ASSERT_NE(window, nullptr);
    window->resize(800, 600);
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("Search"));
    auto* found = window->findChild<QLabel*>(QStringLiteral("Found"));
    const auto topBlock = [window] {
        return window->browser()->cursorForPosition(QPoint(4, 4)).block().text().trimmed();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.question);
        search->clear();
        search->setFocus();
        QTest::keyClicks(search, QString::fromLatin1(row.question));
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_TRUE(found->text().endsWith(QStringLiteral("section"))
                    || found->text().endsWith(QStringLiteral("sections")))
            << found->text().toStdString();
        EXPECT_EQ(topBlock(), QString::fromLatin1(row.heading));
        EXPECT_FALSE(window->browser()->extraSelections().isEmpty());
    }

    // Enter again: the next section holding the words, then round again.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("how do I undo"));
    QTest::keyClick(search, Qt::Key_Return);
    const int sections = found->text().section(QLatin1Char(' '), 0, 0).toInt();
    ASSERT_GT(sections, 1);
    QStringList shown{topBlock()};
    for (int i = 1; i < sections; ++i) {
        QTest::keyClick(search, Qt::Key_Return);
        shown << topBlock();
    }
    shown.removeDuplicates();
    EXPECT_EQ(shown.size(), sections);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(topBlock(), QStringLiteral("Undoing a mistake"));

    EXPECT_EQ(window->find(QStringLiteral("how do I juggle")), 0);
    EXPECT_EQ(found->text(), QStringLiteral("Not found"));
}

// The help says what the program does today.
TEST_F(HelpWindowTest, TheHelpSaysWhatTheProgramDoesToday)
{
    const QString text = QString::fromStdString(shippedHelp().plain);
    EXPECT_FALSE(text.contains(QStringLiteral("closed by an undo")));
    EXPECT_TRUE(text.contains(QStringLiteral("Open windows stay open and show the league as it is "
                                             "after the undo.")));
    EXPECT_TRUE(text.contains(QStringLiteral("the week's games, a season schedule loaded, an "
                                             "undo) is written down in the season history")));
}

// Every heading of the contents shows whole.
TEST_F(HelpWindowTest, TheContentsShowEveryHeadingWhole)
{
    HelpWindow* window = HelpWindow::showHelp();
    auto* list = window->findChild<QListWidget*>(QStringLiteral("Contents"));
    ASSERT_NE(list, nullptr);
    QApplication::processEvents();
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(row)->text()),
                  list->viewport()->width() - 4)
            << list->item(row)->text().toStdString() << " in " << item.width();
    }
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
        WAIT_FOR_EQ(messages.requests().size(), 1);
        EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("Help window")));
        QApplication::processEvents();
        EXPECT_EQ(WindowRegistry::find<HelpWindow>() != nullptr, yes);
        WindowRegistry::closeAll();
    }
}

// An opener that starts and then fails (no application takes the document)
// gives one message: that nothing opened it, where it is, and the offer of
// the Help window; the later offer is not made as well.
TEST_F(HelpWindowTest, HelpMeWithAFailingOpenerSaysSoInOneMessage)
{
    writeLines(QStringLiteral("Help.doc"), {QStringLiteral("{\\rtf1 help}")});
    Main main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.setHelpOpener(QStringLiteral("false"));
    // What the start said (no league in this folder) is not part of it.
    QApplication::processEvents();
    messages.clear();
    messages.answerNext(true);
    main.findChild<QAction*>(QStringLiteral("hm"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.requests().isEmpty(); }, 10000));
    ASSERT_EQ(messages.requests().size(), 1);
    const Messages::Request& request = messages.requests().front();
    EXPECT_EQ(request.buttons, Messages::Buttons::YesNo) << request.text.toStdString();
    EXPECT_TRUE(request.text.startsWith(helpNotOpenedMessage(path(QStringLiteral("Help.doc")))))
        << request.text.toStdString();
    EXPECT_TRUE(request.text.contains(QStringLiteral("Help window")));
    EXPECT_NE(WindowRegistry::find<HelpWindow>(), nullptr);
}

} // namespace
} // namespace tolvane::testing
