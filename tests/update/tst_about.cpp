/*
 * Checks the about dialog through its labels, which are looked up by object name: version text,
 * fixed size, the two links and a run under ModalGate. The catcher takes the place of the browser,
 * so a clicked address lands in its list. Both link rows share that list, which is why the test
 * empties it first.
 */
#include "CAbout.h"
#include "ModalGate.h"
#include "TestEnvironment.h"
#include "UrlCatcher.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

class TestAbout : public QObject
{
    Q_OBJECT

private:
    UrlCatcher m_catcher;

    static QString shownText(const QLabel* label)
    {
        // Lets QTextDocument strip the markup, so the address is compared as the user reads it.
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText().trimmed();
    }

private slots:
    void showsTheVersion()
    {
        CAbout about;
        auto* version = about.findChild<QLabel*>(QStringLiteral("labelVersion"));
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("Version: 6.0.0.4"));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("labelName"))->text(), QStringLiteral("Kelvaro tidradesk_tovi"));
    }

    void hasAFixedSize()
    {
        CAbout about;
        about.show();
        QCOMPARE(about.size(), QSize(550, 370));
        // Equal limits are what forbids resizing; the size alone would not show that.
        QCOMPARE(about.minimumSize(), about.maximumSize());
    }

    void linksShowAndOpenTheirAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("support") << "labelSupportLink";
        QTest::newRow("home") << "labelHomeLink";
    }

    void linksShowAndOpenTheirAddress()
    {
        QFETCH(QString, name);
        m_catcher.urls.clear();
        CAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* link = about.findChild<QLabel*>(name);
        QVERIFY(link);
        const QString address = shownText(link);
        QVERIFY2(address.startsWith(QStringLiteral(TIDRA_UPDATE_HOST)), qPrintable(address));

        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(link, &enter);
        QVERIFY(link->text().contains(QStringLiteral("text-decoration:underline")));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QVERIFY(link->text().contains(QStringLiteral("text-decoration:none")));

        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(4, link->height() / 2));
        // Waits, because the address may reach the catcher after the click has returned.
        QTRY_COMPARE_WITH_TIMEOUT(m_catcher.urls, QList<QUrl>{QUrl(address)}, 10000);
    }

    void runsThroughTheModalGate()
    {
        // Queued before exec(), since a dialog without a scripted answer fails the running test.
        ModalGate::enqueueResult(0);
        CAbout about;
        QCOMPARE(about.exec(), 0);
        QVERIFY(ModalGate::history().last().startsWith(QStringLiteral("CAbout")));
    }
};

TIDRA_TEST_MAIN(TestAbout)
#include "tst_about.moc"
