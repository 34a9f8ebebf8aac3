// The yardstick for start-up: a bare Qt window of the splash's size, shown the
// same way and ended as soon as it has been painted.
#include "first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe(FirstPaintProbe::End::AtFirstPaint);
    app.installEventFilter(&probe);
    QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    window.resize(356, 325);
    window.show();
    return QApplication::exec();
}
