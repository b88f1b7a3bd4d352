#include "KVStyleCheckBoxDH.h"

#include "CSkin.h"

KVStyleCheckBoxDH::KVStyleCheckBoxDH(QWidget* parent)
    : KVStyleCheckBox(parent)
{
    // Set before the first polish: set at the first paint, it would polish
    // the box a second time, and a table builds many boxes.
    setStyleSheet(QStringLiteral("QCheckBox::indicator{width: 12px; height: 12px;}"));
}

void KVStyleCheckBoxDH::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (m_bImagesLoaded)
        return;
    const QString folder = gSkin.GetImagePath();
    SetImages(folder + QStringLiteral("checkState1.png"), folder + QStringLiteral("checkState3.png"),
              folder + QStringLiteral("checkState5.png"), folder + QStringLiteral("checkState4.png"),
              folder + QStringLiteral("checkState6.png"), folder + QStringLiteral("checkState2.png"));
    m_bImagesLoaded = true;
}
