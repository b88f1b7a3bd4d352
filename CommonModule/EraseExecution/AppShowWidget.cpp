/*
 * Builds a tile from the values handed to its constructor and passes the user's ticks on, tagged
 * with the tile's index. The constructor stores the values first, because initView reads the icon
 * path, name and size from the members. No list of selections is kept here: a listener has to
 * collect them from signalAppIsChecked.
 */
#include "AppShowWidget.h"

#include "CSkin.h"
#include "ui_AppShowWidget.h"

#include <QPixmap>

AppShowWidget::AppShowWidget(QString iconPath, QString name, bool checked, int index, int size, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AppShowWidget)
    , m_nIndex(index)
    , m_strAppName(name)
    , m_strIconPath(iconPath)
    , m_nSize(size)
{
    ui->setupUi(this);
    initView();
    ui->checkBox->setEnabled(m_nSize > 0);
    ui->checkBox->setChecked(checked);
    ui->checkBox->setFocusPolicy(Qt::NoFocus);
    // clicked comes from the user's action and not from setChecked, so the initial state passed in
    // is not reported back.
    connect(ui->checkBox, &QCheckBox::clicked, this, &AppShowWidget::slotCheckBoxChange);
}

AppShowWidget::~AppShowWidget()
{
    delete ui;
}

void AppShowWidget::initView()
{
    // The tile's border rule reaches the icon label too: the icon is scaled
    // into what is left inside it.
    ui->label->setScaledContents(true);
    ui->label->setPixmap(QPixmap(m_strIconPath).scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Plain text keeps a name with angle brackets from being read as markup.
    ui->lbAppName->setTextFormat(Qt::PlainText);
    // The count goes into the literal before the two strings are joined, so a %1 inside an app
    // name stays as it is. Name Kik with size 12 gives Kik(12).
    ui->lbAppName->setText(m_strAppName + QStringLiteral("(%1)").arg(m_nSize));
    ui->widget->setStyleSheet(QStringLiteral(
        "color: rgb(97, 108, 114);selection-color: rgb(97, 108, 114);selection-background-color: rgb(229, 242, "
        "255);gridline-color: rgb(238, 238, 238);border-color: rgb(255, 255, 255);border: 1px solid #ffffff;"));
    ui->lbAppName->setFont(gSkin.GetFontStyle(CSkin::FontStyle(8)));
    QPalette palette = ui->lbAppName->palette();
    palette.setColor(QPalette::All, QPalette::Text, QColor(72, 72, 72));
    ui->lbAppName->setPalette(palette);

    const QString images = gSkin.GetImagePath();
    // Puts the full image path in place of %1 in a selector. The path is captured by reference,
    // which holds because the lambda does not outlive this method.
    auto rule = [&images](const char* selector, const char* image) {
        return QString::fromLatin1(selector).arg(images + QLatin1String(image));
    };
    ui->checkBox->setStyleSheet(
        rule("QCheckBox::indicator:unchecked { border-image: url(%1);}", "checkbox1_normal.png")
        + rule("QCheckBox::indicator:unchecked:hover {border-image: url(%1);}", "checkbox1_hover.png")
        + rule("QCheckBox::indicator:checked {border-image: url(%1);}", "checkbox1_selected.png")
        + rule("QCheckBox::indicator:checked:hover {border-image: url(%1);}", "checkbox1_selected_hover.png")
        + rule("QCheckBox::indicator:indeterminate {border-image: url(%1);}", "checkbox1_half_selected.png")
        + rule("QCheckBox::indicator:indeterminate:hover {border-image: url(%1);}", "checkbox1_half_selected_hover.png")
        + QStringLiteral("QCheckBox{background-color:transparent}QCheckBox{border:transparent}")
        + rule("QCheckBox::indicator:unchecked:disabled{border-image: url(%1);}", "checkbox1_disable.png"));
}

void AppShowWidget::slotCheckBoxChange(bool checked)
{
    emit signalAppIsChecked(m_nIndex, checked);
}
