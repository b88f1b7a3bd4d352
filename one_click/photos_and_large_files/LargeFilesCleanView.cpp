/*
 * Ties a list of scan records, which it points to but does not own, to a table model whose rows
 * are made on demand. Ticks and visibility live in the records; rows already made are kept in
 * step, and later ones copy their record. SetLargeFilesList() comes first, then initCheckBox()
 * resets the filter and the ticks. A click in the table carries ticks from rows to records through
 * changeIsCheck(), the header box carries them the other way through SetRowChecked(), and both
 * then set the header box and the action buttons.
 */
#include "LargeFilesCleanView.h"

#include "BoundedFile.h"
#include "CSkin.h"
#include "CheckBoxDelegate.h"
#include "CommonTools.h"
#include "CtrlTypes.h"
#include "KVCustomWidget.h"
#include "OneKeyClearPageIndex.h"
#include "OneKeyExportStart.h"
#include "OneKeyLook.h"
#include "ui_LargeFilesCleanView.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QImageReader>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include <algorithm>

namespace {
// ThumbnailOf() searches these strings for a suffix with its dot, so a new entry needs its dot
// too.
const char* const kVideoSuffixes = ".MP4/.M4V/.3GP/.MPEG/.MPG/.DAT/.AVI/.MOV/.ASF/.WMV/.VOB/.MKV/.FLV/.3GS";
const char* const kAudioSuffixes =
    ".MP3/.AAC/.AC3/.APE/.AIF/.AIFF/.AMR/.AU/.FLAC/.M4A/.MKA/.MPA/.MP2/.OGG/.WAV/.WMA/.3G2/.M4B/.M4R/.CUE";
} // namespace

LargeFilesCleanView::LargeFilesCleanView(QWidget* parent)
    : CCustomWidget(parent)
    , ui(new Ui::LargeFilesCleanView)
    , m_pHeadCheckBox(nullptr)
    , m_pLargeFilesList(nullptr)
    , m_pTableModel(nullptr)
    , m_nSelectType(0)
{
    ui->setupUi(this);
    ui->comboBox->setCurrentIndex(-1);
    InitView();
    m_pTableModel = new KVCustomWidget(this);
    connect(ui->tableView, &QAbstractItemView::clicked, this, &LargeFilesCleanView::changeIsCheck);
    QByteArray content;
    QString sheet;
    // The sheet ends at the first zero byte, or takes the whole content when there is none.
    if (BoundedFile::Read(QStringLiteral("./Nofile.qss"), &content))
        sheet = QString::fromUtf8(content.left(content.indexOf('\0') < 0 ? content.size() : content.indexOf('\0')));
    ui->tableView->setStyleSheet(sheet);
}

LargeFilesCleanView::~LargeFilesCleanView()
{
    delete ui;
}

void LargeFilesCleanView::InitView()
{
    OneKeyLook::SetButtonLook(ui->PushButtonBack, QStringLiteral("back_button_normal.png"),
                              QStringLiteral("back_button_hover.png"), QStringLiteral("back_button_pressing.png"),
                              QString(), ui->PushButtonBack->width(), 30, QColor(41, 144, 255), Qt::white);
    ui->PushButtonBack->setStyleSheet(QStringLiteral("QPushButton{color:#55b368;}"));
    ui->PushButtonBack->setText(tr("    Back"));
    OneKeyLook::SetButtonLook(ui->pushButton_exportOnly, QStringLiteral("button110_1_normal.png"),
                              QStringLiteral("button110_hover.png"), QStringLiteral("button110_pressing.png"),
                              QStringLiteral("button110_disable.png"), ui->pushButton_exportOnly->minimumWidth(), 30,
                              QColor(41, 144, 255), Qt::white);
    OneKeyLook::SetButtonLook(ui->PushButtonNext, QStringLiteral("button140_normal.png"),
                              QStringLiteral("button140_hover.png"), QStringLiteral("button140_pressing.png"),
                              QStringLiteral("button140_disable.png"), ui->PushButtonNext->minimumWidth(), 30,
                              Qt::white, Qt::white);
    ui->pushButton_Search->SetCustomButtonBkFileName(QStringLiteral("search_button_normal.png"),
                                                     QStringLiteral("search_button_hover.png"),
                                                     QStringLiteral("search_button_pressing.png"), QString(), QString());
    ui->label_4->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));

    QTableView* table = ui->tableView;
    table->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setAlternatingRowColors(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setStyleSheet(QStringLiteral(
        "alternate-background-color:#f5f5f5;selection-background-color:#e5f2ff;selection-color:#000000;"));
    InitHead();
    table->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar{margin: 0px;background:transparent; width: 6px;height:30px; min-width:6; "
        "min-height:30}QScrollBar::handle{background:#c0c0c0; border:0; height:40;min-height:40;border-radius:3px;}"
        "QScrollBar::handle:hover{background:gray; border:0;}QScrollBar::sub-line{background:transparent;width:0px;"
        "height:0px;border:0;}QScrollBar::add-line{background:transparent;width:0px;height:0px;border:0;}"));

    // The box is a child of the table, laid at a fixed place over the header. Its 12 x 12 square
    // at 28, 15 falls within column 0, which is 48 wide, and the header height of 40.
    m_pHeadCheckBox = new QCheckBox(table);
    m_pHeadCheckBox->setChecked(false);
    m_pHeadCheckBox->setGeometry(28, 15, 12, 12);
    m_pHeadCheckBox->setStyleSheet(OneKeyLook::CheckBoxIndicatorStyle());

    // The pattern asks for six digits, but a validator also lets the beginning of a match be
    // typed, so 1 to 999999 can be entered. filterSizeSlot() reads the text directly and accepts
    // the shorter numbers.
    ui->lineEdit_size->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9][0-9][0-9][0-9][0-9][0-9]")), ui->lineEdit_size));
    ui->lineEdit_size->setStyleSheet(QStringLiteral("border: 1px solid #c6c6c6; border-radius: 2px"));

    // clicked is not emitted by setCheckState(), so the code can set this box without running
    // headerClicked_Slot() again.
    connect(m_pHeadCheckBox, &QAbstractButton::clicked, this, &LargeFilesCleanView::headerClicked_Slot);
    connect(ui->PushButtonBack, &QAbstractButton::clicked, this, &LargeFilesCleanView::showBackViewSlot);
    connect(ui->PushButtonNext, &QAbstractButton::clicked, this, &LargeFilesCleanView::showNextViewSlot);
    connect(ui->pushButton_exportOnly, &QAbstractButton::clicked, this, &LargeFilesCleanView::slotExportOnly);
    connect(ui->pushButton_Search, &QAbstractButton::clicked, this, &LargeFilesCleanView::filterSizeSlot);
    connect(ui->comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &LargeFilesCleanView::slotComboBox);
}

void LargeFilesCleanView::InitHead()
{
    QHeaderView* header = ui->tableView->horizontalHeader();
    header->setFont(gSkin.GetFontStyle(CSkin::FontStyle(9)));
    header->setFixedHeight(40);
    header->setStretchLastSection(true);
    header->setStyleSheet(QStringLiteral(
        "QHeaderView::section {background-color: transparent;border: 1px solid #e8e8e8;color: #616c72;"
        "border-width:0.5px 0px 0.5px 0px;border-color: #e8e8e8;}"));
}

QString LargeFilesCleanView::SuffixOf(const QString& path)
{
    // The dot stays in the result: "a/clip.mov" gives ".MOV", while "a/clip" gives "A/CLIP".
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.mid(dot)).toUpper();
}

QString LargeFilesCleanView::ThumbnailOf(const ScanResultInfo& record)
{
    // Whether the copy reads as an image is told by its header alone.
    if (!record.strLocalPath.isEmpty() && QImageReader(record.strLocalPath).canRead())
        return record.strLocalPath;
    // Both sides are lowered and the suffix is sought inside the joined list: ".MOV" becomes
    // ".mov" and is found among the video types, which are tried before the audio ones.
    const QString suffix = SuffixOf(record.strFilePath).toLower();
    if (QString::fromLatin1(kVideoSuffixes).toLower().contains(suffix))
        return gSkin.GetImagePath() + QStringLiteral("large_files_video_def.png");
    if (QString::fromLatin1(kAudioSuffixes).toLower().contains(suffix))
        return gSkin.GetImagePath() + QStringLiteral("large_files_music_def.png");
    return QString();
}

void LargeFilesCleanView::SetActionsEnabled(bool enabled)
{
    ui->pushButton_exportOnly->SetCustomButtonEnable(enabled);
    ui->PushButtonNext->SetCustomButtonEnable(enabled);
}

void LargeFilesCleanView::SetLargeFilesList(QList<ScanResultInfo>* list)
{
    // Both actions start disabled, since LargeFilesSortList() below clears every tick.
    for (KVCustomNOButton* button : {ui->pushButton_exportOnly, ui->PushButtonNext}) {
        button->setEnabled(false);
        button->setStyleSheet(QStringLiteral("QPushButton{color:#999999;}"));
    }
    // Only the pointer is kept, so the list must outlive its use here. It must not be null, as the
    // loop below reads it at once.
    m_pLargeFilesList = list;
    m_obLSuffix.clear();
    for (const ScanResultInfo& record : *list) {
        // An empty file adds no type to the box; filterSizeSlot() hides it as well, since 0.00 is
        // not above a threshold of 0.
        if (record.llFileSize != 0)
            m_obLSuffix.append(SuffixOf(record.strFilePath));
    }
    // unique() drops only neighbouring duplicates, so the sort must come first: .MOV, .JPG, .MOV
    // becomes .JPG, .MOV.
    std::sort(m_obLSuffix.begin(), m_obLSuffix.end());
    m_obLSuffix.erase(std::unique(m_obLSuffix.begin(), m_obLSuffix.end()), m_obLSuffix.end());
    // "All" takes index 0, so an index of the combo box is also an index into m_obLSuffix, and 0
    // means no type filter.
    m_obLSuffix.insert(0, tr("All"));
    ui->comboBox->AddItems(m_obLSuffix);
    LargeFilesSortList(list);
}

// No sorting happens here: the rows follow the order of the list. Each load clears the ticks,
// resets the model and installs a new delegate.
void LargeFilesCleanView::LargeFilesSortList(QList<ScanResultInfo>* list)
{
    for (ScanResultInfo& record : *list)
        record.bIsChecked = false;
    InitHead();
    // A row is made from its record when the view first asks for it.
    m_pTableModel->SetRows(list->size(), [this](int row, KVCustomModelItem& item) {
        // The list can become shorter than the row count when a post takes records out; a row past
        // its end then keeps its default values.
        if (m_pLargeFilesList && row < m_pLargeFilesList->size())
            FillRow(m_pLargeFilesList->at(row), row, item);
    });
    QTableView* table = ui->tableView;
    // The model is set before the widths, because a header without a model has no sections to
    // resize. The fifth column gets no width, as the last section stretches.
    table->setModel(m_pTableModel);
    const int widths[] = {48, 100, 380, 120};
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, widths[column]);
    table->verticalHeader()->setDefaultSectionSize(50);
    QAbstractItemDelegate* old = table->itemDelegate();
    auto* delegate = new CheckBoxDelegate(this);
    connect(delegate, &CheckBoxDelegate::thumbnailReady, table->viewport(), QOverload<>::of(&QWidget::update));
    table->setItemDelegate(delegate);
    // A view does not own its delegate, so the one from the previous load would live on as a child
    // of this widget. On the first load the old delegate is the view's own, which the cast leaves
    // alone.
    if (qobject_cast<CheckBoxDelegate*>(old))
        old->deleteLater();
}

void LargeFilesCleanView::FillRow(const ScanResultInfo& record, int tag, KVCustomModelItem& item)
{
    // A negative size is raised to 0 first, since -1 as quint64 would show as an enormous file.
    item.createModelItem(record.bIsChecked, QString(), record.strFileName, SuffixOf(record.strFilePath),
                         CommonTools::GetSizeText(quint64(qMax<qint64>(0, record.llFileSize)), 2), tag,
                         !record.bIsHidden);
    // The copy's header is read only for a row that is shown.
    ScanResultInfo paths;
    // The function gets its own copy of the two paths ThumbnailOf() reads, so it does not depend
    // on a record that may leave the list.
    paths.strLocalPath = record.strLocalPath;
    paths.strFilePath = record.strFilePath;
    item.SetThumbnailSource([paths] { return ThumbnailOf(paths); });
}

int LargeFilesCleanView::RowCount() const
{
    // The loops index both records and rows, so the shorter one sets the limit: with 10 rows and 7
    // records left after a post, the result is 7.
    return m_pLargeFilesList ? qMin(m_pLargeFilesList->size(), m_pTableModel->rowCount()) : 0;
}

// The record gets the tick in any case, the row only if it is already made; a later row takes it
// from the record. The caller must have a list and a row below RowCount(), as neither is checked.
void LargeFilesCleanView::SetRowChecked(int row, bool checked)
{
    (*m_pLargeFilesList)[row].bIsChecked = checked;
    if (KVCustomModelItem* item = m_pTableModel->MadeItem(row))
        item->bIsChecked = checked;
}

void LargeFilesCleanView::initCheckBox()
{
    ui->lineEdit_size->clear();
    m_pHeadCheckBox->setChecked(false);
    // checkTitleCheckBox() disables the box for an empty list, and this is where it is enabled
    // again. The filter run at the end disables it once more if the list is still empty.
    m_pHeadCheckBox->setEnabled(true);
    headerClicked_Slot(false);
    SetActionsEnabled(false);
    // The combo box gives -1 when nothing is chosen, which counts as "All". The type must be set
    // before the filter run that uses it.
    m_nSelectType = qMax(0, ui->comboBox->currentIndex());
    filterSizeSlot();
}

bool LargeFilesCleanView::MatchesType(const ScanResultInfo& record) const
{
    if (m_nSelectType <= 0 || m_nSelectType >= m_obLSuffix.size())
        return true;
    // The path is raised to upper case because the entries of m_obLSuffix come from SuffixOf().
    return record.strFilePath.toUpper().contains(m_obLSuffix.at(m_nSelectType));
}

void LargeFilesCleanView::filterSizeSlot()
{
    if (!m_pLargeFilesList)
        return;
    const qint64 threshold = ui->lineEdit_size->text().toLongLong();
    const int rows = RowCount();
    for (int i = 0; i < rows; ++i) {
        ScanResultInfo& record = (*m_pLargeFilesList)[i];
        // The size is rounded to two decimals before the strict comparison. With an empty size box
        // the threshold is 0: 5000 bytes round to 0.00 and are hidden, 6000 bytes round to 0.01
        // and are shown. With a threshold of 1, exactly 1048576 bytes are hidden.
        const double megabytes =
            QString::number(double(record.llFileSize) / 1024 / 1024, 'f', 2).toDouble();
        bool visible = megabytes > double(threshold);
        // With "All" a filter run drops every tick; with a type chosen the ticks stay, and
        // PrepareAction() later drops those on hidden rows.
        if (m_nSelectType == 0)
            SetRowChecked(i, false);
        else
            visible = visible && MatchesType(record);
        record.bIsHidden = !visible;
        if (KVCustomModelItem* item = m_pTableModel->MadeItem(i))
            item->bIsVisible = visible;
        // The two are equal just when the table disagrees with the filter, so rows already in the
        // right state are not touched.
        if (ui->tableView->isRowHidden(i) == visible)
            ui->tableView->setRowHidden(i, !visible);
    }
    checkTitleCheckBox();
}

void LargeFilesCleanView::slotComboBox(int index)
{
    // The choice hides no rows until filterSizeSlot() runs, but headerClicked_Slot() goes by the
    // new type at once.
    m_nSelectType = qMax(0, index);
}

void LargeFilesCleanView::headerClicked_Slot(bool checked)
{
    int set = 0;
    const int rows = RowCount();
    for (int i = 0; i < rows; ++i) {
        const ScanResultInfo& record = m_pLargeFilesList->at(i);
        if (record.bIsHidden || !MatchesType(record))
            continue;
        SetRowChecked(i, checked);
        ++set;
    }
    // The ticks were written without a model signal, so the table has to be told to repaint.
    ui->tableView->viewport()->update();
    if (!m_pLargeFilesList || m_pLargeFilesList->isEmpty()) {
        m_pHeadCheckBox->setCheckState(Qt::Unchecked);
        SetActionsEnabled(false);
        return;
    }
    // The header box stays ticked only if at least one row took the tick; with every row filtered
    // out it springs back and the actions stay disabled.
    const bool on = checked && set > 0;
    // Once checkTitleCheckBox() has shown the partial state the box has three states, and a click
    // can land on the middle one; setting the state outright avoids that.
    m_pHeadCheckBox->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    SetActionsEnabled(on);
}

// After a click the rows are newer than the records, so every made and shown row is copied back,
// whichever index was clicked. Hidden rows leave their record's tick as it is.
void LargeFilesCleanView::changeIsCheck(QModelIndex)
{
    // Only a made row can have been ticked in the table.
    const int rows = RowCount();
    for (int i = 0; i < rows; ++i) {
        const KVCustomModelItem* item = m_pTableModel->MadeItem(i);
        ScanResultInfo& record = (*m_pLargeFilesList)[i];
        if (item && !record.bIsHidden)
            record.bIsChecked = item->bIsChecked;
    }
    checkTitleCheckBox();
}

void LargeFilesCleanView::checkTitleCheckBox()
{
    if (!m_pLargeFilesList || m_pLargeFilesList->isEmpty()) {
        m_pHeadCheckBox->setCheckState(Qt::Unchecked);
        m_pHeadCheckBox->setEnabled(false);
        SetActionsEnabled(false);
        return;
    }
    // Only shown rows count. With 3 shown, 3 ticked gives a checked header box, 2 a partial one
    // and 0 an empty one; the actions are enabled in the first two cases.
    int shown = 0;
    int ticked = 0;
    const int rows = RowCount();
    for (int i = 0; i < rows; ++i) {
        const ScanResultInfo& record = m_pLargeFilesList->at(i);
        if (record.bIsHidden)
            continue;
        ++shown;
        ticked += record.bIsChecked ? 1 : 0;
    }
    ui->tableView->viewport()->update();
    // Without the test on shown, a filter that hides every row would give 0 == 0 and read as all
    // ticked.
    if (ticked == shown && shown > 0) {
        m_pHeadCheckBox->setCheckState(Qt::Checked);
        SetActionsEnabled(true);
    } else if (ticked > 0) {
        m_pHeadCheckBox->setCheckState(Qt::PartiallyChecked);
        SetActionsEnabled(true);
    } else {
        m_pHeadCheckBox->setCheckState(Qt::Unchecked);
        SetActionsEnabled(false);
    }
}

void LargeFilesCleanView::showBackViewSlot()
{
    ui->lineEdit_size->clear();
    const int page = OneKeyLook::ResultBackPage(this);
    // A negative page means there is nowhere to go back to, so no signal is sent.
    if (page >= 0)
        emit onShowBackView(page);
}

bool LargeFilesCleanView::PrepareAction()
{
    if (!m_pLargeFilesList)
        return false;
    // The folder is asked for before any tick is dropped, so a cancelled choice leaves the ticks
    // as they were.
    if (OneKeyExportStart::ChooseFolder(this, QStandardPaths::MoviesLocation).isEmpty())
        return false;
    const int rows = RowCount();
    for (int i = 0; i < rows; ++i) {
        if (m_pLargeFilesList->at(i).bIsHidden)
            SetRowChecked(i, false);
    }
    return true;
}

void LargeFilesCleanView::slotExportOnly()
{
    // Unlike showNextViewSlot(), this posts nothing itself and leaves the list and its rows in
    // place.
    if (PrepareAction())
        emit onShowNextLargeFilesExportView(ePageLargeFileExporting);
}

void LargeFilesCleanView::showNextViewSlot()
{
    if (!PrepareAction())
        return;
    // When the post fails, the page does not change and the list is not reloaded.
    if (!OneKeyExportStart::Post(this, eScanLargeFiles | eActionExportDelete))
        return;
    emit onShowNextLargeFilesDeleteView(ePageLargeFileDeleting);
    // The chosen records left the list with the post: the rows follow.
    SetLargeFilesList(m_pLargeFilesList);
    // The reload may have changed the types and the row count, so the type index, the filter and
    // the header box are worked out again from the new list.
    initCheckBox();
}
