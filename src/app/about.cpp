/*
 * Builds a small window of fixed size from two sunken panels, one above the other: a picture
 * beside the title, then the credits. Everything happens in the constructor, and the order
 * matters: the layouts are filled first, the size is taken from them, and the window is moved
 * last.
 */
#include "app/about.h"

#include "kit/fonts.h"
#include "kit/look.h"
#include "kit/placement.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

// The parent may be null. Each widget made here gets a parent in turn, so Qt deletes them all with
// the window.
About::About(QWidget* parent)
    : QWidget(parent, frameFlags(Frame::SystemFixedClosable))
{
    setWindowTitle(QStringLiteral("ABOUT"));

    auto* upper = new QFrame(this);
    upper->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* picture = new QToolButton(upper);
    picture->setObjectName(QStringLiteral("Picture1"));
    // The button shows only an icon, so this name is what a screen reader can announce.
    picture->setAccessibleName(tr("Football Tolvane"));
    picture->setIcon(QIcon(QStringLiteral(":/images/about.png")));
    picture->setIconSize(QSize(48, 48));
    auto* title = new QLabel(QStringLiteral("Football Tolvane Version .95 Beta"), upper);
    title->setObjectName(QStringLiteral("Title"));
    title->setFont(formFont(9.6));
    title->setFrameStyle(QFrame::Box | QFrame::Plain);
    title->setMargin(4);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->addWidget(picture);
    upperLayout->addWidget(title, 1);

    auto* lower = new QFrame(this);
    lower->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* credits =
        new QLabel(tr("Written by the Football Tolvane developers.\n"
                      "Season records, predictions and ratings for a 30-team league.\n\n"
                      "Questions and suggestions: see the README that came with the program."),
                   lower);
    credits->setObjectName(QStringLiteral("Credits"));
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->addWidget(credits);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(lower);
    // The size hint comes from the layout, so this must follow the last addWidget; text made
    // longer afterwards would not widen the window.
    setFixedSize(sizeHint());

    // The About box keeps its design position.
    moveWindowTwips(this, 2748, 2016);
}

} // namespace tolvane
