// Renders the main window with the demo device connected to a PNG file, for
// the documentation. Not a test: run by hand.
//   shell_screenshots <output folder> [folder of Chinese.qm]

#include "AppStartup.h"
#include "FontSubstitution.h"
#include "MainView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QTranslator>

int main(int argc, char** argv)
{
    FontSubstitution::prepare();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: shell_screenshots <output folder>\n";
        return 2;
    }
    FontSubstitution::install();
    QTranslator translator;
    if (args.size() > 2 && translator.load(QDir(args.at(2)).filePath(QStringLiteral("Chinese.qm"))))
        app.installTranslator(&translator);
    AppStartup::ConfigureSkin();

    MainView window(nullptr);
    window.show();
    // The demo phone arrives a second after listening starts.
    QElapsedTimer clock;
    clock.start();
    while (window.GetCurrentModelIndex() != eOneKeyClearModel && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (window.GetCurrentModelIndex() != eOneKeyClearModel) {
        QTextStream(stderr) << "the demo device did not become ready\n";
        return 1;
    }
    QCoreApplication::processEvents();

    QImage picture(window.size() + QSize(40, 40), QImage::Format_ARGB32);
    picture.fill(QColor(0xe9, 0xec, 0xf1));
    QPainter painter(&picture);
    painter.drawPixmap(20, 20, window.grab());
    painter.end();
    const QString path = QDir(args.at(1)).filePath(QStringLiteral("main_window.png"));
    if (!picture.save(path))
        return 1;
    QTextStream(stdout) << path << "\n";
    return 0;
}
