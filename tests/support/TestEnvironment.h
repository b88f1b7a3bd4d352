#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QApplication;
class QObject;
class QTemporaryDir;

// The frame every test executable runs in (see TIDRA_TEST_MAIN):
//  - HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME point into a
//    fresh temporary folder, and so does the folder beside the executable
//    (AppPaths), so a test never touches the user's files; the data files
//    the build puts beside the program (deviceType_config.xml) are copied
//    there;
//  - the fonts of the program (FontSubstitution), and every modal dialog
//    run through ModalGate is checked for clipped texts (LayoutFitCheck);
//  - the program's debug lines (categories "tidra.*", LogCategories.h) off
//    unless QT_LOGGING_RULES turns them on;
//  - the offscreen platform and a time scale of 0.001 unless already set;
//  - a device profile without devices unless TIDRA_DEVICE_PROFILE is set,
//    so the simulated driver plays only what a test asks for;
//  - modal questions are scripted (ModalGate): one without an answer fails
//    the running test function at once;
//  - any "QObject::connect:" warning (a misspelt string connection) fails
//    the run;
//  - the update check goes to a closed loopback port (UpdateService), and
//    any connection or name lookup outside loopback is refused and fails
//    the run (NetworkGuard).
class TestEnvironment
{
public:
    TestEnvironment(int& argc, char** argv);
    ~TestEnvironment();

    int exec(QObject* testObject);

    // The temporary root and its parts, valid while the environment lives.
    static QString rootDir();
    static QString homeDir();
    static QString appDir();
    // The build folder (for programs the tests run), from TIDRA_BUILD_DIR.
    static QString buildDir();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QApplication> m_app;
    QStringList m_arguments;
};

#define TIDRA_TEST_MAIN(TestClass)              \
    int main(int argc, char** argv)             \
    {                                           \
        TestEnvironment environment(argc, argv); \
        TestClass test;                         \
        return environment.exec(&test);         \
    }
