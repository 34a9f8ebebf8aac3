#include "shell/history_problems.h"

#include "shell/messages.h"
#include "shell/to_qstring.h"

#include <QSet>
#include <QStringList>

namespace tolvane {

void reportHistoryProblems(const std::filesystem::path& folder, const History& history)
{
    // The problems already told, by folder and text: the history is read
    // again for every undo and every opening of its window.
    static QSet<QString> told;
    QStringList fresh;
    for (const std::string& problem : history.problems) {
        const QString key = toQString(folder.string()) + QLatin1Char('\n') + toQString(problem);
        if (told.contains(key))
            continue;
        told.insert(key);
        fresh.append(toQString(problem));
    }
    if (fresh.isEmpty())
        return;
    constexpr int kShown = 5;
    QString list = QStringList(fresh.mid(0, kShown)).join(QLatin1Char('\n'));
    if (fresh.size() > kShown)
        list += QStringLiteral("\n... and %1 more.").arg(fresh.size() - kShown);
    Messages::show(QStringLiteral("The season history has damaged rows, which are left out:\n%1\n\n"
                                  "The rest of the history is read as usual; the changes in the "
                                  "damaged rows cannot be undone.")
                       .arg(list));
}

} // namespace tolvane
