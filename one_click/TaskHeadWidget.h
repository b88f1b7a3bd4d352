#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace Ui {
class TaskHeadWidget;
}

// The head of a clean summary: image, name, size and a start button that
// starts hidden; the name can also read as a sentence. Nothing places it yet.
class TaskHeadWidget : public QWidget
{
    Q_OBJECT

public:
    struct TaskHeadInfo
    {
        QString strName;
        QString strButtonText;
        QPixmap obImage;
        quint64 llSize = 0;
        quint64 llCount = 0;
    };

    explicit TaskHeadWidget(QWidget* parent = nullptr);
    ~TaskHeadWidget() override;

    void InitView();
    // sentence false: name and size apart; true: "<name> can free up <size> more space for you."
    void SetInfo(const TaskHeadInfo& info, bool sentence);
    void SetSize(const qulonglong& size);
    TaskHeadInfo GetInfo() const;
    void SetConut(const qulonglong& count);
    void SetEnabledButton(const bool& enabled);

    QString GetTextPostfix(const int& unit) const;
    int GetDoubleMultiple(const double& value, const double& base, double& result) const;

public slots:
    void slotAddSize(qulonglong size, qulonglong count);
    void slotDelSize(qulonglong size, qulonglong count);

signals:
    void onClickedStart();
    void onSizeChange();

private:
    Ui::TaskHeadWidget* ui;
    TaskHeadInfo m_info;
};
