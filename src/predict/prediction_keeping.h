#pragma once

#include <string>

#include <QStringList>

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

// For each prediction just made, what the record keeps instead when its game
// already has a result and the kept scores differ ("kept 26-20 on Sunday"),
// else an empty text; to be asked before the new predictions are kept. A
// record that cannot be read gives no notes (keeping then says why).
QStringList keptNotes(const std::filesystem::path& folder, const std::vector<Prediction>& made,
                      const std::string& now);

} // namespace tolvane::predict
