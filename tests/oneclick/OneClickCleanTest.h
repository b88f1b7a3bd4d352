#pragma once

// Clean-up flow tests: the junk result page, its rows, a clean, and the
// record of the last clean in "CleanSizeConfig.ini".

#include "AppPaths.h"
#include "JunkCleanScanResultView.h"
#include "OneClickFlowTest.h"
#include "TaskWidget.h"

#include <QCheckBox>
#include <QSettings>

class OneClickCleanTest : public OneClickFlowTest
{
    Q_OBJECT

protected:
    JunkCleanScanResultView* junkPage() { return pageAt<JunkCleanScanResultView>(ePageJunkResult); }
    TaskWidget* row(const char* name) { return junkPage()->findChild<TaskWidget*>(QLatin1String(name)); }
    void scanJunk()
    {
        oneClick()->SwitchPage(ePageHome);
        clickHome("pushButton_Junk");
        QTRY_COMPARE_WITH_TIMEOUT(current(), int(ePageJunkResult), 20000);
    }
    // Ticks exactly the named rows (the others unticked).
    void tick(const QStringList& rows)
    {
        for (TaskWidget* widget : junkPage()->findChildren<TaskWidget*>()) {
            auto* box = widget->findChild<QCheckBox*>();
            if (box->isEnabled())
                box->setChecked(rows.contains(widget->objectName()));
        }
    }
    // Clean with the ticked rows; the figure the end page shows. With a
    // picture's name, the cleaning page is pictured while the driver waits
    // after the first file removed.
    QString clean(const QString& picture = QString())
    {
        if (!picture.isEmpty())
            KvDriverTesting::holdAfter("^OnStateChange dev0 Clean \\w+ 18 ");
        junkPage()->findChild<QPushButton*>(QStringLiteral("pushButton_clean_junk"))->click();
        if (current() != ePageJunkCleaning)
            return QString();
        if (picture.isEmpty()) {
            LayoutFitCheck::verify(m_window.get(), __FILE__, __LINE__);
            LayoutFitCheck::verifyPictureGrounds(m_window.get(), __FILE__, __LINE__);
        } else {
            if (!DriverTrace::waitFor(QStringLiteral("Held OnStateChange dev0 Clean ")) || current() != ePageJunkCleaning)
                return QString();
            OneClickTest::shoot(m_window.get(), picture);
            KvDriverTesting::release();
        }
        if (!QTest::qWaitFor([this] { return current() == ePageJunkDone; }, 20000))
            return QString();
        return label(oneClick()->Page(ePageJunkDone), "label_compression_size");
    }
};
