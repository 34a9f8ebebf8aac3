#include "entry/pickedit.h"

#include "entry/editteam.h"
#include "entry/picker_frame.h"
#include "shell/windowregistry.h"

namespace tolvane {

pickedit::pickedit(QWidget* parent)
    : TeamPicker(parent)
{
    setObjectName(QStringLiteral("pickedit"));
    setUpPickerFrame(this, Qt::Tool, 1212, 4272);
    connect(this, &TeamPicker::teamPicked, this, &pickedit::pick);
}

void pickedit::pick(const QString& team)
{
    close();
    WindowRegistry::open<editteam>(QStringLiteral("editteam"),
                                   [team] { return editteam::make(team); });
}

} // namespace tolvane
