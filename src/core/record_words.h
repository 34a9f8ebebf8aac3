#pragma once

#include "core/prediction_record.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// Every kept prediction with its result as comma-separated text, for a
// spreadsheet: a header row, then one row per prediction in the record's
// order:
//   Made,Week,Home,Visitor,Predicted Home,Predicted Visitor,Result,Home Points,Visitor Points
//   2026-10-04T18:30:05,5,Bears,Lions,24,10,"24-10, entered by Bears only",24,10
// The points are empty while the game is open or its entries disagree.
std::string predictionGamesCsv(const std::vector<PredictedGame>& games);

// For each game just predicted (`made`), the kept prediction that stays in
// its place because its game already has a result (see mergePredictions),
// when its scores differ from the new ones; none otherwise.
std::vector<std::optional<Prediction>> keptInstead(const std::vector<Prediction>& kept,
                                                   const std::vector<Prediction>& made,
                                                   const std::vector<EnteredGame>& entries);

// What was kept, said beside today's prediction: "kept 26-20 on Sunday"
// (made earlier in the last six days), "kept 26-20 today" (made today, by
// the date of `now`), "kept 26-20 on 2026-09-27" (longer ago). Both times are
// local date-times as the record keeps them.
std::string keptNote(const Prediction& kept, const std::string& now);

} // namespace tolvane
