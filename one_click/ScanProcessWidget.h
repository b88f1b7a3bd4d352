#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class ScanProcessWidget;
}

// A scan progress banner: an animation, "You can save" with a size, a
// progress bar and a stop button that starts hidden. Nothing places it yet.
class ScanProcessWidget : public QWidget
{
    Q_OBJECT

public:
    struct ProInfo
    {
        QString strGifPath;
        QString strName;
        QString strButtonText;
    };

    explicit ScanProcessWidget(QWidget* parent = nullptr);
    ~ScanProcessWidget() override;

    void InitView();
    void SetInfo(const ProInfo& info);
    void SetSize(const qulonglong& size);
    void SetProgress(const int& value);

    QString GetTextPostfix(const int& unit) const;
    int GetDoubleMultiple(const double& value, const double& base, double& result) const;

signals:
    void onClickedStop();

private:
    Ui::ScanProcessWidget* ui;
    ProInfo m_info;
};
