/*
 * Checks a panel that shows a phone's name, its capacity and a ring chart with two coloured
 * legends. The panel cases hand over a DeviceInfo through SetInfo and then read back what a user
 * would see: label texts, widget sizes and the colours painted at chosen points. The sector
 * arithmetic, the chart and the name shortening are also tested without the panel, which helps to
 * tell a wrong result from wrong wiring. Child widgets are found by object name, so renaming one
 * in the panel breaks the lookups here.
 */
#include "DeviceInfoWidget.h"
#include "FanShapedWidget.h"
#include "ImageTextWidget.h"
#include "RoundWidget.h"
#include "SkinImages.h"
#include "LayoutFitCheck.h"
#include "TestEnvironment.h"
#include "iPhoneNameCut.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

namespace {
// In the legend test these two are the colours the panel must pick by itself; in the chart test
// they are handed in as brushes.
const QColor kFree(169, 211, 255);
const QColor kUsed(41, 144, 255);
// 2 to the power of 30: the texts say GB but count in this unit, so 64000000000 bytes read as
// 59.60GB.
const quint64 kGiB = 1073741824ULL;

// Looks up the legend first and its label second: both legends hold a child named labelText, so a
// search from the panel could not tell them apart.
QString legendText(DeviceInfoWidget& panel, const char* name)
{
    return panel.findChild<ImageTextWidget*>(QLatin1String(name))->findChild<QLabel*>(QStringLiteral("labelText"))->text();
}

// The font the name widths are measured in. It has to match what iPhoneNameCut measures with, or
// the 174 and 175 px limits below are tested against other widths.
QFont avenir12()
{
    QFont font(QStringLiteral("Avenir"), -1, QFont::Normal, false);
    font.setPixelSize(12);
    return font;
}

// Points of the 100 x 100 chart: inside the ring just left of 12 o'clock,
// at 3 o'clock, and in the hole.
const QPoint kLeftOfTop(27, 11);
// 45 px right of the centre. A quarter turn away from the top, it stays in the used colour when
// only 69 degrees are free.
const QPoint kThreeOClock(95, 50);
const QPoint kHole(50, 50);
} // namespace

class TestDeviceInfoWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs texts() once for each row added here, matching the two by the _data suffix.
    void texts_data()
    {
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("free");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<QString>("freeText");
        QTest::addColumn<QString>("usedText");

        // 12345678901 / 2^30 is 11.498 and the capacity is 59.605, so the difference 48.107 shows
        // as 48.11. Subtracting the rounded texts would give 48.10: rounding must come last.
        QTest::newRow("64 GB phone") << quint64(64000000000ULL) << quint64(12345678901ULL)
                                     << "59.60GB Total" << "11.50GB Free" << "48.11GB Used";
        QTest::newRow("capacity 0") << quint64(0) << quint64(0) << "0.00GB Total" << "0.00GB Free" << "0.00GB Used";
        QTest::newRow("below 1 KiB") << quint64(1023) << quint64(1000) << "0.00GB Total" << "0.00GB Free"
                                     << "0.00GB Used";
        // The used space goes below zero here. A plain unsigned subtraction would wrap round to a
        // huge number instead of giving -1.00.
        QTest::newRow("free above capacity") << kGiB << 2 * kGiB << "1.00GB Total" << "2.00GB Free" << "-1.00GB Used";
    }

    void texts()
    {
        QFETCH(quint64, total);
        QFETCH(quint64, free);
        DeviceInfoWidget panel;
        DeviceInfoWidget::DeviceInfo info;
        info.strDeviceName = QStringLiteral("Anna's iPhone (iPhone 12)");
        info.llTotalSpace = total;
        info.llFreeSpace = free;
        panel.SetInfo(info);

        QTEST(panel.findChild<QLabel*>(QStringLiteral("labelTotal"))->text(), "totalText");
        QTEST(legendText(panel, "widgetFree"), "freeText");
        QTEST(legendText(panel, "widgetUsed"), "usedText");
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("labelName"))->text(), info.strDeviceName);
    }

    // A device name is the user's text: markup in it shows as typed.
    void nameIsPlainText()
    {
        DeviceInfoWidget panel;
        DeviceInfoWidget::DeviceInfo info;
        info.strDeviceName = QStringLiteral("<b>x</b><img src=\"/etc/passwd\">");
        panel.SetInfo(info);
        QLabel* name = panel.findChild<QLabel*>(QStringLiteral("labelName"));
        // text() returns the source string whether or not it is read as markup, so this alone does
        // not prove that the tags are shown.
        QVERIFY(name->text().startsWith(QStringLiteral("<b>x")));
        QLabel literal;
        literal.setTextFormat(Qt::PlainText);
        literal.setFont(name->font());
        literal.setWordWrap(name->wordWrap());
        literal.setText(name->text());
        // The proof is in the size: read as rich text, the tags would take no room and the hint
        // would differ from that of a label forced to plain text with the same font and wrapping.
        QCOMPARE(name->sizeHint(), literal.sizeHint());
    }

    void textsBeforeFirstFillAreEmpty()
    {
        DeviceInfoWidget panel;
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("labelTotal"))->text().isEmpty());
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("labelName"))->text().isEmpty());
        FanShapedWidget* chart = panel.findChild<FanShapedWidget*>(QStringLiteral("widgetFan"));
        // Alpha 0 means the chart painted nothing at a point that lies on the ring once there is
        // data.
        QCOMPARE(SkinImages::paintedColour(chart, kThreeOClock).alpha(), 0);
    }

    void legendDotsTakeTheirColours()
    {
        DeviceInfoWidget panel;
        DeviceInfoWidget::DeviceInfo info;
        info.llTotalSpace = 64000000000ULL;
        info.llFreeSpace = 12345678901ULL;
        panel.SetInfo(info);
        const QList<QPair<QString, QColor>> legends = {{QStringLiteral("widgetFree"), kFree},
                                                       {QStringLiteral("widgetUsed"), kUsed}};
        for (const auto& legend : legends) {
            RoundWidget* dot = panel.findChild<ImageTextWidget*>(legend.first)->findChild<RoundWidget*>();
            // A 9 x 9 dot has its middle pixel at 4,4, away from the rounded edge where colours
            // blend.
            QCOMPARE(dot->size(), QSize(9, 9));
            QCOMPARE(SkinImages::paintedColour(dot, QPoint(4, 4)), legend.second);
        }
    }

    // Spans are in sixteenths of a degree, the unit of Qt's pie and arc drawing: a full circle is
    // 360 * 16 = 5760.
    void freeSectorSpan_data()
    {
        QTest::addColumn<quint64>("free");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<int>("span");
        // 12345678901 / 64000000000 * 5760 is 1111.11, cut to 1111, or about 69 degrees.
        QTest::newRow("64 GB phone") << quint64(12345678901ULL) << quint64(64000000000ULL) << 1111;
        QTest::newRow("full") << quint64(0) << quint64(64000000000ULL) << 0;
        QTest::newRow("empty") << quint64(64000000000ULL) << quint64(64000000000ULL) << 5760;
        // The span is not limited to one turn: twice the capacity gives 2 * 5760.
        QTest::newRow("more free than capacity") << 2 * kGiB << kGiB << 11520;
    }

    void freeSectorSpan()
    {
        QFETCH(quint64, free);
        QFETCH(quint64, total);
        QTEST(FanShapedWidget::FreeSpan(free, total), "span");
    }

    void chartColours_data()
    {
        QTest::addColumn<quint64>("free");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<QColor>("leftOfTop");
        QTest::addColumn<QColor>("threeOClock");
        QTest::newRow("64 GB phone") << quint64(12345678901ULL) << quint64(64000000000ULL) << kFree << kUsed;
        QTest::newRow("no free space") << quint64(0) << quint64(64000000000ULL) << kUsed << kUsed;
        QTest::newRow("all free") << quint64(64000000000ULL) << quint64(64000000000ULL) << kFree << kFree;
    }

    void chartColours()
    {
        QFETCH(quint64, free);
        QFETCH(quint64, total);
        FanShapedWidget chart;
        // The sample points are laid out for this size; at another one they would miss the ring or
        // the hole.
        chart.resize(100, 100);
        FanShapedWidget::tagDeviceInfo info;
        info.llFreeSpace = free;
        info.llTotalSpace = total;
        info.brushFree = QBrush(kFree);
        info.brushUsed = QBrush(kUsed);
        chart.SetInfo(info);
        QTEST(SkinImages::paintedColour(&chart, kLeftOfTop), "leftOfTop");
        QTEST(SkinImages::paintedColour(&chart, kThreeOClock), "threeOClock");
        QCOMPARE(SkinImages::paintedColour(&chart, kHole), QColor(255, 255, 255));
    }

    void capacityZeroDrawsNoChart()
    {
        DeviceInfoWidget panel;
        DeviceInfoWidget::DeviceInfo info;
        // Only the free space is set: the case relies on a new DeviceInfo having a capacity of
        // zero. Free space that is not zero shows that the capacity alone decides whether a chart
        // is drawn.
        info.llFreeSpace = 5 * kGiB;
        panel.SetInfo(info);
        FanShapedWidget* chart = panel.findChild<FanShapedWidget*>(QStringLiteral("widgetFan"));
        QCOMPARE(chart->size(), QSize(100, 100));
        QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Without the DrawWindowBackground flag the widget's background is left out, so the image
        // stays transparent unless the chart itself paints. Comparing whole images catches a stray
        // pixel anywhere.
        chart->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage empty(chart->size(), QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        QCOMPARE(image, empty);
    }

    void longNamesAreShortenedInTheMiddle()
    {
        const QFontMetrics metrics(avenir12());
        // The longest name of repeated letters that still fits, and one more.
        QString fits = QStringLiteral("i");
        // Grows the name until one more letter would pass 174 px. If a letter took 3 px, this
        // would stop at 58 letters, 174 px, and the name one longer would be 177 px.
        while (metrics.horizontalAdvance(fits + QLatin1Char('i')) <= 174)
            fits += QLatin1Char('i');
        QVERIFY(metrics.horizontalAdvance(fits) <= 174);
        QCOMPARE(iPhoneNameCut(fits), fits);

        const QString tooWide = fits + QLatin1Char('i');
        const QString shortened = iPhoneNameCut(tooWide);
        QVERIFY(shortened != tooWide);
        // The limit handed to the elision is 175, one more than the widest name expected back
        // unchanged.
        QCOMPARE(shortened, metrics.elidedText(tooWide, Qt::ElideMiddle, 175));
        QVERIFY(metrics.horizontalAdvance(shortened) <= 175);

        const QString name = QStringLiteral("The very long name of somebody's brand new iPhone (iPhone 15 Pro Max)");
        const QString cut = iPhoneNameCut(name);
        // U+2026 is the ellipsis. Both ends must survive, since the model in brackets stands at
        // the end of the name.
        QVERIFY(cut.contains(QChar(0x2026)));
        QVERIFY(cut.startsWith(QStringLiteral("The")));
        QVERIFY(cut.endsWith(QStringLiteral("Max)")));

        DeviceInfoWidget panel;
        DeviceInfoWidget::DeviceInfo info;
        info.strDeviceName = name;
        panel.SetInfo(info);
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("labelName"))->text(), cut);
    }

    // A name shortened in the middle stays on one line; a whole one may wrap.
    void nameIsEitherShortenedOrWrapped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("long name and model") << "Hidden Scale Phone of somebody (iPhone 14 Pro / Max)" << true;
        QTest::newRow("short") << "Anna's iPhone (iPhone 11)" << false;
    }
    void nameIsEitherShortenedOrWrapped()
    {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        DeviceInfoWidget panel;
        // A fixed narrow panel keeps the layout from widening to fit the long name, which would
        // hide a clipped label.
        panel.setFixedSize(205, 450);
        DeviceInfoWidget::DeviceInfo info;
        info.strDeviceName = name;
        info.llTotalSpace = 64 * kGiB;
        info.llFreeSpace = 20 * kGiB;
        panel.SetInfo(info);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* label = panel.findChild<QLabel*>(QStringLiteral("labelName"));
        QCOMPARE(label->text().contains(QChar(0x2026)), shortened);
        // Only the shortened name has its wrapping checked; a whole one is free to wrap or not.
        if (shortened)
            QVERIFY(!label->wordWrap());
        const QStringList faults = LayoutFitCheck::clippedWidgets(&panel);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void refillReplacesEverything()
    {
        DeviceInfoWidget panel;
        DeviceInfoWidget::DeviceInfo info;
        info.strDeviceName = QStringLiteral("First");
        info.llTotalSpace = 64000000000ULL;
        info.llFreeSpace = 12345678901ULL;
        panel.SetInfo(info);
        info.strDeviceName = QStringLiteral("Second");
        // Going from a filled chart to capacity zero shows that the old sectors are cleared, not
        // merely left unpainted on a new panel.
        info.llTotalSpace = 0;
        info.llFreeSpace = 0;
        panel.SetInfo(info);
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("labelName"))->text(), QStringLiteral("Second"));
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("labelTotal"))->text(), QStringLiteral("0.00GB Total"));
        FanShapedWidget* chart = panel.findChild<FanShapedWidget*>(QStringLiteral("widgetFan"));
        QCOMPARE(SkinImages::paintedColour(chart, kThreeOClock).alpha(), 0);
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
TIDRA_TEST_MAIN(TestDeviceInfoWidget)
#include "tst_deviceinfowidget.moc"
