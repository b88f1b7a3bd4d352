/*
 * Builds the end page of a one-click flow from one row of a variant table, and lets the model set
 * the figure, the folder link and a stopped or failed look later. The row's translated title and
 * text are kept, so ShowOwnForm can undo ShowFailed on a page that is reused. The picture label
 * holds either a still icon or a QMovie, and m_bShowGif tells InitShowEventData whether to play
 * the success animation again. Done and Continue only emit page numbers; the receiver switches
 * pages. UpdateClearedSize opens a running sum and EndUpdate closes and shows it.
 */
#include "ImageCompressionFinshed.h"

#include "AppPaths.h"
#include "BoundedFile.h"
#include "CSkin.h"
#include "CommonTools.h"
#include "KVMovieGate.h"
#include "OneKeyLook.h"
#include "WebAddress.h"
#include "ui_ImageCompressionFinshed.h"

#include <QDesktopServices>
#include <QDir>
#include <QMovie>
#include <QSettings>
#include <QUrl>

namespace {
// Ten MiB (10 x 1024 x 1024 bytes). The large-file-deleted and app-removed pages carry this figure
// from construction until the model sets the real one.
const quint64 kSampleFigure = 10485760;

// One row of the page table. The strings are untranslated literals; the constructor translates
// them, so a page speaks the language in force when it is built.
struct Variant
{
    // Compared with the constructor's page index. The loop there does not stop at a match, so a
    // second row for the same page would be applied over the first.
    int page;
    const char* title;
    // An empty literal skips tr() and leaves the result label empty.
    const char* text;
    bool figureZero;    // shows 0 at first
    bool labelsShown;   // figure and result text
    int link;           // 0 none, 1 backup folder, 2 export folder
    bool promotion;
    // Also decides what ShowOwnForm restores. A row with false gets the stopped icon through
    // HideShare, except ePageNoLargeFile, which sets its icon separately.
    bool success;       // the success animation, else the stopped icon
};

// The values after the two strings are figureZero, labelsShown, link, promotion and success. For
// ePageCompressDone, "true, true, 1, false, true" means: 0 at first, both labels visible, the
// backup folder link, no promotion line, and the success animation. The context given to
// QT_TRANSLATE_NOOP must stay the class name, or tr() will not find the translations.
const Variant kVariants[] = {
    {ePageJunkDone, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Congratulations! Cleanup completed."),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released!"), false, true, 0, false, true},
    {ePageJunkStopped, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Cleanup stopped!"),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released!"), true, true, 0, false, false},
    {ePageTempDone, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Congratulations! Cleanup completed."),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released!"), false, true, 0, false, true},
    {ePageTempStopped, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Cleanup stopped!"),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released!"), true, true, 0, false, false},
    {ePageCompressDone, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Congratulations! Cleanup completed."),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released!"), true, true, 1, false, true},
    {ePageCompressStopped, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Compression stopped!"),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released!"), true, true, 2, false, false},
    {ePagePhotoDeleted, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Congratulations! Deleted successfully."),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released!"), false, true, 2, false, true},
    {ePagePhotoExported, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Congratulations! Exported successfully."),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released!"), false, false, 2, false, true},
    {ePageNoLargeFile,
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "There is no large file to be deleted on your device."),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released."), false, false, 0, true, false},
    {ePageLargeFileExported, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Congratulations! Exported successfully."),
     "", false, false, 2, true, true},
    {ePageLargeFileDeleted, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "Congratulations! Deleted successfully."),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released."), false, true, 1, true, true},
    {ePageAppRemoved, QT_TRANSLATE_NOOP("ImageCompressionFinshed", "All selected apps have been removed."),
     QT_TRANSLATE_NOOP("ImageCompressionFinshed", "has been released!"), false, true, 0, false, true},
};
} // namespace

// Works in three stages: looks and connections, then the table row, then extra steps for four
// pages. The extra steps come last because they build on or replace what the row set.
ImageCompressionFinshed::ImageCompressionFinshed(QWidget* parent, OneKeyClearPageIndex page)
    : CCustomWidget(parent)
    , ui(new Ui::ImageCompressionFinshed)
    , m_pMovie(nullptr)
    , m_bUpdating(false)
    , m_bShowGif(false)
    , m_llClearedSize(0)
    , m_bSucceedVariant(false)
{
    // Creates the widgets, so it has to come before any other use of ui.
    ui->setupUi(this);
    OneKeyLook::SetButtonLook(ui->pushButton_done, QStringLiteral("common1_button_normal.png"),
                              QStringLiteral("common_button_hover.png"), QStringLiteral("common_button_pressing.png"),
                              QString(), 90, 30, Qt::white, Qt::white);
    OneKeyLook::SetButtonLook(ui->pushButton_continue, QStringLiteral("common2_button_normal.png"),
                              QStringLiteral("common_button_hover.png"), QStringLiteral("common_button_pressing.png"),
                              QString(), 90, 30, QColor(0x29, 0x90, 0xff), Qt::white);
    // File names are appended to this path without a separator, so it has to bring its own
    // trailing slash.
    const QString images = gSkin.GetImagePath();
    ui->m_facebookBtn->setImages(images + QStringLiteral("share_facebook_hover_normal.png"),
                                 images + QStringLiteral("share_facebook_hover.png"),
                                 images + QStringLiteral("share_facebook_hover.png"), QString());
    ui->m_twitterBtn->setImages(images + QStringLiteral("share_twitter_hover_normal.png"),
                                images + QStringLiteral("share_twitter_hover_hover.png"),
                                images + QStringLiteral("share_twitter_hover_hover.png"), QString());
    ui->m_googleBtn->setImages(images + QStringLiteral("share_google_hover_normal.png"),
                               images + QStringLiteral("share_google_hover_hover.png"),
                               images + QStringLiteral("share_google_hover_hover.png"), QString());
    ui->pushButton_done->setFixedSize(90, 30);
    ui->pushButton_continue->setFixedSize(90, 30);

    connect(ui->pushButton_done, &QAbstractButton::clicked, this, &ImageCompressionFinshed::SLOT_ShowEndView);
    connect(ui->pushButton_continue, &QAbstractButton::clicked, this, &ImageCompressionFinshed::slotShowNextView);
    // The link's href is only "#"; the slot decides at click time which folder to open.
    // linkActivated is emitted only while the label does not open external links itself.
    connect(ui->label_open_backup_folder, &QLabel::linkActivated, this,
            &ImageCompressionFinshed::SLOT_OpenBackupFolder);
    connect(ui->m_facebookBtn, &QAbstractButton::clicked, this, &ImageCompressionFinshed::SLOT_facebookShare);
    connect(ui->m_twitterBtn, &QAbstractButton::clicked, this, &ImageCompressionFinshed::SLOT_twitterShare);
    connect(ui->m_googleBtn, &QAbstractButton::clicked, this, &ImageCompressionFinshed::SLOT_googleShare);
    connect(ui->lbHarvell, &QLabel::linkActivated, this, &ImageCompressionFinshed::slotHarvellLink);

    // The casts give the braced list a single element type, which its deduction needs if the
    // labels are of different classes.
    for (QWidget* widget : {static_cast<QWidget*>(ui->label_row1), static_cast<QWidget*>(ui->label_compression_size),
                            static_cast<QWidget*>(ui->label_result_text)})
        widget->setAttribute(Qt::WA_TranslucentBackground);
    ui->label_row1->setFont(gSkin.GetFontStyle(CSkin::FontStyle(29)));
    ui->label_compression_size->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
    ui->label_result_text->setFont(gSkin.GetFontStyle(CSkin::FontStyle(16)));
    ui->label_open_backup_folder->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->pushButton_done->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->pushButton_continue->SetBtnTextFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->label_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(10)));
    ui->lbHarvell->setFont(gSkin.GetFontStyle(CSkin::FontStyle(12)));

    // Only the words go through tr(), which keeps the markup out of the translations. The href is
    // a placeholder; slotHarvellLink reads the address from config.ini.
    ui->lbHarvell->setText(QStringLiteral("<p style=\"color:#787878;\">") + tr("Want to transfer music between iDevice and PC/iTunes,")
                           + QStringLiteral(" <a href=\"#\" style=\"color:#5695e8; text-decoration:underline;\">")
                           + tr("check Kelvaro Harvell") + QStringLiteral("</a>!</p>"));
    // The starting state for every page. Continue comes back for ePageAppRemoved only, and the
    // other two labels stay empty unless the row or the model fills them.
    ui->pushButton_continue->hide();
    ui->label_open_backup_folder->clear();
    ui->label_compression_size->clear();

    // Stays false for an index without a row. The promotion line is then hidden separately, since
    // otherwise the row decides its visibility.
    bool known = false;
    for (const Variant& variant : kVariants) {
        if (variant.page != page)
            continue;
        known = true;
        ui->label_row1->setText(tr(variant.title));
        ui->label_result_text->setText(*variant.text ? tr(variant.text) : QString());
        if (variant.figureZero)
            setViewData(0);
        // A label hidden here stays hidden when setViewData writes to it. ePagePhotoExported
        // therefore holds a figure that is not seen, while setLargeFilesData also shows the label.
        ui->label_compression_size->setVisible(variant.labelsShown);
        ui->label_result_text->setVisible(variant.labelsShown);
        if (variant.link == 1)
            showBackupFolder();
        else if (variant.link == 2)
            showExportFolder();
        ui->lbHarvell->setVisible(variant.promotion);
        m_bShowGif = variant.success;
        m_bSucceedVariant = variant.success;
        // Taken after translation. Later calls to setResultText or ShowFailed do not touch these
        // copies, so ShowOwnForm can go back to them.
        m_strTitle = ui->label_row1->text();
        m_strText = ui->label_result_text->text();
        if (!variant.success && page != ePageNoLargeFile)
            HideShare();
    }
    if (!known)
        ui->lbHarvell->hide();
    if (page == ePageNoLargeFile) {
        ui->label->setFixedSize(110, 110);
        ui->label->setPixmap(QPixmap(images + QStringLiteral("stopped_icon.png")));
        setPushButtonEnabled(true);
    } else if (page == ePageLargeFileExported) {
        ExportOnlyFinshed();
    } else if (page == ePageLargeFileDeleted) {
        setLargeFilesData(kSampleFigure);
    } else if (page == ePageAppRemoved) {
        setViewData(kSampleFigure);
        ui->pushButton_continue->show();
    }
    // Plays the animation for the first time; InitShowEventData plays it again later, as long as
    // m_bShowGif is still set.
    if (m_bShowGif)
        SetGifStart();
    // Sharing is not offered.
    ui->label_2->hide();
    ui->m_facebookBtn->hide();
    ui->m_twitterBtn->hide();
    ui->m_googleBtn->hide();
}

// Only the Ui struct is freed here. The widgets belong to this page, and the movie is a child of
// ui->label, so Qt's parent ownership deletes them.
ImageCompressionFinshed::~ImageCompressionFinshed()
{
    delete ui;
}

// Replaces the words only. The picture and the stored variant texts stay, so a caller that changes
// the outcome has to set the icon as well.
void ImageCompressionFinshed::setResultText(QString title, QString text)
{
    ui->label_row1->setText(title);
    ui->label_result_text->setText(text);
    for (QWidget* button : {ui->m_facebookBtn, ui->m_twitterBtn, ui->m_googleBtn})
        button->setCursor(Qt::PointingHandCursor);
}

void ImageCompressionFinshed::setViewData(quint64 bytes)
{
    ui->label_compression_size->setText(CommonTools::GetSizeText(bytes, 2));
}

// Unlike setViewData, this also makes the figure visible, whatever the row chose.
void ImageCompressionFinshed::setLargeFilesData(quint64 bytes)
{
    setViewData(bytes);
    ui->label_compression_size->show();
}

// Swaps the animation for the stopped icon. The movie is stopped and taken off the label but stays
// in m_pMovie, where the next SetGifStart or SetLargeIcon frees it.
void ImageCompressionFinshed::HideShare()
{
    if (m_pMovie)
        m_pMovie->stop();
    ui->label->setMovie(nullptr);
    ui->label->setPixmap(QPixmap(gSkin.GetImagePath() + QStringLiteral("stopped_icon.png")));
    ui->label->setFixedSize(110, 110);
    ui->label_2->hide();
    ui->m_facebookBtn->hide();
    ui->m_twitterBtn->hide();
    ui->m_googleBtn->hide();
}

// The caption goes into rich text as it is, so a "<" or "&" in it would be read as markup.
void ImageCompressionFinshed::SetFolderLink(const QString& caption)
{
    ui->label_open_backup_folder->setText(QStringLiteral("<p><a href=\"#\" style=\"color:#5695e8; text-decoration:underline;\">")
                                          + caption + QStringLiteral("</a></p>"));
}

void ImageCompressionFinshed::showBackupFolder()
{
    SetFolderLink(tr("Open Backup Folder"));
}

// Differs from showBackupFolder in the caption only; both links run SLOT_OpenBackupFolder, and
// setExpendDir decides where it leads.
void ImageCompressionFinshed::showExportFolder()
{
    SetFolderLink(tr("Open Export Folder"));
}

void ImageCompressionFinshed::setPushButtonEnabled(bool enabled)
{
    ui->pushButton_done->setEnabled(enabled);
    ui->pushButton_done->setStyleSheet(QStringLiteral("QPushButton{color:#ffffff;}"));
}

void ImageCompressionFinshed::ExportOnlyFinshed()
{
    ui->label_compression_size->clear();
    ui->label_result_text->clear();
}

// Overwrites m_pMovie, so the caller has to dispose of the earlier movie first. The label is the
// new movie's parent.
void ImageCompressionFinshed::PlayMovie(const QString& imageName)
{
    m_pMovie = new QMovie(gSkin.GetImagePath() + imageName, QByteArray(), ui->label);
    // Connected before start(), which already shows the first frame, so that slotStopGif sees
    // every frame, even of a picture with just one.
    connect(m_pMovie, &QMovie::frameChanged, this, &ImageCompressionFinshed::slotStopGif);
    ui->label->setMovie(m_pMovie);
    m_pMovie->start();
    KVMovieGate::Watch(m_pMovie, ui->label);
}

// Builds a new movie so that playback begins at the first frame. The old one is deleted at once,
// so this must not run from one of that movie's own signals.
void ImageCompressionFinshed::SetGifStart()
{
    if (m_pMovie) {
        m_pMovie->stop();
        delete m_pMovie;
        m_pMovie = nullptr;
    }
    ui->label->setFixedSize(167, 133);
    PlayMovie(QStringLiteral("succeed_icon.gif"));
}

// Keeps the label's present size: 167 x 133 after SetGifStart, 110 x 110 after HideShare. The old
// movie is deleted later, from the event loop, so its pending signals may still arrive;
// slotStopGif ignores them.
void ImageCompressionFinshed::SetLargeIcon(QString imageName)
{
    if (m_pMovie) {
        m_pMovie->stop();
        m_pMovie->deleteLater();
        m_pMovie = nullptr;
    }
    PlayMovie(imageName);
}

// Adds three quarters of a photo's size, rounded down: 4000001 bytes add 3000000. The first call
// after EndUpdate starts a new sum from 0.
void ImageCompressionFinshed::UpdateClearedSize(quint64 bytes)
{
    if (!m_bUpdating) {
        m_llClearedSize = 0;
        m_bUpdating = true;
    }
    m_llClearedSize += bytes * 75 / 100;
}

// Closes the sum but does not clear it, so a second call without updates between shows the same
// figure again.
void ImageCompressionFinshed::EndUpdate()
{
    m_bUpdating = false;
    setViewData(m_llClearedSize);
}

// Relative to the backup folder; FolderToOpen joins the two when the link is clicked.
void ImageCompressionFinshed::setExpendDir(QString subPath)
{
    m_strExpendDir = subPath;
}

void ImageCompressionFinshed::ShowFailed(const QString& title)
{
    // Cleared first, so that InitShowEventData does not bring the success animation back over the
    // stopped icon.
    m_bShowGif = false;
    HideShare();
    ui->label_row1->setText(title);
}

void ImageCompressionFinshed::ShowOwnForm()
{
    ui->label_row1->setText(m_strTitle);
    ui->label_result_text->setText(m_strText);
    // A variant without animation needs only its words back. If m_bShowGif is still set, no
    // failure took the animation away, so it is not restarted.
    if (!m_bSucceedVariant || m_bShowGif)
        return;
    m_bShowGif = true;
    SetGifStart();
}

QString ImageCompressionFinshed::FolderToOpen() const
{
    const QString backup = gSkin.GetBackupPath();
    if (!m_strExpendDir.isEmpty()) {
        const QString sub = QDir(backup).filePath(m_strExpendDir);
        // Tested at each click, so a sub-folder deleted since the run falls back to the backup
        // folder.
        if (QDir(sub).exists())
            return sub;
    }
    return backup;
}

void ImageCompressionFinshed::InitShowEventData()
{
    // slotStopGif left the earlier movie on its last frame, so a new visit starts a new one.
    if (m_bShowGif)
        SetGifStart();
}

void ImageCompressionFinshed::showEvent(QShowEvent* event)
{
    CCustomWidget::showEvent(event);
}

// The flag is cleared after the emit, so directly connected receivers still see it set. The next
// Done then leads to the home page.
void ImageCompressionFinshed::SLOT_ShowEndView()
{
    if (g_bIsOneKeyScan) {
        emit onShowEndView(ePageQuickScanResult);
        g_bIsOneKeyScan = false;
    } else {
        emit onShowEndView(ePageHome);
    }
}

void ImageCompressionFinshed::slotShowNextView()
{
    emit onShowNextView(ePageAppList);
}

void ImageCompressionFinshed::SLOT_OpenBackupFolder()
{
    const QString backup = gSkin.GetBackupPath();
    // mkdir creates one level only, so the parent folder has to exist. If the folder is still
    // missing after that, nothing is opened.
    if (!QDir(backup).exists())
        QDir().mkdir(backup);
    if (!QDir(backup).exists())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(FolderToOpen()));
}

// Looks the key up in the OneClick group of the config.ini beside the program. Nothing opens
// unless that is a regular file and the value passes WebAddress::IsWeb.
void ImageCompressionFinshed::OpenConfiguredAddress(const char* key)
{
    const QString path = AppPaths::executableDir() + QStringLiteral("/config.ini");
    if (BoundedFile::Check(path) != BoundedFile::Regular)
        return;
    QSettings settings(path, QSettings::IniFormat);
    const QString address = settings.value(QStringLiteral("OneClick/") + QLatin1String(key)).toString().trimmed();
    // Web pages only, as the Help menu's links.
    if (WebAddress::IsWeb(address))
        QDesktopServices::openUrl(QUrl(address));
}

void ImageCompressionFinshed::SLOT_facebookShare()
{
    OpenConfiguredAddress("FacebookShare");
}

void ImageCompressionFinshed::SLOT_twitterShare()
{
    OpenConfiguredAddress("TwitterShare");
}

void ImageCompressionFinshed::SLOT_googleShare()
{
    OpenConfiguredAddress("GoogleShare");
}

void ImageCompressionFinshed::slotHarvellLink()
{
    OpenConfiguredAddress("HarvellLink");
}

void ImageCompressionFinshed::slotStopGif(int nFrame)
{
    // Plays the animation once. Frames count from 0, so one of 30 frames stops at frame 29. The
    // sender test drops signals of a movie that has been replaced but not yet deleted.
    if (m_pMovie && sender() == m_pMovie && nFrame == m_pMovie->frameCount() - 1)
        m_pMovie->stop();
}
