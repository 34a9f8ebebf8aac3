// Stands in for a Season Charts library the program cannot use: built once
// with an entry of another build's version, and once with no entry at all.
#include "views/season_charts_library.h"

#include <QtGlobal>

#ifdef TOLVANE_STALE_ENTRY
namespace {
void nothing(tolvane::LeagueSession&)
{
}
// Only the version is looked at before the entry is refused.
const tolvane::views::SeasonChartsEntry kStale{tolvane::views::kSeasonChartsVersion + 1, nothing,
                                               nullptr};
} // namespace

extern "C" Q_DECL_EXPORT const tolvane::views::SeasonChartsEntry* tolvaneSeasonChartsEntry()
{
    return &kStale;
}
#else
extern "C" Q_DECL_EXPORT int tolvaneSomethingElse()
{
    return 1;
}
#endif
