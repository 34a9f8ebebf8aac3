/*
 * Puts together one message from a fixed opening, the list of errors and fixed advice, worded for
 * one file or for several. The fixed parts are measured first, and the error list gets the space
 * that is left.
 */
#include "views/view_support.h"

#include "league/text_file.h"
#include "session/to_qstring.h"

#include <string>
#include <vector>

namespace tolvane::views {

QString unreadableFilesMessage(const QStringList& errors)
{
    const bool one = errors.size() == 1;
    const QString intro = one ? QStringLiteral("A team file could not be read:")
                              : QStringLiteral("Some team files could not be read:");
    const QString effect = one ? QStringLiteral("That team's numbers are left empty.")
                               : QStringLiteral("Those teams' numbers are left empty.");
    const QString advice = effect
        + QStringLiteral(" Put the missing or damaged file back into the program's folder "
                         "(for example from a copy) and open this window again.");
    // The files' own words, as many as fit in one message with these.
    std::vector<std::string> problems;
    problems.reserve(static_cast<std::size_t>(errors.size()));
    for (const QString& error : errors)
        problems.push_back(toFileText(error));
    // The 4 counts the two separators of two line breaks each. The subtraction below is unsigned,
    // so this sum must not exceed kLongestFileMessage - 1.
    const auto frame = static_cast<std::size_t>(intro.size() + advice.size() + 4);
    return intro + QStringLiteral("\n\n")
        + toQString(problemList(problems, problems.size(), kLongestFileMessage - 1 - frame))
        + QStringLiteral("\n\n") + advice;
}

} // namespace tolvane::views
