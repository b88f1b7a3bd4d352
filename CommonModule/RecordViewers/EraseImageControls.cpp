/*
 * Displays one photo record as a 100 by 100 thumbnail with a check box, and keeps the record's
 * checked flag in step with both. The record is shared with the caller through a plain pointer and
 * is not freed here, so it must outlive the cell. After construction, initPhotoData loads the
 * picture and caption, and loadPhoto brings the box in line with the flag and marks the cell as
 * loaded. User clicks on the label or the box meet in applyToggle, which signals the change;
 * SetCheckBoxStatus sets the state from code and emits no signal itself.
 */
#include "EraseImageControls.h"

#include "CSkin.h"
#include "KVCheckIndicatorStyle.h"
#include "KVPlainToolTip.h"
#include "ScanRecords.h"
#include "ui_EraseImageControls.h"

#include <QFontMetrics>
#include <QPainter>

EraseImageControls::EraseImageControls(PHOTO_INFO* info, int eraseType, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::EraseImageControls)
    , m_pPhotoInfo(nullptr)
    , m_nEraseType(eraseType)
    , m_bHover(false)
    , m_bLoaded(false)
{
    ui->setupUi(this);
    init();
    // init() runs while the pointer is still null, so it must not touch the record. The pointer is
    // used later without a null check, so info has to be valid.
    m_pPhotoInfo = info;
    setFocus(Qt::OtherFocusReason);
}

// Defined here, where the generated Ui class is complete; the unique_ptr could not delete it from
// the header's forward declaration.
EraseImageControls::~EraseImageControls() = default;

void EraseImageControls::init()
{
    const QString style = KVCheckIndicatorStyle::Rules(
        "border-image", {"checkbox1_normal.png", "checkbox1_hover.png", "checkbox1_selected.png",
                         "checkbox1_selected_hover.png", "checkbox1_half_selected.png", "checkbox1_half_selected_hover.png"});
    ui->checkBox->setStyleSheet(style + QStringLiteral("QCheckBox{background-color:transparent}"));
    ui->checkBox->setFixedSize(20, 20);
    m_bHover = false;
    m_bLoaded = false;
    ui->label->setEraseType(m_nEraseType);

    connect(ui->checkBox, &QCheckBox::clicked, this, &EraseImageControls::slotCheckBoxClicked);
    connect(ui->label, &KVStyleLabel::cursorEnterSignal, this, &EraseImageControls::slotCursorEnter);
    connect(ui->label, &KVStyleLabel::cursorLeaveSignal, this, &EraseImageControls::slotCursorLeave);
    connect(ui->label, &KVStyleLabel::changeLabelSignal, this, &EraseImageControls::slotLabelClicked);

    // setChecked() does not emit clicked, so this start value neither reaches the record nor
    // signals anything.
    ui->checkBox->setChecked(true);
    if (m_nEraseType == 0)
        ui->checkBox->hide();
}

void EraseImageControls::initPhotoData()
{
    if (m_pPhotoInfo->nType == 100049) {
        ui->label->SetFileSuffixName(m_pPhotoInfo->strSuffix);
        ShowFileName();
    }
    ui->label->loadPhotoData(m_pPhotoInfo->strFilePath, int(m_pPhotoInfo->nID), qint64(m_pPhotoInfo->llFileSize),
                             100, 100, false, m_pPhotoInfo->nType, m_nEraseType);
    if (m_pPhotoInfo->nType == 1)
        SetVideoIcon();
    // The record's own flag is passed in, so writing it back changes nothing and just the widgets
    // are updated.
    SetCheckBoxStatus(m_pPhotoInfo->bIsChecked);
}

void EraseImageControls::ShowFileName()
{
    ui->label_2->show();
    ui->label_2->setFont(gSkin.GetFontStyle(CSkin::FontStyle(4)));
    ui->label_2->setFixedSize(60, 15);
    ui->label_2->setToolTip(KVPlainToolTip::Text(m_pPhotoInfo->strFileName));
    const QFontMetrics metrics(ui->label_2->font());
    QString name = m_pPhotoInfo->strFileName;
    // The label is 60 px wide. A name of 52 px passes the test but still fits into 55 and stays
    // whole; one of 80 px is cut to at most 55 with an ellipsis.
    if (metrics.horizontalAdvance(name) >= 50)
        name = metrics.elidedText(name, Qt::ElideRight, 55);
    ui->label_2->setText(name);
}

void EraseImageControls::SetVideoIcon()
{
    // This is the same label the caption uses. They do not collide, because the two types tested
    // in initPhotoData exclude each other.
    ui->label_2->setPixmap(QPixmap(gSkin.GetImagePath() + QStringLiteral("photo_video.png")));
}

void EraseImageControls::loadPhoto()
{
    const bool checked = m_pPhotoInfo->bIsChecked;
    ui->label->slotCheckBox(checked);
    ui->checkBox->setChecked(checked);
    ui->checkBox->setVisible(checked);
    m_bLoaded = true;
    // Has to come after setVisible(), which would otherwise show the box of a checked photo for
    // erase type 0.
    if (m_nEraseType == 0)
        ui->checkBox->hide();
}

bool EraseImageControls::loadFinshed()
{
    return m_bLoaded;
}

bool EraseImageControls::getCheckboxState()
{
    return ui->checkBox->isChecked();
}

void EraseImageControls::SetCheckBoxStatus(bool checked)
{
    // The flag is written for every erase type, before type 0 returns without touching the
    // widgets.
    m_pPhotoInfo->bIsChecked = checked;
    if (m_nEraseType == 0)
        return;
    if (m_nEraseType == 1) {
        ui->checkBox->setChecked(checked);
        ui->checkBox->setVisible(checked);
    }
    ui->label->setLabelPixmap(checked);
    ui->label->SetLabelCheckState(checked);
    ui->label->slotCheckBox(checked);
}

void EraseImageControls::applyToggle(bool check, bool followLabel)
{
    if (m_nEraseType == 0)
        return;
    if (m_nEraseType == 1) {
        // The record is updated before the signals below, so a receiver that reads the flag sees
        // the new state.
        m_pPhotoInfo->bIsChecked = check;
        ui->checkBox->setChecked(check);
        ui->checkBox->setVisible(check);
    }
    ui->label->setLabelPixmap(check);
    // Set for clicks on the box, where the label has yet to learn the new state; a click on the
    // label starts there, so it is not passed back.
    if (followLabel)
        ui->label->slotCheckBox(check);
    emit onCheckBoxStateChange();
    emit onCheckBoxStateChangeAdd(m_pPhotoInfo->strDate);
}

void EraseImageControls::slotLabelClicked(bool check)
{
    applyToggle(check, false);
}

void EraseImageControls::slotCheckBoxClicked(bool check)
{
    applyToggle(check, true);
}

void EraseImageControls::slotCursorEnter()
{
    m_bHover = true;
    // Only requests a repaint; paintEvent then draws the frame or leaves it out according to
    // m_bHover.
    update();
}

void EraseImageControls::slotCursorLeave()
{
    m_bHover = false;
    update();
}

void EraseImageControls::paintEvent(QPaintEvent* event)
{
    if (m_bHover) {
        // The painter lives in this block, so it has ended before the base paints. With a 1 px
        // pen, a 99 by 99 rectangle covers pixels 0 to 99, the edge of the 100 px thumbnail.
        QPainter painter(this);
        painter.setPen(QPen(QColor(Qt::blue), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawRect(0, 0, 99, 99);
    }
    QWidget::paintEvent(event);
}
