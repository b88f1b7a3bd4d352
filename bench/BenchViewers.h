#pragma once

// What the viewer benchmarks share: a painted window before any viewer
// opens, and WeChat accounts of generated conversations.

#include "AppPaths.h"
#include "BenchTools.h"
#include "CSkin.h"
#include "KVRecordTableLook.h"
#include "KVStyleTableWidget.h"
#include "MessageRecords.h"
#include "ScanIsOverFlag.h"

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

namespace BenchViewers {

// The folder beside the executable in a temporary folder, and loading
// over, as the viewers expect once a scan has ended.
struct Sandbox
{
    Sandbox()
    {
        AppPaths::setExecutableDir(folder.path());
        ScanIsOverFlag = true;
    }
    QTemporaryDir folder;
};

// The program's window is painted before any viewer opens, so fonts, the
// style sheet engine, the image readers and the table classes are warm: the
// same here with a label, a skin picture and a styled table of a few rows.
// Returns how long that took.
inline double warmUp()
{
    QElapsedTimer clock;
    clock.start();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Anna's iPhone"), &window);
    label->setFont(KVRecordTableLook::TableFont());
    label->setStyleSheet(QStringLiteral("color: rgb(97, 108, 114);"));
    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap(gSkin.GetImagePath() + QStringLiteral("avatar_def.png")));
    auto* table = new KVStyleTableWidget(&window);
    table->setColumnCount(3);
    table->setRowCount(5);
    for (int row = 0; row < 5; ++row)
        table->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Row %1").arg(row)));
    layout->addWidget(label);
    layout->addWidget(picture);
    layout->addWidget(table);
    window.resize(667, 492);
    window.show();
    BenchTools::settle();
    window.repaint();
    return BenchTools::msSince(clock);
}

// One account of `conversations` conversations of `messages` text messages
// (each `text`, or a short numbered line when it is empty).
inline QList<WeChatAccount> makeAccount(int conversations, int messages, const QString& text = QString())
{
    WeChatAccount account;
    for (int c = 0; c < conversations; ++c) {
        auto* session = new WeChatSession;
        session->strName = QStringLiteral("wxid_%1").arg(c);
        session->strText1 = QStringLiteral("Friend %1").arg(c);
        for (int m = 0; m < messages; ++m) {
            auto* message = new WeChatSMSInfo;
            message->nIndex = m;
            message->nMsgType = 1;
            message->nIsAccept = m % 2;
            message->strDate = QStringLiteral("03/14/2026 09:26:53");
            message->strContent = text.isEmpty() ? QStringLiteral("message %1 of the conversation").arg(m) : text;
            session->vWeChatMsgs << message;
        }
        account.vSession << session;
    }
    return {account};
}

inline void freeAccount(QList<WeChatAccount>& accounts)
{
    for (WeChatSession* session : accounts.first().vSession) {
        qDeleteAll(session->vWeChatMsgs);
        delete session;
    }
    accounts.clear();
}

} // namespace BenchViewers
