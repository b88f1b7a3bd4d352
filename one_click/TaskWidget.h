/*
 * Declares a row that holds a size and a count and tells listeners when its tick adds them or
 * takes them away. Callers fill it through SetInfo and SetSize, and listeners can keep totals from
 * the two signals; SetSize itself sends neither.
 */
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace Ui {
class TaskWidget;
}

// One junk category row: a tick box, the name and description, and the size
// that a clean would free.
class TaskWidget : public QWidget
{
    Q_OBJECT

public:
    struct tagTaskInfo
    {
        tagTaskInfo(const QString& name, const QString& info, const QPixmap& icon)
            : strName(name)
            , strInfo(info)
            , pixIcon(icon)
        {
        }
        QString strName;
        QString strInfo;
        QPixmap pixIcon;
    };

    explicit TaskWidget(QWidget* parent = nullptr);
    ~TaskWidget() override;

    void SetInfo(const tagTaskInfo& info);
    void SetSize(const quint64& size, const quint64& count);
    quint64 GetSize() const;
    quint64 GetCount() const;
    // Ticked and enabled.
    bool GetCheckBoxState() const;
    void SetEnabledButton(const bool& enabled);
    void SetCheckButton(bool checked);
    void SetCheckBoxImage(const QString& unchecked, const QString& uncheckedHover, const QString& checked,
                          const QString& checkedHover, const QString& disabled);
    int GetDoubleMultiple(const double& value, const double& divisor, double& result) const;
    QString GetTextPostfix(const int& unit) const;
    bool GetCheck() const;
    bool GetEnabledButton() const;
    bool GetCheckButton() const;
    // Shows the waiting text and zeroes the size until SetSize or StopTask follows.
    void StartTask();
    void StopTask();

signals:
    // Both signals carry the size and count held at the moment the tick changes.
    void signalAddSize(qulonglong size, qulonglong count);
    void signalDelSize(qulonglong size, qulonglong count);

public slots:
    // Takes a Qt::CheckState value; anything but Checked sends signalDelSize.
    void UpdateView(int nType);

private:
    Ui::TaskWidget* ui;
    QString m_strName;
    QString m_strInfo;
    QPixmap m_pixIcon;
    quint64 m_llSize;
    quint64 m_llCount;
};
