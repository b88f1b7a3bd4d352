#pragma once

// The phone of the selective erase runs, and the steps the tests of a run
// share: the window with the phone connected, a feature's scan and what
// the driver was asked to erase.

#include "../scanresult/ScanPageFixture.h"
#include "../shell/ShellTestTools.h"

#include "Delays.h"
#include "DriverTrace.h"
#include "EraseSafeConfirm.h"
#include "EraseTabPage.h"
#include "KVCustomNOButton.h"
#include "LayoutFitCheck.h"
#include "MessageBoxScript.h"
#include "ModalGate.h"

#include <QByteArray>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QPushButton>
#include <QStringList>

#include <memory>

namespace SelectiveRun {

// A conversation with one existing and one deleted message.
inline QByteArray chat(const QByteArray& name, int time)
{
    return "{\"name\": \"" + name + "\", \"handle\": \"" + name + "\", \"messages\": [{\"time\": "
           + QByteArray::number(time) + ", \"text\": \"hello " + name + "\"}, {\"time\": " + QByteArray::number(time - 100)
           + ", \"text\": \"secret\", \"deleted\": true}]}";
}

// Every category the run touches, each with existing and deleted records;
// six WhatsApp chats and two WeChat accounts.
inline QByteArray phone(const QByteArray& extra = QByteArray())
{
    QByteArray whatsapp;
    for (int i = 1; i <= 6; ++i)
        whatsapp += (i > 1 ? "," : "") + chat("Chat " + QByteArray::number(i), 738800000 + i * 1000);
    return ShellTest::device(
        "Erase Phone",
        QByteArray(R"("deviceKey": "ERASE-KEY", )" + extra + R"("data": {
  "sms": {"items": [)" + chat("Anna", 738800000) + ", " + chat("Ben", 738801000) + R"(]},
  "whatsapp": {"items": [)" + whatsapp + R"(]},
  "calls": {"items": [{"number": "+15550100001", "time": 738815000, "duration": 5, "type": 1},
                      {"number": "+15550100002", "time": 738816000, "duration": 7, "type": 2},
                      {"number": "+15550100003", "time": 738715000, "duration": 5, "type": 2, "deleted": true}]},
  "calendar": {"items": [{"title": "Dentist", "start": 738900000, "end": 738903600},
                         {"title": "Old party", "start": 738000000, "end": 738003600, "deleted": true}]},
  "notes": {"items": [{"title": "Shopping", "body": "Milk", "created": 738600000, "modified": 738800000},
                      {"title": "Trip", "body": "Oslo", "created": 738600000, "modified": 738810000},
                      {"title": "Secret", "body": "1234", "created": 738500000, "modified": 738500000, "deleted": true}]},
  "safariHistory": {"items": [{"title": "News", "url": "https://news.example"},
                              {"title": "Gone", "url": "https://gone.example", "deleted": true}]},
  "photos": {"items": [{"name": "IMG_0001.JPG", "time": 738800000, "size": 1000},
                       {"name": "IMG_0002.JPG", "time": 738700000, "size": 1000},
                       {"name": "IMG_0003.JPG", "time": 738600000, "size": 1000, "deleted": true}]},
  "wechat": {"items": [
    {"name": "wxid_a", "threads": [)" + chat("Li", 738820000) + ", " + chat("Wu", 738821000) + R"(]},
    {"name": "wxid_b", "threads": [)" + chat("Zhao", 738830000) + ", " + chat("Qian", 738831000) + R"(]}]}
})")
            .constData());
}

// The device with every category erase taking half a second, so a run can
// be caught on its wait page.
inline QByteArray slowErase(QByteArray device)
{
    return device.replace("\"data\": {", "\"data\": {\"eraseMs\": 500000,");
}

// From now on, every page the feature's model shows is added to *pages
// (while context lives).
inline void recordPages(QObject* context, int index, QList<int>* pages)
{
    pages->clear();
    QObject::connect(ScanFixture::model(index)->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, context,
                     [pages](int shown) { *pages << shown; });
}

inline QWidget* pageWidget(int index, int shown)
{
    return ScanFixture::model(index)->findChild<QStackedWidget*>()->widget(shown);
}

// A window with the phone connected and the start page shown.
inline void openWindow(std::unique_ptr<MainView>& window, const QByteArray& device)
{
    ShellTest::playProfile("{\"devices\": [" + device + "]}");
    window.reset(new MainView(nullptr));
    window->show();
    KvDriverTesting::plug(0);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurrentModelIndex(), int(eOneKeyClearModel), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(ShellTest::enabledTabs(window.get()), TabMask::All, 30000);
}

// The feature's tab and Scan, up to the end of loading.
inline KVScanResultView* scan(MainView* window, int index)
{
    ShellTest::tabs(window).at(index)->click();
    ScanFixture::model(index)->findChild<EraseTabPage*>()->findChild<QPushButton*>(QStringLiteral("pushButton_scan"))->click();
    KVScanResultView* p = ScanFixture::page(index);
    const bool loaded = QTest::qWaitFor(
        [p] { return p->findChild<KVCustomNOButton*>(QStringLiteral("btnBack"))->isEnabled(); }, 30000);
    if (!loaded)
        qWarning("the scan did not end");
    return p;
}

// Erase Now on the feature's scan page, the level, "delete" and Continue.
inline void confirm(MainView* window, int index, int level)
{
    KVScanResultView* p = ScanFixture::page(index);
    p->findChild<KVCustomNOButton*>(QStringLiteral("btnEraseNow"))->click();
    QCOMPARE(ScanFixture::currentPage(index), ScanPages::Confirm);
    EraseSafeConfirm* confirmation = ScanFixture::model(index)->SafeConfirm();
    confirmation->onConfirmSettingLevel(level);
    confirmation->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("delete"));
    if (!LayoutFitCheck::verify(window, __FILE__, __LINE__))
        return;
    answerMessageBox(1);
    confirmation->findChild<QPushButton*>(QStringLiteral("EraseNowBtn"))->click();
}

// Before a run: no scripted answers yet, and a restart wait that outlasts a
// slow machine (the driver keeps its own time scale).
inline void prepareRun()
{
    ModalGate::clearAnswers();
    Delays::setScale(0.05);
}

// Both scan pages reset, the store's WeChat records freed, the window gone,
// the test's time scale back.
inline void closeWindow(std::unique_ptr<MainView>& window)
{
    if (window) {
        for (int index : {2, 3})
            ScanFixture::page(index)->InitWhileLeave();
    }
    ScanFixture::freeWeChat();
    ShellTest::finish(window);
    Delays::setScale(0.001);
}

inline QStringList eraseCalls()
{
    QStringList calls;
    for (const std::string& line : KvDriverTesting::trace()) {
        const QString text = QString::fromStdString(line);
        if (text.startsWith(QLatin1String("Erase")))
            calls << text;
    }
    return calls;
}

inline int runs(const char* operation)
{
    int count = 0;
    for (const std::string& line : KvDriverTesting::trace())
        count += QString::fromStdString(line) == QStringLiteral("Run dev0 %1").arg(QLatin1String(operation)) ? 1 : 0;
    return count;
}

template <typename List, typename Name>
QStringList namesOf(const List& list, Name name)
{
    QStringList names;
    for (const auto& record : list)
        names << name(record);
    names.sort();
    return names;
}

inline QStringList wechatChats(int account)
{
    QStringList names;
    const QList<WeChatAccount>& accounts = CGlobalData::GetInstance()->m_obLWeChatAccount;
    if (account < accounts.size()) {
        for (const WeChatSession* session : accounts.at(account).vSession)
            names << session->strName;
    }
    names.sort();
    return names;
}

// The records of each category that the feature's last scan found.
inline QMap<QString, int> records()
{
    const CGlobalData& data = *CGlobalData::GetInstance();
    return {{QStringLiteral("sms"), data.m_obLSmsSession.size()},
            {QStringLiteral("calls"), data.m_obLCallLogSession.size()},
            {QStringLiteral("calendar"), data.m_obLCalendarInfo.size()},
            {QStringLiteral("notes"), data.m_obLNoteInfo.size()},
            {QStringLiteral("safariHistory"), data.m_obLSafariHistory.size()},
            {QStringLiteral("photos"), data.m_obLPhotoInfo.size()},
            {QStringLiteral("whatsapp"), data.m_obLWhatsAppSession.size()},
            {QStringLiteral("viber"), data.m_obLViberSession.size()},
            {QStringLiteral("kik"), data.m_obLKikSession.size()},
            {QStringLiteral("wechat"), wechatChats(0).size() + wechatChats(1).size()}};
}

// The categories (as records() names them) whose erase the driver reported
// done: their records are gone from the phone.
inline QStringList erasedCategories()
{
    static const QRegularExpression done(QStringLiteral("^OnStateChange dev0 Erase\\S* ([a-zA-Z]+)\\d* 14 "));
    QStringList erased;
    for (const std::string& line : KvDriverTesting::trace()) {
        const QRegularExpressionMatch match = done.match(QString::fromStdString(line));
        if (match.hasMatch() && !erased.contains(match.captured(1)))
            erased << match.captured(1);
    }
    return erased;
}

// What the phone holds after a run, from what it held before: the records
// of the categories the user kept all there, those of an erased category
// gone, those of the others all there.
inline QMap<QString, int> keptAfter(QMap<QString, int> before, const QStringList& kept, const QStringList& erased)
{
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!kept.contains(it.key()) && erased.contains(it.key()))
            it.value() = 0;
    }
    return before;
}

// The restore of the run came through: the device went on to restart.
inline bool restoreCameThrough()
{
    return DriverTrace::has(QStringLiteral("OnStateChange dev0 RestoreDevData 27 "));
}

// Reads the phone again: the phone plugged back when it left, the feature
// from its start page, and a new scan. The records it found.
inline QMap<QString, int> readPhone(MainView* window, int index)
{
    if (window->GetCurrentModelIndex() == eDeviceConnectModel) {
        KvDriverTesting::plug(0);
        if (!QTest::qWaitFor([window] { return ShellTest::enabledTabs(window) == TabMask::All; }, 30000))
            qWarning("the phone did not come back");
    }
    ScanFixture::page(index)->InitWhileLeave();
    ScanFixture::model(index)->SwitchPage(ScanPages::Start);
    scan(window, index);
    return records();
}

inline QString describe(const QMap<QString, int>& counts)
{
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return parts.join(QStringLiteral(", "));
}

// Reads the phone again (readPhone): true when it holds the records
// `expected`; else false, with what it held, as a test failure.
inline bool phoneHolds(MainView* window, int index, const QMap<QString, int>& expected)
{
    const QMap<QString, int> found = readPhone(window, index);
    return QTest::qVerify(found == expected, "found == expected",
                          qPrintable(QStringLiteral("the phone holds %1, expected %2").arg(describe(found), describe(expected))),
                          __FILE__, __LINE__);
}

} // namespace SelectiveRun
