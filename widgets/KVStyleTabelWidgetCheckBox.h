#pragma once

#include <QPixmap>
#include <QWidget>

namespace Ui {
class KVStyleTabelWidgetCheckBox;
}

// The check-box cell of a viewer table: an image check box that reports its
// clicks with the row and column it was given, and can show a round avatar
// that arrives from a download.
class KVStyleTabelWidgetCheckBox : public QWidget
{
    Q_OBJECT

public:
    explicit KVStyleTabelWidgetCheckBox(QWidget* parent = nullptr);
    ~KVStyleTabelWidgetCheckBox() override;

    void SetUserNumber(const int& row, const int& column);
    void SetIcon(const QString& path);
    void SetIconSize(const QSize& size);
    // Hides the painted box so that only the icon remains.
    void SetHideCheckBox();

    Qt::CheckState checkState() const;
    void setCheckState(Qt::CheckState state);
    void setChecked(const bool& checked);

    // A copy of the pixmap, scaled to a square of side width + height and
    // masked to a circle (a square with round corners beyond side 198).
    static QPixmap PixmapToRound(const QPixmap& pixmap);

signals:
    void stateChanged(int state);
    void clicked();
    void clicked(bool checked);
    void clickedTable(int row, int column);

private slots:
    void ClickedTable();
    void LoadPix(bool isSuccess, const QString& icon, void* pTaskIndex);

private:
    Ui::KVStyleTabelWidgetCheckBox* ui;
    int m_nRow = 0;
    int m_nColumn = 0;
    QPixmap m_avatar;
    bool m_bAvatarHandled = false;
};
