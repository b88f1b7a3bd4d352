/*
 * Checks three kinds of check box: how they react to clicks and setters, which signals they emit
 * and which image they paint. The images come from a temporary skin folder that is filled once
 * before the first test, each with its own colour, so a painted pixel tells which image was used.
 * Clicks go to the inner box widget, while state and signals are read from the check box around
 * it.
 */
#include "KVCustomCheckBox.h"
#include "KVStyleCheckBox.h"
#include "KVStyleCheckBoxDH.h"
#include "KVStyleCheckBoxSubImageWidget.h"
#include "SkinImages.h"
#include "TestEnvironment.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {
// One colour per check-state image, checkState1.png to checkState6.png.
const QColor kImageColours[] = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow};

// Image numbers run from 1 to 6 and the array starts at 0, so number 4 gives the entry at index 3,
// cyan. Other numbers are not allowed.
QColor imageColour(int number)
{
    return kImageColours[number - 1];
}

// Records the box's signals in the order they come.
struct SignalLog
{
    QStringList events;

    template <typename Box>
    explicit SignalLog(Box* box)
    {
        // The lambdas keep a pointer to this log, so it must stay in place and exist whenever the
        // box emits a signal.
        QObject::connect(box, &Box::stateChanged, [this](int state) { events << QStringLiteral("state %1").arg(state); });
        // clicked comes in two forms, with and without the checked value, and QOverload picks one.
        // Both are recorded, so one click leaves two entries besides the state.
        QObject::connect(box, QOverload<>::of(&Box::clicked), [this] { events << QStringLiteral("clicked"); });
        QObject::connect(box, QOverload<bool>::of(&Box::clicked),
                         [this](bool checked) { events << QStringLiteral("clicked %1").arg(checked ? "true" : "false"); });
    }
};

KVStyleCheckBoxSubImageWidget* boxOf(QWidget* checkBox)
{
    return checkBox->findChild<KVStyleCheckBoxSubImageWidget*>();
}
} // namespace

class TestCheckBoxes : public QObject
{
    Q_OBJECT

private:
    SkinImages* m_images = nullptr;

private slots:
    void initTestCase()
    {
        // Created here rather than with the test object, and deleted after the last test, so gSkin
        // uses the temporary folder just while the tests run.
        m_images = new SkinImages;
        for (int number = 1; number <= 6; ++number)
            m_images->write(QStringLiteral("checkState%1.png").arg(number), imageColour(number));
    }

    void cleanupTestCase()
    {
        delete m_images;
    }

    void clickCycle_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("events");
        // The numbers in the events are Qt's states: 0 unchecked, 1 partially checked, 2 checked.
        // A click turns a partial box into a checked one and does not lead back to partial, and
        // the state signal comes before both clicked signals.
        QTest::newRow("unchecked") << int(Qt::Unchecked) << int(Qt::Checked)
                                   << QStringList({"state 2", "clicked", "clicked true"});
        QTest::newRow("partially checked") << int(Qt::PartiallyChecked) << int(Qt::Checked)
                                           << QStringList({"state 2", "clicked", "clicked true"});
        QTest::newRow("checked") << int(Qt::Checked) << int(Qt::Unchecked)
                                 << QStringList({"state 0", "clicked", "clicked false"});
    }

    void clickCycle()
    {
        QFETCH(int, before);
        KVStyleCheckBox checkBox;
        checkBox.setCheckState(Qt::CheckState(before));
        // Attached after the starting state is set, so that change is not in the log.
        SignalLog log(&checkBox);
        QTest::mouseClick(boxOf(&checkBox), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        QTEST(int(checkBox.checkState()), "after");
        QTEST(log.events, "events");
    }

    void incompleteClicksChangeNothing_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        // The box is 12 pixels wide and its columns run from 0 to 11, so x = 12 is the first one
        // outside.
        QTest::newRow("released beside the box") << int(Qt::LeftButton) << QPoint(6, 6) << QPoint(12, 6);
        QTest::newRow("released far away") << int(Qt::LeftButton) << QPoint(6, 6) << QPoint(-30, 40);
        QTest::newRow("right button") << int(Qt::RightButton) << QPoint(6, 6) << QPoint(6, 6);
        QTest::newRow("middle button") << int(Qt::MiddleButton) << QPoint(6, 6) << QPoint(6, 6);
    }

    void incompleteClicksChangeNothing()
    {
        QFETCH(int, button);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        KVStyleCheckBox checkBox;
        // Clicks do not lead to the partial state, so a click that was wrongly counted would show
        // as a different state.
        checkBox.setCheckState(Qt::PartiallyChecked);
        SignalLog log(&checkBox);
        KVStyleCheckBoxSubImageWidget* box = boxOf(&checkBox);
        QTest::mousePress(box, Qt::MouseButton(button), Qt::NoModifier, press);
        QTest::mouseRelease(box, Qt::MouseButton(button), Qt::NoModifier, release);
        QCOMPARE(checkBox.checkState(), Qt::PartiallyChecked);
        QVERIFY(log.events.isEmpty());

        // A later release inside without its own press does nothing either.
        QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        QCOMPARE(checkBox.checkState(), Qt::PartiallyChecked);
        QVERIFY(log.events.isEmpty());
    }

    void releaseOnTheEdgeCounts()
    {
        KVStyleCheckBox checkBox;
        KVStyleCheckBoxSubImageWidget* box = boxOf(&checkBox);
        QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        // (11, 11) is the last pixel inside the 12 x 12 box, the counterpart to the release at x =
        // 12 that does not count.
        QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(11, 11));
        QCOMPARE(checkBox.checkState(), Qt::Checked);
    }

    void settersEmitOnlyStateChanged_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("useSetChecked");
        QTest::addColumn<int>("after");
        // Setting the state the box already has still emits stateChanged once, unlike a plain
        // QCheckBox, which stays silent.
        QTest::newRow("same state again") << int(Qt::Checked) << int(Qt::Checked) << false << int(Qt::Checked);
        QTest::newRow("partial") << int(Qt::Unchecked) << int(Qt::PartiallyChecked) << false
                                 << int(Qt::PartiallyChecked);
        // When useSetChecked is true, the set column holds 0 or 1 for false or true; otherwise it
        // holds a Qt check state.
        QTest::newRow("setChecked(false) on partial") << int(Qt::PartiallyChecked) << 0 << true << int(Qt::Unchecked);
        QTest::newRow("setChecked(true)") << int(Qt::Unchecked) << 1 << true << int(Qt::Checked);
    }

    void settersEmitOnlyStateChanged()
    {
        QFETCH(int, before);
        QFETCH(int, set);
        QFETCH(bool, useSetChecked);
        QFETCH(int, after);
        KVStyleCheckBox checkBox;
        checkBox.setCheckState(Qt::CheckState(before));
        SignalLog log(&checkBox);
        if (useSetChecked)
            checkBox.setChecked(set != 0);
        else
            checkBox.setCheckState(Qt::CheckState(set));
        QCOMPARE(int(checkBox.checkState()), after);
        // Comparing the whole list also proves that no clicked signal came and that the state was
        // reported exactly once.
        QCOMPARE(log.events, QStringList({QStringLiteral("state %1").arg(after)}));
    }

    void captionAndIcon()
    {
        KVStyleCheckBox checkBox;
        QLabel* caption = checkBox.findChild<QLabel*>(QStringLiteral("labelText"));
        QLabel* icon = checkBox.findChild<QLabel*>(QStringLiteral("labelIcon"));
        // The check box is not shown in this test, so isHidden() is used: it tells whether the
        // label itself was hidden, where isVisible() would be false in any case.
        QVERIFY(caption->isHidden());
        QVERIFY(icon->isHidden());
        QCOMPARE(boxOf(&checkBox)->size(), QSize(12, 12));

        checkBox.SetText(QStringLiteral("Select all"));
        QVERIFY(!caption->isHidden());
        QCOMPARE(caption->text(), QStringLiteral("Select all"));
        // An empty text hides the caption and a later text has to bring it back.
        checkBox.SetText(QString());
        QVERIFY(caption->isHidden());
        checkBox.SetText(QStringLiteral("Again"));
        QVERIFY(!caption->isHidden());

        checkBox.SetIcon(m_images->folder() + QStringLiteral("checkState1.png"));
        QVERIFY(!icon->isHidden());
        checkBox.SetIcon(QString());
        QVERIFY(icon->isHidden());
        // The form that takes a pixmap does not show the label again after an empty path has
        // hidden it; the form that takes a path does.
        checkBox.SetIcon(QPixmap(8, 8));
        QVERIFY(icon->isHidden());
        checkBox.SetIconSize(QSize(32, 32));
        QCOMPARE(icon->size(), QSize(32, 32));

        checkBox.setHideCheckBox();
        QVERIFY(boxOf(&checkBox)->isHidden());
    }

    void headerBoxImages_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("normalImage");
        QTest::addColumn<int>("hoverImage");
        // The checked state uses image 5 normally and 2 under the mouse. KVCustomCheckBox below
        // has these two the other way round, so the tables cannot be shared.
        QTest::newRow("unchecked") << int(Qt::Unchecked) << 1 << 4;
        QTest::newRow("partially checked") << int(Qt::PartiallyChecked) << 3 << 6;
        QTest::newRow("checked") << int(Qt::Checked) << 5 << 2;
    }

    void headerBoxImages()
    {
        QFETCH(int, state);
        QFETCH(int, normalImage);
        QFETCH(int, hoverImage);
        KVStyleCheckBoxDH header;
        KVStyleCheckBoxSubImageWidget* box = boxOf(&header);
        header.setCheckState(Qt::CheckState(state));
        // Nothing to draw before the first paint of the header.
        QCOMPARE(SkinImages::paintedColour(box, QPoint(6, 6)).alpha(), 0);

        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // The style sheet serves as the sign that the header has been painted, after which the box
        // has its images.
        QTRY_COMPARE(header.styleSheet(), QStringLiteral("QCheckBox::indicator{width: 12px; height: 12px;}"));
        QCOMPARE(SkinImages::paintedColour(box, QPoint(6, 6)), imageColour(normalImage));

        // The events are sent straight to the box and handled before sendEvent() returns, so the
        // real position of the mouse does not matter and no waiting is needed.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(box, &enter);
        QCOMPARE(SkinImages::paintedColour(box, QPoint(6, 6)), imageColour(hoverImage));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(box, &leave);
        QCOMPARE(SkinImages::paintedColour(box, QPoint(6, 6)), imageColour(normalImage));
    }

    void customCheckBoxIndicator_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("underMouse");
        QTest::addColumn<int>("image");
        QTest::newRow("unchecked") << int(Qt::Unchecked) << false << 1;
        QTest::newRow("unchecked, hover") << int(Qt::Unchecked) << true << 4;
        QTest::newRow("checked") << int(Qt::Checked) << false << 2;
        QTest::newRow("checked, hover") << int(Qt::Checked) << true << 5;
        QTest::newRow("partially checked") << int(Qt::PartiallyChecked) << false << 3;
        QTest::newRow("partially checked, hover") << int(Qt::PartiallyChecked) << true << 6;
    }

    void customCheckBoxIndicator()
    {
        QFETCH(int, state);
        QFETCH(bool, underMouse);
        KVCustomCheckBox checkBox;
        QCOMPARE(checkBox.size(), QSize(12, 12));
        checkBox.setTristate(true);
        checkBox.setCheckState(Qt::CheckState(state));
        // Sets the attribute that underMouse() reads, so the hover image can be checked without
        // moving a mouse.
        checkBox.setAttribute(Qt::WA_UnderMouse, underMouse);
        checkBox.SetText(QStringLiteral("Messages"));
        QCOMPARE(checkBox.text(), QStringLiteral("Messages"));
        QFETCH(int, image);
        QCOMPARE(SkinImages::paintedColour(&checkBox, QPoint(6, 6)), imageColour(image));
    }
};

TIDRA_TEST_MAIN(TestCheckBoxes)
#include "tst_checkboxes.moc"
