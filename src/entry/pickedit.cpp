#include "entry/pickedit.h"

#include "entry/editteam.h"
#include "shell/placement.h"
#include "shell/windowregistry.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace tolvane {

pickedit::pickedit(QWidget* parent)
    : TeamPicker(parent)
{
    // A tool window: a narrow title bar without a caption, no minimize or
    // maximize button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("pickedit"));
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list());

    placeBelowMain(this, 0);
    setOuterSizeTwips(this, 1212, 4272);
    connect(this, &TeamPicker::teamPicked, this, &pickedit::pick);
}

void pickedit::pick(const QString& team)
{
    close();
    WindowRegistry::open<editteam>(QStringLiteral("editteam"),
                                   [team] { return editteam::make(team); });
}

} // namespace tolvane
