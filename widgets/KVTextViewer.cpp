/*
 * Breaks overlong paragraphs once, in the constructor, then feeds the stored text to the read-only
 * editor: AddPiece posts itself through a zero timer until m_nNext reaches the end of m_strText.
 * The first piece goes in during construction, so for a text of one piece completed() has fired
 * before Open returns, and for an empty text it does not fire; ask IsComplete() first.
 */
#include "KVTextViewer.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Paragraphs longer than `limit` broken into lines: a blank near the limit
// becomes the line break, else the paragraph is cut there (never inside a
// surrogate pair).
QString BrokenParagraphs(const QString& text, int limit)
{
    QString result;
    result.reserve(text.size() + text.size() / limit + 1);
    int lineStart = 0;
    int copied = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            lineStart = i + 1;
            continue;
        }
        if (i - lineStart < limit)
            continue;
        int blank = i;
        // The search goes back half the limit at most, so a break leaves no very short line. With
        // limit 2000 and a line starting at 0, i is 2000: a blank at 1990 becomes the break; with
        // none from 1000 to 2000 the cut falls at 2000.
        while (blank > lineStart + limit / 2 && text.at(blank) != QLatin1Char(' '))
            --blank;
        if (text.at(blank) == QLatin1Char(' ')) {
            result += text.midRef(copied, blank - copied);
            copied = blank + 1;
        } else {
            const int cut = text.at(i).isLowSurrogate() ? i - 1 : i;
            result += text.midRef(copied, cut - copied);
            copied = cut;
        }
        result += QLatin1Char('\n');
        lineStart = copied;
    }
    result += text.midRef(copied);
    return result;
}
} // namespace

KVTextViewer* KVTextViewer::Open(const QString& text, QWidget* parent)
{
    auto* viewer = new KVTextViewer(text, parent ? parent->window() : nullptr);
    viewer->show();
    return viewer;
}

KVTextViewer::KVTextViewer(const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_pEditor(new QPlainTextEdit(this))
    , m_strText(BrokenParagraphs(text, MaxParagraph))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Whole text"));
    resize(520, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pEditor);
    m_pEditor->setReadOnly(true);
    m_pEditor->setUndoRedoEnabled(false);
    AddPiece();
}

void KVTextViewer::AddPiece()
{
    if (IsComplete())
        return;
    int end = qMin(m_strText.size(), m_nNext + PieceSize);
    // Pieces end after a line break when there is one in reach.
    if (end < m_strText.size()) {
        // A line break before m_nNext lies in an earlier piece; ending there would add nothing.
        const int lineEnd = m_strText.lastIndexOf(QLatin1Char('\n'), end - 1);
        if (lineEnd >= m_nNext)
            end = lineEnd + 1;
        else if (m_strText.at(end).isLowSurrogate())
            --end;
    }
    QTextCursor cursor(m_pEditor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(m_strText.mid(m_nNext, end - m_nNext));
    m_nNext = end;
    if (IsComplete()) {
        // The view's own cursor sat where the first piece was inserted and moved along with it.
        m_pEditor->moveCursor(QTextCursor::Start);
        emit completed();
        return;
    }
    QTimer::singleShot(0, this, [this] { AddPiece(); });
}
