/*
 * Draws a value as a fill image stretched over a background image, with the number beside it.
 * SetValue caps and stores the value, then emits signalUpdate, whose slot schedules the repaint.
 * CreateTimer starts a self-running mode in which slotStep feeds SetValue one step at a time, with
 * longer pauses towards the end.
 */
#include "KVStyleProgressBar.h"

#include "CSkin.h"
#include "Delays.h"
#include "KVPixmapCache.h"

#include <QPainter>
#include <QTimer>

namespace {
const unsigned int kMaxValue = 99;
} // namespace

KVStyleProgressBar::KVStyleProgressBar(QWidget* parent)
    : KVStyleProgressBar(parent, QStringLiteral("/ProgressBar_1.png"), QStringLiteral("/ProgressBar_2.png"), true)
{
}

KVStyleProgressBar::KVStyleProgressBar(QWidget* parent, const QString& background, const QString& fill,
                                       bool showText)
    : QWidget(parent)
    , m_background(KVPixmapCache::Load(gSkin.GetImagePath() + background))
    , m_fill(KVPixmapCache::Load(gSkin.GetImagePath() + fill))
    , m_bShowText(showText)
{
    connect(this, &KVStyleProgressBar::signalUpdate, this, &KVStyleProgressBar::slotUpdate);
}

void KVStyleProgressBar::SetValue(unsigned int value)
{
    m_nValue = qMin(value, kMaxValue);
    if (m_bUpdateView)
        emit signalUpdate();
}

unsigned int KVStyleProgressBar::Value() const
{
    return m_nValue;
}

void KVStyleProgressBar::SetUpdateView(bool update)
{
    // While updates are off, SetValue still stores the value; switching them on again does not
    // repaint by itself.
    m_bUpdateView = update;
}

void KVStyleProgressBar::CreateTimer()
{
    // The timer is made once, so a second call restarts from 0 without connecting slotStep twice.
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &KVStyleProgressBar::slotStep);
    }
    m_nTicksLeft = 1;
    SetValue(0);
    m_pTimer->start(Delays::scaled(Delays::ProgressStep));
}

void KVStyleProgressBar::slotStep()
{
    // The timer keeps running here, so the count goes on once the bar is shown again or SetValue
    // lowers the value.
    if (isHidden() || m_nValue >= kMaxValue)
        return;
    if (--m_nTicksLeft > 0)
        return;
    const unsigned int value = m_nValue;
    SetValue(value + 1);
    // The pause depends on the value before the step: 74 to 75 leaves one tick, 75 to 76 sets
    // three and 90 to 91 sets ten. From 0 to 99 takes 201 ticks.
    m_nTicksLeft = value <= 74 ? 1 : (value <= 89 ? 3 : 10);
}

void KVStyleProgressBar::slotUpdate()
{
    update();
}

void KVStyleProgressBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // A strip twice as wide as the bar is high is kept for the number: a 300 x 20 widget gets a
    // 260 wide bar and 40 for the text.
    const int barWidth = qMax(0, width() - 2 * height());
    QRect bar(0, 0, barWidth, height());
    // An image at least 3 pixels lower than the widget keeps its height and is centred; otherwise
    // it is stretched to the full height.
    if (!m_background.isNull() && height() - m_background.height() >= 3)
        bar = QRect(0, (height() - m_background.height()) / 2, barWidth, m_background.height());
    if (!m_background.isNull())
        painter.drawPixmap(bar, m_background);

    const QRect track = bar.adjusted(2, 2, -2, -2);
    // The product is unsigned, so the width test also keeps a negative width from wrapping. A
    // track of 256 at value 50 is filled to 128.
    if (!m_fill.isNull() && track.width() > 0 && m_nValue > 0)
        painter.drawPixmap(QRect(track.x(), track.y(), int(track.width() * m_nValue / 100), track.height()), m_fill);

    if (m_bShowText) {
        painter.setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
        painter.drawText(QRect(barWidth, 0, width() - barWidth, height()), Qt::AlignCenter,
                         QStringLiteral("%1%").arg(m_nValue));
    }
}
