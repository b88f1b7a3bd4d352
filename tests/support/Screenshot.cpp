#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

void Screenshot::save(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("TIDRA_SCREENSHOTS");
    if (folder.isEmpty() || !widget)
        return;
    QCoreApplication::processEvents();
    QWidget* window = widget->window();
    const int margin = 20;
    QImage picture(window->size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    picture.fill(QColor(0xe9, 0xec, 0xf1));
    QPainter painter(&picture);
    painter.drawPixmap(margin, margin, window->grab());
    painter.end();
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
