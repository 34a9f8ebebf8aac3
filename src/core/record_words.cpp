/*
 * Puts kept predictions into words: a table of predictions with their results, and a short note on
 * an older prediction that stays in place of a new one. keptInstead picks those older predictions
 * and keptNote phrases one of them. Dates are compared as day counts, so that "today", "within a
 * week" and the weekday come from plain arithmetic on the first ten characters of a time. Nothing
 * is kept between calls.
 */
#include "core/record_words.h"

#include "league/csv.h"
#include "league/number_text.h"

#include <array>

namespace tolvane {
namespace {

// Days since 1970-01-01 of a date (the proleptic Gregorian calendar).
long long daysFromCivil(int year, int month, int day)
{
    // January and February count as the end of the year before, which puts a leap day last in its
    // year, where it shifts no later month.
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

std::optional<long long> dayNumber(const std::string& time)
{
    if (time.size() < 10 || time[4] != '-' || time[7] != '-')
        return std::nullopt;
    int parts[3] = {};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (std::size_t p = 0; p < 3; ++p) {
        for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (time[i] < '0' || time[i] > '9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (time[i] - '0');
        }
    }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31)
        return std::nullopt;
    // 2026-10-04 gives era 5, year 26 of it and day 217 from 1 March, so 730485 + 9713 - 719468 =
    // 20730.
    return daysFromCivil(parts[0], parts[1], parts[2]);
}

} // namespace

std::string predictionGamesCsv(const std::vector<PredictedGame>& games)
{
    std::string text = csvRecord({"Made", "Week", "Home", "Visitor", "Predicted Home",
                                  "Predicted Visitor", "Result", "Home Points", "Visitor Points"});
    for (const PredictedGame& game : games) {
        const Prediction& p = game.prediction;
        // An open or disputed game leaves both point fields empty, so that a 0 in them is a real
        // score.
        const bool scored = game.state == ResultState::Scored;
        text += csvRecord({p.time, p.week ? integerText(*p.week) : std::string(), p.home, p.visitor,
                           integerText(p.homeScore), integerText(p.visitorScore), actualText(game),
                           scored ? integerText(game.homePoints) : std::string(),
                           scored ? integerText(game.visitorPoints) : std::string()});
    }
    return text;
}

std::vector<std::optional<Prediction>> keptInstead(const std::vector<Prediction>& kept,
                                                   const std::vector<Prediction>& made,
                                                   const std::vector<EnteredGame>& entries)
{
    // The merge itself decides which prediction stays; asking it here keeps this answer in step
    // with what the record will hold.
    const std::vector<Prediction> merged = mergePredictions(kept, made, entries);
    std::vector<std::optional<Prediction>> instead;
    instead.reserve(made.size());
    for (const Prediction& p : made) {
        std::optional<Prediction> found;
        for (const Prediction& k : merged) {
            if (k.week == p.week && k.home == p.home && k.visitor == p.visitor)
                found = k;
        }
        const bool differs =
            found && (found->homeScore != p.homeScore || found->visitorScore != p.visitorScore);
        // One entry is pushed for each new prediction, empty or not, so index i here belongs to
        // made[i].
        instead.push_back(differs ? found : std::nullopt);
    }
    return instead;
}

std::string keptNote(const Prediction& kept, const std::string& now)
{
    static constexpr std::array<const char*, 7> kWeekdays = {
        "Thursday", "Friday", "Saturday", "Sunday", "Monday", "Tuesday", "Wednesday"};
    const std::string score = integerText(kept.homeScore) + "-" + integerText(kept.visitorScore);
    const auto then = dayNumber(kept.time);
    const auto today = dayNumber(now);
    if (!then)
        return "kept " + score;
    if (today && *then == *today)
        return "kept " + score + " today";
    // Six days is the limit because a seventh would name today's own weekday. Day 20730 leaves 3
    // when divided by 7, which is Sunday counted from Thursday. A date after `now` falls through
    // to the full date.
    if (today && *then < *today && *today - *then < 7) {
        // 1970-01-01 was a Thursday.
        const auto weekday = static_cast<std::size_t>(((*then % 7) + 7) % 7);
        return "kept " + score + " on " + kWeekdays[weekday];
    }
    return "kept " + score + " on " + kept.time.substr(0, 10);
}

} // namespace tolvane
