// A picture still being decoded when the application goes: the program
// ends cleanly instead of handing the picture to an application that is
// gone. Its own main: the application is deleted while the test runs.

#include "PictureBudget.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    auto* application = new QApplication(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.png"));
    // Noise does not compress: the file takes many reads.
    QImage picture(1024, 1024, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    if (!dir.isValid() || !picture.save(path)) {
        std::fprintf(stderr, "FAIL: cannot write %s\n", qPrintable(path));
        return 1;
    }

    // Every read slowed down: the decode is still under way when the
    // application is deleted.
    PictureBudget::SetReadDelayForTests(5);
    auto* context = new QObject;
    bool delivered = false;
    PictureBudget::ReadLater(path, QSize(64, 64), context, [&delivered](const QImage&) { delivered = true; });
    QDeadlineTimer deadline(60000);
    while (PictureBudget::DecodeCount(false) == 0 && !deadline.hasExpired())
        QThread::msleep(1);
    if (PictureBudget::DecodeCount(false) == 0) {
        std::fprintf(stderr, "FAIL: the decode never started\n");
        return 1;
    }
    // The context outlives the application, as a window's object may.
    delete application;
    delete context;
    if (delivered) {
        std::fprintf(stderr, "FAIL: a picture was delivered without an event loop\n");
        return 1;
    }
    std::printf("PASS: the decode under way ended with the application\n");
    return 0;
}
