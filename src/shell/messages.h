#pragma once

#include <QString>

namespace tolvane {

// Every message box of the program goes through here, so that tests can
// answer and record them instead of a person.
namespace Messages {

inline const QString kApplicationTitle = QStringLiteral("Football Tolvane");

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct Request {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    bool yesIsDefault = true;
};

// Answers message requests. The program's own responder shows a real message
// box; tests install one that records the request and returns a scripted answer.
class Responder {
public:
    virtual ~Responder() = default;
    virtual Answer answer(const Request& request) = 0;
};

// An OK message box.
void show(const QString& text, const QString& title = kApplicationTitle);

// A Yes/No message box; true when the answer is Yes.
bool askYesNo(const QString& text, const QString& title = kApplicationTitle,
              bool yesIsDefault = true);

// Replaces the responder; nullptr restores real message boxes. Returns the
// responder that was installed before.
Responder* setResponder(Responder* responder);

} // namespace Messages
} // namespace tolvane
