/*
 * Checks the bridge between the static CTaskCallback functions, which may be called on any thread,
 * and the Qt signals that the window listens to. One test fixes the names and order of the
 * signals. A data-driven test calls a function on a thread of its own and expects the matching
 * signal to arrive once, with the right arguments, on the test's thread. The remaining tests cover
 * the default arguments of an erase signal and the static value behind GetMakeSure and
 * SetMakeSure.
 */
#include "BridgeReceiver.h"
#include "CTaskCallback.h"
#include "TestEnvironment.h"

#include <QMetaMethod>
#include <QTest>

#include <functional>

// QTest keeps column values as meta types and std::function has no built-in one. The declaration
// has to stand at global scope, before the type is used in a column.
Q_DECLARE_METATYPE(std::function<void()>)

class TestCtrlBridge : public QObject
{
    Q_OBJECT

private:
    // Makes recognisable pointer values such as 0x1234. They are passed along and compared, so
    // nothing may dereference them.
    static void* ptr(quintptr value) { return reinterpret_cast<void*>(value); }

private slots:
    void signalsAreDeclaredInOrder()
    {
        // The spellings have to match exactly, "singal" and "Callendar" included, because
        // string-based connects look signals up by name at run time.
        const QStringList expected = {
            "singalDevConnToPC", "singalDevDisconnFromPC", "signalConnToDev", "signalBackupDevData",
            "signalLoadAddressBookData", "signalLoadSMSData", "signalLoadCallLogData", "signalLoadNoteData",
            "signalLoadSafariHistoryData", "signalLoadSafariCookieData", "signalLoadSafariCacheData",
            "signalLoadPhotoAndVideoData", "signalLoadWhatsAppData", "signalLoadWeChatData", "signalLoadViberData",
            "signalLoadLineData", "signalLoadKikData", "signalLoadCallendarData", "signalLoadBookMarkData",
            "signalLoadVoiceMemosData", "signalLoadAppSize", "signalEraseSMSData", "signalEraseCallLogData",
            "signalEraseNoteData", "signalEraseSMSAttachmentData", "signalEraseNoteAttachmentData",
            "signalEraseSafariHistoryData", "signalEraseSafariCookieData", "signalEraseSafariCacheData",
            "signalErasePhotoAndVideoData", "signalEraseWhatsAppData", "signalEraseWhatsAppAttachmentData",
            "signalEraseWeChatData", "signalEraseWeChatAttachmentData", "signalEraseViberData", "signalEraseLineData",
            "signalEraseKikData", "signalEraseKikAttachmentData", "signalEraseContactData", "signalEraseCalendarData",
            "signalEraseBookMarkData", "signalEraseVoiceMemoData", "signalRestoreDevData", "signalFillDataSignal",
            "signalOneKeyScanRespond", "signalOneKeyScanProcess", "signalOneKeyClearRespond", "signalEraseAllTask",
            "signalsiTunesClose"};
        const QMetaObject* meta = CTaskCallback::GetInstance()->metaObject();
        QStringList names;
        // Starting at methodOffset() leaves out what QObject itself declares, such as destroyed().
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // A signal with overloads or default arguments appears several times in the meta
            // object, once per signature, so a name counts at its first appearance.
            if (method.methodType() == QMetaMethod::Signal && !names.contains(QString(method.name())))
                names << QString(method.name());
        }
        QCOMPARE(names, expected);
    }

    // Each row holds a signal signature, a slot signature with fitting parameters, the function to
    // call and the arguments the slot should record. The std::function column takes both plain
    // static functions and lambdas that supply arguments.
    void eachFunctionReachesTheGuiThread_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<std::function<void()>>("report");
        QTest::addColumn<QVariantList>("arguments");

        QTest::newRow("arrival") << "singalDevConnToPC()" << "slotNone()"
                                 << std::function<void()>([] { CTaskCallback::OnConnect(nullptr, nullptr); })
                                 << QVariantList();
        // The device goes in as a pointer and comes out as an integer of the same value, 0x1234.
        QTest::newRow("removal")
            << "singalDevDisconnFromPC(unsigned long long)" << "slotDevice(qulonglong)"
            << std::function<void()>([] { CTaskCallback::OnDisconnect(static_cast<IBaseDevice*>(ptr(0x1234)), nullptr); })
            << QVariantList{qulonglong(0x1234)};
        // The opposite of the removal row: 0x5678 goes in as a number and comes out as a void*.
        QTest::newRow("connect") << "signalConnToDev(int,void*)" << "slotState(int,void*)"
                                 << std::function<void()>([] { CTaskCallback::OnConnectTask(3, 0x5678); })
                                 << QVariantList{3, QVariant::fromValue(ptr(0x5678))};
        QTest::newRow("backup") << "signalBackupDevData(int,int)" << "slotTwo(int,int)"
                                << std::function<void()>([] { CTaskCallback::OnBackupDevDataTask(73, 40); })
                                << QVariantList{73, 40};
        QTest::newRow("load sms") << "signalLoadSMSData()" << "slotNone()"
                                  << std::function<void()>(&CTaskCallback::OnLoadSMSDataTask) << QVariantList();
        QTest::newRow("load calendar") << "signalLoadCallendarData()" << "slotNone()"
                                       << std::function<void()>(&CTaskCallback::OnLoadCallendarDataTask) << QVariantList();
        QTest::newRow("app sizes") << "signalLoadAppSize()" << "slotNone()"
                                   << std::function<void()>(&CTaskCallback::OnLoadAppSizeTask) << QVariantList();
        QTest::newRow("erase sms failed")
            << "signalEraseSMSData(int,int)" << "slotTwo(int,int)"
            << std::function<void()>([] { CTaskCallback::OnEraseSMSDataTask(3, 1007); }) << QVariantList{3, 1007};
        // The function gets two numbers, but the row connects the signature without parameters, so
        // the slot has to run with an empty argument list.
        QTest::newRow("erase bookmarks, no arguments")
            << "signalEraseBookMarkData()" << "slotNone()"
            << std::function<void()>([] { CTaskCallback::OnEraseBookMarkDataTask(14, 0); }) << QVariantList();
        QTest::newRow("erase wechat attachments")
            << "signalEraseWeChatAttachmentData(int,int)" << "slotTwo(int,int)"
            << std::function<void()>([] { CTaskCallback::OnEraseWeChatAttachmentDataTask(14, 0); })
            << QVariantList{14, 0};
        QTest::newRow("restore") << "signalRestoreDevData(int,int)" << "slotTwo(int,int)"
                                 << std::function<void()>([] { CTaskCallback::OnRestoreDevDataTask(28, 9); })
                                 << QVariantList{28, 9};
        QTest::newRow("fill") << "signalFillDataSignal(int,int)" << "slotTwo(int,int)"
                              << std::function<void()>([] { CTaskCallback::OnFillDataTask(18, 55); })
                              << QVariantList{18, 55};
        QTest::newRow("scan end") << "signalOneKeyScanRespond(int,int)" << "slotTwo(int,int)"
                                  << std::function<void()>([] { CTaskCallback::OnOneKeyScanTask(0x8, 12); })
                                  << QVariantList{0x8, 12};
        // The spaces in this signature are accepted because connect() normalises the text when it
        // finds no exact match.
        QTest::newRow("scan item")
            << "signalOneKeyScanProcess(QString, qint64, void *)" << "slotScan(QString,qint64,void*)"
            << std::function<void()>([] { CTaskCallback::OnOneKeyScanProcess("DEVICE-LOCK", 101, ptr(0x99)); })
            << QVariantList{QString("DEVICE-LOCK"), qint64(101), QVariant::fromValue(ptr(0x99))};
        // The null pointer still has to arrive as a third argument of type void*, not be dropped.
        QTest::newRow("clean") << "signalOneKeyClearRespond(int,int,void*)" << "slotClear(int,int,void*)"
                               << std::function<void()>([] { CTaskCallback::OnOneKeyClearTask(2, 3599, nullptr); })
                               << QVariantList{2, 3599, QVariant::fromValue(static_cast<void*>(nullptr))};
        QTest::newRow("erase all") << "signalEraseAllTask(int,int)" << "slotTwo(int,int)"
                                   << std::function<void()>([] { CTaskCallback::OnEraseAllTask(4, 34); })
                                   << QVariantList{4, 34};
        QTest::newRow("itunes") << "signalsiTunesClose()" << "slotNone()"
                                << std::function<void()>(&CTaskCallback::OnCloseiTunes) << QVariantList();
    }

    void eachFunctionReachesTheGuiThread()
    {
        QFETCH(QString, signal);
        QFETCH(QString, slot);
        QFETCH(std::function<void()>, report);
        QFETCH(QVariantList, arguments);

        BridgeReceiver receiver;
        // "2" and "1" are the prefixes that the SIGNAL and SLOT macros put before a signature. The
        // names come from the table at run time, so the macros cannot be used here.
        const QByteArray signalText = "2" + signal.toLatin1();
        const QByteArray slotText = "1" + slot.toLatin1();
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), signalText.constData(), &receiver, slotText.constData()));

        // The function runs on a thread of its own, which has ended before anything is checked.
        // Waiting for it does not run the event loop, so a queued signal is delivered in the QTRY
        // line below.
        QThread* reporter = QThread::create(report);
        reporter->start();
        QVERIFY(reporter->wait(30000));
        delete reporter;

        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls.size(), 1, 30000);
        // A direct call would have recorded the reporter thread here; equality shows that the
        // signal crossed over to the receiver's thread.
        QCOMPARE(receiver.calls.first().thread, QThread::currentThread());
        QCOMPARE(receiver.calls.first().arguments, arguments);
    }

    void eraseSignalDefaultsToFinished()
    {
        BridgeReceiver receiver;
        QVERIFY(QObject::connect(CTaskCallback::GetInstance(), SIGNAL(signalEraseKikData(int,int)), &receiver,
                                 SLOT(slotTwo(int,int))));
        // Emitted on the receiver's own thread, so the slot runs before emit returns and the count
        // can be checked without waiting. The omitted arguments arrive as eTaskEndFinished and 0.
        emit CTaskCallback::GetInstance()->signalEraseKikData();
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(receiver.calls.first().arguments, (QVariantList{int(eTaskEndFinished), 0}));
    }

    // The value is static and shared by the whole program. The first check relies on no earlier
    // test having set it, and the final 0 restores that state.
    void unlockAnswerIsKeptUntilReset()
    {
        QCOMPARE(CTaskCallback::GetMakeSure(), 0);
        CTaskCallback::SetMakeSure(-1);
        QCOMPARE(CTaskCallback::GetMakeSure(), -1);
        CTaskCallback::SetMakeSure(0);
        QCOMPARE(CTaskCallback::GetMakeSure(), 0);
    }
};

TIDRA_TEST_MAIN(TestCtrlBridge)
#include "tst_ctrlbridge.moc"
