#include "predict/prediction_keeping.h"

#include "shell/to_qstring.h"

#include <QCoreApplication>

namespace tolvane::predict {

QString keepWeekPredictions(Journal& journal, const std::vector<Prediction>& made)
{
    if (made.empty())
        return {};
    const Status kept = keepPredictions(journal, made);
    if (kept)
        return {};
    return QCoreApplication::translate("tolvane::predict",
                                       "The week's predictions could not be kept in the "
                                       "prediction record.\n%1")
        .arg(toQString(kept.error().message));
}

} // namespace tolvane::predict
