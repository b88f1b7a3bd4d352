#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// A window that shows a whole text of any length, read-only and plain. The
// text goes into the view a piece at a time from the event loop, so opening
// costs the first piece only; a paragraph longer than MaxParagraph
// characters is broken into lines (at a blank where it has one), so that no
// single line of the view needs laying out at great length.
class KVTextViewer : public QDialog
{
    Q_OBJECT

public:
    static const int MaxParagraph = 2000;
    static const int PieceSize = 32 * 1024;

    // Opens a viewer of `text` over `parent`'s window; it frees itself when closed.
    static KVTextViewer* Open(const QString& text, QWidget* parent);

    QPlainTextEdit* Editor() const { return m_pEditor; }
    // Whether every piece of the text is in the view.
    bool IsComplete() const { return m_nNext >= m_strText.size(); }

signals:
    void completed();

private:
    KVTextViewer(const QString& text, QWidget* parent);
    void AddPiece();

    QPlainTextEdit* m_pEditor;
    QString m_strText;
    int m_nNext = 0;
};
