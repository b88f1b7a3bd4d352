// Each function here must fail when run under the test environment; the
// seams test runs them one by one in a child process and checks that.
#include "ModalGate.h"
#include "TestEnvironment.h"

#include <QDialog>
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
};

TIDRA_TEST_MAIN(SeamFailures)
#include "tst_seams_child.moc"
