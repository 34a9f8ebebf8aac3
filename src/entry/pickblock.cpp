#include "entry/pickblock.h"

#include "entry/blockstat.h"
#include "shell/placement.h"
#include "shell/windowregistry.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace tolvane {

pickblock::pickblock(QWidget* parent)
    : TeamPicker(parent)
{
    // A sizable window without a caption and without minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("pickblock"));
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list());

    placeBelowMain(this, 0);
    setOuterSizeTwips(this, 1248, 4284);
    connect(this, &TeamPicker::teamPicked, this, &pickblock::pick);
}

void pickblock::pick(const QString& team)
{
    close();
    WindowRegistry::open<Blockstat>(QStringLiteral("Blockstat"),
                                    [team] { return Blockstat::make(team); });
}

} // namespace tolvane
