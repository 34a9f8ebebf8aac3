#include "entry/commands.h"

namespace tolvane::entry {

void openGameEntry() {}
void openCorrection() {}
void resetSeason() {}

} // namespace tolvane::entry
