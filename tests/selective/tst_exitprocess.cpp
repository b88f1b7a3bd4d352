// Exit during a run, measured to the end of the process: each run is driven
// in a child process (tst_exitprocess_child), Exit is clicked inside its
// real event loop, and the time from the click to the process's end is
// taken. A run that can be stopped ends with the process within a few
// seconds; a category erase, which cannot be stopped, keeps the window with
// the question saying why.

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

namespace {
// A stopped run's process ends within this time of the click, on a loaded
// machine with the sanitizers' exit checks included; a run that went on
// would keep it for minutes.
const qint64 kFewSeconds = 15000;
// The child reaches its run (a scan, an erase) within this time.
const int kReach = 200000;
} // namespace

class TestExitProcess : public QObject
{
    Q_OBJECT

private slots:
    void exitEndsTheProcessOrSaysWhy_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("stoppable");
        // The driver's time scale of the run: a category erase lasts minutes.
        QTest::addColumn<QString>("timeScale");
        QTest::newRow("Erase Private Data scan") << "scanBackup" << true << "0.001";
        QTest::newRow("restore") << "restore" << true << "0.001";
        QTest::newRow("category erase") << "categoryErase" << false << "0.05";
    }
    void exitEndsTheProcessOrSaysWhy()
    {
        QFETCH(QString, run);
        QFETCH(bool, stoppable);
        QFETCH(QString, timeScale);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TIDRA_TIME_SCALE"), timeScale);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_exitprocess_child"), {run});
        QVERIFY(child.waitForStarted(30000));
        // The run reached and Exit clicked: the child says when.
        QByteArray output;
        qint64 clicked = -1;
        QDeadlineTimer deadline(kReach);
        while (clicked < 0 && !deadline.hasExpired() && child.state() == QProcess::Running) {
            child.waitForReadyRead(200);
            output += child.readAll();
            for (const QByteArray& line : output.split('\n')) {
                if (line.startsWith("EXIT "))
                    clicked = line.mid(5).trimmed().toLongLong();
            }
        }
        if (clicked < 0) {
            child.kill();
            child.waitForFinished();
            QFAIL(qPrintable(QStringLiteral("the run was not reached:\n") + QString::fromUtf8(output + child.readAll())));
        }
        const bool ended = child.waitForFinished(int(kFewSeconds) + 5000);
        const qint64 lasted = QDateTime::currentMSecsSinceEpoch() - clicked;
        output += child.readAll();
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const QString said = QString::fromUtf8(output);
        if (stoppable) {
            QVERIFY2(said.contains(QLatin1String("\nCLOSED")), qPrintable(said));
            QVERIFY2(ended && lasted <= kFewSeconds,
                     qPrintable(QStringLiteral("the process outlived its Exit by %1 ms:\n%2").arg(lasted).arg(said)));
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
            return;
        }
        const QString lifetime = ended ? QStringLiteral("the process ended %1 ms after the Exit").arg(lasted)
                                       : QStringLiteral("the process still ran %1 ms after the Exit").arg(lasted);
        QVERIFY2(said.contains(QLatin1String("\nSTAYED The device is being erased, which cannot be stopped safely. "
                                             "Please exit when it has finished.")),
                 qPrintable(lifetime + QLatin1Char('\n') + said));
        QVERIFY(ended);
    }
};

TIDRA_TEST_MAIN(TestExitProcess)
#include "tst_exitprocess.moc"
