#include "KVStyleComboBox.h"

#include "CSkin.h"

#include <QListWidget>

KVStyleComboBox::KVStyleComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void KVStyleComboBox::AddItems(const QStringList& items)
{
    if (!m_pListWidget) {
        m_pListWidget = new QListWidget(this);
        setModel(m_pListWidget->model());
        setView(m_pListWidget);
        setStyleSheet(QStringLiteral(
            "QComboBox{border:1px solid;border-radius:3px;border-color: #b2d7fd;}"
            "QComboBox { min-height: 24px; min-width: 90px; }"
            "QComboBox{background-color: rgb(255, 255, 255);}"
            "QComboBox QAbstractItemView::item{min-height:24px;}"
            "QComboBox::down-arrow{image:url(:/Resources/xlr.png);}"
            "QComboBox::drop-down{border:0px;}"));
        m_pListWidget->setStyleSheet(QStringLiteral(
            "QListWidget::item{min-height:24px;}"
            "QListWidget::item:hover{border-image:url(:/Resources/treeitem.png); color: black;}"
            "QListWidget::item:selected{border-image:url(:/Resources/treeitem.png); color: black;}"));

        const QFont font = gSkin.GetFontStyle(CSkin::FontStyle(6));
        setFont(font);
        m_pListWidget->setFont(font);
        QPalette palette = this->palette();
        palette.setColor(QPalette::All, QPalette::Text, gSkin.GetColorStyle(CSkin::ColorStyle(1)));
        setPalette(palette);
        m_pListWidget->setPalette(palette);
    } else {
        m_pListWidget->clear();
    }
    m_pListWidget->addItems(items);
}
