/*
 * Checks three labels: a link that is underlined under the mouse, a label that draws an image
 * behind its own content, and KVLabel, which breaks text into lines itself. The wrapping tests
 * measure pieces of text with the label's own font and build the line width from them, so they
 * hold on any machine whatever font is installed. They then set that width, call SetContent and
 * read the breaks back as line feeds in text(). Image tests compare grabbed pixels or whole
 * pictures.
 */
#include "KVDrawLabel.h"
#include "KVLabel.h"
#include "KVStyleLink.h"
#include "KitTestTools.h"
#include "TestEnvironment.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

using namespace KitTest;

namespace {
const QColor kRed(255, 0, 0), kGreen(0, 255, 0);

int widthOf(const KVLabel& label, const QString& text)
{
    // Measures one piece at a time. The tests add up pieces, because kerning can make a joined
    // string narrower or wider than the sum of its parts.
    return QFontMetrics(label.font()).horizontalAdvance(text);
}

// A label whose line width is exactly `lineWidth`.
void setLineWidth(KVLabel& label, int lineWidth)
{
    // The padding is taken off the label's width, so a line width of 500 needs a label 510 wide.
    // The tests call this before SetContent, which does the wrapping.
    label.resize(lineWidth + 10, 200);
    label.SetPaddingWidth(10);
}

bool hasLoneSurrogate(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate()) {
            // A high half must be followed at once by a low half; at the end of the text or before
            // anything else it stands alone.
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return true;
            // Steps over the low half of a valid pair, which the next pass would otherwise report
            // as alone.
            ++i;
        } else if (text.at(i).isLowSurrogate()) {
            return true;
        }
    }
    return false;
}
} // namespace

class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useTestImages(); }

    // KVStyleLink

    void hoverUnderlinesTheLinkAndKeepsTheWords_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("hovered");
        QTest::newRow("spaced") << "text-decoration: none;" << "text-decoration: underline;";
        QTest::newRow("tight") << "text-decoration:none;" << "text-decoration:underline;";
    }

    void hoverUnderlinesTheLinkAndKeepsTheWords()
    {
        QFETCH(QString, style);
        QFETCH(QString, hovered);
        // The word "none" also occurs in the address, in the link's words and in "nonetheless". A
        // plain replacement of that word would damage them, while only the decoration in the style
        // may change.
        const QString plain = QStringLiteral("<a href=\"https://example.com/none\" style=\"%1 color:#2990ff;\">"
                                             "none or underline</a> nonetheless")
                                  .arg(style);
        KVStyleLink link;
        link.setText(plain);
        // The size is fixed before the first picture, so the pictures differ only in what the link
        // draws.
        link.resize(link.sizeHint());
        const QImage before = link.grab().toImage();
        enter(&link);
        const QString underlined = QString(plain).replace(style, hovered);
        QCOMPARE(link.text(), underlined);
        // The changed text alone would not prove that anything is drawn differently, so the pixels
        // are compared too.
        QVERIFY(link.grab().toImage() != before);
        leave(&link);
        QCOMPARE(link.text(), plain);
        // Leaving must restore the text and the drawing exactly, for both spellings of the style.
        QCOMPARE(link.grab().toImage(), before);
    }

    void hoverLeavesTextWithoutAStyleAlone()
    {
        KVStyleLink link;
        // Contains both "none" and "underlined" but no style, so hovering has nothing to change.
        link.setText(QStringLiteral("none of this is underlined"));
        enter(&link);
        QCOMPARE(link.text(), QStringLiteral("none of this is underlined"));
        leave(&link);
        QCOMPARE(link.text(), QStringLiteral("none of this is underlined"));
    }

    // KVDrawLabel

    void lastImageSetIsDrawn_data()
    {
        QTest::addColumn<bool>("pathFirst");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("path, then pixmap: the pixmap") << true << kGreen;
        QTest::newRow("pixmap, then path: the file") << false << kRed;
    }

    void lastImageSetIsDrawn()
    {
        QFETCH(bool, pathFirst);
        QFETCH(QColor, expected);
        KVDrawLabel label;
        label.resize(30, 20);
        QPixmap green(4, 4);
        green.fill(kGreen);
        // Either kind of image must push out the one set before it, whichever came first.
        if (pathFirst) {
            label.setImages(image("red.png"));
            label.setImages(green);
        } else {
            label.setImages(green);
            label.setImages(image("red.png"));
        }
        QCOMPARE(colourAt(&label, QPoint(0, 0)), expected);
        // (29, 19) is the last pixel of the 30 by 20 label, well outside the 4 by 4 pixmap unless
        // it is stretched.
        QCOMPARE(colourAt(&label, QPoint(29, 19)), expected); // stretched over the whole label
    }

    void missingFileDrawsOnlyTheLabel()
    {
        KVDrawLabel label;
        label.setText(QStringLiteral("text"));
        label.resize(60, 20);
        label.setImages(image("no_such_image.png"));
        QLabel plain;
        plain.setText(QStringLiteral("text"));
        plain.resize(60, 20);
        // An ordinary QLabel with the same text and size is the reference, so the label's own text
        // must still be drawn.
        QCOMPARE(label.grab().toImage(), plain.grab().toImage());
    }

    // KVLabel

    void shortWordsShareALine()
    {
        KVLabel label;
        const QString text = QStringLiteral("ab cd");
        // The width fits the three pieces exactly, so a wrap that breaks when a piece just fills
        // the line would fail here.
        setLineWidth(label, widthOf(label, "ab") + widthOf(label, " ") + widthOf(label, "cd"));
        label.SetContent(text);
        QCOMPARE(label.text(), text);
    }

    void latinWrapsOnlyAtSpaces()
    {
        KVLabel label;
        // There is room for "hello", the space and the "w", but not for "world". The word moves
        // down whole and the space stays at the end of the first line.
        setLineWidth(label, widthOf(label, "hello") + widthOf(label, " ") + widthOf(label, "w"));
        label.SetContent(QStringLiteral("hello world"));
        QCOMPARE(label.text(), QStringLiteral("hello \nworld"));
    }

    void spaceThatDoesNotFitStartsTheNextLine()
    {
        KVLabel label;
        setLineWidth(label, widthOf(label, "ab") + widthOf(label, " ") + widthOf(label, "cd"));
        label.SetContent(QStringLiteral("ab cd ef"));
        // "ab cd" fills the line exactly, so the next space no longer fits and opens the second
        // line instead of being dropped.
        QCOMPARE(label.text(), QStringLiteral("ab cd\n ef"));
    }

    void ideographsWrapAnywhere()
    {
        KVLabel label;
        const QString text = QStringLiteral("\u4E2D\u6587\u5B57\u7B26\u6D4B\u8BD5");
        const int one = widthOf(label, text.left(1));
        // Two and a half characters wide: two fit and the third does not, so six characters give
        // three lines of two.
        setLineWidth(label, 2 * one + one / 2);
        label.SetContent(text);
        QCOMPARE(label.text(), QStringLiteral("\u4E2D\u6587\n\u5B57\u7B26\n\u6D4B\u8BD5"));
    }

    void longWordIsCutOverFreshLines()
    {
        KVLabel label;
        // After "xy " only half the width of an "m" is left. The long word does not fit there, so
        // it starts on a fresh line before it is cut.
        const int lineWidth = widthOf(label, "xy") + widthOf(label, " ") + widthOf(label, "m") / 2;
        setLineWidth(label, lineWidth);
        label.SetContent(QStringLiteral("xy abcdefghijklmnop"));
        const QStringList lines = label.text().split('\n');
        QCOMPARE(lines.first(), QStringLiteral("xy "));
        // Joining the lines after the first must give the word back, with no letter lost or
        // repeated at a cut.
        QCOMPARE(lines.mid(1).join(QString()), QStringLiteral("abcdefghijklmnop"));
        QVERIFY(lines.size() > 3);
        for (int i = 1; i < lines.size(); ++i) {
            int used = 0;
            // Adds the letters one by one, so that kerning in a whole line cannot shift the limit.
            for (const QChar c : lines.at(i))
                used += widthOf(label, QString(c));
            QVERIFY2(used <= lineWidth, qPrintable(lines.at(i)));
            if (i + 1 < lines.size()) // a line ends only when the next letter does not fit
                QVERIFY(used + widthOf(label, lines.at(i + 1).left(1)) > lineWidth);
        }
    }

    void lineFeedsStartNewLines()
    {
        KVLabel label;
        setLineWidth(label, 500);
        label.SetContent(QStringLiteral("ab\ncd\n\nef"));
        // The empty line between the two line feeds has to survive, although nothing is placed on
        // it.
        QCOMPARE(label.text(), QStringLiteral("ab\ncd\n\nef"));
    }

    void emptyTextStaysEmpty()
    {
        KVLabel label;
        label.setText(QStringLiteral("old"));
        label.SetContent(QString());
        QCOMPARE(label.text(), QString());
    }

    void unpaddedLabelUsesItsWidthAtConstruction()
    {
        QWidget parent;
        // The parent matters: Qt gives a child widget a much smaller initial size than a window,
        // so forty words cannot fit on one line.
        auto* label = new KVLabel(&parent);
        const int initial = label->width();
        // Making the label ten times wider must not change the wrapping, as no padding was set.
        label->resize(initial * 10, 50);
        QString text;
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("word ");
        label->SetContent(text.trimmed());
        const QStringList lines = label->text().split('\n');
        QVERIFY(lines.size() > 1);
        for (const QString& line : lines)
            QVERIFY(widthOf(*label, line) <= initial + widthOf(*label, " "));
    }

    void characterWiderThanTheLineGetsNoEmptyLine()
    {
        KVLabel label;
        // With a line width of 0 no character fits, so each is placed on a line of its own. There
        // must be no empty line before "a", and the loop must still move forward.
        setLineWidth(label, 0);
        label.SetContent(QStringLiteral("abc"));
        QCOMPARE(label.text(), QStringLiteral("a\nb\nc"));
    }

    void surrogatePairsAreNeverCut()
    {
        KVLabel label;
        const QString face = QString::fromUcs4(U"\U0001F600");
        const QString text = face.repeated(8);
        // Wide enough for two and a half faces, so breaks have to fall among the eight pairs.
        setLineWidth(label, widthOf(label, face) * 5 / 2);
        label.SetContent(text);
        // Makes sure a break did happen; without one the surrogate check would prove nothing.
        QVERIFY(label.text().contains('\n'));
        QVERIFY(!hasLoneSurrogate(label.text()));
        QCOMPARE(QString(label.text()).remove('\n'), text);
    }

    void outsideTextIsNeverRichText()
    {
        KVLabel label;
        setLineWidth(label, 1000);
        label.SetContent(QStringLiteral("<img src=\"x\"><b>hi</b>"));
        // Plain text keeps the tags as visible characters, so Qt does not try to load the image
        // they mention.
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), QStringLiteral("<img src=\"x\"><b>hi</b>"));
    }

    void clicksAreReported()
    {
        KVLabel label;
        label.resize(50, 20);
        QSignalSpy clicked(&label, &KVLabel::Signal_LabelClicked);
        QSignalSpy doubled(&label, &KVLabel::Signal_DoubleClicked);
        click(&label, Qt::LeftButton);
        click(&label, Qt::RightButton);
        mouse(&label, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5), Qt::LeftButton);
        // Left and right clicks both count, and the double click event adds nothing to this
        // signal.
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(doubled.count(), 1);
    }

    void circleShapeClipsThePixmap()
    {
        KVLabel label;
        label.resize(40, 40);
        QPixmap red(40, 40);
        red.fill(kRed);
        label.setPixmap(red);
        QCOMPARE(colourAt(&label, QPoint(1, 1)), kRed);
        label.SetControlShape(KVLabel::eShapeCircle);
        // (1, 1) lies about 27 pixels from the centre of a 40 by 40 label, outside a circle of
        // radius 20, so the red must be gone there but remain in the middle.
        QVERIFY(colourAt(&label, QPoint(1, 1)) != kRed);
        QCOMPARE(colourAt(&label, QPoint(20, 20)), kRed);
    }
};

TIDRA_TEST_MAIN(TestLabels)
#include "tst_labels.moc"
