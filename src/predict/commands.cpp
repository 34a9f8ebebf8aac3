#include "predict/commands.h"

namespace tolvane::predict {

void openSingleGame() {}
void openWeeklyMatch() {}
void printWeeklyPredictions() {}

} // namespace tolvane::predict
