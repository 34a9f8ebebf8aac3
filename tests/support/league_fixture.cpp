/*
 * Gives a window test a league in a temporary folder of its own and takes it down again. SetUp
 * makes that folder the working directory before reopenJournal builds the session, which takes its
 * folder from the current path. TearDown goes the other way: windows, then the session, then the
 * former directory.
 */
#include "support/league_fixture.h"

#include "kit/placement.h"
#include "kit/windowregistry.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <filesystem>

namespace tolvane::testing {

void LeagueFixture::SetUp()
{
    ASSERT_TRUE(folder_.isValid());
    previousDirectory_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    reopenJournal();
}

void LeagueFixture::reopenJournal()
{
    // The windows hold the session they were given: none outlives it, as
    // none outlives the program.
    WindowRegistry::closeAll();
    // Widgets waiting for deleteLater would otherwise live until the event loop runs, past the end
    // of the session.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old session must end first: assigning the new one directly would construct it while the
    // old one still existed.
    session_.reset();
    session_ = std::make_unique<LeagueSession>(std::filesystem::current_path());
    ASSERT_TRUE(session_->journal().isOpen()) << session_->journal().offReason();
}

void LeagueFixture::TearDown()
{
    WindowRegistry::closeAll();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setMainWindow(nullptr);
    session_.reset();
    QDir::setCurrent(previousDirectory_);
}

void LeagueFixture::writeLines(const QString& fileName, const QStringList& lines) const
{
    QFile file(path(fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& line : lines)
        file.write(line.toLatin1() + "\r\n");
}

void LeagueFixture::writeRecord(std::string_view team, const TeamRecord& record)
{
    ASSERT_TRUE(writeTeamRecord(std::filesystem::current_path(), team, record).ok());
}

void LeagueFixture::clickListItem(QListWidget* list, const QString& text)
{
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    list->scrollToItem(items[0]);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport, and only
    // after the scroll has settled the position.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items[0]).center());
}

QByteArray LeagueFixture::readBytes(const QString& fileName) const
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList LeagueFixture::readLines(const QString& fileName) const
{
    QString text = QString::fromLatin1(readBytes(fileName));
    if (text.isEmpty())
        return {};
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without this the last line end would add an empty entry: "a\r\nb\r\n" must give two lines,
    // not three.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace tolvane::testing
