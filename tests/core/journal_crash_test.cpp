// Crash and full-disk tests of the journal's changes: a game entry, an undo,
// a reset, the finalists and the correction of a past game, each stopped at every write, fsync and
// rename (a child process killed there, or a full disk from there on). Afterwards every team file
// is wholly old or new, the journal agrees with the files once start-up has settled it, and Undo
// works.
#include "common/child_process.h"
#include "common/step_faults.h"
#include "core/game_correction.h"
#include "core/new_season.h"
#include "core/recorded_save.h"
#include "league/history_lines.h"
#include "league/journal.h"
#include "league/journal_changes.h"
#include "league/roster.h"
#include "league/team_record.h"
#include "league/text_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>
#include <ostream>

#include <csignal>
#include <map>
#include <set>

namespace tolvane {
namespace {

using testing::ChildProcess;
using testing::StepFaults;
using testing::TempFolder;
using Files = std::map<std::string, std::string>;

// As the helper stamps its changes.
const ChangeStamp kMonday = makeStamp(2026, 10, 5, 19, 30, 5, 5);

Files leagueFiles(const TempFolder& folder)
{
    Files files;
    for (const std::string& name : folder.names()) {
        if (name.rfind(kJournalFile, 0) != 0 && name != ".tolvane.lock")
            files[name] = folder.read(name);
    }
    return files;
}

void enterGame(Journal& journal, std::string_view team)
{
    StatBoxTexts boxes;
    boxes.fill("3");
    const auto entered =
        applyGameEntry(*readTeamRecord(journal.folder(), team), GameResult::Win, boxes);
    ASSERT_TRUE(saveTeamChange(journal, team, ChangeKind::GameEntry, GameResult::Win, boxes,
                               *entered, kMonday)
                    .files.ok());
}

// The same change as the helper makes, in this process.
bool makeInProcess(Journal& journal, const std::string& change)
{
    StatBoxTexts boxes;
    boxes.fill("3");
    if (change == "game") {
        const auto entered =
            applyGameEntry(*readTeamRecord(journal.folder(), "Bears"), GameResult::Win, boxes);
        const SaveOutcome saved = saveTeamChange(journal, "Bears", ChangeKind::GameEntry,
                                                 GameResult::Win, boxes, *entered, kMonday);
        return saved.files.ok() && saved.history.ok();
    }
    if (change == "undo") {
        auto undo = planUndo(journal, kMonday);
        return undo && makeChange(journal, undo.value()).ok();
    }
    if (change == "correct") {
        GameValues corrected{GameResult::Loss, {}};
        corrected.boxes.fill("2");
        const GameCorrectionSave saved = correctGame(journal, 1, corrected, kMonday);
        return saved.outcome.ok();
    }
    const SaveOutcome report = change == "reset"
        ? resetLeague(journal, kMonday)
        : writeFinalists(journal, "Cowboys", "Steelers", kMonday);
    return report.ok();
}

struct Operation {
    const char* change;    // as the helper names it
    const char* described; // as Undo names it once made
};
// Names the case in the test's output instead of printing its bytes.
void PrintTo(const Operation& op, std::ostream* out)
{
    *out << op.change;
}
const Operation kOperations[] = {
    {"game", "Game Entry of Bears"},
    {"undo", ""},
    {"reset", "Reset"},
    {"finalists", "Finalists (Cowboys, Steelers)"},
    {"correct", "Correction of Lions' game of week 5"},
};

// A league mid-season with one game entered (the Lions'); for an undo also
// the Bears' game, which the undo puts back; for a correction a second game
// of the Lions, which the rebuild replays after the corrected first.
void setUp(const TempFolder& folder, const Operation& op)
{
    for (std::string_view team : teamNames()) {
        TeamRecord record;
        record.wins = static_cast<int16_t>(team.size());
        folder.write(teamFileName(team), formatTeamRecord(record));
    }
    auto journal = Journal::open(folder.path());
    ASSERT_TRUE(journal);
    enterGame(journal.value(), "Lions");
    if (std::string(op.change) == "undo")
        enterGame(journal.value(), "Bears");
    if (std::string(op.change) == "correct")
        enterGame(journal.value(), "Lions");
}

// A copy of a league set up once, for each step.
void copyLeague(const TempFolder& from, const TempFolder& to)
{
    for (const std::string& name : from.names())
        to.write(name, from.read(name));
}

// After a stop at some step and a restart that settles the journal (a mixed
// change finished or put back as `finish` says): every file is wholly old or
// new, all of them on the same side, and Undo takes the league one change
// further back.
void checkAfterStop(const TempFolder& folder, const Operation& op, const Files& before,
                    const Files& after, bool finish, bool undoToo)
{
    // As start-up does: the temporary file of a save cut short goes first.
    removeLeftoverTemporaryFiles(folder.path());
    std::set<std::string> names;
    for (const auto& files : {before, after, leagueFiles(folder)})
        for (const auto& [name, text] : files)
            names.insert(name);
    const Files stopped = leagueFiles(folder);
    for (const std::string& name : names) {
        const auto now = stopped.find(name);
        const auto old = before.find(name);
        const auto changed = after.find(name);
        const bool wholeOld = now == stopped.end()
            ? old == before.end()
            : old != before.end() && old->second == now->second;
        const bool wholeNew = now == stopped.end()
            ? changed == after.end()
            : changed != after.end() && changed->second == now->second;
        ASSERT_TRUE(wholeOld || wholeNew) << name << " is neither old nor new";
    }

    auto journal = Journal::open(folder.path());
    ASSERT_TRUE(journal) << journal.error().message;
    auto left = settlePlainChanges(journal.value());
    ASSERT_TRUE(left) << left.error().message;
    for (const PendingChange& pending : *left) {
        EXPECT_TRUE(pending.foreignFiles().empty());
        const SaveOutcome report = finish ? finishPendingChange(journal.value(), pending)
                                          : putBackPendingChange(journal.value(), pending);
        ASSERT_TRUE(report.ok());
    }
    ASSERT_TRUE(journal.value().pendingChanges()->empty());
    // Settled, the change is made whole, or not at all, or (stopped by a
    // file that could not be written) recorded as far as it went; an undo
    // is whole or not at all.
    const Files settled = leagueFiles(folder);
    const bool isUndo = std::string(op.change) == "undo";
    if (isUndo) {
        ASSERT_TRUE(settled == before || settled == after) << "the undo went half way";
    }

    // The journal agrees with the files: the change Undo names is the one
    // the files show last, and it can be undone.
    const bool made = settled != before;
    const std::string expected = made ? (isUndo ? "Game Entry of Lions" : op.described)
                                      : (isUndo ? "Game Entry of Bears" : "Game Entry of Lions");
    auto undo = planUndo(journal.value(), kMonday);
    ASSERT_TRUE(undo) << undo.error().message;
    ASSERT_EQ(describeChange(**journal.value().changeToUndo()), expected);
    // Planning checked every file against the journal; the undo itself is
    // made at a sample of the steps, as each one rewrites up to 30 files.
    if (!undoToo)
        return;
    ASSERT_TRUE(makeChange(journal.value(), undo.value()).ok());
    if (made && !isUndo) {
        ASSERT_EQ(leagueFiles(folder), before);
    }
    if (!made && isUndo) {
        ASSERT_EQ(leagueFiles(folder), after);
    }
}

class StoppedChange : public ::testing::TestWithParam<Operation> {};

TEST_P(StoppedChange, KilledAtEveryWriteFsyncAndRenameTheLeagueStaysWholeAndUndoable)
{
    const Operation& op = GetParam();
    // The change made whole: its files after, and how many steps it takes.
    TempFolder start;
    setUp(start, op);
    TempFolder whole;
    copyLeague(start, whole);
    const Files before = leagueFiles(whole);
    int steps = 0;
    {
        ChildProcess child({"crash", whole.path().string(), op.change, "0"});
        ASSERT_TRUE(child.started());
        steps = std::stoi(child.readLine());
        ASSERT_EQ(child.wait(), 0);
    }
    const Files after = leagueFiles(whole);
    ASSERT_NE(after, before);
    ASSERT_GT(steps, 4);

    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step) + " of " + std::to_string(steps));
        TempFolder folder;
        copyLeague(start, folder);
        ChildProcess child({"crash", folder.path().string(), op.change, std::to_string(step)});
        ASSERT_EQ(child.wait(), -SIGKILL);
        checkAfterStop(folder, op, before, after, step % 2 == 0, step % 8 == 1 || step == steps);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(StoppedChange, DiskFullFromEveryStepOnNothingRecoveryNeedsIsLost)
{
    const Operation& op = GetParam();
    TempFolder start;
    setUp(start, op);
    TempFolder whole;
    copyLeague(start, whole);
    const Files before = leagueFiles(whole);
    int steps = 0;
    {
        auto journal = Journal::open(whole.path());
        ASSERT_TRUE(journal);
        StepFaults counting(StepFaults::Mode::Count, 0);
        ASSERT_TRUE(makeInProcess(journal.value(), op.change));
        steps = counting.steps();
    }
    const Files after = leagueFiles(whole);

    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("disk full from step " + std::to_string(step) + " of "
                     + std::to_string(steps));
        TempFolder folder;
        copyLeague(start, folder);
        {
            auto journal = Journal::open(folder.path());
            ASSERT_TRUE(journal);
            StepFaults full(StepFaults::Mode::DiskFull, step);
            EXPECT_FALSE(makeInProcess(journal.value(), op.change) && full.reached())
                << "a failure is not reported as success";
        }
        // The disk has room again and the program starts next.
        checkAfterStop(folder, op, before, after, step % 2 == 1, step % 8 == 1 || step == steps);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(EachChange, StoppedChange, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& param) {
                             return std::string(param.param.change);
                         });

} // namespace
} // namespace tolvane
