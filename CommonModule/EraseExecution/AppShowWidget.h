#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class AppShowWidget;
}

// One app tile of Erase Private Fragments: icon, "Name(size)" and a tick
// box that can be ticked only when the app has fragments.
class AppShowWidget : public QWidget
{
    Q_OBJECT

public:
    AppShowWidget(QString iconPath, QString name, bool checked, int index, int size, QWidget* parent = nullptr);
    ~AppShowWidget() override;

signals:
    void signalAppIsChecked(int id, bool state);

private slots:
    void slotCheckBoxChange(bool checked);

private:
    void initView();

    Ui::AppShowWidget* ui;
    int m_nIndex;
    QString m_strAppName;
    QString m_strIconPath;
    int m_nSize;
};
