/*
 * Saves a team's record, the week's games or the schedule as a change in the season journal. Each
 * public save fills in a Change, formats the new text of its one file and hands both to
 * saveRecorded. That plans the file's change and passes it to makeChange, or writes the file
 * directly when no change can be planned. The outcome keeps the file's result and the history's
 * result apart.
 */
#include "core/recorded_save.h"

#include "league/journal_changes.h"
#include "league/number_text.h"
#include "league/roster.h"
#include "league/text_file.h"

namespace tolvane {
namespace {

// All or nothing: one box that does not read as a number drops the whole set, so a change never
// carries a partly filled row.
std::optional<BoxValues> boxValues(const StatBoxTexts& boxes)
{
    BoxValues values{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto value = parseNumber(boxes[i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}

// Writes one file and records it. When the file's text before cannot be read
// the change cannot be recorded, but it is still saved as before.
SaveOutcome saveRecorded(Journal& journal, const std::filesystem::path& path,
                         const std::string& text, Change change)
{
    auto file = plannedFileChange(journal.folder(), path.filename().string(), text);
    if (!file) {
        SaveOutcome saved;
        saved.files = replaceFile(path, text);
        saved.filesWritten = saved.files ? 1 : 0;
        // The write's own result stays in `files`; the reason it went unrecorded goes into
        // `history`, so a caller can tell a saved file without history from a failed save.
        saved.history = Error{file.error().message};
        return saved;
    }
    change.files.push_back(std::move(file.value()));
    return makeChange(journal, change);
}

} // namespace

SaveOutcome saveTeamChange(Journal& journal, std::string_view team, ChangeKind kind,
                           GameResult result, const StatBoxTexts& boxes, const TeamRecord& record,
                           const ChangeStamp& stamp)
{
    const auto path = teamFilePath(journal.folder(), team);
    // Without a path nothing is written or recorded, and the error goes back in `files`.
    if (!path) {
        SaveOutcome refused;
        refused.files = path.error();
        return refused;
    }
    Change change;
    change.stamp = stamp;
    change.kind = kind;
    // Dereferenced without a check of its own: it relies on the path having been found for this
    // same team.
    change.team = std::string(*rosterName(team));
    change.result = result;
    change.values = boxValues(boxes);
    return saveRecorded(journal, *path, formatTeamRecord(record), std::move(change));
}

SaveOutcome saveWeeklyGames(Journal& journal, const WeeklyGames& week, const ChangeStamp& stamp)
{
    Change change;
    change.stamp = stamp;
    change.kind = ChangeKind::WeeklyGames;
    return saveRecorded(journal, savePath(journal.folder(), kWeeklyGamesFile),
                        formatWeeklyGames(week), std::move(change));
}

SaveOutcome saveSchedule(Journal& journal, const Schedule& schedule, const ChangeStamp& stamp)
{
    Change change;
    change.stamp = stamp;
    change.kind = ChangeKind::Schedule;
    return saveRecorded(journal, savePath(journal.folder(), kScheduleFile), scheduleText(schedule),
                        std::move(change));
}

// Needs a `history` that holds an error, since its message is read unchecked. "Bears.dat was
// saved" becomes "Bears.dat was saved, but the change could not be recorded...".
std::string historyFailureMessage(std::string_view saved, const Status& history)
{
    std::string message(saved);
    message += ", but the change could not be recorded in the season history: ";
    message += history.error().message;
    message += " The change is kept.";
    return message;
}

} // namespace tolvane
