#include "predict/prediction_keeping.h"

#include "shell/to_qstring.h"

#include <QCoreApplication>

#include <filesystem>

namespace tolvane::predict {

QString keepWeekPredictions(const std::filesystem::path& folder,
                            const std::vector<Prediction>& made)
{
    if (made.empty())
        return {};
    const auto entries = readEnteredGames(folder);
    Status kept = entries ? keepPredictions(folder, made, *entries) : Status(entries.error());
    if (kept)
        return {};
    return QCoreApplication::translate("tolvane::predict",
                                       "The week's predictions could not be kept in the "
                                       "prediction record.\n%1")
        .arg(toQString(kept.error().message));
}

} // namespace tolvane::predict
