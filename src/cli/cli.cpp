/*
 * Runs the tool's commands: runCli picks one by the first argument, and the command reads its
 * options, checks their values, reads its folder, computes, and writes its result. Failures travel
 * back as an optional Failure, where empty means success, and runCli alone prints them. Each
 * command writes to `out` as its last step, so one that returns a Failure has put nothing there.
 */
#include "cli/cli.h"

#include "core/season_outlook.h"
#include "core/season_replay.h"
#include "league/csv.h"
#include "league/roster.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>

namespace tolvane {
namespace {

constexpr const char* kUsage =
    "usage: tolvane-cli games --folder DIR\n"
    "       tolvane-cli outlook --folder DIR [--seasons N] [--seed S]\n"
    "       tolvane-cli replay --data DIR [--fit YEARS|others] [--report YEARS] [--weeks W,W]\n"
    "                          [--seasons N] [--seed S]\n";

constexpr int kBadInput = 1;
constexpr int kBadCommandLine = 2;
constexpr int kMostSeasons = 10'000'000;

// The status defaults to unusable input, so a command line that is not understood must name its
// own status. The message may end with a newline or not; runCli evens that out.
struct Failure {
    int status = kBadInput;
    std::string message;
};

// The options after the command: `--name value` pairs, each name once and
// only those the command knows.
using Options = std::map<std::string, std::string>;

// Walks the arguments in steps of two from index 1, since args[0] is the command. For `games
// --folder` the name is at 1 and index 2 is past the end, so the value is missing. A value is
// taken as it stands, even when it looks like an option: `--seed --folder` makes "--folder" the
// seed's text, which seedNumber then refuses.
std::optional<Failure> readOptions(const std::vector<std::string>& args,
                                   const std::vector<std::string>& known, Options& options)
{
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (std::find(known.begin(), known.end(), name) == known.end())
            return Failure{kBadCommandLine,
                           "\"" + name + "\" is not an option of " + args[0] + ".\n" + kUsage};
        if (i + 1 >= args.size())
            return Failure{kBadCommandLine, name + " needs a value.\n" + kUsage};
        if (options.contains(name))
            return Failure{kBadCommandLine, name + " is given twice.\n" + kUsage};
        options[name] = args[i + 1];
    }
    return std::nullopt;
}

// Gives nothing unless the whole text is one number within the range, both ends included.
// from_chars takes no leading space or plus sign, reports empty text and overflow as errors, and
// stops at the first character that does not fit; the `end != last` test is what refuses "12x".
std::optional<long long> wholeNumber(const std::string& text, long long lowest, long long highest)
{
    long long value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Separate from wholeNumber because a seed may use the full unsigned 64-bit range, which long long
// cannot hold. For an unsigned type from_chars does not accept a minus sign, so "-1" is refused
// rather than wrapped round.
std::optional<std::uint64_t> seedNumber(const std::string& text)
{
    std::uint64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// "2002-2006", "2002,2004" or both mixed: the years in order.
std::optional<std::vector<int>> yearList(const std::string& text)
{
    // Years stay as typed, neither sorted nor freed of repeats: "2004,2002-2003" gives 2004, 2002,
    // 2003.
    std::vector<int> years;
    std::size_t at = 0;
    // The `<=` lets a trailing comma be seen: for "2002," the second round starts at 5, the text's
    // size, and finds an empty item, which is refused. Empty text is refused the same way. After a
    // last item, `at` is the size plus 1 and the loop ends.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        const std::size_t dash = item.find('-');
        // Without a dash, substr takes the whole item, and the item is its own last year. Only the
        // first dash splits, so "2002-2004-2006" fails on its second half.
        const auto first = wholeNumber(item.substr(0, dash), 1, 9999);
        const auto last =
            dash == std::string::npos ? first : wholeNumber(item.substr(dash + 1), 1, 9999);
        // The limit on the span keeps a mistyped range from filling the list: 2002-2202 still
        // passes, 2002-2203 does not.
        if (!first || !last || *last < *first || *last - *first > 200)
            return std::nullopt;
        for (long long year = *first; year <= *last; ++year)
            years.push_back(static_cast<int>(year));
        at = comma + 1;
    }
    return years;
}

// A missing option is a fault of the command line (status 2); a folder that is not there is a
// fault of the input (status 1).
std::optional<Failure> needFolder(const Options& options, const std::string& name,
                                  std::filesystem::path& folder)
{
    const auto found = options.find(name);
    if (found == options.end())
        return Failure{kBadCommandLine, name + " DIR is needed.\n" + kUsage};
    folder = found->second;
    // With an error code is_directory does not throw, so a path that cannot be examined gets the
    // same message as one that does not exist.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return Failure{kBadInput, "The folder " + found->second + " does not exist."};
    return std::nullopt;
}

// Shared by games and outlook; `situation` is written only on success.
std::optional<Failure> readSituation(const Options& options, SeasonSituation& situation)
{
    std::filesystem::path folder;
    if (auto failure = needFolder(options, "--folder", folder))
        return failure;
    auto read = readSeasonSituation(folder);
    if (!read)
        return Failure{kBadInput, read.error().message};
    situation = *read;
    return std::nullopt;
}

std::optional<Failure> games(const std::vector<std::string>& args, std::ostream& out)
{
    Options options;
    if (auto failure = readOptions(args, {"--folder"}, options))
        return failure;
    SeasonSituation situation;
    if (auto failure = readSituation(options, situation))
        return failure;
    std::string csv =
        csvRecord({"Week", "Home", "Visitor", "Home Score", "Visitor Score", "Home Win Chance"});
    // Teams are counted from 0 in the situation but from 1 by teamName, hence the + 1.
    for (const GameLeft& game : situation.games) {
        csv += csvRecord({std::to_string(game.week), std::string(teamName(game.home + 1)),
                          std::string(teamName(game.visitor + 1)), std::to_string(game.homeScore),
                          std::to_string(game.visitorScore), csvNumber(game.homeWinChance, 4)});
    }
    out << csv;
    return std::nullopt;
}

// An option that is not given leaves its argument untouched, so the defaults of the caller's
// options struct stay in force.
std::optional<Failure> seasonsAndSeed(const Options& options, int& seasons, std::uint64_t& seed)
{
    if (const auto found = options.find("--seasons"); found != options.end()) {
        const auto value = wholeNumber(found->second, 1, kMostSeasons);
        if (!value)
            return Failure{kBadCommandLine,
                           "--seasons takes a whole number from 1 to "
                               + std::to_string(kMostSeasons) + ", not \"" + found->second + "\"."};
        // The cast cannot overflow: kMostSeasons, the highest value let through, fits an int.
        seasons = static_cast<int>(*value);
    }
    if (const auto found = options.find("--seed"); found != options.end()) {
        const auto value = seedNumber(found->second);
        if (!value)
            return Failure{kBadCommandLine,
                           "--seed takes a whole number of 0 or more, not \"" + found->second
                               + "\"."};
        seed = *value;
    }
    return std::nullopt;
}

std::optional<Failure> outlook(const std::vector<std::string>& args, std::ostream& out)
{
    Options options;
    if (auto failure = readOptions(args, {"--folder", "--seasons", "--seed"}, options))
        return failure;
    // The numbers are checked before the folder is read, so a mistyped option is reported without
    // waiting for the files.
    OutlookOptions outlookOptions;
    if (auto failure = seasonsAndSeed(options, outlookOptions.seasons, outlookOptions.seed))
        return failure;
    SeasonSituation situation;
    if (auto failure = readSituation(options, situation))
        return failure;
    const auto computed = computeOutlook(situation, outlookOptions);
    if (!computed)
        return Failure{kBadInput, "The outlook was cancelled."};
    out << outlookCsv(situation, *computed);
    return std::nullopt;
}

std::optional<Failure> replay(const std::vector<std::string>& args, std::ostream& out)
{
    Options options;
    if (auto failure = readOptions(
            args, {"--data", "--fit", "--report", "--weeks", "--seasons", "--seed"}, options))
        return failure;
    ReplayOptions replayOptions;
    if (auto failure = seasonsAndSeed(options, replayOptions.outlookSeasons, replayOptions.seed))
        return failure;
    // --fit others: every season reported with constants fitted on the others.
    if (const auto found = options.find("--fit");
        found != options.end() && found->second == "others") {
        replayOptions.leaveOneOut = true;
        // Must go before the loop below, which would hand "others" to yearList and refuse it as a
        // year.
        options.erase(found);
    }
    // Each option is paired with a pointer to the list it fills, so both share one parser and one
    // message. A list whose option is absent keeps its default.
    for (const auto& [name, years] : {std::pair{"--fit", &replayOptions.fitYears},
                                      std::pair{"--report", &replayOptions.reportYears}}) {
        if (const auto found = options.find(name); found != options.end()) {
            const auto list = yearList(found->second);
            if (!list)
                return Failure{kBadCommandLine,
                               std::string(name)
                                   + " takes years such as 2002-2006 or "
                                     "2002,2004, not \""
                                   + found->second + "\"."};
            *years = *list;
        }
    }
    if (const auto found = options.find("--weeks"); found != options.end()) {
        // Weeks have the same form as years, so ranges work here too: "10-12" means weeks 10, 11
        // and 12. `list &&` must come first, as a failed parse leaves nothing to check.
        const auto list = yearList(found->second);
        const bool valid = list && std::all_of(list->begin(), list->end(), [](int week) {
                               return week >= 2 && week <= kLastScheduleWeek;
                           });
        if (!valid)
            return Failure{kBadCommandLine,
                           "--weeks takes weeks from 2 to 18 such as 10,14, not \"" + found->second
                               + "\"."};
        replayOptions.titleWeeks = *list;
    }
    std::filesystem::path folder;
    if (auto failure = needFolder(options, "--data", folder))
        return failure;
    const auto seasons = readReplaySeasons(folder);
    if (!seasons)
        return Failure{kBadInput, seasons.error().message};
    const auto report = replayReport(*seasons, replayOptions);
    if (!report)
        return Failure{kBadInput, report.error().message};
    out << *report;
    return std::nullopt;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? kBadCommandLine : 0;
    }
    std::optional<Failure> failure;
    if (args[0] == "games")
        failure = games(args, out);
    else if (args[0] == "outlook")
        failure = outlook(args, out);
    else if (args[0] == "replay")
        failure = replay(args, out);
    else
        failure = Failure{kBadCommandLine,
                          "\"" + args[0] + "\" is not a command of tolvane-cli.\n" + kUsage};
    if (!failure)
        return 0;
    // Messages that carry the usage already end with a newline; the others get theirs here, so the
    // output ends with exactly one added line end.
    err << "tolvane-cli: " << failure->message;
    if (failure->message.empty() || failure->message.back() != '\n')
        err << '\n';
    return failure->status;
}

} // namespace tolvane
