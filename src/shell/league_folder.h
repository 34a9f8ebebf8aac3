#pragma once

#include "league/journal.h"

#include <filesystem>

namespace tolvane {

// The folder that holds the league's files (the teams' files, Team.dat, the
// help document, saved reports): the program's working directory, which the
// launcher sets. Every window and command finds the league through this.
std::filesystem::path leagueFolder();

// The league's season journal, opened once at start-up and owned there (see
// LeagueJournalScope); every window and command reaches it through this. When
// none is open (it could not be opened, or is damaged), a journal that is off
// for the league folder, whose offReason() says why.
Journal& leagueJournal();

// Makes `journal` the league's journal for the scope's life.
class LeagueJournalScope {
public:
    explicit LeagueJournalScope(Journal& journal);
    ~LeagueJournalScope();
    LeagueJournalScope(const LeagueJournalScope&) = delete;
    LeagueJournalScope& operator=(const LeagueJournalScope&) = delete;

private:
    Journal* previous_;
};

} // namespace tolvane
