#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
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

bool Screenshot::saveAtLastFrame(QWidget* widget, const QString& name, int timeoutMs)
{
    if (qEnvironmentVariable("TIDRA_SCREENSHOTS").isEmpty() || !widget)
        return true;
    QCoreApplication::processEvents();
    QMovie* movie = nullptr;
    for (QLabel* label : widget->window()->findChildren<QLabel*>()) {
        if (label->isVisible() && label->movie() && label->movie()->frameCount() > 1)
            movie = label->movie();
    }
    const auto atEnd = [movie] { return movie->currentFrameNumber() == movie->frameCount() - 1; };
    if (!movie || (atEnd() && movie->state() != QMovie::Running)) {
        saveAsItIs(widget, name);
        return movie != nullptr;
    }
    // Saved as the last frame comes, before the movie can move on (a
    // looping one shows it only for a moment).
    QEventLoop loop;
    bool saved = false;
    QObject::connect(movie, &QMovie::frameChanged, &loop, [&](int frame) {
        if (saved || frame != movie->frameCount() - 1)
            return;
        saveAsItIs(widget, name);
        saved = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return saved;
}
