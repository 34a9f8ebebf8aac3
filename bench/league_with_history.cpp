// Gives a league folder a season journal of a given number of changes (a
// reset, then game entries: see history_text.h), as the program would have
// recorded them, so that bench/compare_startup starts the program in a league
// with a history. Writes an empty record for each team whose file is missing.
//   league_with_history <folder> <changes>
#include "history_text.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    using namespace tolvane;
    if (argc != 3) {
        std::fprintf(stderr, "usage: league_with_history <folder> <changes>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int changes = std::stoi(argv[2]);
    for (std::string_view team : teamNames()) {
        if (!std::filesystem::exists(folder / teamFileName(team))
            && !writeTeamRecord(folder, team, TeamRecord{}).ok()) {
            std::fprintf(stderr, "cannot write the team files in %s\n", folder.c_str());
            return 1;
        }
    }
    if (changes < 1)
        return 0;
    if (!replaceFile(folder / kHistoryFile, bench::seasonHistoryText(changes - 1))) {
        std::fprintf(stderr, "cannot write %s\n", (folder / kHistoryFile).c_str());
        return 1;
    }
    auto journal = Journal::open(folder);
    if (!journal) {
        std::fprintf(stderr, "%s\n", journal.error().message.c_str());
        return 1;
    }
    const auto imported = importHistory(journal.value());
    if (!imported || !*imported || (*imported)->changes != changes) {
        std::fprintf(stderr, "the history was not moved over\n");
        return 1;
    }
    std::filesystem::remove(folder / (std::string(kHistoryFile) + ".imported"));
    return 0;
}
