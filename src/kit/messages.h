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

// The most a message box shows, in characters and in lines. Every message
// the program means to give is far shorter (one that quotes a file stays
// under 1,000 characters); the bound keeps a box on the screen whatever text
// reaches it.
inline constexpr qsizetype kLongestText = 1500;
inline constexpr qsizetype kTallestText = 40;

// `text` as a box shows it: unchanged when within both bounds; otherwise cut
// in the middle, keeping its beginning (what is wrong) and its end (what to
// do, or the question asked), with a line saying how much was left out:
//   "[... 2345 characters left out ...]" or "[... 120 lines left out ...]".
QString fitted(const QString& text);

// An OK message box.
void show(const QString& text, const QString& title = kApplicationTitle);

// A Yes/No message box; true when the answer is Yes.
bool askYesNo(const QString& text, const QString& title = kApplicationTitle,
              bool yesIsDefault = true);

// Both give the responder the text as fitted() cuts it.

// Replaces the responder; nullptr restores real message boxes. Returns the
// responder that was installed before.
Responder* setResponder(Responder* responder);

} // namespace Messages
} // namespace tolvane
