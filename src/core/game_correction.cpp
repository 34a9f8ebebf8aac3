/*
 * Rebuilds a team's record after one of its past games is changed, working from what the journal
 * recorded. Planning first shows that the team's file went from text to text without a gap, from
 * before the game until now, and collects the games to replay. Saving makes that plan anew, folds
 * the corrected game and then the later ones into the old record, and hands the journal one change
 * with the file's old and new text. A refused plan or a failed box comes back before anything is
 * written.
 */
#include "core/game_correction.h"

#include "league/journal_changes.h"
#include "league/number_text.h"
#include "league/roster.h"

#include <algorithm>
#include <map>
#include <set>

namespace tolvane {
namespace {

// Turns a stamp such as 2026-10-12T14:05:33 into "2026-10-12 14:05": ten characters of date, a
// blank and five of time make 16, so the seconds are cut. A shorter text stays whole.
std::string savedWhen(const Change& change)
{
    std::string when = change.stamp.when;
    std::replace(when.begin(), when.end(), 'T', ' ');
    if (when.size() > 16)
        when.resize(16);
    return when;
}

// "the Game Entry of Bears saved on 2026-10-12 14:05"
std::string named(const Change& change)
{
    return "the " + describeChange(change) + " saved on " + savedWhen(change);
}

GameValues valuesOf(const Change& change)
{
    return {change.result, change.values ? boxTexts(*change.values) : StatBoxTexts{}};
}

// The text of the team's file in a change that wrote it, none when it did not.
const FileChange* teamFileOf(const Change& change, const std::string& fileName)
{
    // The pointer returned reaches into change.files, so it is good only while that change lives
    // and its list is left alone.
    for (const FileChange& file : change.files) {
        if (file.fileName == fileName)
            return &file;
    }
    return nullptr;
}

} // namespace

StatBoxTexts boxTexts(const BoxValues& values)
{
    StatBoxTexts texts;
    for (std::size_t i = 0; i < values.size(); ++i)
        texts[i] = shortestText(values[i]);
    return texts;
}

Result<TeamRecord> rebuildRecord(const TeamRecord& before, const GameValues& corrected,
                                 const std::vector<GameValues>& later)
{
    auto record = applyGameEntry(before, corrected.result, corrected.boxes);
    // Order matters, because an average moves half-way to each game: from 0, the ratios 4, 6, 8
    // end at 6.5 but 8, 6, 4 end at 5.5. Hence the later games are folded in again instead of
    // adding a difference to the totals.
    for (const GameValues& game : later) {
        if (!record)
            break;
        record = applyGameEntry(record.value(), game.result, game.boxes);
    }
    return record;
}

Result<GameCorrectionPlan> planGameCorrection(Journal& journal, int number)
{
    if (!journal.isOpen())
        return Error{journal.offReason()};
    const auto found = journal.change(number);
    if (!found)
        return found.error();
    if (!*found || (*found)->kind != ChangeKind::GameEntry || !(*found)->values)
        return Error{"That change is not a game entry, so it cannot be corrected."};
    const Change& entry = **found;
    const std::string what = named(entry);
    // named() starts with "the ", four characters that substr(4) drops so that the sentence can
    // open with a capital.
    const auto refuse = [&](const std::string& why) {
        return Error{"The " + what.substr(4) + " cannot be corrected: " + why
                     + " Nothing was changed."};
    };
    const std::string fileName = teamFileName(entry.team);
    const FileChange* own = teamFileOf(entry, fileName);
    if (!own || !own->before)
        return refuse("the journal does not hold " + fileName + " as it was before the game.");

    auto changes = journal.teamChangesFrom(entry.team, entry.number);
    if (!changes)
        return changes.error();

    // Which changes stand: an undone change and its undo come to nothing.
    std::set<int> undone;
    // An undo comes after what it undoes, so a first pass gathers them; the walk below then knows,
    // on reaching a change, whether it stands.
    for (const Change& change : *changes) {
        if (change.kind == ChangeKind::Undo && change.undoes > 0)
            undone.insert(change.undoes);
    }
    if (undone.count(entry.number))
        return refuse("it was undone.");

    GameCorrectionPlan plan;
    plan.entry = entry;
    plan.current = valuesOf(entry);
    std::vector<int> laterNumbers;
    std::map<int, GameValues> laterValues;
    // The team's file along the way: each change must find it as the one
    // before left it, or it was changed by hand in between.
    std::optional<std::string> text = own->before;
    for (const Change& change : *changes) {
        // The text is followed through undone changes and undos too, before any change is skipped.
        // A game taking text A to B, its undo taking B back to A and a next game starting from A
        // form an unbroken chain.
        if (const FileChange* file = teamFileOf(change, fileName)) {
            if (file->before != text) {
                return refuse(fileName + " was changed before " + named(change)
                              + " (by hand or by another program), so the record cannot be "
                                "rebuilt from the games.");
            }
            text = file->after;
        }
        // The entry's own step has moved text from before the game to after it; its values are
        // replaced, not replayed.
        if (change.number == entry.number)
            continue;
        // An undone change came to nothing with its undo.
        if (undone.count(change.number))
            continue;
        switch (change.kind) {
        case ChangeKind::GameEntry:
            if (change.team == entry.team && change.values) {
                laterNumbers.push_back(change.number);
                laterValues[change.number] = valuesOf(change);
                continue;
            }
            break;
        case ChangeKind::GameCorrection:
            if (change.corrects == entry.number) {
                plan.current = valuesOf(change); // rebuilt again from the start
                continue;
            }
            // The corrected values take the game's old place: laterNumbers is left as it is, and a
            // second correction of the same game overwrites the first.
            if (laterValues.count(change.corrects)) {
                laterValues[change.corrects] = valuesOf(change);
                continue;
            }
            break;
        // With entry 12, an undo of change 15 passes, while an undo of change 9 is refused, since
        // the rebuild starts from a text that change 9 had already shaped.
        case ChangeKind::Undo:
            // It put back a change after the game, passed over above.
            if (change.undoes > entry.number)
                continue;
            break;
        default:
            break;
        }
        return refuse(named(change)
                      + " changed the team's record after it, and the record "
                        "cannot be rebuilt across that change.");
    }
    const auto now = currentText(journal.folder(), fileName);
    if (!now)
        return now.error();
    // The walk compares recorded texts with each other; this catches an edit made after the last
    // of them.
    if (*now != text) {
        return refuse(fileName + " was changed after the season journal's last change of "
                      + entry.team
                      + " (by hand or by another program), so the record cannot "
                        "be rebuilt from the games.");
    }
    const auto before = parseTeamRecord(*own->before, fileName);
    if (!before)
        return refuse("its record before the game does not read: " + before.error().message);
    plan.before = before.value();
    for (int later : laterNumbers)
        plan.later.push_back(laterValues[later]);
    plan.fileAfterLast = text.value_or(std::string());
    return plan;
}

GameCorrectionSave correctGame(Journal& journal, int number, const GameValues& corrected,
                               const ChangeStamp& stamp)
{
    GameCorrectionSave saved;
    const auto plan = planGameCorrection(journal, number);
    if (!plan) {
        saved.outcome = SaveOutcome::refusedBy(plan.error());
        return saved;
    }
    const auto record = rebuildRecord(plan->before, corrected, plan->later);
    if (!record) {
        saved.outcome = SaveOutcome::refusedBy(record.error());
        return saved;
    }
    BoxValues values{};
    // The boxes have already been read as numbers by applyGameEntry inside rebuildRecord, so the
    // fallback to 0 is not reached here.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = parseNumber(corrected.boxes[i]).value_or(0);
    Change& change = saved.change;
    change.stamp = stamp;
    change.kind = ChangeKind::GameCorrection;
    change.team = plan->entry.team;
    change.result = corrected.result;
    change.values = values;
    // The number of the original game entry, even when it was corrected before, because
    // planGameCorrection matches corrections by it.
    change.corrects = plan->entry.number;
    change.gameWeek = plan->entry.stamp.week;
    change.files.push_back(
        {teamFileName(change.team), plan->fileAfterLast, formatTeamRecord(record.value())});
    saved.outcome = makeChange(journal, change);
    return saved;
}

} // namespace tolvane
