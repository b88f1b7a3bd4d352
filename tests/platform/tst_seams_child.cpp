// Each function here must fail when run under the test environment; the
// seams test runs them one by one in a child process and checks that.
#include "ModalGate.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

class SeamFailures : public QObject
{
    Q_OBJECT

private slots:
    void unansweredModal()
    {
        QDialog dialog;
        ModalGate::exec(&dialog);
    }

    void modalShownOutsideTheGate()
    {
        QDialog dialog;
        dialog.exec();
    }

    void misspeltConnection()
    {
        QTimer timer;
        QObject::connect(&timer, SIGNAL(timout()), &timer, SLOT(stop()));
    }

    // A documentation address (TEST-NET-1): never reached, refused at once.
    void connectionOutsideLoopback()
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress(QStringLiteral("192.0.2.1")), 80);
        QVERIFY(!socket.waitForConnected(5000));
    }

    void nameLookup()
    {
        QVERIFY(QHostInfo::fromName(QStringLiteral("update.example.com")).addresses().isEmpty());
    }
};

TIDRA_TEST_MAIN(SeamFailures)
#include "tst_seams_child.moc"
