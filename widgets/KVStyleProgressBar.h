#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

// A progress bar drawn from two skin images (background and fill) with the
// value as "%1%" to its right. The value never exceeds 99.
class KVStyleProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit KVStyleProgressBar(QWidget* parent = nullptr);

    void SetValue(unsigned int value);
    unsigned int Value() const;
    void SetUpdateView(bool update);
    // Advances the value by itself from 0, slower as it nears 99, while the
    // bar is not hidden.
    void CreateTimer();

signals:
    void signalUpdate();

protected:
    KVStyleProgressBar(QWidget* parent, const QString& background, const QString& fill, bool showText);
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotUpdate();
    void slotStep();

private:
    QPixmap m_background;
    QPixmap m_fill;
    bool m_bShowText = true;
    unsigned int m_nValue = 0;
    bool m_bUpdateView = true;
    QTimer* m_pTimer = nullptr;
    int m_nTicksLeft = 0;
};
