#pragma once

#include "league/history.h"

#include <optional>
#include <string>

namespace tolvane {

// Today's date as the status bar shows it: weekday, season week and notices.
struct SeasonDay {
    int weekday = 1;               // Sunday = 1 ... Saturday = 7
    std::string weekdayName;       // "Sunday" ... "Saturday"
    std::optional<int> seasonWeek; // 0 off-season; none when no week applies
    std::string weekText;          // "WEEK 5", "WEEK 0", or "WEEK " alone
    std::string offSeasonText;     // "OFF SEASON" or empty
    std::string gameDayText;       // game-day notice in the season, else empty

    bool operator==(const SeasonDay&) const = default;
};

// month 1-12, dayOfMonth 1-31, weekday Sunday = 1 ... Saturday = 7.
SeasonDay computeSeasonDay(int month, int dayOfMonth, int weekday);

// The stamp of a change made at a local date and time (weekday Sunday = 1):
// the time, and the season week the status bar shows then.
ChangeStamp seasonStamp(int year, int month, int day, int hour, int minute, int second,
                        int weekday);

// The stamp for now, from the local clock.
ChangeStamp stampNow();

} // namespace tolvane
