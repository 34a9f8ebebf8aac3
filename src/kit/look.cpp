/*
 * Translates the program's own names for frames and colours into Qt's flags and palette entries.
 * The colour setters copy the widget's palette, change one role and set it back, so the other
 * roles keep their values. fitCaption works from the title and width the window has when called,
 * so both must be set first.
 */
#include "kit/look.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace tolvane {

Qt::WindowFlags frameFlags(Frame frame)
{
    // Every custom frame starts from these; the rest say what it adds.
    const Qt::WindowFlags caption = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags fixed = Qt::MSWindowsFixedSizeDialogHint;
    // CustomizeWindowHint in the caption flags turns off Qt's default title bar hints, so each
    // button a custom frame offers has to be named.
    const Qt::WindowFlags closeWithMenu = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (frame) {
    case Frame::Standard:
        return Qt::Window;
    // Without CustomizeWindowHint, unlike FixedClosable, which otherwise has the same flags.
    case Frame::SystemFixedClosable:
        return Qt::Window | Qt::WindowTitleHint | closeWithMenu | fixed;
    case Frame::SystemFixedMinimizable:
        return Qt::Window | Qt::WindowTitleHint | closeWithMenu | Qt::WindowMinimizeButtonHint
            | fixed;
    case Frame::Minimizable:
        return Qt::Window | caption | closeWithMenu | Qt::WindowMinimizeButtonHint;
    case Frame::FixedMinimizable:
        return Qt::Window | caption | closeWithMenu | Qt::WindowMinimizeButtonHint | fixed;
    case Frame::FixedClosable:
        return Qt::Window | caption | closeWithMenu | fixed;
    case Frame::Closable:
        return Qt::Window | caption | Qt::WindowCloseButtonHint;
    case Frame::CaptionOnly:
        return Qt::Window | caption;
    case Frame::FixedCaptionOnly:
        return Qt::Window | caption | fixed;
    case Frame::ToolClosable:
        return Qt::Tool | caption | Qt::WindowCloseButtonHint;
    case Frame::FixedToolClosable:
        return Qt::Tool | caption | Qt::WindowCloseButtonHint | fixed;
    case Frame::FixedToolCaptionOnly:
        return Qt::Tool | caption | fixed;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn about a new frame left out of it.
    return Qt::Window;
}

QColor colourOf(TextColour colour)
{
    switch (colour) {
    case TextColour::Red:
        return Qt::red;
    case TextColour::DarkRed:
        return QColor(0x80, 0x00, 0x00);
    case TextColour::Black:
        return Qt::black;
    }
    return Qt::black;
}

void setTextColour(QWidget* widget, TextColour colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colourOf(colour));
    widget->setPalette(palette);
}

void setTypedTextColour(QWidget* box, TextColour colour)
{
    QPalette palette = box->palette();
    // Line edits draw their contents with the Text role, whereas labels use WindowText, hence a
    // setter for each.
    palette.setColor(QPalette::Text, colourOf(colour));
    box->setPalette(palette);
}

void setGreyBackground(QWidget* window, bool withBlackText)
{
    // A child widget does not paint its own background unless this is on, and the grey would not
    // show.
    window->setAutoFillBackground(true);
    QPalette grey = window->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    if (withBlackText)
        grey.setColor(QPalette::WindowText, colourOf(TextColour::Black));
    window->setPalette(grey);
}

void fitCaption(QWidget* window)
{
    // Title bars show their caption in a bold title font; the icon and up to
    // three buttons take about five lines' height of the bar's width.
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics metrics(title);
    // A caption 200 pixels wide in a font 16 pixels high needs 200 + 5 * 16 = 280.
    const int needed = metrics.horizontalAdvance(window->windowTitle()) + 5 * metrics.height();
    if (window->width() >= needed)
        return;
    const int height = window->height();
    // setFixedSize pins both dimensions, so the present height is passed along to keep it
    // unchanged.
    window->setFixedSize(std::max(window->width(), needed), height);
}

} // namespace tolvane
