#include "views/view_support.h"

namespace tolvane::views {

QString unreadableFilesMessage(const QStringList& errors)
{
    const bool one = errors.size() == 1;
    const QString intro = one ? QStringLiteral("A team file could not be read:")
                              : QStringLiteral("Some team files could not be read:");
    const QString effect = one ? QStringLiteral("That team's numbers are left empty.")
                               : QStringLiteral("Those teams' numbers are left empty.");
    return intro + QStringLiteral("\n\n") + errors.join(QLatin1Char('\n')) + QStringLiteral("\n\n")
        + effect
        + QStringLiteral(" Put the missing or damaged file back into the program's folder "
                         "(for example from a copy) and open this window again.");
}

} // namespace tolvane::views
