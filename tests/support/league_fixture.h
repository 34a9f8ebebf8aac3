#pragma once

#include "league/journal.h"
#include "league/team_record.h"
#include "session/league_session.h"
#include "support/message_recorder.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

class QListWidget;

namespace tolvane::testing {

// A window-test fixture: an empty temporary folder as the working directory,
// its season journal open as the program opens it at start-up, recorded
// message boxes, and no window left open afterwards.
class LeagueFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the working directory, lines ended by CR LF.
    void writeLines(const QString& fileName, const QStringList& lines) const;
    // The file's lines (CR LF or LF ends); empty when it does not exist.
    QStringList readLines(const QString& fileName) const;
    QByteArray readBytes(const QString& fileName) const;
    QString path(const QString& fileName) const { return folder_.filePath(fileName); }

    // Writes a team's record file into the working directory.
    static void writeRecord(std::string_view team, const TeamRecord& record);

    // Clicks the list's one entry with this text, as a user does: scrolled
    // into view, then a mouse click on it.
    static void clickListItem(QListWidget* list, const QString& text);

    // The open league of the test's folder (held without its lock, so that
    // tests can take the lock themselves).
    LeagueSession& session() { return *session_; }
    // The league's journal, as every window reaches it (through the session).
    Journal& journal() { return session_->journal(); }
    // Closes every window and the session and opens the session again, as a
    // new start of the program does.
    void reopenJournal();

    MessageRecorder messages;

private:
    std::unique_ptr<LeagueSession> session_;
    QTemporaryDir folder_;
    QString previousDirectory_;
};

} // namespace tolvane::testing
