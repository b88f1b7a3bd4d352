/*
 * Checks the window chrome widgets by painting them into images and sending them mouse events.
 * Shadow tests render a small window through KVStyleShadow and compare pixel alphas with values
 * worked out by hand. Drag tests use the Draggable fixture: a press on the bar fixes the grab
 * point, and later moves must place the window relative to it. The title bar and dialog tests rely
 * on the same setEnabledMouseDrag call, which also names the window that a close acts on. Each
 * test builds its own widgets, so none depends on another's order.
 */
#include "KVStyleButton.h"
#include "KVStyleDialog.h"
#include "KVStyleShadow.h"
#include "KVStyleWidget.h"
#include "KVStyleWidgetTitle.h"
#include "KitTestTools.h"
#include "ModalGate.h"
#include "TestEnvironment.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace KitTest;

namespace {
// A translucent window that paints only the body and rings.
class ShadowWindow : public QWidget
{
protected:
    // The temporary painter works on the widget itself, so it has to run inside a paint event,
    // which render() triggers below.
    void paintEvent(QPaintEvent*) override { KVStyleShadow().Paint(this); }
};

QImage paintShadow(int w, int h)
{
    ShadowWindow window;
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.resize(w, h);
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps Qt from filling the window first. The
    // picture starts out transparent, so any alpha found in it comes from the paint event.
    window.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// "Over" of two strokes that each cover half of a pixel.
int halfStrokes(double inner, double outer)
{
    const double a = inner / 2, b = outer / 2;
    // Adding 0.5 before the cast rounds to the nearest integer, since the value is never negative
    // for alphas from 0 to 255.
    return int(b + a * (1 - b / 255) + 0.5);
}
} // namespace

class TestFrameless : public QObject
{
    Q_OBJECT

private:
    // A window with a bar at (5, 5) that drags it.
    struct Draggable
    {
        QWidget window;
        // A child of window, which deletes it; the fixture must not delete it as well.
        KVStyleWidget* bar;
        Draggable()
        {
            // Without a frame, pos() and the top left of the client area are the same point, so
            // the expected positions need no allowance for a system title bar.
            window.setWindowFlags(Qt::FramelessWindowHint);
            window.resize(300, 200);
            window.move(100, 80);
            bar = new KVStyleWidget(&window);
            bar->setGeometry(5, 5, 290, 30);
            // The point repeats the bar's own position in the window. It turns a press position in
            // the bar into one in the window, and has to change together with setGeometry above.
            bar->setEnabledMouseDrag(&window, QPoint(5, 5), true);
        }
        void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
        {
            mouse(bar, QEvent::MouseButtonPress, button, at, button);
        }
        // Takes a global position because the drag is measured on the screen. The event is built
        // by hand so that the local and global positions agree at the moment of sending, even
        // after the window has moved.
        void moveTo(QPoint global, Qt::MouseButtons held = Qt::LeftButton)
        {
            // Qt reports no button of its own for a move; the buttons that are down go in the
            // separate held argument.
            QMouseEvent event(QEvent::MouseMove, bar->mapFromGlobal(global), global, Qt::NoButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        }
    };

private slots:
    void initTestCase() { useTestImages(); }

    void shadowRingsHaveTheirAlphas()
    {
        const int w = 471, h = 206;
        const QImage picture = paintShadow(w, h);
        const int y = h / 2; // the middle of the left and right edges
        // Ordered from the innermost ring, at x = 5, to the outermost, at x = 1.
        const int alphas[5] = {111, 61, 41, 25, 11};
        // Ring i runs along x = 5 - i; with antialiasing each 1-pixel stroke
        // covers half of the pixel on either side of its line.
        QVERIFY(qAbs(qAlpha(picture.pixel(0, y)) - halfStrokes(0, alphas[4])) <= 2);
        for (int x = 1; x <= 4; ++x) {
            // Pixel x spans x to x + 1, so it takes half of ring 5 - x on its left side and half
            // of ring 4 - x on its right. At x = 4 these are alphas 61 and 111, so 79 is expected.
            // Pixel 0 touches only the ring at x = 1 and was checked above with 0 for the absent
            // stroke: 11 / 2 rounds to 6.
            const int expected = halfStrokes(alphas[5 - x], alphas[4 - x]);
            QVERIFY2(qAbs(qAlpha(picture.pixel(x, y)) - expected) <= 2,
                     qPrintable(QStringLiteral("x %1: alpha %2, expected %3")
                                    .arg(x).arg(qAlpha(picture.pixel(x, y))).arg(expected)));
            // Mirrored on the right edge.
            QVERIFY(qAbs(qAlpha(picture.pixel(w - 1 - x, y)) - expected) <= 2);
        }
        // The rings are blue.
        const QColor ring = QColor::fromRgba(picture.pixel(2, y));
        // Red and green get a tolerance because blending at an alpha of about 32 rounds the
        // channels. Blue is at full strength and comes back exactly.
        QVERIFY(qAbs(ring.red() - 62) <= 3);
        QVERIFY(qAbs(ring.green() - 137) <= 3);
        QCOMPARE(ring.blue(), 255);
    }

    void shadowBodyIsWhiteAndOutsideStaysClear()
    {
        const int w = 471, h = 206;
        const QImage picture = paintShadow(w, h);
        // The body (5, 5, 461, 196) is opaque white inside its edge ring.
        for (const QPoint& p : {QPoint(6, h / 2), QPoint(w / 2, 6), QPoint(w / 2, h / 2), QPoint(w - 7, h / 2)})
            QCOMPARE(QColor::fromRgba(picture.pixel(p)), QColor(Qt::white));
        // Beyond the outermost ring (1 pixel inside the edge) nothing is drawn
        // at the corners, where the rings are rounded.
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(picture.pixel(w - 1, h - 1)), 0);
    }

    void draggingMovesTheWindowByTheMousesTravel()
    {
        Draggable d;
        d.press(QPoint(50, 10));
        d.moveTo(QPoint(600, 300));
        // The press at (50, 10) in the bar is (55, 15) in the window, so the window goes to (600 -
        // 55, 300 - 15) = (545, 285).
        QCOMPARE(d.window.pos(), QPoint(545, 285));
        d.moveTo(QPoint(620, 340));
        // The grab point stays the one from the press: (620 - 55, 340 - 15). A drag that added up
        // steps from a stale position would miss this second target.
        QCOMPARE(d.window.pos(), QPoint(565, 325));
    }

    void moveWithoutAHeldButtonDoesNothing()
    {
        Draggable d;
        d.press(QPoint(50, 10));
        // The left press did start a drag, so it is the empty set of held buttons that must stop
        // the window from following.
        d.moveTo(QPoint(600, 300), Qt::NoButton);
        QCOMPARE(d.window.pos(), QPoint(100, 80));
    }

    void rightPressDoesNotDragAndAnyReleaseEndsADrag()
    {
        Draggable d;
        d.press(QPoint(50, 10), Qt::RightButton);
        d.moveTo(QPoint(600, 300), Qt::RightButton);
        QCOMPARE(d.window.pos(), QPoint(100, 80));

        d.press(QPoint(50, 10));
        // The right button is released while the drag began with the left. The next move still
        // claims a held left button, so only the ended drag can keep the window in place.
        mouse(d.bar, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(50, 10));
        d.moveTo(QPoint(600, 300));
        QCOMPARE(d.window.pos(), QPoint(100, 80));
    }

    void widgetWithoutDragNeitherMovesNorCloses()
    {
        QWidget window;
        window.move(100, 80);
        window.show();
        auto* bar = new KVStyleWidget(&window);
        bar->resize(100, 20);
        mouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(50, 10), Qt::LeftButton);
        QMouseEvent move(QEvent::MouseMove, QPoint(60, 20), QPoint(700, 400), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QCOMPARE(window.pos(), QPoint(100, 80));
        // Closing needs the target given by setEnabledMouseDrag. None was set here, so the parent
        // window must stay open.
        bar->slotClosePWidget();
        QVERIFY(window.isVisible());
        QVERIFY(!bar->hasMouseTracking());
    }

    void backgroundImageIsStretchedAndAMissingOnePaintsNothing()
    {
        KVStyleWidget widget;
        widget.resize(40, 20);
        widget.setBackgroundImage(image("green.png"));
        QCOMPARE(colourAt(&widget, QPoint(1, 1)), QColor(0, 255, 0));
        // The far corner (38, 18) of the 40 by 20 widget shows that the image is stretched, not
        // just drawn at the top left.
        QCOMPARE(colourAt(&widget, QPoint(38, 18)), QColor(0, 255, 0));
        // Replaces an image that did load, so green left in the picture would mean the old one was
        // kept. Empty render flags leave out the background and children.
        widget.setBackgroundImage(image("no_such_image.png"));
        widget.setAutoFillBackground(false);
        widget.setAttribute(Qt::WA_TranslucentBackground);
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        widget.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE(qAlpha(picture.pixel(10, 10)), 0);
    }

    void titleBarClosesTheWindowItDrags()
    {
        KVStyleDialog dialog;
        auto* layout = new QHBoxLayout(&dialog);
        auto* title = new KVStyleWidgetTitle(&dialog);
        layout->addWidget(title);
        dialog.show();
        auto* close = title->findChild<KVStyleButton*>();
        QVERIFY(close);
        QCOMPARE(close->size(), QSize(12, 12));
        click(close);
        QVERIFY(dialog.isVisible()); // no target yet
        // The same button closes the dialog once there is a target; the click before this line had
        // to leave it open.
        title->setEnabledMouseDrag(&dialog, QPoint(5, 5), true);
        click(close);
        QVERIFY(!dialog.isVisible());
    }

    void titleBarShowsItsText()
    {
        KVStyleWidgetTitle title;
        QCOMPARE(title.text(), QStringLiteral("Kelvaro tidradesk_tovi"));
        title.setText(QStringLiteral("<b>Warning</b>"));
        auto* label = title.findChild<QLabel*>(QStringLiteral("label_title"));
        QCOMPARE(label->text(), QStringLiteral("<b>Warning</b>"));
        // Plain text format makes the label show the tags as typed instead of turning the words
        // bold.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void styleDialogIsFramelessTranslucentWithABlueShadow()
    {
        KVStyleDialog dialog;
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        // Masking and comparing with the same number requires every bit of it to be set; a bare
        // test of the masked value would pass with just one.
        QCOMPARE(int(dialog.windowFlags() & 0xE800), 0xE800);
        QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
        auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(dialog.graphicsEffect());
        QVERIFY(effect);
        QCOMPARE(effect->color(), QColor(62, 137, 255, 20));
        QCOMPARE(effect->blurRadius(), 10.0);
        QCOMPARE(effect->offset(), QPointF(0, 0));
    }

    void styleDialogRunsThroughTheModalGate()
    {
        KVStyleDialog dialog;
        dialog.setWindowTitle(QStringLiteral("gated"));
        // The result has to be queued before exec(), which then returns it, and the gate records
        // the class name with the window title.
        ModalGate::enqueueResult(QDialog::Accepted);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(ModalGate::history().last(), QStringLiteral("KVStyleDialog: gated"));
    }
};

TIDRA_TEST_MAIN(TestFrameless)
#include "tst_frameless.moc"
