#include "KVStyleCheckBoxDH.h"

#include "CSkin.h"

KVStyleCheckBoxDH::KVStyleCheckBoxDH(QWidget* parent)
    : KVStyleCheckBox(parent)
{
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
    setStyleSheet(QStringLiteral("QCheckBox::indicator{width: 12px; height: 12px;}"));
    m_bImagesLoaded = true;
}
