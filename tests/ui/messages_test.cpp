// The message seam keeps every box on the screen: a text too long or too tall
// is cut in the middle, keeping what is wrong and what to do, and says so.
#include "kit/messages.h"
#include "support/league_fixture.h"

namespace tolvane::testing {
namespace {

// The fixture supplies the messages object, which records the texts shown and lets a question be
// answered without anyone at the screen.
class MessagesTest : public LeagueFixture {};

TEST_F(MessagesTest, ATextTooLongOrTooTallIsCutInTheMiddleWithAMark)
{
    const QString question = QStringLiteral("\n\nFinish the change?");
    // With its heading, an empty line and the question, the message has 503 lines. Leaving out 464
    // keeps 39 of them, besides the mark.
    const QString lines500 = QStringList(500, QStringLiteral("Bears.dat, line 3: bad")).join('\n');
    struct Row {
        const char* name;
        QString text;
        QString mark; // empty: shown as it is
    };
    const QList<Row> rows = {
        {"short", QStringLiteral("Bears.dat does not exist."), {}},
        {"at the length bound", QString(Messages::kLongestText, QLatin1Char('x')), {}},
        {"at the line bound",
         QStringList(Messages::kTallestText, QStringLiteral("line")).join('\n'),
         {}},
        {"a huge line", QStringLiteral("Damaged: ") + QString(100000, QLatin1Char('x')) + question,
         QStringLiteral("characters left out")},
        {"five hundred lines", QStringLiteral("Damaged:\n") + lines500 + question,
         QStringLiteral("[... 464 lines left out ...]")},
        {"long letters outside the basic plane",
         QStringLiteral("Damaged: ") + QString::fromUtf8("\xF0\x9F\x8F\x88").repeated(5000)
             + question,
         QStringLiteral("characters left out")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied for each row, so that the two calls below account for exactly two texts.
        messages.clear();
        Messages::show(row.text);
        EXPECT_TRUE(Messages::askYesNo(row.text));
        ASSERT_EQ(messages.texts().size(), 2);
        for (const QString& shown : messages.texts()) {
            EXPECT_EQ(shown, Messages::fitted(row.text));
            if (row.mark.isEmpty()) {
                EXPECT_EQ(shown, row.text);
                continue;
            }
            EXPECT_LE(shown.size(), Messages::kLongestText);
            // Lines are separated by newlines, so there is one more line than there are newlines.
            EXPECT_LE(shown.count(QLatin1Char('\n')) + 1, Messages::kTallestText);
            EXPECT_TRUE(shown.contains(row.mark)) << shown.toStdString();
            // Nine characters cover "Damaged:" and the space or newline after it, so the start of
            // the text must survive the cut.
            EXPECT_TRUE(shown.startsWith(row.text.left(9)));
            EXPECT_TRUE(shown.endsWith(question));
            // Each letter outside the basic plane takes two UTF-16 units. A cut between them would
            // leave half a letter.
            EXPECT_TRUE(shown.isValidUtf16());
        }
    }
}

} // namespace
} // namespace tolvane::testing
