#include "kit/look.h"

#include <QPalette>
#include <QWidget>

namespace tolvane {

Qt::WindowFlags frameFlags(Frame frame)
{
    // Every custom frame starts from these; the rest say what it adds.
    const Qt::WindowFlags caption = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags fixed = Qt::MSWindowsFixedSizeDialogHint;
    const Qt::WindowFlags closeWithMenu = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (frame) {
    case Frame::Standard:
        return Qt::Window;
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
    palette.setColor(QPalette::Text, colourOf(colour));
    box->setPalette(palette);
}

void setGreyBackground(QWidget* window, bool withBlackText)
{
    window->setAutoFillBackground(true);
    QPalette grey = window->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    if (withBlackText)
        grey.setColor(QPalette::WindowText, colourOf(TextColour::Black));
    window->setPalette(grey);
}

} // namespace tolvane
