/*
 * Builds a bar of five tabs and checks its selection, its signal and its painting. Each state of a
 * tab has an image of one plain colour, so the tests tell the state by reading a pixel. Clicking
 * another tab changes the selection and emits the switch signal, while selecting from code changes
 * it silently. The caption tests grab a tab as an image and look for pixels that differ from its
 * background.
 */
#include "CSkin.h"
#include "KVCustomNOButton.h"
#include "KVTabControlWidget.h"
#include "KitTestTools.h"
#include "TestEnvironment.h"

#include <QBoxLayout>
#include <QSignalSpy>
#include <QTest>

using namespace KitTest;

namespace {
// These match the images passed in build(): red.png, blue.png, yellow.png and gray.png. The first
// two image arguments are both red, so those two states look alike here.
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
            // Tab 1 is added by the other method, so one bar holds both kinds and the caption test
            // can compare tabs 1 and 0.
            if (i == 1)
                bar->AddFunctionTabButton(caption, "red.png", "red.png", "blue.png", "yellow.png", "gray.png");
            else
                bar->AddFunctionTabButtonB(caption, "red.png", "red.png", "blue.png", "yellow.png", "gray.png");
            bar->SetEnableStatus(i, false);
        }
        bar->AddVerticalSpacer();
        for (int i = 0; i < 5; ++i)
            bar->SetEnableStatus(i, true);
        // Must come after the tabs are enabled. Enabling a disabled tab gives it the normal look,
        // so a selection made earlier would no longer be visible.
        bar->SetDefaultDownBtn(0);
    }

    static KVCustomNOButton* tab(KVTabControlWidget* bar, int index)
    {
        // The children are found in the order they were added, which makes the position in the
        // list the tab index. The index must be within the bar.
        return bar->findChildren<KVCustomNOButton*>().at(index);
    }

    // The tab's look at a point of its icon area, above the caption.
    static QColor look(KVTabControlWidget* bar, int index)
    {
        // Row 5 lies above both caption areas, which start at rows 30 and 50.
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
        // Connected after build(), so the spy counts only what the click causes.
        QSignalSpy switched(&bar, &KVTabControlWidget::signalTabButtonSwitch);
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
        QSignalSpy switched(&bar, &KVTabControlWidget::signalTabButtonSwitch);
        click(tab(&bar, 0));
        QCOMPARE(switched.count(), 0);
        // The mouse is still over the tab after the click, so it shows the pressed image until the
        // mouse leaves.
        QCOMPARE(look(&bar, 0), kPressed);
        leave(tab(&bar, 0));
        QCOMPARE(look(&bar, 0), kSelected);
    }

    void selectingFromCodeEmitsNothing()
    {
        KVTabControlWidget bar;
        build(&bar);
        QSignalSpy switched(&bar, &KVTabControlWidget::signalTabButtonSwitch);
        bar.SetCurrentTabButton(3);
        QCOMPARE(bar.GetCurrentTabButton(), 3);
        QCOMPARE(look(&bar, 0), kNormal);
        QCOMPARE(look(&bar, 3), kSelected);
        // SetCurrentTabButton(3) above returned tab 0 to its normal look. This call only moves the
        // selection and paints the new tab, so it suits a fresh bar rather than switching.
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
        QSignalSpy switched(&bar, &KVTabControlWidget::signalTabButtonSwitch);
        // The valid indexes are 0 to 4, so 5 is the first one past the end. Each of these calls,
        // including the slot a click could reach, has to ignore it as well as negative values.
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
        QSignalSpy switched(&bar, &KVTabControlWidget::signalTabButtonSwitch);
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
        // Solid block characters leave no gaps within the letters, so the first row with a foreign
        // colour is close to the top of the text.
        button->setText(QStringLiteral("\u2588\u2588\u2588\u2588\u2588\u2588"));
        const QImage picture = button->grab().toImage();
        int firstCaptionRow = -1;
        for (int y = 0; y < picture.height() && firstCaptionRow < 0; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Tab 0 has the selected background and tab 1 the normal one, so both colours
                // count as background. The break leaves only the inner loop; the outer one ends
                // because firstCaptionRow is no longer negative.
                if (picture.pixelColor(x, y) != kSelected && picture.pixelColor(x, y) != kNormal) {
                    firstCaptionRow = y;
                    break;
                }
            }
        }
        // Centred vertically in the rectangle from captionTop to 115.
        const int height = 115 - captionTop + 1;
        const int textHeight = QFontMetrics(button->font()).height();
        // With captionTop 30 the height is 86, and a text height of 16 gives 30 + (86 - 16) / 2 =
        // 65. With captionTop 50 it is 50 + (66 - 16) / 2 = 75.
        const int expected = captionTop + (height - textHeight) / 2;
        // The painted top of a glyph need not match the top of the font's line, so half a text
        // height of difference is allowed.
        QVERIFY2(qAbs(firstCaptionRow - expected) <= textHeight / 2,
                 qPrintable(QStringLiteral("caption starts at %1, expected near %2").arg(firstCaptionRow).arg(expected)));
        QVERIFY(firstCaptionRow > captionTop);
    }

    // A caption keeps clear of the tab's edges, where the selected tab shows
    // its marker; one wider than that takes two lines instead of being cut.
    void captionKeepsClearOfTheEdges_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line, selected tab") << 0 << "Erase Deleted Files" << 1;
        QTest::newRow("two lines, selected tab") << 0 << "Erase Private Fragments" << 2;
        QTest::newRow("two lines") << 4 << "Erase Private Fragments" << 2;
    }
    void captionKeepsClearOfTheEdges()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(int, lines);
        // The program's face ("Avenir", mapped like every font of the look).
        const QString family = gSkin.GetFontStyle(CSkin::FontStyle(8)).family();
        gSkin.SetFontName(QStringLiteral("Avenir"));
        KVTabControlWidget bar;
        build(&bar);
        // Restored before the first check, because a failing check returns from the function at
        // once and would leave the other font to the tests that follow.
        gSkin.SetFontName(family);
        KVCustomNOButton* button = tab(&bar, index);
        button->setText(caption);
        const QColor background = index == bar.GetCurrentTabButton() ? kSelected : kNormal;
        const QImage picture = button->grab().toImage();
        const int clear = 5; // the marker's width and a pixel
        // The limits start reversed, so the first caption pixel sets both. If none is found,
        // bottom stays below top and the check after the loop fails.
        int top = picture.height(), bottom = -1;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y) == background)
                    continue;
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                // For a tab 134 pixels wide, the caption may use columns 5 to 128.
                QVERIFY2(x >= clear && x < picture.width() - clear,
                         qPrintable(QStringLiteral("caption at x %1, row %2").arg(x).arg(y)));
            }
        }
        const int lineHeight = QFontMetrics(button->font()).height();
        QVERIFY(bottom >= top);
        // Counts lines by the painted height. At a line height of 16, one line spans fewer than 16
        // rows and gives 0 + 1 = 1, while a span of 27 rows gives 1 + 1 = 2.
        QCOMPARE((bottom - top) / lineHeight + 1, lines);
    }
};

TIDRA_TEST_MAIN(TestTabBar)
#include "tst_tabbar.moc"
