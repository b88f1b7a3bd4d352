// The conversation list cell and the chat bubble.

#include "BubblePlacement.h"
#include "CSkin.h"
#include "GeneratedPicture.h"
#include "KVLabel.h"
#include "KVMessageListShowWidget.h"
#include "MyMessageControl.h"
#include "PictureBudget.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Searches the whole tree below the widget and gives null when no child label has that object
// name. Callers use the result unchecked, so each name here has to match the widget's own.
QLabel* labelOf(QWidget* widget, const char* name)
{
    return widget->findChild<QLabel*>(QLatin1String(name));
}

// A text of exactly `width` px in the font, if one can be made.
QString textOfWidth(const QFont& font, int width)
{
    // Pads with narrow letters after zero to 29 wide ones, since each extra W shifts the remainder
    // that the i's must fill. If W were 11 px and i 3 px, a width of 209 is missed with no W (207,
    // then 210) but hit with one: 11 + 66 * 3.
    const QFontMetrics metrics(font);
    for (int wide = 0; wide < 30; ++wide) {
        QString text(wide, QLatin1Char('W'));
        while (metrics.horizontalAdvance(text) < width)
            text += QLatin1Char('i');
        if (metrics.horizontalAdvance(text) == width)
            return text;
    }
    // Reached when no mix lands on the width exactly. The caller takes the null string as a reason
    // to skip its row, not to fail it.
    return QString();
}

// The file lives only as long as the caller's temporary directory, so that object has to outlast
// every read of the path. The format follows from the name's suffix, and the single colour lets a
// test recognise the picture after scaling.
QString writeImage(QTemporaryDir& dir, const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}
} // namespace

// Each test fills a real widget through its public setters, then looks up child labels by object
// name and checks text, size and pixmap. Functions ending in _data supply the rows for the test of
// the same name. The picture tests also read and set PictureBudget state that outlives a single
// bubble, so they compare counts against a baseline and put settings back.
class TestMessageCells : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests, so the skin path is in place before the first
    // widget is built.
    void initTestCase() { gSkin.SetImagePathEx(QStringLiteral(":/Resources_2k/")); }
    void conversationCell_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shownDate");
        // The time after the date is dropped, while strings with no time, even empty or shorter
        // than a full date, come through unchanged.
        QTest::newRow("full date") << "03/14/2016 09:26:53" << "03/14/2016";
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("short") << "03/14" << "03/14";
    }

    void conversationCell()
    {
        QFETCH(QString, date);
        QFETCH(QString, shownDate);
        KVMessageListShowWidget cell;
        // The blanks around the name and the content are deliberate: both must come back
        // untrimmed.
        cell.setContentShow(QStringLiteral("  Ann "), date, QStringLiteral(" hi "));
        QCOMPARE(labelOf(&cell, "label_date")->text(), shownDate);
        QCOMPARE(labelOf(&cell, "label_name")->text(), QStringLiteral("  Ann "));
        QCOMPARE(labelOf(&cell, "label_content")->text(), QStringLiteral(" hi "));
        // Plain text on all labels in the cell keeps markup in a message visible as characters
        // instead of being rendered.
        for (QLabel* label : cell.findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void conversationContentCut_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shownAtMost");
        // The two rows sit on either side of the limit: 209 px stays whole, while one pixel more
        // is cut, and to 180 px rather than 209.
        QTest::newRow("209 px whole") << 209 << 209;
        QTest::newRow("210 px cut to 180") << 210 << 180;
    }

    void conversationContentCut()
    {
        QFETCH(int, width);
        QFETCH(int, shownAtMost);
        KVMessageListShowWidget cell;
        // This first fill comes before the font is read, so the measurement uses whatever font the
        // label has once content is set.
        cell.setContentShow(QStringLiteral("n"), QString(), QStringLiteral("x"));
        const QFont font = labelOf(&cell, "label_content")->font();
        const QString content = textOfWidth(font, width);
        if (content.isEmpty())
            QSKIP("no text of that width in this font");
        cell.setContentShow(QStringLiteral("n"), QString(), content);
        const QString shown = labelOf(&cell, "label_content")->text();
        // Checks both directions: the 209 px text must come back equal, and the 210 px text must
        // come back different.
        QCOMPARE(shown == content, width < 210);
        QVERIFY(QFontMetrics(font).horizontalAdvance(shown) <= shownAtMost);
    }

    void noteCell()
    {
        KVMessageListShowWidget cell;
        // With no note text, the title stands in for it after the date, as well as filling the
        // name label.
        cell.setNoteContentShow(QStringLiteral("Title"), QStringLiteral("03/14/2016"), QString());
        QCOMPARE(labelOf(&cell, "label_content")->text(), QStringLiteral("03/14/2016 Title"));
        QCOMPARE(labelOf(&cell, "label_name")->text(), QStringLiteral("Title"));
        QVERIFY(labelOf(&cell, "label_date")->isHidden());
        // Line breaks are removed without a space in their place, so "one\ntwo\n" joins up as
        // "onetwo".
        cell.setNoteContentShow(QStringLiteral("T"), QStringLiteral("d"), QStringLiteral("one\ntwo\n"));
        QCOMPARE(labelOf(&cell, "label_content")->text(), QStringLiteral("d onetwo"));
        // Title and text are both far wider than 220 px, so each label has to be cut on its own.
        cell.setNoteContentShow(QString(200, QLatin1Char('W')), QStringLiteral("d"), QString(300, QLatin1Char('W')));
        // Measures in a font built here, not one taken from the labels. Where Avenir is not
        // installed, Qt substitutes another family.
        const QFontMetrics metrics(QFont(QStringLiteral("Avenir"), 12));
        QVERIFY(metrics.horizontalAdvance(labelOf(&cell, "label_content")->text()) <= 220);
        QVERIFY(metrics.horizontalAdvance(labelOf(&cell, "label_name")->text()) <= 220);
    }

    void directions_data()
    {
        QTest::addColumn<QString>("isSent");
        QTest::addColumn<QString>("side");
        // Only the exact text "1" puts the bubble on the right; even "true" counts as received.
        QTest::newRow("1 is sent") << "1" << "right";
        QTest::newRow("0") << "0" << "left";
        QTest::newRow("other text") << "true" << "left";
        QTest::newRow("empty") << QString() << "left";
    }

    void directions()
    {
        QFETCH(QString, isSent);
        QFETCH(QString, side);
        SMS_MESSAGE message;
        // Set to true for every row, so the rows expecting "left" prove that the isSent argument
        // decides the side, not this field.
        message.bIsSent = true;
        MyMessageControl bubble(message);
        bubble.SetSMSTextData(QStringLiteral("hello"), isSent, true, 0);
        QCOMPARE(placement(&bubble), side);
        QVERIFY(bubble.findChild<QWidget*>(QStringLiteral("widget_2"))->isHidden());
        // The frame's colour from the constructor gives way to white.
        QVERIFY(bubble.findChild<QWidget*>(QStringLiteral("widget"))->styleSheet().contains(QStringLiteral("255, 255, 255")));
        QCOMPARE(labelOf(&bubble, "label")->width(), 220);
        QCOMPARE(labelOf(&bubble, "label")->text(), QStringLiteral("hello"));
    }

    void textBreaksInsideTheLabel()
    {
        OTHER_APP_INFO message;
        MyMessageControl bubble(message);
        // Eighty letters without a space leave no word boundary to break at, so the break has to
        // fall inside the word.
        bubble.SetWhatsAppTextData(QString(80, QLatin1Char('W')), true, false);
        QCOMPARE(placement(&bubble), QStringLiteral("right"));
        const QStringList lines = labelOf(&bubble, "label")->text().split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 1);
        // The label measures character by character in its font.
        const QFontMetrics metrics(labelOf(&bubble, "label")->font());
        for (const QString& line : lines) {
            // Adds up single characters because the advance of a whole string can differ from that
            // sum, for example through kerning.
            int width = 0;
            for (const QChar c : line)
                width += metrics.horizontalAdvance(c);
            QVERIFY(width <= 210);
            // Guards against breaking too early. If W were 12 px, 17 would fit on a line (204 px),
            // giving four full lines and a last one of 12 letters; its 144 px passes only because
            // it is the last.
            QVERIFY(width > 150 || line == lines.last());
        }
        QCOMPARE(labelOf(&bubble, "label")->textFormat(), Qt::PlainText);
    }

    void pictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("chat");
        QTest::addColumn<QSize>("note");
        // Chat pictures are scaled to fit 180 x 240, notes to fit 90 x 120, both keeping
        // proportions. So 1000 x 500 is bound by width and becomes 180 x 90, while 300 x 1200 is
        // bound by height and becomes 60 x 240. A 40 x 40 picture is enlarged in chat but left
        // alone in a note.
        QTest::newRow("small grows in chat only") << QSize(40, 40) << QSize(180, 180) << QSize(40, 40);
        QTest::newRow("wide") << QSize(1000, 500) << QSize(180, 90) << QSize(90, 45);
        QTest::newRow("tall") << QSize(300, 1200) << QSize(60, 240) << QSize(30, 120);
    }

    // A picture keeps its room from the header at once, shows the
    // placeholder there, and is decoded off the GUI thread at that size.
    void pictures()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, chat);
        QFETCH(QSize, note);
        QTemporaryDir dir;
        const QString path = writeImage(dir, QStringLiteral("p.png"), size);
        // The counters run on across tests, so both are read before any bubble exists and only the
        // difference is checked at the end.
        const int guiDecodes = PictureBudget::DecodeCount(true);
        const int otherDecodes = PictureBudget::DecodeCount(false);
        SMS_MESSAGE message;
        MyMessageControl chatBubble(message);
        chatBubble.SetSmsImage(path, QStringLiteral("0"), false, 0);
        MyMessageControl noteBubble;
        // The leading 1 goes with a picture path in the second field; noteText() passes 0 there
        // with plain text.
        STNoteRecord record{1, path, QString()};
        noteBubble.setNoteShow(&record, false);
        const QList<QPair<MyMessageControl*, QSize>> bubbles{{&chatBubble, chat}, {&noteBubble, note}};
        for (const auto& bubble : bubbles) {
            // No events have been processed since the setters ran, so this sees the state they
            // left behind.
            QCOMPARE(bubble.first->PictureState(), PictureBudget::Pending);
            const QImage placeholder = labelOf(bubble.first, "label")->pixmap(Qt::ReturnByValue).toImage();
            QCOMPARE(placeholder.size(), bubble.second);
            // The corner pixel is compared with that of a 1 x 1 placeholder, which relies on the
            // placeholder having the same corner colour at any size.
            QCOMPARE(placeholder.pixelColor(0, 0), PictureBudget::Placeholder(QSize(1, 1)).toImage().pixelColor(0, 0));
        }
        QCOMPARE(placement(&chatBubble), QStringLiteral("left"));
        QVERIFY(noteBubble.findChild<QWidget*>(QStringLiteral("widget_2"))->findChild<QLabel*>()->isHidden());
        for (const auto& bubble : bubbles) {
            // Keeps processing events while it waits, up to 60 seconds, so a result from another
            // thread can reach the bubble.
            QTRY_COMPARE_WITH_TIMEOUT(bubble.first->PictureState(), PictureBudget::Shown, 60000);
            const QImage shown = labelOf(bubble.first, "label")->pixmap(Qt::ReturnByValue).toImage();
            QCOMPARE(shown.size(), bubble.second);
            // Samples the centre, away from edges that scaling may blend.
            QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::darkGreen));
        }
        // One decode per bubble, both off the GUI thread, and none on it.
        QCOMPARE(PictureBudget::DecodeCount(true), guiDecodes);
        QCOMPARE(PictureBudget::DecodeCount(false), otherDecodes + 2);
    }

    void missingPictures_data()
    {
        QTest::addColumn<QString>("content");   // "" for no file at all
        // 0 means no override: the test then passes -1 and sets no read delay. Any other value
        // becomes the budget and brings a 5 ms delay with it.
        QTest::addColumn<int>("budgetMs");
        QTest::addColumn<bool>("atOnce");        // the header already tells
        QTest::newRow("no file") << QString() << 0 << true;
        QTest::newRow("header over the budget") << QStringLiteral("huge") << 0 << true;
        QTest::newRow("no picture after its header") << QStringLiteral("broken") << 0 << false;
        QTest::newRow("decode over its time") << QStringLiteral("fine") << 1 << false;
    }

    // The failed look: at once when the header tells, else in place of the
    // placeholder, in the room kept for the picture.
    void missingPictures()
    {
        QFETCH(QString, content);
        QFETCH(int, budgetMs);
        QFETCH(bool, atOnce);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("p.png"));
        if (content == QLatin1String("huge")) {
            // 400 million pixels, about 1.6 GB at four bytes each, so the size in the header is
            // enough to refuse it without decoding.
            QVERIFY(GeneratedPicture::writePng(path, 20000, 20000));
        } else if (!content.isEmpty()) {
            writeImage(dir, QStringLiteral("p.png"), QSize(1000, 500));
            if (content == QLatin1String("broken")) {
                // The header stands; the picture data after it is garbage.
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QByteArray bytes = file.readAll();
                // Skips the four letters of the chunk name and the first two bytes of its data. If
                // the name is not found, indexOf gives -1 and data becomes 5, which the check for
                // more than 6 catches.
                const int data = bytes.indexOf("IDAT") + 6;
                QVERIFY(data > 6 && data + 40 < bytes.size());
                for (int i = data; i < data + 40; ++i)
                    bytes[i] = 'Z';
                // readAll left the position at the end, so without this the bytes would be
                // appended. The length is unchanged, so the write covers the old content entirely,
                // and the file closes at the end of this block, before a bubble reads it.
                QVERIFY(file.seek(0));
                QCOMPARE(file.write(bytes), qint64(bytes.size()));
            }
        }
        // A budget of 1 ms with every read delayed past it: the decode is cut.
        PictureBudget::SetDecodeBudgetForTests(budgetMs ? budgetMs : -1);
        PictureBudget::SetReadDelayForTests(budgetMs ? 5 : 0);
        // A failing check returns from the function at once, so the reset hangs on scope exit to
        // keep these settings out of later tests. Being declared before the bubbles, the guard
        // also runs after they are destroyed.
        const auto restore = qScopeGuard([] {
            PictureBudget::SetDecodeBudgetForTests(-1);
            PictureBudget::SetReadDelayForTests(0);
        });
        SMS_MESSAGE message;
        MyMessageControl chatBubble(message);
        chatBubble.SetSmsImage(path, QStringLiteral("1"), false, 0);
        MyMessageControl noteBubble;
        STNoteRecord record{1, path, QString()};
        noteBubble.setNoteShow(&record, false);
        // Checked before events are processed: rows decided by the header have failed already, the
        // others are still waiting for the decode.
        for (MyMessageControl* bubble : {&chatBubble, &noteBubble})
            QCOMPARE(bubble->PictureState(), atOnce ? PictureBudget::Failed : PictureBudget::Pending);
        for (MyMessageControl* bubble : {&chatBubble, &noteBubble})
            QTRY_COMPARE_WITH_TIMEOUT(bubble->PictureState(), PictureBudget::Failed, 60000);
        const QSize failed = labelOf(&chatBubble, "label")->pixmap(Qt::ReturnByValue).size();
        const QSize placeholder = labelOf(&noteBubble, "label")->pixmap(Qt::ReturnByValue).size();
        if (atOnce) {
            // Here the failed picture in chat fits a 100 px square and touches it on at least one
            // side, while the note's stays within its own 90 x 120 limit.
            QVERIFY(failed.width() == 100 || failed.height() == 100);
            QVERIFY(failed.width() <= 100 && failed.height() <= 100);
            QVERIFY(placeholder.width() <= 90 && placeholder.height() <= 120 && !placeholder.isEmpty());
        } else {
            // The header was readable as 1000 x 500, so the failed picture takes exactly the room
            // kept for it, and the layout does not jump.
            QCOMPARE(failed, QSize(180, 90));
            QCOMPARE(placeholder, QSize(90, 45));
        }
        // The failed picture is drawn, not the placeholder.
        const QImage drawn = labelOf(&chatBubble, "label")->pixmap(Qt::ReturnByValue).toImage();
        QVERIFY(drawn != PictureBudget::Placeholder(drawn.size()).toImage());
        QCOMPARE(labelOf(&chatBubble, "label")->styleSheet(), QStringLiteral("background-color: transparent"));
    }

    void noteText()
    {
        MyMessageControl bubble;
        STNoteRecord record{0, QStringLiteral("<b>not bold</b> and a long line of text that has to break somewhere"),
                            QString()};
        bubble.setNoteShow(&record, false);
        QCOMPARE(labelOf(&bubble, "label")->width(), 280);
        QCOMPARE(placement(&bubble), QStringLiteral("centre"));
        // Breaks and spaces are taken out of the label's text, but only spaces out of the
        // record's. Wrapping may therefore add line breaks, yet each other character, tags
        // included, has to survive.
        QCOMPARE(labelOf(&bubble, "label")->text().remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                 QString(record.strText).remove(QLatin1Char(' ')));
        QVERIFY(bubble.findChild<QWidget*>(QStringLiteral("widget"))->maximumWidth() == 300);
    }

    void fixedImagesAndDate()
    {
        OTHER_APP_INFO message;
        MyMessageControl bubble(message);
        bubble.SetDate(QString());
        // The label's height is only settled once the layout has run, which needs the bubble shown
        // and its events processed.
        bubble.show();
        QCoreApplication::processEvents();
        QCOMPARE(labelOf(&bubble, "label_2")->height(), 20);
        // The same bubble is filled twice, first as sent and then as received, so the second call
        // also has to undo the placement of the first.
        bubble.setVoiceShow(QStringLiteral("1"), QString());
        QCOMPARE(placement(&bubble), QStringLiteral("right"));
        QVERIFY(!labelOf(&bubble, "label")->pixmap(Qt::ReturnByValue).isNull());
        bubble.setBusinessCard(QStringLiteral("0"), QString());
        QCOMPARE(placement(&bubble), QStringLiteral("left"));
        bubble.SetDate(QStringLiteral("<b>12/17</b>"));
        QCOMPARE(labelOf(&bubble, "label_2")->textFormat(), Qt::PlainText);
    }
};

TIDRA_TEST_MAIN(TestMessageCells)
#include "tst_messagecells.moc"
