#pragma once

#include "CSkin.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

// Small helpers shared by the widget kit's tests.
namespace KitTest {

// The test images of skintest.qrc, one solid colour each.
inline void useTestImages()
{
    gSkin.SetImagePathEx(QStringLiteral(":/skintest/"));
    gSkin.SetImagePath(QStringLiteral(":/skintest/"));
}

inline QString image(const char* name)
{
    return gSkin.GetImagePath() + QLatin1String(name);
}

// The colour the widget paints at a point (its centre by default).
inline QColor colourAt(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    const QImage picture = widget->grab().toImage();
    if (at.x() < 0)
        at = QPoint(picture.width() / 2, picture.height() / 2);
    return picture.pixelColor(at);
}

inline void enter(QWidget* widget)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(widget, &event);
}

inline void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// A mouse event at a local point; the global point follows the widget.
inline void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint local,
                  Qt::MouseButtons held = Qt::NoButton)
{
    const QPoint global = widget->mapToGlobal(local);
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A press and release of one button at a local point.
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint local = QPoint(5, 5))
{
    mouse(widget, QEvent::MouseButtonPress, button, local, button);
    mouse(widget, QEvent::MouseButtonRelease, button, local);
}

} // namespace KitTest
