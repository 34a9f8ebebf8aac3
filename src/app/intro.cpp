#include "app/intro.h"

#include "kit/look.h"
#include "kit/pictures.h"
#include "kit/placement.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace tolvane {
namespace {

// Design sizes in twips.
constexpr double kDesignWidth = 5400;
constexpr double kDesignHeight = 5556;
constexpr double kDesignFrameHeight = 4812;
constexpr double kFrameLeft = 40;
constexpr double kTitleTop = 120;
constexpr double kTitleHeight = 1100;
constexpr double kPictureLeftInFrame = 135;
constexpr double kPictureTopInFrame = 1380;

} // namespace

intro::intro(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , frame_(new QFrame(this))
    , picture1_(new QLabel(frame_))
    , picture2_(new QLabel(frame_))
{
    setObjectName(QStringLiteral("intro"));
    setGreyBackground(this, false);

    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame_->setLineWidth(2);

    // The title strip: the program's name and a byline, centred. It is a
    // picture, so the splash appears without waiting for the fonts to load.
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setPixmap(loadPicture(QStringLiteral(":/images/splash-title.bmp")));
    picture1_->setAlignment(Qt::AlignCenter);
    picture1_->setAccessibleName(QStringLiteral("FOOTBALL TOLVANE"));

    picture2_->setObjectName(QStringLiteral("Picture2"));
    const QPixmap picture = loadPicture(QStringLiteral(":/images/splash.bmp"));
    picture2_->setPixmap(picture);
    picture2_->resize(picture.size()); // sized to its picture

    // Centred on the screen at the design size...
    setClientSizeTwips(this, kDesignWidth, kDesignHeight);
    setClientSizeTwips(frame_, kDesignWidth - 2 * kFrameLeft, kDesignFrameHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        moveWindowTwips(this, (pixelsToTwips(area.width()) - kDesignWidth) / 2,
                        (pixelsToTwips(area.height()) - kDesignHeight) / 2);
    }

    // ...then resized around the picture, keeping that top-left corner.
    const double pictureWidth = pixelsToTwips(picture2_->width());
    const double pictureHeight = pixelsToTwips(picture2_->height());
    // The window's height comes from the frame's height before it is fitted.
    setClientSizeTwips(this, pictureWidth + 350, kDesignFrameHeight + 70);
    frame_->move(twipsToPixels(kFrameLeft), 0);
    setClientSizeTwips(picture1_, pictureWidth, kTitleHeight);
    setClientSizeTwips(frame_, pictureWidth + 270, pictureHeight + 1500);
    picture1_->move(twipsToPixels(kPictureLeftInFrame), twipsToPixels(kTitleTop));
    picture2_->move(twipsToPixels(kPictureLeftInFrame), twipsToPixels(kPictureTopInFrame));

    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setSingleShot(true);
    timer->setInterval(kShowMilliseconds);
    connect(timer, &QTimer::timeout, this, &intro::timeUp);
    timer->start();
}

void intro::timeUp()
{
    close();
    emit finished();
}

} // namespace tolvane
