#include "KVMessageListShowWidget.h"
#include "ui_KVMessageListShowWidget.h"

#include "CSkin.h"
#include "KVLabel.h"

#include <QFontMetrics>

namespace {
// The text cut to `cut` px with an ellipsis when it is `limit` px or wider.
QString cutText(const QFontMetrics& metrics, const QString& text, int limit, int cut)
{
    if (metrics.horizontalAdvance(text) < limit)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, cut);
}
} // namespace

KVMessageListShowWidget::KVMessageListShowWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::KVMessageListShowWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    for (QLabel* label : {ui->label_name, ui->label_date, ui->label_content})
        label->setAttribute(Qt::WA_TranslucentBackground);
}

KVMessageListShowWidget::~KVMessageListShowWidget()
{
    delete ui;
}

void KVMessageListShowWidget::setContentShow(const QString& name, const QString& date, const QString& content)
{
    const QFont font = gSkin.GetFontStyle(CSkin::FontStyle(6));
    for (QLabel* label : {ui->label_content, ui->label_name, ui->label_date})
        label->setFont(font);
    const QFontMetrics metrics(font);
    // A long text is cut at 180 px anyway: only its start is measured.
    m_bFitToRoom = true;
    m_strContent = cutText(metrics, content.left(1024), 210, 180);
    m_strName = cutText(metrics, name, 160, 150);
    ui->label_content->setText(m_strContent);
    ui->label_name->setText(m_strName);
    ui->label_date->setText(date.left(10));
    for (QLabel* label : {ui->label_content, ui->label_name, ui->label_date})
        // The table's border rule would reach the labels too.
        label->setStyleSheet(QStringLiteral("color: rgb(97, 108, 114);border: none;"));
}

void KVMessageListShowWidget::setNoteContentShow(const QString& title, const QString& date, const QString& content)
{
    const QFont font(QStringLiteral("Avenir"), 12, QFont::Normal);
    for (QLabel* label : {ui->label_content, ui->label_name, ui->label_date})
        label->setFont(font);
    const QFontMetrics metrics(font);
    // A long body is cut at 220 px anyway: only its start is measured.
    QString preview = date + QLatin1Char(' ') + (content.isEmpty() ? title : content).left(1024);
    preview.remove(QLatin1Char('\n'));
    m_strContent = cutText(metrics, preview, 220, 220);
    m_strName = cutText(metrics, title, 220, 220);
    ui->label_content->setText(m_strContent);
    ui->label_name->setText(m_strName);
    ui->label_date->hide();
}

void KVMessageListShowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_bFitToRoom)
        return;
    // A narrower cell (e.g. beside an avatar) cuts the texts to what it has.
    const QList<QPair<QLabel*, QString>> texts{{ui->label_name, m_strName}, {ui->label_content, m_strContent}};
    for (const auto& text : texts) {
        const int room = text.first->contentsRect().width();
        const QFontMetrics metrics(text.first->font());
        text.first->setText(metrics.horizontalAdvance(text.second) > room
                                ? metrics.elidedText(text.second, Qt::ElideRight, room)
                                : text.second);
    }
}

QString KVMessageListShowWidget::OneLine(const QString& text)
{
    // A line shows far less than the beginning a bubble shows.
    return text.left(KVLabel::MaxShownCharacters).remove(QLatin1Char('\n')).simplified();
}
