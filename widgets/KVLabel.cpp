/*
 * Shows text broken into lines by pixel width, or a picture clipped to a circle. SetContent and
 * SetPlainText both go through ShowText, which shortens the text with Beginning and keeps the
 * whole of a shortened one for the double click; only SetContent then runs splitWords and
 * packLines. Packing uses the font and line width of that moment, so both must be set before
 * SetContent: a later change does not repack the text.
 */
#include "KVLabel.h"

#include "KVTextViewer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
bool isIdeograph(QChar c)
{
    // Characters outside this range, kana for example, join into words as letters do.
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n');
}

// The characters of a word, a surrogate pair kept whole.
QStringList characters(const QString& word)
{
    QStringList result;
    for (int i = 0; i < word.size(); ++i) {
        const bool pair = word.at(i).isHighSurrogate() && i + 1 < word.size() && word.at(i + 1).isLowSurrogate();
        result << word.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
    }
    return result;
}
} // namespace

KVLabel::KVLabel(QWidget* parent)
    : QLabel(parent)
    , m_nLineWidth(width())
{
    setTextFormat(Qt::PlainText);
}

void KVLabel::SetControlShape(SE_CONTROL_SHAPE shape)
{
    m_eShape = shape;
}

void KVLabel::SetPaddingWidth(int padding)
{
    // Taken once from the current width; after a resize it has to be called again.
    m_nLineWidth = width() - padding;
}

QString KVLabel::Beginning(const QString& text)
{
    int shown = qMin(text.size(), int(MaxShownCharacters));
    int lines = 0;
    for (int i = 0; i < shown; ++i) {
        // The 30th line feed ends the shown part and is dropped itself, so 30 lines remain; a text
        // with 29 line feeds is not cut here.
        if (text.at(i) == QLatin1Char('\n') && ++lines == MaxShownLines) {
            shown = i;
            break;
        }
    }
    if (shown == text.size())
        return text;
    // Half a surrogate pair would show as a broken character, so its first half goes too: a high
    // surrogate at index 599 leaves 599 units.
    if (shown > 0 && text.at(shown - 1).isHighSurrogate())
        --shown;
    return text.left(shown) + QChar(0x2026);
}

void KVLabel::SetContent(QString text)
{
    ShowText(text, true);
}

void KVLabel::SetPlainText(const QString& text)
{
    ShowText(text, false);
}

void KVLabel::ShowText(const QString& text, bool pack)
{
    // Only the beginning of a long text is laid out here.
    const QString shown = Beginning(text);
    if (shown != text) {
        m_strWholeText = text;
        setToolTip(tr("Double-click to read the whole text."));
    } else if (!m_strWholeText.isEmpty()) {
        // Clears the tooltip only if a shortened text had set it, so one set by the owner survives
        // short texts.
        m_strWholeText.clear();
        setToolTip(QString());
    }
    setText(pack ? packLines(splitWords(shown)) : shown);
}

QStringList KVLabel::splitWords(const QString& text)
{
    QStringList words;
    // The index where the current word began, or -1 between words. "ab c" gives "ab", " " and "c";
    // separators stay in the list so that packLines can put them back.
    int start = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isIdeograph(c) || isSeparator(c)) {
            if (start >= 0)
                words << text.mid(start, i - start);
            start = -1;
            words << QString(c);
        } else {
            if (start < 0)
                start = i;
            if (i == text.size() - 1)
                words << text.mid(start);
        }
    }
    return words;
}

QString KVLabel::packLines(const QStringList& words) const
{
    const QFontMetrics metrics(font());
    const int lineWidth = m_nLineWidth;
    // The width left on the current line. With lines of 100 and entries of 60, 30 and 50, the
    // first two leave 10, so the third opens a new line and leaves 50.
    int room = lineWidth;
    QString result;
    for (const QString& word : words) {
        if (word == QLatin1String("\n")) {
            result += word;
            room = lineWidth;
            continue;
        }
        const int wordWidth = metrics.horizontalAdvance(word);
        if (wordWidth <= room) {
            result += word;
            room -= wordWidth;
        } else if (wordWidth <= lineWidth) {
            result += QLatin1Char('\n') + word;
            room = lineWidth - wordWidth;
        } else {
            // A room equal to lineWidth means the line is still empty and needs no line feed
            // before the cut word.
            if (room != lineWidth) {
                result += QLatin1Char('\n');
                room = lineWidth;
            }
            for (const QString& character : characters(word)) {
                const int characterWidth = metrics.horizontalAdvance(character);
                // A character wider than a whole line still takes a line of
                // its own, never an empty one before it.
                if (characterWidth > room && room != lineWidth) {
                    result += QLatin1Char('\n');
                    room = lineWidth;
                }
                result += character;
                room -= characterWidth;
            }
        }
    }
    return result;
}

void KVLabel::mouseReleaseEvent(QMouseEvent*)
{
    // Any mouse button counts, wherever it is released. A double click brings a second signal
    // after Signal_DoubleClicked.
    emit Signal_LabelClicked();
}

void KVLabel::mouseDoubleClickEvent(QMouseEvent*)
{
    emit Signal_DoubleClicked();
    if (!m_strWholeText.isEmpty())
        KVTextViewer::Open(m_strWholeText, this);
}

void KVLabel::paintEvent(QPaintEvent* event)
{
    if (m_eShape != eShapeCircle) {
        QLabel::paintEvent(event);
        return;
    }
    const QPixmap picture = pixmap(Qt::ReturnByValue);
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The circle takes the shorter side as its diameter and sits at the top left, while the
    // picture is stretched over the whole label: at 120 x 80 the right 40 pixels stay unpainted.
    const int d = qMin(width(), height());
    QPainterPath clip;
    clip.addEllipse(0, 0, d, d);
    painter.setClipPath(clip);
    painter.drawPixmap(QRect(0, 0, width(), height()), picture);
}
