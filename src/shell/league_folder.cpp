/*
 * Keeps one pointer for the whole program to the current journal; each LeagueJournalScope sets it
 * and later puts back the one before, so nested scopes must end in reverse order.
 */
#include "shell/league_folder.h"

namespace tolvane {
namespace {

Journal*& currentJournal()
{
    static Journal* current = nullptr;
    return current;
}

} // namespace

std::filesystem::path leagueFolder()
{
    return std::filesystem::current_path();
}

Journal& leagueJournal()
{
    if (Journal* journal = currentJournal())
        return *journal;
    // Refilled on each call without a current journal, so it follows the working directory.
    static Journal off;
    off = Journal::off(leagueFolder(), "The season history is not open.");
    return off;
}

LeagueJournalScope::LeagueJournalScope(Journal& journal)
    : previous_(currentJournal())
{
    currentJournal() = &journal;
}

LeagueJournalScope::~LeagueJournalScope()
{
    currentJournal() = previous_;
}

} // namespace tolvane
