#pragma once

#include "KVStyleWidget.h"

class KVStyleButton;
class QLabel;
class QSpacerItem;

// The title bar of the frameless dialogs: a close button at the left, a
// centred title and a background image. The close button closes the window
// the bar drags (setEnabledMouseDrag).
class KVStyleWidgetTitle : public KVStyleWidget
{
    Q_OBJECT

public:
    explicit KVStyleWidgetTitle(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void ClearLogo();

private:
    QLabel* m_pLogo;
    QLabel* m_pTitle;
    KVStyleButton* m_pCloseButton;
    QSpacerItem* m_pTrailingSpacer;
};
