#pragma once

#include <QObject>
#include <QPointer>

class QMovie;
class QWidget;

// Lets a movie run only while the widget that shows it is visible: it pauses
// when the widget is hidden (or was started out of view) and goes on when the
// widget is shown again. A movie stopped by its owner stays stopped. The gate
// lives as long as the movie.
class KVMovieGate : public QObject
{
    Q_OBJECT

public:
    static void Watch(QMovie* movie, QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotCheck();
    void slotScheduleCheck();

private:
    KVMovieGate(QMovie* movie, QWidget* widget);

    QMovie* m_pMovie;
    QPointer<QWidget> m_pWidget;
    bool m_bPausedHere = false;
    bool m_bCheckPending = false;
};
