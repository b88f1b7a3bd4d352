/*
 * Pauses and resumes a movie from two sources that meet in slotCheck(): the widget's show and hide
 * events call it at once, while the movie's state changes go through a zero timer that merges
 * several into one check. m_bPausedHere marks a pause made here, since only such a pause may be
 * lifted when the widget shows again.
 */
#include "KVMovieGate.h"

#include <QEvent>
#include <QMovie>
#include <QTimer>
#include <QWidget>

KVMovieGate::KVMovieGate(QMovie* movie, QWidget* widget)
    : QObject(movie)
    , m_pMovie(movie)
    , m_pWidget(widget)
{
    widget->installEventFilter(this);
    // A start in a call that also shows or hides the page is judged once the
    // call is over.
    connect(movie, &QMovie::stateChanged, this, &KVMovieGate::slotScheduleCheck);
    slotScheduleCheck();
}

void KVMovieGate::Watch(QMovie* movie, QWidget* widget)
{
    if (movie && widget)
        new KVMovieGate(movie, widget);
}

bool KVMovieGate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pWidget && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        slotCheck();
    return QObject::eventFilter(watched, event);
}

void KVMovieGate::slotScheduleCheck()
{
    if (m_bCheckPending)
        return;
    m_bCheckPending = true;
    QTimer::singleShot(0, this, &KVMovieGate::slotCheck);
}

void KVMovieGate::slotCheck()
{
    m_bCheckPending = false;
    // A deleted widget counts as hidden, so its movie is paused if it still runs.
    const bool visible = m_pWidget && m_pWidget->isVisible();
    if (m_pMovie->state() == QMovie::Running && !visible) {
        m_pMovie->setPaused(true);
        m_bPausedHere = true;
    } else if (m_pMovie->state() == QMovie::Paused && m_bPausedHere && visible) {
        m_bPausedHere = false;
        m_pMovie->setPaused(false);
    } else if (m_pMovie->state() != QMovie::Paused) {
        m_bPausedHere = false;
    }
}
