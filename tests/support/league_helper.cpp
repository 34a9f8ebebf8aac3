// A second copy of the program's file layer, run as a separate process by the
// tests that need one:
//   league_helper hold <folder>
//     takes the folder's lock, prints "held" or "refused", and keeps the lock
//     until its standard input closes.
//   league_helper lock-as <user id> <folder>
//     becomes that user (when run as root), tries the folder's lock once and
//     prints its state ("held", "elsewhere", "unavailable" or "viewonly"), its
//     reason as a number, its message and "read-only" or "writable", one a
//     line.
//   league_helper add-wins <folder> <team> <count>
//     takes the folder's lock as the program does (exit 3 when another copy
//     holds it, touching nothing), then adds one win to the team's file
//     <count> times, reading and saving the file each time. Exit 1 and the
//     message on standard error when a read or a save fails.
//   league_helper crash <folder> <change> <step>
//     takes the lock and opens the journal, then makes the change ("game":
//     a game entry of the Bears; "undo": an undo of the latest change;
//     "reset"; "finalists": Cowboys and Steelers; "correct": a correction
//     of change 1, the Lions' first game), killing itself at the
//     given write, fsync or rename (see step_faults.h). When the change ends
//     before that step, prints the number of steps and exits 0.
#include "common/step_faults.h"
#include "core/game_correction.h"
#include "core/new_season.h"
#include "core/recorded_save.h"
#include "league/folder_lock.h"
#include "league/journal_changes.h"
#include "league/team_record.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int argc, char* argv[])
{
    using namespace tolvane;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "hold" && argc == 3) {
        FolderLock lock = lockLeagueFolder(argv[2]);
        std::cout << (lock.held() ? "held" : "refused") << std::endl;
        char byte;
        while (::read(STDIN_FILENO, &byte, 1) > 0) {}
        return 0;
    }
    if (mode == "lock-as" && argc == 4) {
        const auto user = static_cast<uid_t>(std::atoi(argv[2]));
        if (::geteuid() == 0 && (::setgid(user) != 0 || ::setuid(user) != 0))
            return 2;
        const FolderLock lock = lockLeagueFolder(argv[3]);
        const FolderLock::State state = lock.state();
        std::cout << (state == FolderLock::State::Held                ? "held"
                          : state == FolderLock::State::HeldElsewhere ? "elsewhere"
                          : state == FolderLock::State::ViewOnly      ? "viewonly"
                                                                      : "unavailable")
                  << '\n'
                  << static_cast<int>(lock.reason()) << '\n'
                  << lock.message() << '\n'
                  << (lock.readOnly() ? "read-only" : "writable") << std::endl;
        return 0;
    }
    if (mode == "add-wins" && argc == 5) {
        FolderLock lock = lockLeagueFolder(argv[2]);
        if (!lock.held())
            return 3;
        const int count = std::atoi(argv[4]);
        for (int k = 0; k < count; ++k) {
            auto record = readTeamRecord(argv[2], argv[3]);
            if (!record) {
                std::cerr << record.error().message << '\n';
                return 1;
            }
            TeamRecord changed = *record;
            ++changed.wins;
            const Status saved = writeTeamRecord(argv[2], argv[3], changed);
            if (!saved) {
                std::cerr << saved.error().message << '\n';
                return 1;
            }
        }
        return 0;
    }
    if (mode == "crash" && argc == 5) {
        FolderLock lock = lockLeagueFolder(argv[2]);
        auto journal = Journal::open(argv[2]);
        if (!lock.held() || !journal) {
            std::cerr << (journal ? "the folder is held" : journal.error().message) << '\n';
            return 3;
        }
        const std::string change = argv[3];
        const ChangeStamp stamp = makeStamp(2026, 10, 5, 19, 30, 5, 5);
        testing::StepFaults faults(testing::StepFaults::Mode::Kill, std::atoi(argv[4]));
        bool ok = false;
        if (change == "game") {
            auto record = readTeamRecord(argv[2], "Bears");
            StatBoxTexts boxes;
            boxes.fill("3");
            const auto entered = record ? applyGameEntry(*record, GameResult::Win, boxes)
                                        : Result<TeamRecord>(record.error());
            ok = entered
                && saveTeamChange(journal.value(), "Bears", ChangeKind::GameEntry, GameResult::Win,
                                  boxes, *entered, stamp)
                       .filesSaved();
        } else if (change == "undo") {
            auto undo = planUndo(journal.value(), stamp);
            if (undo) {
                const SaveOutcome undone = makeChange(journal.value(), undo.value());
                ok = undone.filesSaved() && undone.recorded();
            }
        } else if (change == "reset") {
            ok = resetLeague(journal.value(), stamp).filesSaved();
        } else if (change == "finalists") {
            ok = writeFinalists(journal.value(), "Cowboys", "Steelers", stamp).filesSaved();
        } else if (change == "correct") {
            GameValues corrected{GameResult::Loss, {}};
            corrected.boxes.fill("2");
            const GameCorrectionSave saved = correctGame(journal.value(), 1, corrected, stamp);
            ok = saved.outcome.filesSaved();
        }
        std::cout << faults.steps() << std::endl;
        return ok ? 0 : 1;
    }
    std::cerr << "usage: league_helper hold <folder> | lock-as <user id> <folder> | add-wins "
                 "<folder> <team> <count> | crash <folder> <change> <step>\n";
    return 2;
}
