#pragma once

#include "kit/messages.h"

#include <QList>
#include <QQueue>

namespace tolvane::testing {

// Stands in for the message boxes while it lives: records every request and
// answers Yes/No questions from a script (Yes when the script is empty).
class MessageRecorder final : public Messages::Responder {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    Messages::Answer answer(const Messages::Request& request) override;

    void answerNext(bool yes) { script_.enqueue(yes); }

    const QList<Messages::Request>& requests() const { return requests_; }
    QStringList texts() const;
    void clear() { requests_.clear(); }

private:
    Messages::Responder* previous_;
    QList<Messages::Request> requests_;
    QQueue<bool> script_;
};

} // namespace tolvane::testing
