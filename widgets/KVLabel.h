#pragma once

#include <QLabel>
#include <QStringList>

// A text label that breaks its text into lines by pixel width itself:
// blanks and line feeds separate words, each CJK ideograph is a word of its
// own, and a word wider than a line is cut between characters. The text is
// always shown as plain text. Reports clicks and double clicks.
class KVLabel : public QLabel
{
    Q_OBJECT

public:
    enum SE_CONTROL_SHAPE {
        eShapeLabel = 0,
        eShapeCircle = 1,
    };

    explicit KVLabel(QWidget* parent = nullptr);

    virtual void SetControlShape(SE_CONTROL_SHAPE shape);
    virtual void SetContent(QString text);
    // The line width becomes the label's current width minus the padding.
    void SetPaddingWidth(int padding);

signals:
    void Signal_LabelClicked();
    void Signal_DoubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static QStringList splitWords(const QString& text);
    QString packLines(const QStringList& words) const;

    SE_CONTROL_SHAPE m_eShape = eShapeLabel;
    int m_nLineWidth;
};
