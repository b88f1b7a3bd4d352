#pragma once

// Helpers of the scan result tests: the main window against the simulated
// driver, the parts of the scan result page a test looks at, and the
// bridge signals that end each category's load.

#include "CGlobalData.h"
#include "CSkin.h"
#include "CStrangeCheckbox.h"
#include "CTaskCallback.h"
#include "KVEraseDeletedFilesModel.h"
#include "KVErasePrivateDataModel.h"
#include "KVScanResultView.h"
#include "KVStyleTreeWidget.h"
#include "KvDriverTesting.h"
#include "MainView.h"
#include "PageIndexes.h"
#include "Screenshot.h"
#include "TestEnvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace ScanFixture {

inline void playProfile(const QByteArray& devices)
{
    static int serial = 0;
    const QString path = TestEnvironment::rootDir() + QStringLiteral("/scan%1.json").arg(++serial);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"devices\": [" + devices + "]}");
    file.close();
    QVERIFY2(KvDriverTesting::reset(path.toStdString()), KvDriverTesting::lastError().c_str());
}

// The feature's model, built by the window on first use.
inline KVEraseScanModel* model(int index)
{
    return qobject_cast<KVEraseScanModel*>(MainView::GetMainView()->Model(index));
}

inline KVScanResultView* page(int index)
{
    return model(index)->ScanResultView();
}

inline int currentPage(int index)
{
    return model(index)->findChild<QStackedWidget*>()->currentIndex();
}

inline QTreeWidget* tree(KVScanResultView* page)
{
    return page->findChild<QTreeWidget*>(QStringLiteral("treeWidget_Scan_Type"));
}

inline QStringList rowKeys(KVScanResultView* page)
{
    QStringList keys;
    QTreeWidget* t = tree(page);
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        keys << t->topLevelItem(i)->text(3);
    return keys;
}

inline QTreeWidgetItem* row(KVScanResultView* page, const QString& key)
{
    QTreeWidget* t = tree(page);
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        if (t->topLevelItem(i)->text(3) == key)
            return t->topLevelItem(i);
    }
    return nullptr;
}

// The box of a row; a further account's box, which its row has only while
// in view, is built when asked for.
inline CStrangeCheckbox* boxOf(KVScanResultView* page, QTreeWidgetItem* item)
{
    auto* styled = qobject_cast<KVStyleTreeWidget*>(tree(page));
    return item && styled ? qobject_cast<CStrangeCheckbox*>(styled->ItemWidget(item, 0)) : nullptr;
}

inline bool boxEnabled(CStrangeCheckbox* box)
{
    return box->findChild<QCheckBox*>(QStringLiteral("checkBox"))->isEnabled();
}

// Whether the box shows the skin image of that name.
inline bool showsIcon(CStrangeCheckbox* box, const QString& name)
{
    const QPixmap shown = box->findChild<QLabel*>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue);
    return !shown.isNull() && shown.toImage() == QPixmap(gSkin.GetImagePath() + name).toImage();
}

// The load-end signals of a type, in the order of its load plan.
inline QList<const char*> loadSignals(int index)
{
    if (index == eEraseDeletedDataModel)
        return {"signalLoadSMSData", "signalLoadCallendarData", "signalLoadCallLogData", "signalLoadNoteData",
                "signalLoadSafariHistoryData", "signalLoadBookMarkData", "signalLoadPhotoAndVideoData",
                "signalLoadVoiceMemosData", "signalLoadWhatsAppData", "signalLoadViberData", "signalLoadLineData",
                "signalLoadKikData", "signalLoadWeChatData"};
    return {"signalLoadSMSData", "signalLoadCallendarData", "signalLoadPhotoAndVideoData", "signalLoadNoteData",
            "signalLoadCallLogData", "signalLoadWhatsAppData", "signalLoadSafariHistoryData",
            "signalLoadSafariCookieData", "signalLoadSafariCacheData", "signalLoadViberData", "signalLoadLineData",
            "signalLoadKikData", "signalLoadWeChatData"};
}

// Frees the WeChat conversations and messages the store still holds (the
// next WeChat load would; a test ends before that).
inline void freeWeChat()
{
    CGlobalData& data = *CGlobalData::GetInstance();
    for (const WeChatAccount& account : data.m_obLWeChatAccount) {
        for (WeChatSession* session : account.vSession) {
            qDeleteAll(session->vWeChatMsgs);
            delete session;
        }
    }
    data.m_obLWeChatAccount.clear();
    data.m_obLWeChatAttachment.clear();
}

// The viewer of that class now shown on the page, or null.
template <typename Viewer>
Viewer* visibleViewer(KVScanResultView* page)
{
    for (Viewer* viewer : page->findChildren<Viewer*>()) {
        if (viewer->isVisible())
            return viewer;
    }
    return nullptr;
}

inline void emitBridge(const char* signal)
{
    QVERIFY(QMetaObject::invokeMethod(CTaskCallback::GetInstance(), signal, Qt::DirectConnection));
}

inline void emitBackup(int notify, int param)
{
    emit CTaskCallback::GetInstance()->signalBackupDevData(notify, param);
}

} // namespace ScanFixture

// The main window a scan test drives, with the looks at it they all share.
class ScanWindowTest : public QObject
{
protected:
    std::unique_ptr<MainView> m_window;

    QList<QPushButton*> tabs() const
    {
        return m_window->findChild<QWidget*>(QStringLiteral("widgetLeft"))->findChildren<QPushButton*>();
    }
    bool tabsEnabled() const
    {
        for (QPushButton* tab : tabs()) {
            if (!tab->isEnabled())
                return false;
        }
        return true;
    }
    void shoot(const QString& name)
    {
        if (m_window)
            Screenshot::save(m_window.get(), name);
    }
};
