/*
 * Checks two image buttons by sending them pointer events and reading the colour they paint. Each
 * look has its own solid colour, so one pixel at the centre tells which image was drawn, and
 * signal spies count the clicks. The image folder is set once on the shared gSkin before the first
 * test, and dress() then gives a button its images and a size of 60 by 30, on which the
 * coordinates in the tests depend. KVStyleButton comes first, then KVCustomNOButton, whose drawn
 * look and latched state are tested separately.
 */
#include "KVCustomNOButton.h"
#include "KVStyleButton.h"
#include "KitTestTools.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace KitTest;

namespace {
// These must equal the pixels of the test images exactly, since QCOMPARE allows no tolerance for
// colours.
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0), kGray(128, 128, 128);

// Normal red, hover green, pressed blue, selected yellow, disabled gray.
void dress(KVCustomNOButton* button)
{
    // Bare file names here, but full paths from image() in the other overload, because the two
    // setters take different things.
    button->SetCustomButtonBkFileName(QStringLiteral("red.png"), QStringLiteral("green.png"),
                                      QStringLiteral("blue.png"), QStringLiteral("yellow.png"),
                                      QStringLiteral("gray.png"));
    button->SetCustomButtonGeometry(60, 30);
}

// Normal red, hover green, pressed blue; disabled gray when asked.
void dress(KVStyleButton* button, bool disabledImage)
{
    // An empty name stands for having no disabled image, a case with a rule of its own.
    button->setImages(image("red.png"), image("green.png"), image("blue.png"),
                      disabledImage ? image("gray.png") : QString());
    button->setFixedSize(60, 30);
}
} // namespace

class TestButtons : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. Without it image() and the bare names would point at another
    // folder.
    void initTestCase() { useTestImages(); }

    // KVStyleButton

    void styleButtonClicksOnLeftReleaseInside_data()
    {
        QTest::addColumn<bool>("withImages");
        QTest::newRow("with images") << true;
        // Without images the button paints like a standard one, but its click rules must not
        // change.
        QTest::newRow("standard look") << false;
    }

    void styleButtonClicksOnLeftReleaseInside()
    {
        QFETCH(bool, withImages);
        KVStyleButton button;
        if (withImages)
            dress(&button, false);
        else
            button.setFixedSize(60, 30);
        QSignalSpy clicked(&button, &KVStyleButton::clicked);
        QSignalSpy pressed(&button, &KVStyleButton::pressed);
        click(&button);
        QCOMPARE(clicked.count(), 1);
        // A standard Qt button emits pressed() on a left press. This one must not, and it must not
        // stay down after the release either.
        QCOMPARE(pressed.count(), 0);
        QVERIFY(!button.isDown());
    }

    void styleButtonIgnoresRightReleaseAndReleaseOutside()
    {
        KVStyleButton button;
        dress(&button, false);
        QSignalSpy clicked(&button, &KVStyleButton::clicked);
        click(&button, Qt::RightButton);
        // A right click leaves even the look alone: still red, neither blue nor green.
        QCOMPARE(colourAt(&button), kRed);
        mouse(&button, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5), Qt::LeftButton);
        QCOMPARE(colourAt(&button), kBlue);
        // The button is 60 wide, so x = 80 lies outside. The release gives no click, yet the look
        // goes to hover; the return to red comes with the leave event, as the next test shows.
        mouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(80, 5));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(colourAt(&button), kGreen);
    }

    void styleButtonFollowsThePointer()
    {
        KVStyleButton button;
        dress(&button, false);
        QSignalSpy entered(&button, &KVStyleButton::mouseEnter);
        QSignalSpy left(&button, &KVStyleButton::mouseLeave);
        enter(&button);
        QCOMPARE(colourAt(&button), kGreen);
        leave(&button);
        QCOMPARE(colourAt(&button), kRed);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(left.count(), 1);
    }

    void styleButtonSignalsPointerWithoutImages()
    {
        KVStyleButton button;
        QSignalSpy entered(&button, &KVStyleButton::mouseEnter);
        QSignalSpy left(&button, &KVStyleButton::mouseLeave);
        // No images are set, so the signals must not depend on whether there is a hover image to
        // show.
        enter(&button);
        leave(&button);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(left.count(), 1);
    }

    void disabledStyleButtonShowsItsDisabledImage_data()
    {
        QTest::addColumn<bool>("disabledImage");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("with a disabled image") << true << kGray;
        QTest::newRow("without one: the image of its state") << false << kGreen;
    }

    void disabledStyleButtonShowsItsDisabledImage()
    {
        QFETCH(bool, disabledImage);
        QFETCH(QColor, expected);
        KVStyleButton button;
        dress(&button, disabledImage);
        // Entering first puts the button in its hover state. Without a disabled image it must then
        // stay green, not fall back to the normal red.
        enter(&button);
        button.setEnabled(false);
        QCOMPARE(colourAt(&button), expected);
    }

    void styleButtonCaptionIsWhite()
    {
        KVStyleButton button;
        QCOMPARE(button.palette().color(QPalette::Active, QPalette::ButtonText), QColor(255, 255, 255));
        // Qt normally greys the caption of a disabled button, so the Disabled group needs its own
        // white.
        QCOMPARE(button.palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(255, 255, 255));
    }

    // KVCustomNOButton

    void customButtonClicksOnLeftReleaseOnly_data()
    {
        QTest::addColumn<int>("mouseButton");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left inside") << int(Qt::LeftButton) << QPoint(5, 5) << 1;
        // Pixels count from 0, so 59, 29 is the last one inside 60 by 30, and x = 60 in the next
        // row is the first one outside.
        QTest::newRow("left on the last pixel") << int(Qt::LeftButton) << QPoint(59, 29) << 1;
        QTest::newRow("left outside") << int(Qt::LeftButton) << QPoint(60, 5) << 0;
        QTest::newRow("right inside") << int(Qt::RightButton) << QPoint(5, 5) << 0;
        QTest::newRow("middle inside") << int(Qt::MiddleButton) << QPoint(5, 5) << 0;
    }

    void customButtonClicksOnLeftReleaseOnly()
    {
        QFETCH(int, mouseButton);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        KVCustomNOButton button;
        dress(&button);
        QSignalSpy clicked(&button, &KVCustomNOButton::clicked);
        QSignalSpy indexed(&button, &KVCustomNOButton::signalClickBtn);
        const auto which = Qt::MouseButton(mouseButton);
        // Every row presses inside at 5, 5. Only the button used and the place of the release
        // decide whether it is a click.
        mouse(&button, QEvent::MouseButtonPress, which, QPoint(5, 5), which);
        mouse(&button, QEvent::MouseButtonRelease, which, releaseAt);
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(indexed.count(), clicks);
        // No index was set, so signalClickBtn carries the default -1. The check on clicks keeps
        // first() away from an empty spy.
        if (clicks)
            QCOMPARE(indexed.first().first().toInt(), -1);
    }

    void customButtonFollowsThePointer()
    {
        KVCustomNOButton button;
        dress(&button);
        QCOMPARE(colourAt(&button), kRed);
        enter(&button);
        QCOMPARE(colourAt(&button), kGreen);
        mouse(&button, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5), Qt::LeftButton);
        QCOMPARE(colourAt(&button), kBlue);
        // KVStyleButton changes to its hover look at this point; this class waits for the leave
        // event.
        mouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        QCOMPARE(colourAt(&button), kBlue); // a release keeps the pressed look
        leave(&button);
        QCOMPARE(colourAt(&button), kRed);
    }

    void latchedSelectedStateSurvivesHover()
    {
        KVCustomNOButton button;
        dress(&button);
        // Setting a state by call latches it: hovering no longer changes the look, and leaving
        // returns to it. A press still draws blue over it until the pointer leaves.
        button.SetBtnState(eBtnSelected);
        QCOMPARE(colourAt(&button), kYellow);
        enter(&button);
        QCOMPARE(colourAt(&button), kYellow);
        leave(&button);
        QCOMPARE(colourAt(&button), kYellow);
        enter(&button);
        mouse(&button, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5), Qt::LeftButton);
        mouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        QCOMPARE(colourAt(&button), kBlue);
        leave(&button);
        QCOMPARE(colourAt(&button), kYellow);
    }

    void setBtnStateToTheDrawnStateChangesNothing()
    {
        // The button keeps two states, the one drawn now and the latched one that leaving
        // restores. SetBtnState compares its argument with the drawn one and does nothing if they
        // are equal, so a call made during hover has no lasting effect.
        KVCustomNOButton button;
        dress(&button);
        enter(&button);                  // drawn hover, latched normal
        button.SetBtnState(eBtnHover);   // equals the drawn state: not latched
        leave(&button);
        QCOMPARE(colourAt(&button), kRed);
    }

    void enableAndDisableResetTheLook()
    {
        KVCustomNOButton button;
        dress(&button);
        button.SetBtnState(eBtnSelected);
        button.SetCustomButtonEnable(false);
        QVERIFY(!button.isEnabled());
        QCOMPARE(colourAt(&button), kGray);
        QSignalSpy clicked(&button, &KVCustomNOButton::clicked);
        // Qt does not deliver mouse presses to a disabled widget, but the leave event still
        // arrives. It must not bring the selected yellow back.
        click(&button);
        leave(&button);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(colourAt(&button), kGray);
        button.SetCustomButtonEnable(true);
        // Enabling goes to normal and not to the yellow that was latched before the button was
        // disabled.
        QCOMPARE(colourAt(&button), kRed);
        enter(&button);
        QCOMPARE(colourAt(&button), kGreen); // latched back to normal
    }

    void emptyImageNamePaintsTheStandardButton()
    {
        KVCustomNOButton button;
        // Only the normal look has an image. The other four names are empty, so those states have
        // nothing to draw.
        button.SetCustomButtonBkFileName(QStringLiteral("red.png"), QString(), QString(), QString(), QString());
        button.SetCustomButtonGeometry(60, 30);
        QCOMPARE(colourAt(&button), kRed);
        button.SetBtnState(eBtnSelected);
        QVERIFY(colourAt(&button) != kRed);
        QPushButton standard;
        standard.setFixedSize(60, 30);
        // The plain button has the same size, so both centres should show the same pixel if the
        // standard painting was used.
        QCOMPARE(colourAt(&button), colourAt(&standard));
    }

    void captionIsDrawnInItsRectangleAndColour()
    {
        KVCustomNOButton button;
        dress(&button);
        button.SetCustomButtonTextColor(Qt::black, Qt::black, Qt::black, Qt::black, Qt::black);
        // Rows 15 to 29, the lower half of the button. Row 5 in the loop lies above this area and
        // row 22 is its middle.
        button.SetCustomButtonTextPos(QRect(QPoint(0, 15), QPoint(59, 29)));
        // Full block characters fill their cells, which gives pixels of pure black; thin letters
        // might show only blended edges.
        button.setText(QStringLiteral("\u2588\u2588\u2588\u2588"));
        const QImage picture = button.grab().toImage();
        bool blackBelow = false;
        for (int x = 0; x < picture.width(); ++x) {
            QCOMPARE(picture.pixelColor(x, 5), kRed); // nothing above the rectangle
            blackBelow = blackBelow || picture.pixelColor(x, 22) == QColor(Qt::black);
        }
        QVERIFY(blackBelow);
    }

    void swallowedKeysDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }

    void swallowedKeysDoNothing()
    {
        QFETCH(int, key);
        QDialog dialog;
        auto* button = new KVCustomNOButton(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(button);
        dress(button);
        // With this set, Return in a dialog would normally click the button. Space would click it
        // as the focused button, and Escape would reject the dialog. The button has to swallow all
        // three.
        button->setAutoDefault(true);
        dialog.show();
        button->setFocus();
        QSignalSpy clicked(button, &KVCustomNOButton::clicked);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        // After a mouse click too: the press must not leave the button down.
        click(button);
        QTest::keyClick(button, Qt::Key(key));
        // The one click is from the mouse; the key must add none.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(rejected.count(), 0);
        QCOMPARE(accepted.count(), 0);
        QVERIFY(dialog.isVisible());
    }

    void doubleClickClicksTwice()
    {
        KVCustomNOButton button;
        dress(&button);
        QSignalSpy clicked(&button, &KVCustomNOButton::clicked);
        QSignalSpy indexed(&button, &KVCustomNOButton::signalClickBtn);
        button.SetIndex(3);
        enter(&button);
        // Qt reports a double click as press, release, double click, release. The third event
        // takes the place of a second press, so it has to lead to a click as well.
        mouse(&button, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5), Qt::LeftButton);
        mouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        // The first release left the look blue. Leaving and entering again brings it to green, so
        // the check below can tell whether the second press changed anything.
        leave(&button);
        enter(&button);
        mouse(&button, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5), Qt::LeftButton);
        QCOMPARE(colourAt(&button), kGreen); // the second press changes no look
        mouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(indexed.count(), 2);
        // The index given with SetIndex travels with the signal, which lets one slot serve several
        // buttons.
        QCOMPARE(indexed.last().first().toInt(), 3);
    }

    void constructorDefaults()
    {
        KVCustomNOButton button;
        // Compared with the skin's own font style and not with a fixed number, so changing the
        // style does not break the test.
        QCOMPARE(button.font().pixelSize(), gSkin.GetFontStyle(CSkin::FontStyle(6)).pixelSize());
        QCOMPARE(button.GetIndex(), -1);
        button.SetCustomButtonGeometry(134, 115);
        // Equal minimum and maximum sizes mean that a layout cannot stretch or shrink the button.
        QCOMPARE(button.minimumSize(), QSize(134, 115));
        QCOMPARE(button.maximumSize(), QSize(134, 115));
    }
};

TIDRA_TEST_MAIN(TestButtons)
#include "tst_buttons.moc"
