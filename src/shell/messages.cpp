/*
 * Sends the program's messages and questions through one replaceable responder, which shows real
 * message boxes until another is installed. The calls block until the responder has answered.
 */
#include "shell/messages.h"

#include <QApplication>
#include <QMessageBox>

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
        // Anything but a click on Yes counts as No, including closing the box.
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
};

MessageBoxResponder realBoxes;
Responder* current = &realBoxes;

} // namespace

void show(const QString& text, const QString& title)
{
    current->answer({text, title, Buttons::Ok, true});
}

bool askYesNo(const QString& text, const QString& title, bool yesIsDefault)
{
    return current->answer({text, title, Buttons::YesNo, yesIsDefault}) == Answer::Yes;
}

// Reports the built-in responder as nullptr, so passing the returned value back in restores the
// earlier state in either case. The caller keeps ownership.
Responder* setResponder(Responder* responder)
{
    Responder* previous = current;
    current = responder ? responder : &realBoxes;
    return previous == &realBoxes ? nullptr : previous;
}

} // namespace tolvane::Messages
