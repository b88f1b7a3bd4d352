#pragma once

#include <QScrollArea>

// A frameless scroll area with a thin scroll bar that reports how far its
// content has moved since construction (0, 0 at the top; y falls as the
// user scrolls down).
class KVStyleScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit KVStyleScrollArea(QWidget* parent = nullptr);

signals:
    void signalScrollPoint(int x, int y);

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    int m_nX = 0;
    int m_nY = 0;
};
