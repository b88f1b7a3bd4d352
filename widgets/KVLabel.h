#pragma once

#include <QLabel>
#include <QStringList>

// A text label that breaks its text into lines by pixel width itself:
// blanks and line feeds separate words, each CJK ideograph is a word of its
// own, and a word wider than a line is cut between characters. The text is
// always shown as plain text. Reports clicks and double clicks.
// A text of more than MaxShownCharacters characters or MaxShownLines lines
// shows its beginning followed by "…"; a double click then opens the whole
// text in a KVTextViewer, which lays it out a piece at a time.
class KVLabel : public QLabel
{
    Q_OBJECT

public:
    enum SE_CONTROL_SHAPE {
        eShapeLabel = 0,
        eShapeCircle = 1,
    };

    static const int MaxShownCharacters = 600;
    static const int MaxShownLines = 30;

    explicit KVLabel(QWidget* parent = nullptr);

    virtual void SetControlShape(SE_CONTROL_SHAPE shape);
    virtual void SetContent(QString text);
    // The text as it is, wrapped by the label, shortened as SetContent does.
    void SetPlainText(const QString& text);
    // The line width becomes the label's current width minus the padding.
    void SetPaddingWidth(int padding);
    // A text as SetContent shows it: whole, or its first MaxShownCharacters
    // characters and MaxShownLines lines followed by "…".
    static QString Beginning(const QString& text);
    // The whole text given to SetContent when only its beginning is shown,
    // else empty.
    QString WholeText() const { return m_strWholeText; }

signals:
    void Signal_LabelClicked();
    void Signal_DoubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowText(const QString& text, bool pack);
    static QStringList splitWords(const QString& text);
    QString packLines(const QStringList& words) const;

    QString m_strWholeText;
    SE_CONTROL_SHAPE m_eShape = eShapeLabel;
    int m_nLineWidth;
};
