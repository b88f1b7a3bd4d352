#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class OneScanResultSubWidget;
}

// One category row of the quick-scan result: icon, name, the size that can
// be freed and a button into the category (disabled at size 0).
class OneScanResultSubWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OneScanResultSubWidget(QWidget* parent = nullptr);
    ~OneScanResultSubWidget() override;

    // Junk: "About <size>".
    void SetInfo(const QString& icon, const QString& name, const quint64& size, const QString& caption,
                 const bool& enabled, const int& unused);
    // Temporary files: "About <size>", or a note when there is nothing.
    void SetCacheInfo(const QString& icon, const QString& name, const quint64& size, const QString& caption,
                      const bool& enabled, const int& unused);
    // Photos, large files, apps: "You can save up to <size>".
    void SetImageInfo(const QString& icon, const QString& name, const quint64& size, const QString& caption,
                      const bool& enabled, const int& unused);
    // The row's scan did not finish: a note in place of the figure, no size
    // and no clean of what it found so far.
    void SetUnfinished();
    quint64 getSize() const;

signals:
    void ShowNextView();

private slots:
    void clickedNext();

private:
    void ShowRow(const QString& icon, const QString& name, quint64 size, const QString& caption, bool enabled);

    Ui::OneScanResultSubWidget* ui;
    quint64 m_llSize;
};
