#pragma once

#include "CCustomWidget.h"
#include "OneKeyClearPageIndex.h"

#include <QString>

class QMovie;

namespace Ui {
class ImageCompressionFinshed;
}

// The page that ends every one-click flow: what was released (or that the
// clean stopped), a folder link for exports, Done and, after an app
// removal, Continue. The page index picks the variant.
class ImageCompressionFinshed : public CCustomWidget
{
    Q_OBJECT

public:
    ImageCompressionFinshed(QWidget* parent, OneKeyClearPageIndex page);
    ~ImageCompressionFinshed() override;

    void setResultText(QString title, QString text);
    void setViewData(quint64 bytes);
    void setLargeFilesData(quint64 bytes);
    void HideShare();
    void showBackupFolder();
    void showExportFolder();
    void setPushButtonEnabled(bool enabled);
    void ExportOnlyFinshed();
    void SetGifStart();
    void SetLargeIcon(QString imageName);
    void UpdateClearedSize(quint64 bytes);
    void EndUpdate();
    void setExpendDir(QString subPath);
    // A run that failed: the stopped icon and the given title, no share
    // row, and no success animation on later visits.
    void ShowFailed(const QString& title);
    // Back to the page's own title and text after a failed run; a success
    // page also gets its animation back.
    void ShowOwnForm();
    // The folder the link opens: the handed sub-folder under the backup
    // folder when it exists, else the backup folder.
    QString FolderToOpen() const;

    void InitShowEventData() override;

signals:
    void onShowEndView(int page);
    void onShowNextView(int page);

public slots:
    void SLOT_ShowEndView();
    void SLOT_facebookShare();
    void SLOT_OpenBackupFolder();
    void SLOT_twitterShare();
    void SLOT_googleShare();
    void slotShowNextView();
    void slotHarvellLink();
    void slotStopGif(int nFrame);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlayMovie(const QString& imageName);
    void SetFolderLink(const QString& caption);
    static void OpenConfiguredAddress(const char* key);

    Ui::ImageCompressionFinshed* ui;
    QString m_strExpendDir;
    QMovie* m_pMovie;
    bool m_bUpdating;
    bool m_bShowGif;
    quint64 m_llClearedSize;
    // The success form of the page's variant.
    bool m_bSucceedVariant;
    QString m_strTitle;
    QString m_strText;
};
