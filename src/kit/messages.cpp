/*
 * Cuts each message to a size that fits the screen and passes it to the current responder, which
 * is the real message box unless another is installed. Because fitted runs before the responder is
 * called, a replacement receives the same text a user would see.
 */
#include "kit/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

namespace tolvane::Messages {
namespace {

class MessageBoxResponder final : public Responder {
public:
    Answer answer(const Request& request) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(request.title);
        box.setText(request.text);
        if (request.buttons == Buttons::Ok) {
            box.setStandardButtons(QMessageBox::Ok);
            box.exec();
            return Answer::Ok;
        }
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(request.yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
        // Anything other than Yes counts as No, including a box closed with Escape.
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
};

MessageBoxResponder realBoxes;
// Never null, so show and askYesNo call it unchecked.
Responder* current = &realBoxes;

} // namespace

QString fitted(const QString& text)
{
    QString result = text;
    // Too many lines: the first ones and the last ones.
    QStringList lines = result.split(QLatin1Char('\n'));
    if (lines.size() > kTallestText) {
        constexpr qsizetype kKeptAtEnd = 10;
        // One line is kept free for the mark: 40 - 10 - 1 = 29 at the start. Of 160 lines, 121 are
        // left out and 40 remain.
        const qsizetype keptAtStart = kTallestText - kKeptAtEnd - 1;
        const qsizetype leftOut = lines.size() - keptAtStart - kKeptAtEnd;
        QStringList kept = lines.mid(0, keptAtStart);
        kept << QStringLiteral("[... %1 lines left out ...]").arg(leftOut);
        kept << lines.mid(lines.size() - kKeptAtEnd);
        result = kept.join(QLatin1Char('\n'));
    }
    // Too long: the beginning and the end, never splitting a character.
    if (result.size() > kLongestText) {
        constexpr qsizetype kKeptAtEnd = 400;
        const qsizetype markRoom = 50;
        // Keeps 1500 - 400 - 50 = 1050 code units at the start, the 50 being room for the mark. A
        // text of 3000 resumes at 2600, so 1550 are left out.
        qsizetype startEnd = kLongestText - kKeptAtEnd - markRoom;
        // A surrogate pair across a cut is dropped whole, which moves the cut by one unit and is
        // included in the number shown.
        if (result.at(startEnd - 1).isHighSurrogate())
            --startEnd;
        qsizetype endStart = result.size() - kKeptAtEnd;
        if (result.at(endStart).isLowSurrogate())
            ++endStart;
        result = result.left(startEnd)
            + QStringLiteral("\n[... %1 characters left out ...]\n").arg(endStart - startEnd)
            + result.mid(endStart);
    }
    return result;
}

void show(const QString& text, const QString& title)
{
    current->answer({fitted(text), title, Buttons::Ok, true});
}

bool askYesNo(const QString& text, const QString& title, bool yesIsDefault)
{
    return current->answer({fitted(text), title, Buttons::YesNo, yesIsDefault}) == Answer::Yes;
}

Responder* setResponder(Responder* responder)
{
    Responder* previous = current;
    current = responder ? responder : &realBoxes;
    // The built-in responder is reported as nullptr, so the result can be passed back to
    // setResponder to restore it.
    return previous == &realBoxes ? nullptr : previous;
}

} // namespace tolvane::Messages
