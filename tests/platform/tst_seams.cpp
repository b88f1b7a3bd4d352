/*
 * Checks that the test environment's replacements for folders, delays, modal dialogs, processes,
 * network access and fonts behave as the other tests need. The seams that can be watched from
 * inside are called directly here and their answers compared. Failures that would bring the test
 * itself down are provoked in a second program, started by runChild with the name of one function,
 * and judged by its exit code, output and running time. Queued dialog answers and the unanswered
 * handler belong to ModalGate, not to a test, so a test that sets them has to leave none behind.
 */
#include "AppPaths.h"
#include "Delays.h"
#include "FontSubstitution.h"
#include "ModalGate.h"
#include "ProcessRunner.h"
#include "ProcessTable.h"
#include "RecordingProcessRunner.h"
#include "TestEnvironment.h"
#include "UpdateService.h"

#include <QCoreApplication>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

class TestSeams : public QObject
{
    Q_OBJECT

private:
    // Runs one function of tst_seams_child; returns its exit code and output.
    static int runChild(const QString& function, QByteArray* output, qint64* elapsedMs)
    {
        QProcess child;
        // readAll() below reads standard output; merging brings in the warnings and fatal messages
        // that Qt writes to standard error.
        child.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_seams_child"), {function});
        // This is also false when the program could not be started. -999 then tells "no result"
        // apart from a failing child, and output and elapsedMs keep the caller's values.
        if (!child.waitForFinished(60000)) {
            child.kill();
            // Waits for the killed child to be reaped before QProcess is destroyed.
            child.waitForFinished();
            return -999;
        }
        *elapsedMs = clock.elapsed();
        *output = child.readAll();
        // The exit code means nothing after a crash, so a child that aborts is reported as -1,
        // which the caller accepts as a failure.
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    }

private slots:
    void filesStayInTheTemporaryFolder()
    {
        QVERIFY(!TestEnvironment::rootDir().isEmpty());
        QCOMPARE(QDir::homePath(), TestEnvironment::homeDir());
        QCOMPARE(AppPaths::executableDir(), TestEnvironment::appDir());
        QVERIFY(AppPaths::applicationSupportDir().startsWith(TestEnvironment::homeDir()));
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    }

    void scaledRestartWaitFiresInMilliseconds()
    {
        QVERIFY(Delays::scale() < 0.01);
        QCOMPARE(Delays::scaled(Delays::RestartWait), 300);
        // A scale below 0.01 would bring 1 ms down to nothing, so a positive delay keeps at least
        // 1 ms, while zero stays zero.
        QCOMPARE(Delays::scaled(1), 1);
        QCOMPARE(Delays::scaled(0), 0);

        bool fired = false;
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(Delays::scaled(Delays::RestartWait), [&fired] { fired = true; });
        // The timer needs a running event loop; the macro processes events until the flag is set
        // or 5 seconds are over.
        QTRY_VERIFY_WITH_TIMEOUT(fired, 5000);
        QVERIFY(clock.elapsed() < 5000);
    }

    void scriptedAnswerDrivesTheDialog()
    {
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        // The answer is queued before exec(), which runs it on the dialog and returns its value as
        // the result code.
        ModalGate::enqueue([](QWidget* d) {
            d->findChild<QLineEdit*>()->setText(QStringLiteral("delete"));
            return QVariant(int(QDialog::Accepted));
        });
        QCOMPARE(ModalGate::exec(&dialog), int(QDialog::Accepted));
        QCOMPARE(edit->text(), QStringLiteral("delete"));
        // exec() has used up the answer; one left over would be taken by the dialog of a later
        // test.
        QCOMPARE(ModalGate::pendingAnswers(), 0);

        ModalGate::enqueueDirectory(QStringLiteral("/tmp/export"));
        QCOMPARE(ModalGate::getExistingDirectory(nullptr, QString(), QString()), QStringLiteral("/tmp/export"));
    }

    void unansweredModalCallsTheHandlerAtOnce()
    {
        QStringList reported;
        // With a handler set, exec() reports the dialog and returns Rejected. Without one it ends
        // in the failure that the "unanswered modal" row expects.
        ModalGate::setUnansweredHandler([&reported](const QString& what) { reported << what; });
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Question"));
        QCOMPARE(ModalGate::exec(&dialog), int(QDialog::Rejected));
        QCOMPARE(reported.size(), 1);
        QVERIFY(reported.first().contains(QStringLiteral("Question")));
        // The handler holds a reference to the local list, so it is taken out before the list
        // goes.
        ModalGate::setUnansweredHandler(nullptr);
    }

    void failuresTheSeamsMustCatch_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("expected");
        // Each row pairs a function of the child program with text its output must contain, so a
        // failure for another reason does not count.
        QTest::newRow("unanswered modal") << "unansweredModal" << "without a scripted answer";
        QTest::newRow("modal outside the gate") << "modalShownOutsideTheGate" << "shown outside ModalGate";
        QTest::newRow("misspelt connection") << "misspeltConnection" << "No such signal";
        QTest::newRow("connection outside loopback") << "connectionOutsideLoopback"
                                                     << "a connection outside loopback: connect 192.0.2.1:80";
        QTest::newRow("name lookup") << "nameLookup" << "a connection outside loopback: lookup update.example.com";
    }

    void failuresTheSeamsMustCatch()
    {
        QFETCH(QString, function);
        QFETCH(QString, expected);
        QByteArray output;
        qint64 elapsed = 0;
        const int code = runChild(function, &output, &elapsed);
        // 0 means the child noticed nothing and -999 that it did not finish; a crash, -1, is a
        // valid way to fail.
        QVERIFY2(code != 0 && code != -999, output.constData());
        QVERIFY2(output.contains(expected.toUtf8()), output.constData());
        // Well below the 60 seconds runChild allows, so a guard that waits for a timeout is caught
        // too.
        QVERIFY2(elapsed < 20000, "the failure must come at once, not after a hang");
    }

    // The start-up update check of every test window is refused on loopback.
    void updateCheckGoesToAClosedLoopbackPort()
    {
        const QUrl base(UpdateService::base());
        QCOMPARE(base.host(), QStringLiteral("127.0.0.1"));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(base.port()));
        QVERIFY(!socket.waitForConnected(20000));
        // A timeout also makes waitForConnected() false; the error code shows that the port really
        // refused.
        QCOMPARE(socket.error(), QAbstractSocket::ConnectionRefusedError);
    }

    void programsRunWithArgumentsApart()
    {
        QByteArray output;
        // A shell would split at the semicolon and expand the variable. Echo printing both
        // unchanged, joined by one space, shows that each arrived as its own argument.
        const int code = ProcessRunner::instance()->run(QStringLiteral("/bin/echo"),
                                                        {QStringLiteral("a;b"), QStringLiteral("$HOME")}, &output);
        QCOMPARE(code, 0);
        QCOMPARE(output, QByteArray("a;b $HOME\n"));
    }

    void exactNameKillAndHelperLaunchAreObservable()
    {
        // Has to exist before the two launches, which reach it through the shared instances and
        // end up in its list of calls.
        RecordingProcessRunner runner;
        ProcessTable::instance()->killByExactName(QStringLiteral("faultPost"));
        ProcessRunner::instance()->startHelper(QStringLiteral("purgedir"));
        QCOMPARE(runner.calls.size(), 2);
        QCOMPARE(runner.calls.at(0).program, QStringLiteral("pkill"));
        // With -x, pkill matches the whole process name and not a part of it.
        QCOMPARE(runner.calls.at(0).arguments, QStringList({QStringLiteral("-x"), QStringLiteral("faultPost")}));
        QVERIFY(runner.calls.at(0).detached);
        // A bare helper name is looked for in the application folder, not along the search path.
        QCOMPARE(runner.calls.at(1).program, TestEnvironment::appDir() + QStringLiteral("/purgedir"));
        QVERIFY(runner.calls.at(1).detached);
    }

    void processListShowsThisProcess()
    {
        const qint64 self = QCoreApplication::applicationPid();
        bool found = false;
        for (const ProcessInfo& info : ProcessTable::instance()->processes()) {
            if (info.pid == self) {
                found = true;
                QCOMPARE(info.name, QStringLiteral("tst_seams"));
                QVERIFY(info.executablePath.endsWith(QStringLiteral("/tst_seams")));
            }
        }
        // The comparisons in the loop are skipped if this process is not listed, so its presence
        // is checked apart.
        QVERIFY(found);
    }

    void processesOfAProgramNeedItsFile()
    {
        const qint64 self = QCoreApplication::applicationPid();
        QList<qint64> running;
        for (const ProcessInfo& info : ProcessTable::instance()->processesOf(QCoreApplication::applicationFilePath()))
            running << info.pid;
        QVERIFY(running.contains(self));
        const QString gone = TestEnvironment::rootDir() + QStringLiteral("/no-such-program");
        // Neither a path without a file nor an empty path may match a process, such as one whose
        // executable path is unknown.
        QVERIFY(ProcessTable::instance()->processesOf(gone).isEmpty());
        QVERIFY(ProcessTable::instance()->processesOf(QString()).isEmpty());
    }

    // The set-up scripts install the stand-ins; without them every form
    // would lay out with the much wider fallback.
    void designedFontsMapToTheirStandIns_data()
    {
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("Avenir") << "Avenir" << "Lato";
        QTest::newRow("Segoe UI") << "Segoe UI" << "Lato";
        QTest::newRow("Lucida Grande") << "Lucida Grande" << "Inter";
    }
    void designedFontsMapToTheirStandIns()
    {
        QFETCH(QString, designed);
        QFETCH(QString, standIn);
        QCOMPARE(FontSubstitution::substituteFamily(designed), standIn);
        QFont bold(designed);
        bold.setBold(true);
        QCOMPARE(QFontInfo(bold).family(), standIn);
        QVERIFY(QFontInfo(bold).bold());
    }

    // Forms give their sizes in points, drawn one point to a pixel as on macOS.
    void pointsAreDrawnAsPixels()
    {
        // At 72 dots per inch 12 points are 12 pixels; at 96 they would be 12 * 96 / 72 = 16.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Avenir"), 12)).pixelSize(), 12);
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Segoe UI"), 10)).pixelSize(), 10);
        const QFontInfo standard(QApplication::font());
        QCOMPARE(standard.family(), QStringLiteral("Inter"));
        QCOMPARE(standard.pixelSize(), 13);
    }
};

TIDRA_TEST_MAIN(TestSeams)
#include "tst_seams.moc"
