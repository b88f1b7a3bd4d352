/*
 * Wraps one image check box as a table cell: calls are forwarded to the box, and its signals are
 * passed on as the cell's own. ClickedTable adds the row and column stored by SetUserNumber. An
 * avatar takes a separate path: LoadPix accepts one picture for this cell, PictureBudget decodes
 * it, PixmapToRound cuts it round and the box shows it as its icon.
 */
#include "KVStyleTabelWidgetCheckBox.h"
#include "ui_KVStyleTabelWidgetCheckBox.h"
#include "LogCategories.h"
#include "PictureBudget.h"


#include <QBitmap>
#include <QDebug>
#include <QPainter>

namespace {
const int kMaxAvatarSide = 4096;
const int kAvatarDecodeSide = 128;
} // namespace

KVStyleTabelWidgetCheckBox::KVStyleTabelWidgetCheckBox(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::KVStyleTabelWidgetCheckBox)
{
    ui->setupUi(this);
    // clickedTable follows clicked() for every receiver: it hangs on the
    // box's signal behind the relay, not on the cell's own clicked().
    connect(ui->widget, qOverload<>(&KVStyleCheckBoxDH::clicked), this,
            qOverload<>(&KVStyleTabelWidgetCheckBox::clicked));
    // Slots run in the order they were connected, so moving this above the relay would send
    // clickedTable first.
    connect(ui->widget, qOverload<>(&KVStyleCheckBoxDH::clicked), this, &KVStyleTabelWidgetCheckBox::ClickedTable);
    connect(ui->widget, &KVStyleCheckBoxDH::stateChanged, this, &KVStyleTabelWidgetCheckBox::stateChanged);
    connect(ui->widget, qOverload<bool>(&KVStyleCheckBoxDH::clicked), this,
            qOverload<bool>(&KVStyleTabelWidgetCheckBox::clicked));
}

KVStyleTabelWidgetCheckBox::~KVStyleTabelWidgetCheckBox()
{
    delete ui;
}

void KVStyleTabelWidgetCheckBox::SetUserNumber(const int& row, const int& column)
{
    // These are plain copies and do not follow the table: a cell whose row changes reports the old
    // one until this is called again.
    m_nRow = row;
    m_nColumn = column;
}

void KVStyleTabelWidgetCheckBox::SetIcon(const QString& path)
{
    qCDebug(lcWidgets) << path;
    ui->widget->SetIcon(path);
}

void KVStyleTabelWidgetCheckBox::SetIconSize(const QSize& size)
{
    ui->widget->SetIconSize(size);
}

void KVStyleTabelWidgetCheckBox::SetHideCheckBox()
{
    ui->widget->setHideCheckBox();
}

Qt::CheckState KVStyleTabelWidgetCheckBox::checkState() const
{
    return ui->widget->checkState();
}

void KVStyleTabelWidgetCheckBox::setCheckState(Qt::CheckState state)
{
    ui->widget->setCheckState(state);
}

void KVStyleTabelWidgetCheckBox::setChecked(const bool& checked)
{
    ui->widget->setChecked(checked);
}

void KVStyleTabelWidgetCheckBox::ClickedTable()
{
    emit clickedTable(m_nRow, m_nColumn);
}

void KVStyleTabelWidgetCheckBox::LoadPix(bool isSuccess, const QString& icon, void* pTaskIndex)
{
    Q_UNUSED(isSuccess)
    if (pTaskIndex != this || m_bAvatarHandled)
        return;
    // Set before the decoding starts, so a picture that turns out unreadable also uses up the
    // cell's one attempt.
    m_bAvatarHandled = true;
    // A downloaded picture: its declared size is checked, and it is decoded
    // off the GUI thread no larger than the round icon needs. The default
    // avatar stays until then, and when it cannot be read.
    const auto sizer = [](const QSize& size) {
        if (size.width() > kMaxAvatarSide || size.height() > kMaxAvatarSide)
            return QSize();
        // Expanding brings the shorter side to 128 and lets the other exceed it: 400 x 200 is
        // decoded at 256 x 128.
        if (size.width() > kAvatarDecodeSide || size.height() > kAvatarDecodeSide)
            return size.scaled(kAvatarDecodeSide, kAvatarDecodeSide, Qt::KeepAspectRatioByExpanding);
        return size;
    };
    PictureBudget::ReadLater(icon, sizer, this, [this](const QImage& image) {
        if (image.isNull())
            return;
        m_avatar = PixmapToRound(QPixmap::fromImage(image));
        ui->widget->SetIcon(m_avatar);
    });
}

QPixmap KVStyleTabelWidgetCheckBox::PixmapToRound(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return QPixmap();
    // Clearing the lowest bit makes the side even: 128 x 101 gives 229, then 228.
    const int side = (pixmap.width() + pixmap.height()) & ~1;

    QBitmap mask(side, side);
    {
        // The inner scope ends this painter before setMask reads the bitmap. In a mask, black
        // keeps a pixel and white makes it transparent.
        QPainter painter(&mask);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.fillRect(0, 0, side, side, Qt::white);
        painter.setBrush(QColor(0, 0, 0));
        // Qt limits the radius to half the side, so a side of 120 gives a full circle, while a
        // side of 256 keeps straight edges of 58 between its corners.
        painter.drawRoundedRect(0, 0, side, side, 99, 99, Qt::AbsoluteSize);
    }
    // The picture is stretched to the square, not cropped, so one that is not square changes its
    // proportions.
    QPixmap round = pixmap.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    round.setMask(mask);
    return round;
}
