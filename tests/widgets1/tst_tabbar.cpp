#include "KVCustomNOButton.h"
#include "KVTabControlWidget.h"
#include "KitTestTools.h"
#include "TestEnvironment.h"

#include <QBoxLayout>
#include <QSignalSpy>
#include <QTest>

using namespace KitTest;

namespace {
const QColor kNormal(255, 0, 0), kPressed(0, 0, 255), kSelected(255, 255, 0), kDisabled(128, 128, 128);
} // namespace

class TestTabBar : public QObject
{
    Q_OBJECT

private:
    // Five tabs as the main window builds them, tab 0 selected and all enabled.
    static void build(KVTabControlWidget* bar)
    {
        bar->SetCustomButtonGeometry(134, 115);
        for (int i = 0; i < 5; ++i) {
            const QString caption = QStringLiteral("Tab %1").arg(i);
            if (i == 1)
                bar->AddFunctionTabButton(caption, "red.png", "red.png", "blue.png", "yellow.png", "gray.png");
            else
                bar->AddFunctionTabButtonB(caption, "red.png", "red.png", "blue.png", "yellow.png", "gray.png");
            bar->SetEnableStatus(i, false);
        }
        bar->AddVerticalSpacer();
        for (int i = 0; i < 5; ++i)
            bar->SetEnableStatus(i, true);
        bar->SetDefaultDownBtn(0);
    }

    static KVCustomNOButton* tab(KVTabControlWidget* bar, int index)
    {
        return bar->findChildren<KVCustomNOButton*>().at(index);
    }

    // The tab's look at a point of its icon area, above the caption.
    static QColor look(KVTabControlWidget* bar, int index)
    {
        return colourAt(tab(bar, index), QPoint(5, 5));
    }

private slots:
    void initTestCase() { useTestImages(); }

    void tabsAreBuiltAsAsked()
    {
        KVTabControlWidget bar;
        build(&bar);
        QCOMPARE(bar.GetTabControlBtnNum(), 5);
        QCOMPARE(bar.GetCurrentTabButton(), 0);
        auto* layout = bar.findChild<QBoxLayout*>(QStringLiteral("verticalLayout"));
        QVERIFY(layout);
        QCOMPARE(layout->direction(), QBoxLayout::TopToBottom);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(tab(&bar, i)->size(), QSize(134, 115));
            QCOMPARE(tab(&bar, i)->GetIndex(), i);
            QCOMPARE(tab(&bar, i)->text(), QStringLiteral("Tab %1").arg(i));
        }
        QCOMPARE(look(&bar, 0), kSelected);
        QCOMPARE(look(&bar, 1), kNormal);
    }

    void clickingAnotherTabSwitchesOnce()
    {
        KVTabControlWidget bar;
        build(&bar);
        QSignalSpy switched(&bar, SIGNAL(signalTabButtonSwitch(int)));
        click(tab(&bar, 2));
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.first().first().toInt(), 2);
        QCOMPARE(bar.GetCurrentTabButton(), 2);
        QCOMPARE(look(&bar, 0), kNormal);
        QCOMPARE(look(&bar, 2), kSelected);
    }

    void clickingTheCurrentTabEmitsNothing()
    {
        KVTabControlWidget bar;
        build(&bar);
        QSignalSpy switched(&bar, SIGNAL(signalTabButtonSwitch(int)));
        click(tab(&bar, 0));
        QCOMPARE(switched.count(), 0);
        QCOMPARE(look(&bar, 0), kPressed);
        leave(tab(&bar, 0));
        QCOMPARE(look(&bar, 0), kSelected);
    }

    void selectingFromCodeEmitsNothing()
    {
        KVTabControlWidget bar;
        build(&bar);
        QSignalSpy switched(&bar, SIGNAL(signalTabButtonSwitch(int)));
        bar.SetCurrentTabButton(3);
        QCOMPARE(bar.GetCurrentTabButton(), 3);
        QCOMPARE(look(&bar, 0), kNormal);
        QCOMPARE(look(&bar, 3), kSelected);
        bar.SetDefaultDownBtn(1);
        QCOMPARE(bar.GetCurrentTabButton(), 1);
        QCOMPARE(look(&bar, 3), kSelected); // the old one keeps its look
        QCOMPARE(look(&bar, 1), kSelected);
        QCOMPARE(switched.count(), 0);
    }

    void indexesOutsideTheBarChangeNothing()
    {
        KVTabControlWidget bar;
        build(&bar);
        QSignalSpy switched(&bar, SIGNAL(signalTabButtonSwitch(int)));
        bar.SetDefaultDownBtn(5);
        bar.SetEnableStatus(5, false);
        bar.SetEnableStatus(-1, false);
        bar.SetCurrentTabButton(7);
        bar.SetCurrentTabButton(-1);
        bar.slotChangeTabBtn(5);
        bar.slotChangeTabBtn(-2);
        QCOMPARE(bar.GetCurrentTabButton(), 0);
        QCOMPARE(switched.count(), 0);
        for (int i = 0; i < 5; ++i)
            QVERIFY(tab(&bar, i)->isEnabled());
    }

    void disabledTabTakesNoClicksAndComesBackNormal()
    {
        KVTabControlWidget bar;
        build(&bar);
        QSignalSpy switched(&bar, SIGNAL(signalTabButtonSwitch(int)));
        bar.SetEnableStatus(2, false);
        QCOMPARE(look(&bar, 2), kDisabled);
        click(tab(&bar, 2));
        QCOMPARE(switched.count(), 0);
        bar.SetEnableStatus(0, false);
        bar.SetEnableStatus(0, true);
        QCOMPARE(look(&bar, 0), kNormal); // even the current tab
    }

    void captionSitsBelowTheIcon_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("captionTop");
        QTest::newRow("AddFunctionTabButton") << 1 << 30;
        QTest::newRow("AddFunctionTabButtonB") << 0 << 50;
    }

    void captionSitsBelowTheIcon()
    {
        QFETCH(int, index);
        QFETCH(int, captionTop);
        KVTabControlWidget bar;
        build(&bar);
        KVCustomNOButton* button = tab(&bar, index);
        button->setText(QStringLiteral("\u2588\u2588\u2588\u2588\u2588\u2588"));
        const QImage picture = button->grab().toImage();
        int firstCaptionRow = -1;
        for (int y = 0; y < picture.height() && firstCaptionRow < 0; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y) != kSelected && picture.pixelColor(x, y) != kNormal) {
                    firstCaptionRow = y;
                    break;
                }
            }
        }
        // Centred vertically in the rectangle from captionTop to 115.
        const int height = 115 - captionTop + 1;
        const int textHeight = QFontMetrics(button->font()).height();
        const int expected = captionTop + (height - textHeight) / 2;
        QVERIFY2(qAbs(firstCaptionRow - expected) <= textHeight / 2,
                 qPrintable(QStringLiteral("caption starts at %1, expected near %2").arg(firstCaptionRow).arg(expected)));
        QVERIFY(firstCaptionRow > captionTop);
    }

    // A caption wider than the tab takes two lines instead of being cut at
    // the tab's edges.
    void longCaptionStaysInsideTheTab()
    {
        KVTabControlWidget bar;
        build(&bar);
        KVCustomNOButton* button = tab(&bar, 4);
        button->setText(QStringLiteral("Erase Private Fragments"));
        QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) > button->width());
        const QImage picture = button->grab().toImage();
        int captionRows = 0;
        for (int y = 0; y < picture.height(); ++y) {
            bool caption = false;
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y) == kNormal)
                    continue;
                caption = true;
                QVERIFY2(x > 0 && x < picture.width() - 1, qPrintable(QStringLiteral("caption at the edge, row %1").arg(y)));
            }
            captionRows += caption ? 1 : 0;
        }
        QVERIFY(captionRows > QFontMetrics(button->font()).height());
    }
};

TIDRA_TEST_MAIN(TestTabBar)
#include "tst_tabbar.moc"
