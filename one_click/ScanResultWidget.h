#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace Ui {
class ScanResultWidget;
}

// A result banner: "You can save" with a size, a device image and a Clean
// button. Nothing places it yet.
class ScanResultWidget : public QWidget
{
    Q_OBJECT

public:
    struct ResInfo
    {
        QPixmap obImage;
        QString strName;
        QString strButtonText;
    };

    explicit ScanResultWidget(QWidget* parent = nullptr);
    ~ScanResultWidget() override;

    void SetInfo(const ResInfo& info);
    void SetSize(const qulonglong& size);
    void SetButtonHide();

    QString GetTextPostfix(const int& unit) const;
    int GetDoubleMultiple(const double& value, const double& base, double& result) const;

signals:
    void onClickedResScan();
    void onStartCleanJunk();

private:
    Ui::ScanResultWidget* ui;
};
