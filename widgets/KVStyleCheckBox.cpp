/*
 * Joins a small check box image with an optional icon and caption. The check state is kept in
 * widgetCheckBoxButton alone: reads and writes are passed to it, and its signals are sent on as
 * this widget's own, so callers need not know the inner widget. The icon and the caption start
 * hidden.
 */
#include "KVStyleCheckBox.h"
#include "ui_KVStyleCheckBox.h"

#include "CSkin.h"

KVStyleCheckBox::KVStyleCheckBox(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::KVStyleCheckBox)
{
    ui->setupUi(this);
    ui->widgetCheckBoxButton->setFixedSize(12, 12);
    ui->labelIcon->hide();
    ui->labelText->hide();
    ui->labelText->setAttribute(Qt::WA_TranslucentBackground);
    // Captions may be device text (file names): never rich text.
    ui->labelText->setTextFormat(Qt::PlainText);
    ui->labelText->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    ui->labelText->setFont(QFont(QStringLiteral("Avenir"), 12, QFont::Normal));

    connect(ui->widgetCheckBoxButton, &KVStyleCheckBoxSubImageWidget::stateChanged, this,
            &KVStyleCheckBox::stateChanged);
    // The inner box has two clicked signals, one bare and one with the checked value. Both are
    // passed on, so a listener may connect to either; qOverload names the one meant.
    connect(ui->widgetCheckBoxButton, qOverload<>(&KVStyleCheckBoxSubImageWidget::clicked), this,
            qOverload<>(&KVStyleCheckBox::clicked));
    connect(ui->widgetCheckBoxButton, qOverload<bool>(&KVStyleCheckBoxSubImageWidget::clicked), this,
            &KVStyleCheckBox::slotClickedId);
}

KVStyleCheckBox::~KVStyleCheckBox()
{
    // Frees only the struct of pointers; the child widgets are deleted by their Qt parent.
    delete ui;
}

void KVStyleCheckBox::SetImages(const QString& normalUnchecked, const QString& normalPartial,
                                const QString& normalChecked, const QString& hoverUnchecked,
                                const QString& hoverPartial, const QString& hoverChecked)
{
    ui->widgetCheckBoxButton->SetImages(normalUnchecked, normalPartial, normalChecked,
                                        hoverUnchecked, hoverPartial, hoverChecked);
}

void KVStyleCheckBox::SetText(const QString& text)
{
    // An empty caption hides the label but leaves the old text in it, unseen until a new one is
    // set.
    if (text.isEmpty()) {
        ui->labelText->hide();
        return;
    }
    ui->labelText->setText(text);
    ui->labelText->show();
}

void KVStyleCheckBox::SetIcon(const QString& path)
{
    // An empty path likewise hides the icon and leaves its last image in place.
    if (path.isEmpty()) {
        ui->labelIcon->hide();
        return;
    }
    ui->labelIcon->setImages(path);
    ui->labelIcon->show();
}

void KVStyleCheckBox::SetIcon(QPixmap pixmap)
{
    ui->labelIcon->setImages(pixmap);
}

void KVStyleCheckBox::SetIconSize(const QSize& size)
{
    // A fixed size keeps the layout from stretching or shrinking the icon.
    ui->labelIcon->setFixedSize(size);
    ui->labelIcon->setAttribute(Qt::WA_TranslucentBackground);
}

void KVStyleCheckBox::setHideCheckBox()
{
    // Only the box goes out of sight; checkState() and setCheckState() still work on it, and the
    // icon and caption stay.
    ui->widgetCheckBoxButton->hide();
}

Qt::CheckState KVStyleCheckBox::checkState() const
{
    return ui->widgetCheckBoxButton->checkState();
}

void KVStyleCheckBox::setCheckState(Qt::CheckState state)
{
    // Takes the partial state too, which setChecked() cannot express.
    ui->widgetCheckBoxButton->setCheckState(state);
}

void KVStyleCheckBox::setChecked(const bool& checked)
{
    ui->widgetCheckBoxButton->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void KVStyleCheckBox::slotClickedId(bool checked)
{
    // The bool argument selects the clicked signal that carries the value; the bare one is
    // forwarded by its own connection, so it is not emitted here.
    emit clicked(checked);
}
