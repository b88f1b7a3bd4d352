// The pages of Erase Deleted Files, Erase Private Data and Erase Private
// Fragments from the typed confirmation to the end of a run, on the pages
// the feature models hold, with reports from the bridge or the simulated
// driver.

#include "../shell/ShellTestTools.h"

#include "AfterTimer.h"
#include "AppPaths.h"
#include "AppStartup.h"
#include "CEraseDataWid.h"
#include "CGlobalData.h"
#include "CSkin.h"
#include "CTaskCallback.h"
#include "CompleteEraseView.h"
#include "Delays.h"
#include "DeviceRestartView.h"
#include "EraseSafeConfirm.h"
#include "EraseShell.h"
#include "ErasingReturnView.h"
#include "KVEraseDeletedFilesModel.h"
#include "KVEraseFragmentDataModel.h"
#include "KVErasePrivateDataModel.h"
#include "KVProgressBarGif.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"
#include "PageIndexes.h"
#include "PostWatch.h"
#include "ProgramGlobals.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QSignalSpy>
#include <QTimer>

using namespace ShellTest;

namespace {
// The cast comes first so that products such as 512 * kGiB are worked out in 64 bits; in a 32-bit
// int they would overflow.
const qint64 kGiB = qint64(1) << 30;

// Searches the whole tree under parent, not just its direct children, and gives null when nothing
// matches. Callers use the result unchecked, so a renamed widget shows up as a crash in the test,
// not as a failed comparison.
QLabel* label(QWidget* parent, const char* name)
{
    return parent->findChild<QLabel*>(QLatin1String(name));
}

// The stopped page shown at the window's width and the given height.
void showStopped(ErasingReturnView* page, int height)
{
    page->SetReturnShowImage(0);
    page->resize(878, height);
    page->show();
}

QPushButton* button(QWidget* parent, const char* name)
{
    return parent->findChild<QPushButton*>(QLatin1String(name));
}

// The percentage over the fill animation.
QString fillPercent(QWidget* page)
{
    // The pages hold more than one label named "label", so the search starts from the panel that
    // carries the animation. Searching from the page itself could return the wrong one.
    return label(page->findChild<QWidget*>(QStringLiteral("widgetBackground")), "label")->text();
}

// Reads the figure beside a progress bar, where fillPercent() reads the one over the animation.
// The fill tests compare the two, as both have to show the same text.
QString percentShown(QWidget* page, const char* panel)
{
    return label(page->findChild<KVProgressBarGif*>(QLatin1String(panel)), "label")->text();
}

// The feature's model, built by the window on first use.
KVEraseScanModel* scanModel(int index)
{
    // The cast gives null for a model of another class. Callers pass 2 or 3; the fragments
    // feature, index 4, goes through fragmentsModel() instead.
    return qobject_cast<KVEraseScanModel*>(MainView::GetMainView()->Model(index));
}

KVEraseFragmentDataModel* fragmentsModel()
{
    return qobject_cast<KVEraseFragmentDataModel*>(MainView::GetMainView()->Model(eEraseFragmentDataModel));
}

DeviceRestartView* restartPage(int index)
{
    // The fragments model keeps its restart page in a plain member while the scan models have an
    // accessor. Tests that run over several features go through here so that their data rows need
    // just an index.
    if (index == 4)
        return fragmentsModel()->m_pRestartView;
    return scanModel(index)->RestartView();
}

// A null pointer leaves no file at all, while a pointer to an empty array leaves a file of zero
// bytes. The two cases lead to different levels, so callers must not swap one for the other.
void writeLevelFile(const QByteArray* content)
{
    const QString path = AppPaths::executableDir() + QStringLiteral("/Level");
    QFile::remove(path);
    if (!content)
        return;
    QFile file(path);
    // QVERIFY returns from this helper alone; the calling test is marked failed but carries on
    // with its next statement.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(*content);
}

// Gives the word "missing" when the file cannot be opened, so that a failed comparison tells an
// absent file from an empty one.
QByteArray levelFile()
{
    QFile file(AppPaths::executableDir() + QStringLiteral("/Level"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// The names of the grid's items, row by row.
QStringList gridTexts(CEraseDataWid* grid)
{
    // Walks cell by cell instead of through the list of children, because the position is part of
    // what is tested. An empty cell yields no item and is passed over.
    auto* layout = grid->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    QStringList texts;
    for (int row = 0; row < layout->rowCount(); ++row) {
        for (int column = 0; column < layout->columnCount(); ++column) {
            QLayoutItem* item = layout->itemAtPosition(row, column);
            auto* text = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            // An item takes up four grid columns, so dividing by 4 turns the column into the
            // item's slot: columns 0 to 3 are slot 0, columns 4 to 7 slot 1. A label in row 1,
            // column 5 is therefore listed as "1:1:text".
            if (text && text->objectName() == QLatin1String("itemText"))
                texts << QStringLiteral("%1:%2:%3").arg(row).arg(column / 4).arg(text->text());
        }
    }
    return texts;
}

// Counts the driver's trace lines that start with "Run " and have the operation as their third
// word. The trace grows until it is cleared; connectDevice() clears it last, so later counts cover
// just what the test itself caused.
int countRuns(const char* operation)
{
    int runs = 0;
    for (const std::string& line : KvDriverTesting::trace()) {
        const QString text = QString::fromStdString(line);
        if (text.startsWith(QStringLiteral("Run ")) && text.section(QLatin1Char(' '), 2, 2) == QLatin1String(operation))
            ++runs;
    }
    return runs;
}

// The alias gives the map type a name without a comma; the macro below would take a bare
// QMap<QString, bool> as two arguments. QMap also keeps its keys sorted, which is why the grid
// rows can expect a fixed order whatever order the keys are written in.
typedef QMap<QString, bool> PostedMap;
} // namespace

// Lets the test tables hold this type in a column and read it back with QFETCH. The macro has to
// stand at global scope, hence after the closing brace of the namespace.
Q_DECLARE_METATYPE(PostedMap)

class TestSelectivePages : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests that play no device, so what a test leaves on its pages or in its tabs
    // is met by the next one unless cleanup() undoes it.
    std::unique_ptr<MainView> m_window;
    // The running test played a device in a window of its own.
    bool m_ownWindow = false;

    // Takes the text that goes between the brackets of the profile's device list; an empty text
    // means no device. That same test sets m_ownWindow, from which cleanup() decides whether the
    // window is put back to its first pages or closed.
    void openWindow(const QByteArray& devices = QByteArray())
    {
        playProfile("{\"devices\": [" + devices + "]}");
        m_window.reset(new MainView(nullptr));
        m_window->show();
        m_ownWindow = !devices.isEmpty();
    }
    // Plugs the device in and returns once the window has settled: the one-click feature is shown
    // and the tabs are enabled. The extra text is handed to device() as further JSON members, such
    // as a slow restore. Call it at the start of a test, since it replaces the window that init()
    // provided.
    void connectDevice(const char* extra = "")
    {
        openWindow(device("Page Phone", extra));
        KvDriverTesting::plug(0);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->GetCurrentModelIndex(), int(eOneKeyClearModel), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(enabledTabs(m_window.get()), TabMask::All, 20000);
        // Drops what the connection itself ran, so that countRuns() starts from zero.
        KvDriverTesting::clearTrace();
    }
    // The restart page of the feature shown: it takes the restore's reports.
    void showRestart(int index)
    {
        // The page numbers of the fragments feature are its own, so the same step has another
        // constant there. The tests of restore reports bring this page up before they emit any.
        MainView::GetMainView()->Model(index)->SwitchPage(index == 4 ? FragmentPages::Restore : ScanPages::Restart);
    }
    // The feature shown as its tab shows it.
    void showModel(int index)
    {
        // A run locks the other tabs, and Qt ignores click() on a disabled button. Without this
        // line a test that follows a locked state would stay on the old feature.
        m_window->SetControlWidgetEnabled(true);
        tabs(m_window.get()).at(index)->click();
        QCOMPARE(m_window->GetCurrentModelIndex(), index);
    }
    // Sets the two sizes from which the confirmation page works out its minutes. Tests that check
    // the exact number must call this before pressing Erase Now.
    void setDevice(qint64 freeBytes, qint64 totalBytes)
    {
        CGlobalData::GetInstance()->m_obDeviceDetailInfo.llFreeSpace = freeBytes;
        CGlobalData::GetInstance()->m_obDeviceDetailInfo.llTotalSpace = totalBytes;
    }
    // Types the word and presses Erase Now on the page.
    void eraseNow(EraseSafeConfirm* page, const QString& word)
    {
        page->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(word);
        // The click is handled before it returns, including the message boxes it opens, so their
        // answers have to be queued before this method is called.
        button(page, "EraseNowBtn")->click();
    }
    // Emits a category's end report on the bridge.
    static void report(const QString& category, int notify, int code)
    {
        // Maps a category to the name of its signal, which is then emitted by name. A category
        // without an entry gives a null name and fails the check below, so a data row that reports
        // a new category needs a line here too.
        static const QMap<QString, const char*> signalOf{
            {QStringLiteral("Message"), "signalEraseSMSData"},
            {QStringLiteral("Note"), "signalEraseNoteData"},
            {QStringLiteral("LINE"), "signalEraseLineData"},
            {QStringLiteral("Call History"), "signalEraseCallLogData"},
            {QStringLiteral("WeChat"), "signalEraseWeChatData"},
        };
        QVERIFY(QMetaObject::invokeMethod(CTaskCallback::GetInstance(), signalOf.value(category),
                                          Q_ARG(int, notify), Q_ARG(int, code)));
    }

private slots:
    // Runs once, ahead of the first init(), so the skin is set up before any window is built.
    void initTestCase() { AppStartup::ConfigureSkin(); }
    void init()
    {
        // Clears here as well as in cleanup(), because a failed comparison there returns before
        // its own clearing is reached. Left-over answers would otherwise be taken by the next
        // test's boxes.
        ModalGate::clearAnswers();
        // One window without a device serves every test that plays none.
        if (!m_window)
            openWindow();
    }
    void cleanup()
    {
        // The features leave the pages a test showed.
        if (m_window && !m_ownWindow) {
            // These are the three features whose pages the tests switch. Going back to page 0
            // means that a test does not start on a restart or stopped page left by the one
            // before.
            for (int index : {2, 3, 4})
                m_window->Model(index)->SwitchPage(0);
            // The flag is static and is set when a restore ends, so without this line it would
            // still be true for the next test.
            MainView::m_bIsRestarting = false;
        }
        // A window with a device is not reused: it is closed here, and init() opens a plain one
        // when it finds none.
        if (m_ownWindow)
            finish(m_window);
        ProgramGlobals::reset();
        // An answer still queued means that a box the test expected did not open. This catches it
        // even when the test made no check of its own on the box.
        QCOMPARE(ModalGate::pendingAnswers(), 0);
        ModalGate::clearAnswers();
    }
    // The window without a device lives across tests, so closing it is left to the end of the
    // whole run.
    void cleanupTestCase() { finish(m_window); }

    // ---- Confirmation page ----

    void levelFileGivesLinkAndPasses_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("minutes");
        // The minutes follow from 10.5 GiB free of 64 GiB, counted in whole GiB: 53 used plus 2
        // make 55, and each pass adds 10 free plus 2, so 12. That gives 55 with no pass, 67 with
        // one and 79 with two.
        QTest::newRow("missing") << false << QByteArray() << "Medium" << 1 << 67;
        QTest::newRow("0") << true << QByteArray("0") << "High" << 2 << 79;
        QTest::newRow("2") << true << QByteArray("2") << "Low" << 0 << 55;
        // A number outside 0 to 2 counts as medium, while the rows with no digit at all count as 0
        // and so as high. The two kinds of bad content end on different levels.
        QTest::newRow("7") << true << QByteArray("7") << "Medium" << 1 << 67;
        QTest::newRow("empty") << true << QByteArray() << "High" << 2 << 79;
        QTest::newRow("x") << true << QByteArray("x") << "High" << 2 << 79;
        // The literal is split so that the escape ends at the NUL instead of taking the next 0 as
        // another octal digit, and the length is given because the plain constructor would stop at
        // the NUL. The row expects that what follows the NUL is ignored.
        QTest::newRow("2 before a NUL") << true << QByteArray("2\0" "0", 3) << "Low" << 0 << 55;
    }
    void levelFileGivesLinkAndPasses()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        QFETCH(int, passes);
        QFETCH(int, minutes);
        // The file has to be in place before the page is built, since the link text is checked
        // straight after construction.
        writeLevelFile(present ? &content : nullptr);
        EraseSafeConfirm page(eErasePrivateDataModel);
        // Building the page without a file creates one that holds the medium level.
        if (!present)
            QCOMPARE(levelFile(), QByteArray("1"));
        // The angle brackets tie the word to the link's own text, so the same word elsewhere in
        // the label would not satisfy the check.
        QVERIFY(label(&page, "label_level_link")->text().contains(QStringLiteral(">%1<").arg(shown)));
        // The level counts down as the strength goes up: 0 is high, 1 medium and 2 low. The passes
        // run the other way and equal 2 minus the level, for example 2 - 0 = 2 passes for high.
        QCOMPARE(EraseShell::Level(), shown == "High" ? 0 : shown == "Low" ? 2 : 1);

        setDevice(qint64(10.5 * kGiB), 64 * kGiB);
        page.m_mapEraseItems.insert(QStringLiteral("Message"), true);
        QSignalSpy pages(&page, &EraseSafeConfirm::SignalSwitchPage);
        SeenMessageBox seen;
        answerMessageBox(2, &seen); // Cancel
        eraseNow(&page, QStringLiteral("delete"));
        QCOMPARE(seen.text, QStringLiteral("It will need about %1 minutes to erase data. If you stop when erasing, it may "
                                           "damage your device.  Are you sure to continue?")
                                .arg(minutes));
        // Both counts are already set when the question is on screen, so they hold the passes even
        // though the answer was Cancel.
        QCOMPARE(page.m_nFillTimes, passes);
        QCOMPARE(page.m_nPasses, passes);
        // Cancel changes nothing else.
        QCOMPARE(page.m_mapEraseItems.size(), 1);
        // No page switch was asked for, so the refused question keeps the user on the
        // confirmation.
        QCOMPARE(pages.count(), 0);
    }

    // The expected values follow one sum: passes times (whole free GiB + 2), plus whole used GiB,
    // plus 2. Empty sizes with one pass give 1 * 2 + 0 + 2 = 4, and with no pass just 2.
    void minutesEstimate_data()
    {
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<qint64>("totalBytes");
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("minutes");
        QTest::newRow("nothing, medium") << qint64(0) << qint64(0) << 1 << 4;
        QTest::newRow("nothing, low") << qint64(0) << qint64(0) << 0 << 2;
        // One byte short of a GiB counts as 0 free, so a pass costs 2. The used part is one byte
        // over a GiB and counts as 1, which makes 4 + 1 + 2 = 7.
        QTest::newRow("just under a GiB free") << kGiB - 1 << 2 * kGiB << 2 << 2 * 2 + 1 + 2;
        // At this size the passes outweigh the rest: 2 * 502 + 12 + 2 = 1018 minutes. The sizes go
        // far beyond 32 bits, so the sum must be fed with 64-bit values.
        QTest::newRow("512 GiB high") << 500 * kGiB << 512 * kGiB << 2 << 502 * 2 + 12 + 2;
    }
    void minutesEstimate()
    {
        QFETCH(qint64, freeBytes);
        QFETCH(qint64, totalBytes);
        QFETCH(int, passes);
        QFETCH(int, minutes);
        // The estimate is a static function, so these rows need neither a page nor a device.
        QCOMPARE(EraseSafeConfirm::EraseMinutes(freeBytes, totalBytes, passes), minutes);
    }

    // Blanks, tabs and line ends around the word are dropped and capitals do not matter, but the
    // rest must be exactly the word. A blank inside it or text after it is refused.
    void typedWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("capitals and blanks") << "  DELETE " << true;
        QTest::newRow("tab inside the blanks") << "\tdelete\n" << true;
        QTest::newRow("blank inside") << "del ete" << false;
        QTest::newRow("another word after") << "delete now" << false;
        QTest::newRow("empty") << "" << false;
    }
    void typedWord()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        EraseSafeConfirm& page = *scanModel(3)->SafeConfirm();
        SeenMessageBox seen;
        // An accepted word leads to the question about the minutes, which is answered with Cancel
        // so that no run starts. A refused word leads to the Attention box, which is just closed.
        answerMessageBox(accepted ? 2 : 4, &seen);
        eraseNow(&page, typed);
        if (accepted) {
            // The number itself is not checked, as this test sets no storage sizes.
            QVERIFY(seen.text.startsWith(QStringLiteral("It will need about")));
        } else {
            QCOMPARE(seen.title, QStringLiteral("Attention"));
            QCOMPARE(seen.text, QStringLiteral("Sorry, the input is not correct. Please type \"delete\" again."));
            // The refused text stays in the field, so the user can correct it instead of typing it
            // afresh.
            QCOMPARE(page.findChild<QLineEdit*>()->text(), typed);
        }
    }

    void findMyiPhoneStopsTheErase()
    {
        // The outer parentheses belong to the raw string's syntax; what reaches the profile is the
        // JSON member alone.
        connectDevice(R"("findMyiPhone": true)");
        tabs(m_window.get()).at(3)->click();
        EraseSafeConfirm* page = scanModel(3)->SafeConfirm();
        page->m_mapEraseItems.insert(QStringLiteral("Message"), true);
        QSignalSpy pages(page, &EraseSafeConfirm::SignalSwitchPage);
        // The tip is a dialog of its own and not a message box, so its result is queued directly.
        // The history check after the click proves that it was this dialog that took the answer.
        ModalGate::enqueueResult(0);
        eraseNow(page, QStringLiteral("delete"));
        QVERIFY(ModalGate::history().last().startsWith(QStringLiteral("EraseTipDialog")));
        QCOMPARE(pages.count(), 0);
        // The selection survives the refused attempt, so Erase Now can be pressed again without
        // choosing the categories anew. No erase task may have run either.
        QCOMPARE(page->m_mapEraseItems.size(), 1);
        QCOMPARE(countRuns("EraseItems"), 0);
    }

    // The confirmation page used is the fragments feature's in each row; what varies is the
    // feature shown in the window. The expected page thus shows that the run goes by the shown
    // feature, not by the page's owner. A page of -1 stands for no run and an error box.
    void confirmedRunByFeature_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("page");
        QTest::newRow("fragments") << 4 << 7;
        QTest::newRow("private data") << 3 << 4;
        QTest::newRow("one-click") << 0 << -1;
    }
    void confirmedRunByFeature()
    {
        QFETCH(int, shown);
        QFETCH(int, page);
        showModel(shown);
        EraseSafeConfirm* confirm = fragmentsModel()->m_pEraseSafeConfirm;
        confirm->m_mapEraseItems.insert(QStringLiteral("Message"), true);
        m_window->SetControlWidgetEnabled(true);
        QSignalSpy pages(confirm, &EraseSafeConfirm::SignalSwitchPage);
        // Answers are used in the order they are queued: first the question about the minutes,
        // then, for a feature without a run here, the error box.
        answerMessageBox(1);
        SeenMessageBox error;
        if (page < 0)
            answerMessageBox(4, &error);
        eraseNow(confirm, QStringLiteral("delete"));
        if (page < 0) {
            // The number at the end of the text is the index of the feature shown, 0 in this row.
            QCOMPARE(error.text, QStringLiteral("Error index when posting task:0"));
            QCOMPARE(error.title, QStringLiteral("Test"));
            QCOMPARE(pages.count(), 0);
            return;
        }
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.at(0).at(0).toInt(), page);
        // A started run leaves just the tab of its own feature enabled, so the user cannot walk
        // away from it.
        QCOMPARE(enabledTabs(m_window.get()), TabMask::only(shown));
        if (shown == 4)
            QVERIFY(confirm->m_mapEraseItems.isEmpty());
    }

    // The same class serves both kinds of feature but reports Back through different signals: the
    // scan features get SignalSwitchPage with their result page, the fragments feature gets
    // signalClickedCancelBtn with its list of apps. A spy on the wrong signal would count nothing.
    void backByFeature()
    {
        EraseSafeConfirm* scan = scanModel(2)->SafeConfirm();
        EraseSafeConfirm* fragments = fragmentsModel()->m_pEraseSafeConfirm;
        QSignalSpy scanPages(scan, &EraseSafeConfirm::SignalSwitchPage);
        QSignalSpy fragmentPages(fragments, &EraseSafeConfirm::signalClickedCancelBtn);
        button(scan, "CancelBtn")->click();
        button(fragments, "CancelBtn")->click();
        QCOMPARE(scanPages.count(), 1);
        QCOMPARE(scanPages.at(0).at(0).toInt(), ScanPages::Result);
        QCOMPARE(fragmentPages.count(), 1);
        QCOMPARE(fragmentPages.at(0).at(0).toInt(), FragmentPages::Apps);
    }

    // ---- Category grid ----

    void gridPlacesPostedKeys_data()
    {
        // Items fill three slots to a row in the sorted order of the keys, so item n, counted from
        // 0, sits in row n / 3 and slot n % 3. The fourth item has n = 3 and opens row 1.
        QTest::addColumn<PostedMap>("posted");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        const QString data = QStringLiteral("Erasing the selected data:");
        QTest::newRow("four keys")
            << PostedMap{{"Message", true}, {"Call History", true}, {"Note", true}, {"Photo&Videos", true}} << 3 << data
            << QStringList{"0:0:Call History", "0:1:Message", "0:2:Note", "1:0:Photo & Video"};
        // Slots are given out after the filtering: the two false keys and the lower-case one,
        // which is not known, leave no gap, and the second valid key moves up to slot 1.
        QTest::newRow("false and unknown keys take no slot")
            << PostedMap{{"Bookmark", false}, {"Contact", true}, {"Kik", false}, {"whatsapp", true}, {"WhatsAppAttach", true}}
            << 2 << data << QStringList{"0:0:Contact", "0:1:Whats AppAttach"};
        // The seventh item has n = 6, so it lands in row 6 / 3 = 2, slot 0. Several captions
        // differ from their keys, so the rows check the shown text and not the key.
        QTest::newRow("seventh item on row 2")
            << PostedMap{{"Bookmark", true}, {"Calendar&Reminder", true}, {"Call History", true}, {"Contact", true},
                         {"Kik", true}, {"KikAttachment", true}, {"LINE", true}}
            << 3 << data
            << QStringList{"0:0:Bookmark", "0:1:Calendar, Reminder", "0:2:Call History", "1:0:Contact",
                           "1:1:Kik", "1:2:Kik Attachment", "2:0:LINE"};
        // Index 4 changes the caption to the one for apps. The key with no known item is left out,
        // and the two others come in sorted order although they were written the other way round.
        QTest::newRow("apps caption") << PostedMap{{"WeChat", true}, {"微信", true}, {"Chrome", true}} << 4
                                      << "Erasing the selected app fragments:" << QStringList{"0:0:Chrome", "0:1:WeChat"};
        QTest::newRow("empty") << PostedMap{} << 3 << data << QStringList{};
    }
    void gridPlacesPostedKeys()
    {
        QFETCH(PostedMap, posted);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        CEraseDataWid grid;
        grid.show();
        grid.InitGridLayout(index, &posted);
        QCOMPARE(label(&grid, "labelTitle")->text(), caption);
        QCOMPARE(gridTexts(&grid), items);
        // A hide (the window minimised) keeps the items; the next run's
        // replace them; the run's end empties the grid.
        grid.hide();
        // The texts are read again after the second showing, because a redraw must neither lose
        // the items nor add them twice.
        grid.show();
        QCOMPARE(gridTexts(&grid), items);
        // Filling a grid that is already full has to give the same list; if it appended, the texts
        // would appear twice.
        grid.InitGridLayout(index, &posted);
        QCOMPARE(gridTexts(&grid), items);
        grid.Clear();
        QVERIFY(gridTexts(&grid).isEmpty());
    }

    // ---- Erase wait page ----

    void waitPageCountsReports_data()
    {
        // In the reports, notify 14 ends a category well and notify 3 ends it with the error code
        // that follows. The last column lists the page switches expected, in order, and an empty
        // list means that the page keeps waiting.
        QTest::addColumn<PostedMap>("posted");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("reports"); // "category notify code"
        QTest::addColumn<QList<int>>("pages");
        const PostedMap two{{"Message", true}, {"Note", true}};
        QTest::newRow("only LINE") << PostedMap{{"LINE", true}} << 3 << QStringList{"LINE 14 0"} << QList<int>{ScanPages::Restart};
        QTest::newRow("waits for every category") << two << 3 << QStringList{"Message 14 0"} << QList<int>{};
        // Completion goes by distinct categories, not by the number of reports: two reports for
        // one category do not stand in for the missing one.
        QTest::newRow("a second report of one category")
            << two << 3 << QStringList{"Message 14 0", "Message 14 0"} << QList<int>{};
        QTest::newRow("both reported") << two << 3 << QStringList{"Note 14 0", "Message 14 0"} << QList<int>{ScanPages::Restart};
        // Four reports reach the page but the run is over after the second. The late ones, a
        // failure among them, must not switch the page again.
        QTest::newRow("reports after the end restore once")
            << two << 3 << QStringList{"Note 14 0", "Message 14 0", "Message 14 0", "Note 3 5"} << QList<int>{ScanPages::Restart};
        QTest::newRow("false key not awaited")
            << PostedMap{{"Message", true}, {"Call History", false}} << 3 << QStringList{"Message 14 0"} << QList<int>{ScanPages::Restart};
        // With nothing to wait for no report will come, so the page has to move on by itself;
        // otherwise the run would hang here. The next row reaches the same state through false
        // values.
        QTest::newRow("empty map proceeds") << PostedMap{} << 3 << QStringList{} << QList<int>{ScanPages::Restart};
        QTest::newRow("nothing posted proceeds")
            << PostedMap{{"Contact", false}, {"WeChat", false}, {"WeChatAttachment", false}} << 3 << QStringList{}
            << QList<int>{ScanPages::Restart};
        // The waiting page belongs to feature 3 while feature 2 is shown. A report arriving then
        // is not taken as the page's own, even though it names the awaited category.
        QTest::newRow("another feature shown") << PostedMap{{"LINE", true}} << 2 << QStringList{"LINE 14 0"}
                                               << QList<int>{};
        QTest::newRow("a failed category waits for the others")
            << two << 3 << QStringList{"Message 3 -35"} << QList<int>{};
        // The failure is held until the last category has reported, and then decides the outcome
        // although that last report was a success.
        QTest::newRow("a failed category ends on the failure page")
            << two << 3 << QStringList{"Message 3 -35", "Note 14 0"} << QList<int>{ScanPages::Failure};
    }
    void waitPageCountsReports()
    {
        QFETCH(PostedMap, posted);
        QFETCH(int, current);
        QFETCH(QStringList, reports);
        QFETCH(QList<int>, pages);
        showModel(current);
        m_window->SetControlWidgetEnabled(false);
        // This is the page of feature 3 whatever feature the row shows, which is what makes the
        // row about another feature possible.
        DeviceRestartView* wait = scanModel(3)->EraseStepView();
        QSignalSpy spy(wait, &DeviceRestartView::SignalSwitchPage);
        SeenMessageBox failure;
        // An answer is queued just for the rows that expect the box, since cleanup() fails on one
        // that is left unused.
        if (pages.contains(ScanPages::Failure))
            answerMessageBox(4, &failure);
        wait->ResetData(&posted);
        // Handles pending events before the first report, so a page that has nothing to wait for
        // can already have moved on.
        QCoreApplication::processEvents();
        for (const QString& line : reports)
            report(line.section(QLatin1Char(' '), 0, -3), line.section(QLatin1Char(' '), -2, -2).toInt(),
                   line.section(QLatin1Char(' '), -1).toInt());
        QCoreApplication::processEvents();
        // A failure is told once no removal of the phone has followed it.
        if (pages.contains(ScanPages::Failure))
            QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        QList<int> shown;
        for (const QList<QVariant>& args : spy)
            shown << args.at(0).toInt();
        // Compares the complete list, so a missing switch, an extra one and a wrong order are all
        // caught.
        QCOMPARE(shown, pages);
        if (pages.contains(ScanPages::Failure)) {
            QCOMPARE(failure.title, QStringLiteral("Data Erasing Failed"));
            QVERIFY2(failure.text.startsWith(QStringLiteral("Tidra Pro could not erase your device because it's locked")),
                     qPrintable(failure.text));
            QVERIFY(failure.text.endsWith(QStringLiteral("(Error code: -35)")));
            // The failure ends the run, so the tabs locked at the start of the test must be free
            // again.
            QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
        }
    }

    void waitPageRequestsOneRestore()
    {
        // The restore it asks for outlasts the test: the device does not restart under it.
        connectDevice("\"restore\": {\"durationMs\": 86400000, \"steps\": 2}");
        tabs(m_window.get()).at(3)->click();
        m_window->SetControlWidgetEnabled(false);
        DeviceRestartView* wait = scanModel(3)->EraseStepView();
        PostedMap posted{{"Message", true}, {"LINE", true}};
        // Made before ResetData() so that a task posted from there on is counted.
        PostWatch watch;
        wait->ResetData(&posted);
        // The first round completes both categories and asks for the restore; the second repeats
        // the reports, which must not ask for it again.
        for (int round = 0; round < 2; ++round) {
            report(QStringLiteral("LINE"), 14, 0);
            report(QStringLiteral("Message"), 14, 0);
        }
        // Shows that the posted restore really reached the driver; counting the posts alone would
        // not prove that.
        QTRY_COMPARE_WITH_TIMEOUT(countRuns("RestoreDevData"), 1, 10000);
        // The worker is busy with that restore, so a second request is
        // counted as posted, not run.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(watch.posts(), 1);
    }

    void waitPageStop()
    {
        showModel(3);
        // A Stop question acts on the run of the page shown.
        scanModel(3)->SwitchPage(ScanPages::Erasing);
        m_window->SetControlWidgetEnabled(false);
        DeviceRestartView* wait = scanModel(3)->EraseStepView();
        QSignalSpy spy(wait, &DeviceRestartView::SignalSwitchPage);
        PostedMap stopped{{"Message", true}, {"Note", true}};
        wait->ResetData(&stopped);
        // Answer 2 declines, so the run goes on: no page switch, and the tabs stay locked.
        answerMessageBox(2);
        button(wait, "pushButton_2")->click();
        QCOMPARE(spy.count(), 0);
        QCOMPARE(enabledTabs(m_window.get()), TabMask::only(eErasePrivateDataModel));
        SeenMessageBox question;
        // Answer 1 confirms the stop, after which the page changes and the tabs are released.
        answerMessageBox(1, &question);
        button(wait, "pushButton_2")->click();
        QCOMPARE(question.text, QStringLiteral("It may damage your data or device if you stop. Are you sure you want to stop now?"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), ScanPages::Stopped);
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
        // The stopped run's reports request nothing.
        report(QStringLiteral("Message"), 14, 0);
        // Together the two reports would have completed the run, so a page that still listened
        // would switch to the restart here.
        report(QStringLiteral("Note"), 14, 0);
        QCOMPARE(spy.count(), 0);
        // A new run with other categories is not held up by the stopped one.
        PostedMap next{{"LINE", true}};
        // The new map replaces what was awaited: one report for its single category is enough,
        // although the stopped run had other categories open.
        wait->ResetData(&next);
        report(QStringLiteral("LINE"), 14, 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), ScanPages::Restart);
    }

    // ---- Restore and restart page ----

    void restoreProgressNeverShows100_data()
    {
        // Values up to 99 are shown as they come, and higher ones are held at 99, since the
        // restart still follows once the data is restored.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("40") << 40 << "40%";
        QTest::newRow("99") << 99 << "99%";
        QTest::newRow("100") << 100 << "99%";
        QTest::newRow("150") << 150 << "99%";
    }
    void restoreProgressNeverShows100()
    {
        QFETCH(int, value);
        QFETCH(QString, shown);
        showModel(3);
        showRestart(3);
        // Notify 75 carries restore progress, with the percentage as its second value.
        emit CTaskCallback::GetInstance()->signalRestoreDevData(75, value);
        QCOMPARE(percentShown(restartPage(3), "widget_3"), shown);
    }

    // For deleted files and private data, levels 0 and 1 still have fill passes to come, so the
    // text announces them; level 2 has none and goes on to the end. The fragments rows announce
    // the end at both levels listed. A level outside 0 to 2 leaves the text as it was.
    void restartTextsByLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("next");
        const QString erasure = QStringLiteral("Next Process: Unrecoverable Erasure");
        const QString finish = QStringLiteral("Next Process: Finish");
        const QString restart = QStringLiteral("Next Process: Restart Device");
        QTest::newRow("high, deleted files") << 0 << 2 << erasure;
        QTest::newRow("medium, private data") << 1 << 3 << erasure;
        QTest::newRow("medium, fragments") << 1 << 4 << finish;
        QTest::newRow("low, deleted files") << 2 << 2 << finish;
        QTest::newRow("low, private data") << 2 << 3 << finish;
        QTest::newRow("low, fragments") << 2 << 4 << finish;
        QTest::newRow("level 3 keeps the text") << 3 << 3 << restart;
        QTest::newRow("level -1 keeps the text") << -1 << 2 << restart;
    }
    void restartTextsByLevel()
    {
        QFETCH(int, level);
        QFETCH(int, index);
        QFETCH(QString, next);
        showModel(index);
        showRestart(index);
        DeviceRestartView* page = restartPage(index);
        // The run's level is handed to the page instead of being read from the Level file, and it
        // has to outlast the InitUpdateWid() call that follows, as the text set at the end of the
        // restore depends on it.
        page->SetRunLevel(level);
        page->InitUpdateWid();
        // Notify 27 ends the restore and begins the wait for the restart: new texts, no Stop
        // button, the static flag set and the timer running.
        emit CTaskCallback::GetInstance()->signalRestoreDevData(27, 0);
        QCOMPARE(label(page, "labelNoteText")->text(), next);
        QCOMPARE(label(page, "labelInfo_2")->text(),
                 QStringLiteral("Restarting, please unlock your device after it restarts..."));
        QVERIFY(MainView::m_bIsRestarting);
        // isHidden() asks whether the button itself was hidden. The opposite of isVisible() would
        // also hold when just a parent is not on screen.
        QVERIFY(button(page, "pushButton_2")->isHidden());
        QVERIFY(page->findChild<QTimer*>(QStringLiteral("m_ResartTimer"))->isActive());
        // The window outlives the test, so a timer left running would open its timeout warning in
        // the middle of a later one.
        page->StopTimer();
    }

    // The footer's arrow and its text stay on one line when the restore's
    // end sets the text on the shown page, also the text it already shows
    // (a second run).
    void restartFooterOnOneLine()
    {
        showModel(3);
        showRestart(3);
        scanModel(3)->SwitchPage(ScanPages::Restart);
        DeviceRestartView* page = restartPage(3);
        page->SetRunLevel(1);
        QVERIFY(page->isVisible());
        QLabel* text = label(page, "labelNoteText");
        // The second round sets a text the label already shows, a case in which a layout update
        // could be skipped.
        for (int run = 0; run < 2; ++run) {
            emit CTaskCallback::GetInstance()->signalRestoreDevData(75, 40);
            QCoreApplication::processEvents();
            emit CTaskCallback::GetInstance()->signalRestoreDevData(27, 0);
            // Whole at once, before any event is handled (a page picture may
            // be taken right then).
            QVERIFY2(text->width() >= text->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 px for a text of %2").arg(text->width()).arg(text->sizeHint().width())));
            QCoreApplication::processEvents();
            // Stops the wait begun by notify 27, so that the next round starts afresh and no
            // warning opens meanwhile.
            page->StopTimer();
        }
        QCOMPARE(text->text(), QStringLiteral("Next Process: Unrecoverable Erasure"));
        const QRect arrow = label(page, "labelNotePng")->geometry();
        const QRect line = text->geometry();
        // Text and arrow count as one line when their vertical centres are at most 2 pixels apart;
        // the next check puts the text to the right of the arrow.
        QVERIFY2(qAbs(line.center().y() - arrow.center().y()) <= 2,
                 qPrintable(QStringLiteral("text at %1, arrow at %2").arg(line.center().y()).arg(arrow.center().y())));
        QVERIFY2(line.left() >= arrow.right(), qPrintable(QStringLiteral("text from %1, arrow to %2").arg(line.left()).arg(arrow.right())));
        TIDRA_VERIFY_FITS(m_window.get());
    }

    void restoreReportOfAnotherFeature()
    {
        // The restart page of feature 3 is up inside its model, but the window shows feature 0.
        // Reports go by the feature shown, so neither the end nor the failure of a restore may
        // touch this page.
        showRestart(3);
        showModel(0);
        DeviceRestartView* page = restartPage(3);
        page->InitUpdateWid();
        QSignalSpy spy(page, &DeviceRestartView::SignalSwitchPage);
        emit CTaskCallback::GetInstance()->signalRestoreDevData(27, 0);
        emit CTaskCallback::GetInstance()->signalRestoreDevData(28, -35);
        // This is the text InitUpdateWid() gave the page, so finding it unchanged shows that the
        // end report was ignored.
        QCOMPARE(label(page, "labelInfo_2")->text(), QStringLiteral("Analyzing data, please wait..."));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!MainView::m_bIsRestarting);
    }

    void restoreFailureTexts_data()
    {
        // Codes -40 and -36 share the storage text, 1022 and -35 have texts of their own, and the
        // others fall back to the iTunes one. Just the start of the text is compared here; the
        // code at its end is checked separately.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("page");
        const QString storage = QStringLiteral("Your iDevice doesn't have enough storage to process data.");
        const QString itunes = QStringLiteral("There may be unknown error with your iTunes.");
        QTest::newRow("1022") << 3 << 1022 << "Data erasing failed for unknown reason." << 8;
        QTest::newRow("-40") << 2 << -40 << storage << 8;
        QTest::newRow("-36") << 3 << -36 << storage << 8;
        QTest::newRow("-35") << 3 << -35 << "Tidra Pro could not erase your device because it's locked" << 8;
        QTest::newRow("0") << 3 << 0 << itunes << 8;
        QTest::newRow("-38 is not listed here") << 3 << -38 << itunes << 8;
        QTest::newRow("fragments") << 4 << -35 << "Tidra Pro could not erase your device because it's locked" << 8;
    }
    void restoreFailureTexts()
    {
        QFETCH(int, index);
        QFETCH(int, code);
        QFETCH(QString, start);
        QFETCH(int, page);
        showModel(index);
        showRestart(index);
        m_window->SetControlWidgetEnabled(false);
        DeviceRestartView* restart = restartPage(index);
        QSignalSpy spy(restart, &DeviceRestartView::SignalSwitchPage);
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        // Notify 28 reports a failed restore, with the error code as its second value.
        emit CTaskCallback::GetInstance()->signalRestoreDevData(28, code);
        // Told once no removal of the phone has followed it.
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        QCOMPARE(seen.title, QStringLiteral("Data Erasing Failed"));
        QVERIFY2(seen.text.startsWith(start), qPrintable(seen.text));
        QVERIFY(seen.text.endsWith(QStringLiteral("(Error code: %1)").arg(code)));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), page);
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
    }

    void watchdogRepeatsUntilStopped()
    {
        showModel(3);
        showRestart(3);
        DeviceRestartView* page = restartPage(3);
        emit CTaskCallback::GetInstance()->signalRestoreDevData(27, 0);
        SeenMessageBox first;
        answerMessageBox(4, &first);
        // Two answers are queued for one restart, so the wait for an empty queue succeeds only if
        // the warning comes back after it was closed.
        answerMessageBox(4);
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 10000);
        QCOMPARE(first.title, QStringLiteral("Warning"));
        QCOMPARE(first.text, QStringLiteral("Connection timeout! Please disconnect your device and reconnect it. Then "
                                            "unlock your device and click \"OK\" to continue. "));
        page->StopTimer();
        // A removal while restarting starts the wait again from zero.
        page->Startimer();
        // One answer for the restarted wait: it must be used up too, or StopTimer() would have
        // ended the watch for good.
        answerMessageBox(4);
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 10000);
        page->StopTimer();
        // An unanswered warning would fail the test by then.
        AfterTimer stopped(3 * Delays::scaled(Delays::RestartWait));
        QVERIFY(stopped.wait());
    }

    // The stopped page has another number in each kind of feature: 7 among the scan pages and 6
    // among the fragments pages.
    void restartPageStop_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("page");
        QTest::newRow("deleted files") << 2 << 7;
        QTest::newRow("fragments") << 4 << 6;
    }
    void restartPageStop()
    {
        QFETCH(int, index);
        QFETCH(int, page);
        showModel(index);
        showRestart(index);
        m_window->SetControlWidgetEnabled(false);
        DeviceRestartView* restart = restartPage(index);
        restart->InitUpdateWid();
        QSignalSpy spy(restart, &DeviceRestartView::SignalSwitchPage);
        answerMessageBox(1);
        button(restart, "pushButton_2")->click();
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
        // The fragments feature does not leave at once: the page first says that it is cancelling
        // and hides the button, so a second press is not possible, and the switch comes later.
        // That is why the count is still 0 here and is polled below.
        if (index == 4) {
            QCOMPARE(spy.count(), 0);
            QCOMPARE(label(restart, "labelInfo_2")->text(), QStringLiteral("Cancelling, please wait a moment ..."));
            QVERIFY(button(restart, "pushButton_2")->isHidden());
        }
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
        QCOMPARE(spy.at(0).at(0).toInt(), page);
    }

    // ---- Fill page ----

    void fillProgressOverPasses_data()
    {
        // The figure shown is (100 * finished passes + value) / passes, cut to a whole number and
        // held at 99. With two passes, 50 in the second gives 150 / 2 = 75, and 100 there gives 99
        // instead of 100. Pass ends record no text, so eight reports give six entries.
        QTest::addColumn<int>("passes");
        QTest::addColumn<QList<int>>("reports"); // progress values, -1 a pass end
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("two passes") << 2 << QList<int>{0, 50, 100, -1, 0, 50, 100, -1}
                                    << QStringList{"0%", "25%", "50%", "50%", "75%", "99%"} << QList<int>{ScanPages::Finished};
        // The first pass is done, so 37 in the second makes (100 + 37) / 2 = 68.5, shown as 68.
        QTest::newRow("37 in pass two") << 2 << QList<int>{-1, 37} << QStringList{"68%"} << QList<int>{};
        QTest::newRow("one pass") << 1 << QList<int>{100, -1} << QStringList{"99%"} << QList<int>{ScanPages::Finished};
    }
    void fillProgressOverPasses()
    {
        QFETCH(int, passes);
        QFETCH(QList<int>, reports);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, pages);
        showModel(3);
        m_window->SetControlWidgetEnabled(false);
        // The fill page takes its number of passes from the confirmation page of the window's
        // model, although it is built on its own here. The count must be set before
        // InitShowEventData() begins the run.
        scanModel(3)->SafeConfirm()->m_nFillTimes = passes;
        CompleteEraseView fill(eErasePrivateDataModel);
        fill.InitShowEventData();
        // The starting text has a blank before the sign, while the texts set by progress reports
        // have none; the comparisons depend on that difference.
        QCOMPARE(fillPercent(&fill), QStringLiteral("0 %"));
        QSignalSpy spy(&fill, &CompleteEraseView::SignalSwitchPage);
        QStringList seen;
        for (int value : reports) {
            if (value < 0) {
                // Notify 14 ends one pass; the page finishes when as many have ended as were set.
                // Notify 18 below carries the progress within the pass.
                emit CTaskCallback::GetInstance()->signalFillDataSignal(14, 100);
                continue;
            }
            emit CTaskCallback::GetInstance()->signalFillDataSignal(18, value);
            seen << fillPercent(&fill);
            QCOMPARE(percentShown(&fill, "widgetPro_2"), seen.last());
        }
        QCOMPARE(seen, shown);
        QList<int> switched;
        for (const QList<QVariant>& args : spy)
            switched << args.at(0).toInt();
        QCOMPARE(switched, pages);
        // A run that has finished frees the tabs, and one still in its second pass keeps them
        // locked.
        QCOMPARE(enabledTabs(m_window.get()), pages.isEmpty() ? TabMask::only(eErasePrivateDataModel) : TabMask::All);
    }

    // The blue figure stands on a light backdrop over the blue water.
    void fillPercentReadsOverTheWater()
    {
        // The other picture set is needed while the page is being built, so the path is put back
        // right after the constructor and later tests are not affected.
        const QString images = gSkin.GetImagePath();
        gSkin.SetImagePath(QStringLiteral(":/Resources_2k/"));
        gSkin.SetImagePathEx(QStringLiteral(":/Resources_2k/"));
        CompleteEraseView fill(eErasePrivateDataModel);
        gSkin.SetImagePath(images);
        gSkin.SetImagePathEx(images);
        fill.resize(872, 640);
        fill.show();
        fill.setFillProgress(60);
        QLabel* picture = label(&fill, "label_image");
        QVERIFY(picture->movie());
        // The speed is in percent, so the animation plays ten times as fast and the test does not
        // wait long for the water to rise.
        picture->movie()->setSpeed(1000);
        QLabel* percent = label(fill.findChild<QWidget*>(QStringLiteral("widgetBackground")), "label");
        // A point 12 pixels under the middle of the label. Once it is blue, the water has reached
        // the height of the figure and the backdrop check means something.
        const QPoint below = percent->mapTo(&fill, QPoint(percent->width() / 2, percent->height() + 12));
        const auto water = [](const QColor& c) { return c.blue() > 200 && c.red() < 120; };
        QImage shot;
        // The comma expression takes a new picture at each poll and then tests it; the extra
        // parentheses keep the comma from splitting the macro's arguments. The last picture stays
        // in shot for the check below.
        QTRY_VERIFY_WITH_TIMEOUT((shot = fill.grab().toImage(), water(shot.pixelColor(below))), 20000);
        // Sampled near the left edge of the label, so as to hit the backdrop and not a digit in
        // the middle.
        const QColor backdrop = shot.pixelColor(percent->mapTo(&fill, QPoint(5, percent->height() / 2)));
        QVERIFY2(qGray(backdrop.rgb()) >= 200, qPrintable(backdrop.name()));
    }

    void fillFailureAndStop()
    {
        showModel(2);
        scanModel(2)->SafeConfirm()->m_nFillTimes = 1;
        CompleteEraseView fill(eEraseDeletedDataModel);
        fill.InitShowEventData();
        QSignalSpy spy(&fill, &CompleteEraseView::SignalSwitchPage);
        // Reports of another feature's fill are not this page's.
        showModel(3);
        // Sent while feature 3 is shown, so this page has to ignore it. No answer is queued, so a
        // box opened by mistake would not go unnoticed.
        emit CTaskCallback::GetInstance()->signalFillDataSignal(3, 12);
        QCOMPARE(spy.count(), 0);
        showModel(2);

        // Answer 8 declines this question and 4 confirms it further down, unlike the Stop question
        // of the waiting page, where 2 declines and 1 confirms.
        answerMessageBox(8);
        button(&fill, "pushButton_2")->click();
        QCOMPARE(spy.count(), 0);
        SeenMessageBox failure;
        answerMessageBox(4, &failure);
        emit CTaskCallback::GetInstance()->signalFillDataSignal(3, 12);
        // Told once no removal of the phone has followed it.
        QTRY_COMPARE_WITH_TIMEOUT(ModalGate::pendingAnswers(), 0, 30000);
        QCOMPARE(failure.text, QStringLiteral("Sorry, Fill failed!(Error code: 12)"));
        QCOMPARE(spy.count(), 1);
        // Takes the entry out of the spy, so that the stop below is again counted from zero.
        QCOMPARE(spy.takeFirst().at(0).toInt(), ScanPages::Failure);

        // Begins a new run on the same page, which shows that a page that has failed once can be
        // used and stopped again.
        fill.InitShowEventData();
        SeenMessageBox stop;
        answerMessageBox(4, &stop);
        button(&fill, "pushButton_2")->click();
        QVERIFY(stop.text.startsWith(QStringLiteral("It may damage your data or device if you stop the unrecoverable")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), ScanPages::Stopped);
    }

    void fragmentFillProgress()
    {
        showModel(4);
        CompleteEraseView fill(eEraseFragmentDataModel);
        QSignalSpy spy(&fill, &CompleteEraseView::SignalSwitchPage);
        fill.InitShowEventData();
        // The fragments model drives the page; fill reports are not the page's.
        emit CTaskCallback::GetInstance()->signalFillDataSignal(14, 100);
        emit CTaskCallback::GetInstance()->signalFillDataSignal(3, 5);
        QCOMPARE(spy.count(), 0);
        // The value is set directly, without the sum over passes: 45 is shown as it is and 120 is
        // held at 99.
        fill.setFillProgress(45);
        QCOMPARE(fillPercent(&fill), QStringLiteral("45 %"));
        fill.setFillProgress(120);
        QCOMPARE(fillPercent(&fill), QStringLiteral("99 %"));
    }

    // ---- Pictures ----

    // Each page's texts and pictures fit; with TIDRA_PIECE_SCREENSHOTS
    // naming a folder, each page is saved there (pages fed by hand, not
    // pictures of a run).
    void pageScreenshots()
    {
        const QString dir = qEnvironmentVariable("TIDRA_PIECE_SCREENSHOTS");
        if (!dir.isEmpty())
            QDir().mkpath(dir);
        tabs(m_window.get()).at(3)->click();
        showModel(3);
        showRestart(3);
        KVEraseScanModel* model = scanModel(3);
        const QSize area = model->size();
        // Pending events are handled first, so the layout is settled when it is measured. The fit
        // is checked on each call, while a picture is saved just when a folder was named.
        auto save = [&dir](QWidget* widget, const char* name) {
            QCoreApplication::processEvents();
            LayoutFitCheck::verify(widget, name, 0);
            if (!dir.isEmpty())
                QVERIFY(widget->grab().save(QStringLiteral("%1/selective_%2.png").arg(dir, QLatin1String(name))));
        };
        setDevice(qint64(10.5 * kGiB), 64 * kGiB);
        model->SafeConfirm()->SetEraseTitleText(QStringLiteral("Erase Private Data"));
        model->SafeConfirm()->SetChangeIcon(QStringLiteral("erase_private_data_icon.png"));
        model->SwitchPage(ScanPages::Confirm);
        model->SafeConfirm()->findChild<QLineEdit*>()->setText(QStringLiteral("delete"));
        save(m_window.get(), "confirmation");

        // The false key is there to show that it takes no place in the grid on the saved page.
        PostedMap posted{{"Message", true}, {"Call History", true}, {"Note", true}, {"Photo&Videos", true},
                         {"WhatsApp", true}, {"WeChat", true}, {"Contact", false}};
        model->EraseStepView()->SetNextStepText(QStringLiteral("Next Process: Analyze Data"));
        model->EraseStepView()->ResetData(&posted);
        model->SwitchPage(ScanPages::Erasing);
        save(m_window.get(), "erase_wait");

        model->SwitchPage(ScanPages::Restart);
        emit CTaskCallback::GetInstance()->signalRestoreDevData(75, 40);
        save(m_window.get(), "restore");
        emit CTaskCallback::GetInstance()->signalRestoreDevData(27, 0);
        save(m_window.get(), "restart");
        // Ends the wait that notify 27 began; otherwise its warning could open over the pages that
        // follow.
        model->RestartView()->StopTimer();
        model->SwitchPage(ScanPages::Confirm);

        // With two passes, the report of 70 below makes the page show 70 / 2 = 35 percent.
        model->SafeConfirm()->m_nFillTimes = 2;
        CompleteEraseView fill(eErasePrivateDataModel);
        fill.SetNextStepText(QStringLiteral("Next Process: Finish"));
        // This page stands outside the window, so it is given the model's size; at its own default
        // size the fit check would say little about the real layout.
        fill.resize(area);
        fill.show();
        fill.InitShowEventData();
        emit CTaskCallback::GetInstance()->signalFillDataSignal(18, 70);
        save(&fill, "fill");

        ErasingReturnView stopped;
        stopped.SetReturnShowImage(0);
        stopped.resize(area);
        stopped.show();
        save(&stopped, "stopped");

        CEraseDataWid grid;
        PostedMap apps{{"WhatsApp", true}, {"Viber", true}, {"Snapchat", true}, {"WeChat", true}};
        grid.show();
        grid.InitGridLayout(eEraseFragmentDataModel, &apps);
        save(&grid, "fragment_grid");
    }

    // ---- Stopped page ----

    void stoppedPage()
    {
        ErasingReturnView page;
        page.SetReturnShowImage(0);
        QVERIFY(!label(&page, "label_4")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!label(&page, "label_3")->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(label(&page, "label")->text(), QStringLiteral("Stopped by user"));
        m_window->SetControlWidgetEnabled(false);
        // Entering the page is what frees the tabs, so a stopped run does not leave the window
        // locked.
        page.InitShowEventData();
        QCOMPARE(enabledTabs(m_window.get()), TabMask::All);
        QSignalSpy spy(&page, &ErasingReturnView::SignalSwitchPage);
        button(&page, "pushButton")->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), ScanPages::Start);
    }

    // The room the pictures and captions leave is shared with the title's
    // row: the title does not sit against the page's top edge.
    void stoppedTitleAwayFromTheTop_data() { stoppedCaptionsUnderTheirPictures_data(); }
    void stoppedTitleAwayFromTheTop()
    {
        QFETCH(int, height);
        ErasingReturnView page;
        showStopped(&page, height);
        // The positions are measured after the window has appeared, since the layout has not
        // placed the labels before that.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QLabel* title = label(&page, "label");
        // The text is centred in its label, so half the spare height is added to the label's top.
        // A label at 30 that is 60 high, with a 20 high font, has its text at 30 + 20 = 50.
        const int textTop = title->mapTo(&page, QPoint()).y() + (title->height() - title->fontMetrics().height()) / 2;
        QVERIFY2(textTop >= 40, qPrintable(QStringLiteral("title text %1 px below the top").arg(textTop)));
        TIDRA_VERIFY_FITS(&page);
    }

    // Each caption sits right under its picture, however tall the page.
    void stoppedCaptionsUnderTheirPictures_data()
    {
        // The title test takes these rows as well, so a height added here is checked there too.
        QTest::addColumn<int>("height");
        QTest::newRow("page of the window") << 620;
        QTest::newRow("tall page") << 800;
    }
    void stoppedCaptionsUnderTheirPictures()
    {
        QFETCH(int, height);
        ErasingReturnView page;
        showStopped(&page, height);
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Ties each picture to its caption by object name; the numbers in the names do not follow
        // the pairing.
        const struct
        {
            const char* picture;
            const char* caption;
        } pairs[] = {{"label_4", "label_6"}, {"label_3", "label_5"}};
        for (const auto& pair : pairs) {
            QLabel* picture = label(&page, pair.picture);
            QLabel* caption = label(&page, pair.caption);
            // Both rectangles are brought into the page's coordinates, as picture and caption may
            // sit in different parents.
            const QRect pictureRect(picture->mapTo(&page, QPoint()), picture->size());
            // Where the caption's text is drawn (centred in its label).
            const int textTop = caption->mapTo(&page, QPoint()).y()
                                + (caption->height() - caption->fontMetrics().height()) / 2;
            // QRect::bottom() is the last row inside the rectangle, one less than top plus height.
            // Text that starts directly under the picture therefore gives a gap of 1, and a
            // negative gap means that the two overlap.
            const int gap = textTop - pictureRect.bottom();
            QVERIFY2(gap >= 0 && gap <= 24, qPrintable(QStringLiteral("%1 is %2 px below its picture (%3 at %4, %5 high)")
                                                           .arg(QLatin1String(pair.caption))
                                                           .arg(gap).arg(pictureRect.bottom()).arg(caption->mapTo(&page, QPoint()).y()).arg(caption->height())));
            // The caption may be wider than its picture, so the horizontal centres are compared
            // instead of the edges, with 2 pixels allowed for rounding.
            QVERIFY(qAbs(caption->mapTo(&page, caption->rect().center()).x() - pictureRect.center().x()) <= 2);
        }
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the code moc
// generates for it has to be included after the class, as the last line does.
TIDRA_TEST_MAIN(TestSelectivePages)
#include "tst_selectivepages.moc"
