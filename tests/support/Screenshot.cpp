#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

void Screenshot::save(QWidget* widget, const QString& name)
{
    if (qEnvironmentVariable("TIDRA_SCREENSHOTS").isEmpty() || !widget)
        return;
    QCoreApplication::processEvents();
    saveAsItIs(widget, name);
}

void Screenshot::saveAsItIs(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("TIDRA_SCREENSHOTS");
    if (folder.isEmpty() || !widget)
        return;
    QWidget* window = widget->window();
    // A dialog is shown over the window it belongs to, where the user sees it.
    QWidget* under = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QWidget* back = under && under->isVisible() ? under : window;
    const int margin = 20;
    QImage picture(back->size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    picture.fill(QColor(0xe9, 0xec, 0xf1));
    QPainter painter(&picture);
    painter.drawPixmap(margin, margin, back->grab());
    if (back != window) {
        const QPoint at = window->mapToGlobal(QPoint()) - back->mapToGlobal(QPoint());
        painter.drawPixmap(QPoint(margin, margin) + at, window->grab());
    }
    painter.end();
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
