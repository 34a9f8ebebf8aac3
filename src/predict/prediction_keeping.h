#pragma once

#include "predict/prediction_record.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace tolvane::predict {

// Keeps the week's predictions just made in the prediction record of the
// league in `folder` (see keepPredictions), matched against the entries of
// its season history. Returns the message for the user when they could not be kept, or
// an empty text.
QString keepWeekPredictions(const std::filesystem::path& folder,
                            const std::vector<Prediction>& made);

} // namespace tolvane::predict
