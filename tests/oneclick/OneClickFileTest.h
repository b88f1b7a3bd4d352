#pragma once

// Base of the photo and large-file flow tests: the phone of PhotoCleanData
// and a fresh folder to export into for each test.

#include "MessageBoxScript.h"
#include "ModalGate.h"
#include "OneClickFlowTest.h"
#include "PhotoCleanData.h"

#include <QPushButton>
#include <QTemporaryDir>

class OneClickFileTest : public OneClickFlowTest
{
    Q_OBJECT

protected:
    std::unique_ptr<QTemporaryDir> m_folder;

    // The window with the phone connected; the driver takes itemMs per file.
    void openPhone(qint64 itemMs, int exportRoom = -1)
    {
        m_folder.reset(new QTemporaryDir);
        QVERIFY(m_folder->isValid());
        OneClickTest::openWindow(m_window, OneClickTest::phone(PhotoCleanData::data(itemMs, exportRoom)));
    }
    // The sub-folder of the phone's key in the chosen folder.
    QString keyFolder(const char* sub) const
    {
        return m_folder->path() + QStringLiteral("/cleanphone0001") + QLatin1String(sub);
    }
    QPushButton* button(int index, const char* name)
    {
        return oneClick()->Page(index)->findChild<QPushButton*>(QLatin1String(name));
    }
    QString text(int index, const char* name) { return label(oneClick()->Page(index), name); }
    // Exports into the test folder with the page's button; the run fails
    // with the driver's -36 and ends on endPage with its box, answered OK.
    void runToFailure(int page, const char* name, int endPage)
    {
        ModalGate::enqueueDirectory(m_folder->path());
        SeenMessageBox seen;
        answerMessageBox(4, &seen);
        button(page, name)->click();
        QVERIFY(QTest::qWaitFor([this, endPage] { return current() == endPage; }, 20000));
        QVERIFY(QTest::qWaitFor([] { return ModalGate::pendingAnswers() == 0; }, 5000));
        QVERIFY2(seen.text.contains(QStringLiteral("(Error code: -36)")), qPrintable(seen.text));
    }
};
