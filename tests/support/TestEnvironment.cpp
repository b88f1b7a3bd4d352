#include "TestEnvironment.h"

#include "AfterTimer.h"
#include "AppPaths.h"
#include "FontSubstitution.h"
#include "Delays.h"
#include "LayoutFitCheck.h"
#include "ModalGate.h"
#include "NetworkGuard.h"
#include "UpdateService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {
QString g_root;

void setPath(const char* name, const QString& path)
{
    QDir().mkpath(path);
    qputenv(name, QFile::encodeName(path));
}

void failCurrentTest(const QString& what)
{
    const QByteArray text = what.toLocal8Bit();
    if (QTest::currentTestFunction()) {
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    } else {
        std::fprintf(stderr, "FAIL outside a test function: %s\n", text.constData());
        std::abort();
    }
}

// A loopback port nobody listens on: a port just given up.
quint16 closedLoopbackPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}
} // namespace

TestEnvironment::TestEnvironment(int& argc, char** argv)
    : m_root(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/tidra-test-XXXXXX")))
{
    g_root = m_root->path();
    // The program's debug lines stay off; QT_LOGGING_RULES, which Qt reads
    // after these rules, turns them on again.
    QLoggingCategory::setFilterRules(QStringLiteral("tidra.*.debug=false"));
    setPath("HOME", homeDir());
    setPath("XDG_CONFIG_HOME", g_root + QStringLiteral("/config"));
    setPath("XDG_DATA_HOME", g_root + QStringLiteral("/data"));
    setPath("XDG_CACHE_HOME", g_root + QStringLiteral("/cache"));
    setPath("TIDRA_APP_DIR", appDir());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TIDRA_TIME_SCALE"))
        qputenv("TIDRA_TIME_SCALE", "0.001");
    if (qEnvironmentVariableIsEmpty("TIDRA_DEVICE_PROFILE")) {
        // No device unless a test plays one (KvDriverTesting::reset).
        const QString profile = g_root + QStringLiteral("/no-device.json");
        QFile file(profile);
        if (file.open(QIODevice::WriteOnly))
            file.write("{\"devices\": []}\n");
        qputenv("TIDRA_DEVICE_PROFILE", QFile::encodeName(profile));
    }

    FontSubstitution::prepare();
    m_app.reset(new QApplication(argc, argv));
    m_arguments = QCoreApplication::arguments();
    AppPaths::setExecutableDir(appDir());
    // The data files the build puts beside the program.
    const QString models = buildDir() + QStringLiteral("/deviceType_config.xml");
    if (!buildDir().isEmpty() && QFile::exists(models))
        QFile::copy(models, appDir() + QStringLiteral("/deviceType_config.xml"));
    FontSubstitution::install();
    // The start-up update check of every window is refused at once; the
    // tests of the update check point it at their LoopbackServer.
    UpdateService::setBase(QStringLiteral("https://127.0.0.1:%1").arg(closedLoopbackPort()));
    ModalGate::setScripted(true);
    ModalGate::setUnansweredHandler([](const QString& what) {
        failCurrentTest(QStringLiteral("modal dialog without a scripted answer: ") + what);
    });
    // Every dialog a test answers must show its texts and pictures whole.
    // A message box takes its place a moment after it shows.
    ModalGate::setShownHandler([](QWidget* dialog) {
        AfterTimer placed(Delays::scaled(Delays::MessageBoxPlace));
        (void)placed.wait();
        // One the program closed meanwhile is not seen.
        if (dialog->isVisible())
            LayoutFitCheck::verify(dialog, __FILE__, __LINE__);
    });
}

TestEnvironment::~TestEnvironment()
{
    m_app.reset();
    g_root.clear();
}

int TestEnvironment::exec(QObject* testObject)
{
    // Qt Test replaces the message handler while it runs, so warnings are
    // read back from a log file: a failed string connection fails the run.
    QStringList arguments = m_arguments;
    const QString logPath = g_root + QStringLiteral("/testlog.txt");
    if (!arguments.contains(QStringLiteral("-o"))) {
        arguments << QStringLiteral("-o") << logPath + QStringLiteral(",txt")
                  << QStringLiteral("-o") << QStringLiteral("-,txt");
    }
    int result = QTest::qExec(testObject, arguments);

    QFile log(logPath);
    if (log.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = log.readAll().split('\n');
        for (const QByteArray& line : lines) {
            if (line.contains("QObject::connect:")) {
                std::fprintf(stderr, "FAIL: a string connection failed: %s\n", line.constData());
                result = result ? result : 1;
            }
        }
    }
    // Nothing but loopback (NetworkGuard).
    for (const QString& refused : NetworkGuard::takeRefused()) {
        std::fprintf(stderr, "FAIL: a connection outside loopback: %s\n", qPrintable(refused));
        result = result ? result : 1;
    }
    return result;
}

QString TestEnvironment::rootDir()
{
    return g_root;
}

QString TestEnvironment::homeDir()
{
    return g_root + QStringLiteral("/home");
}

QString TestEnvironment::appDir()
{
    return g_root + QStringLiteral("/app");
}

QString TestEnvironment::buildDir()
{
    return qEnvironmentVariable("TIDRA_BUILD_DIR");
}
