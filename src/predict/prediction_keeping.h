#pragma once

#include "league/journal.h"
#include "predict/prediction_record.h"

#include <QString>

#include <vector>

namespace tolvane::predict {

// Keeps the week's predictions just made in the league's prediction record
// (see keepPredictions). Returns the message for the user when they could not
// be kept, or an empty text.
QString keepWeekPredictions(Journal& journal, const std::vector<Prediction>& made);

} // namespace tolvane::predict
