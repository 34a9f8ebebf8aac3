/*
 * Takes the place of the current message responder and puts the earlier one back at its end, so
 * nested recorders must end in reverse order.
 */
#include "support/message_recorder.h"

namespace tolvane::testing {

MessageRecorder::MessageRecorder()
    : previous_(Messages::setResponder(this))
{
}

MessageRecorder::~MessageRecorder()
{
    Messages::setResponder(previous_);
}

Messages::Answer MessageRecorder::answer(const Messages::Request& request)
{
    requests_.append(request);
    // An Ok box uses up no scripted answer.
    if (request.buttons == Messages::Buttons::Ok)
        return Messages::Answer::Ok;
    const bool yes = script_.isEmpty() ? true : script_.dequeue();
    return yes ? Messages::Answer::Yes : Messages::Answer::No;
}

QStringList MessageRecorder::texts() const
{
    QStringList all;
    for (const Messages::Request& request : requests_)
        all << request.text;
    return all;
}

} // namespace tolvane::testing
