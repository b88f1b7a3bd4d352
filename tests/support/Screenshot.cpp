#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QDeadlineTimer>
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

namespace {
// The animation shown last in the window (a finished page has one).
QMovie* shownMovie(QWidget* widget)
{
    QMovie* movie = nullptr;
    for (QLabel* label : widget->window()->findChildren<QLabel*>()) {
        if (label->isVisible() && label->movie() && label->movie()->frameCount() > 1)
            movie = label->movie();
    }
    return movie;
}
} // namespace

bool Screenshot::saveAtLastFrame(QWidget* widget, const QString& name, int timeoutMs)
{
    if (qEnvironmentVariable("TIDRA_SCREENSHOTS").isEmpty() || !widget)
        return true;
    QDeadlineTimer deadline(timeoutMs);
    // A page may put a new movie in place while it is waited for (a
    // finished page writes its own form after it shows): the one shown then
    // is waited for.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QPointer<QMovie> movie = shownMovie(widget);
        if (!movie)
            break;
        if (movie->currentFrameNumber() == movie->frameCount() - 1 && movie->state() != QMovie::Running) {
            saveAsItIs(widget, name);
            return true;
        }
        // Saved as the last frame comes, before the movie can move on (a
        // looping one shows it only for a moment).
        QEventLoop loop;
        bool saved = false;
        QObject::connect(movie, &QMovie::frameChanged, &loop, [&](int frame) {
            if (saved || frame != movie->frameCount() - 1 || shownMovie(widget) != movie)
                return;
            saveAsItIs(widget, name);
            saved = true;
            loop.quit();
        });
        QObject::connect(movie, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(movie, &QMovie::stateChanged, &loop, [&](QMovie::MovieState state) {
            if (state == QMovie::NotRunning)
                loop.quit();
        });
        QTimer::singleShot(int(qMax<qint64>(1, deadline.remainingTime())), &loop, &QEventLoop::quit);
        loop.exec();
        if (saved)
            return true;
    }
    saveAsItIs(widget, name);
    return false;
}
