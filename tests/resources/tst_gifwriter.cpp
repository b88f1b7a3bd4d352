// The GIF encoder: what it writes decodes to the frames it was given.

#include "GifWriter.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QtTest>

namespace {

using Frames = QVector<QImage>;

QImage solid(const QSize& size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Noise from a fixed palette of n colours: long LZW runs are impossible, so
// the code size grows to 12 bits and the table is cleared several times.
QImage noise(const QSize& size, int colours, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int k = int(random.bounded(colours));
            image.setPixel(x, y, qRgb((k * 37) % 256, (k * 91) % 256, (k * 53) % 256));
        }
    return image;
}

Frames decode(QByteArray data, int* loopCount = nullptr)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    Frames frames;
    while (reader.canRead())
        frames << reader.read().convertToFormat(QImage::Format_RGB32);
    if (loopCount)
        *loopCount = reader.loopCount();
    return frames;
}

} // namespace

class TestGifWriter : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Frames>("frames");
        QImage moved = solid(QSize(40, 30), qRgb(255, 255, 255));
        QImage movedAgain = moved;
        for (int i = 0; i < 10; ++i) {
            moved.setPixel(5 + i, 7, qRgb(41, 144, 255));
            movedAgain.setPixel(20 + i, 22, qRgb(85, 179, 104));
        }
        QTest::newRow("one colour, one pixel") << Frames{solid(QSize(1, 1), qRgb(1, 2, 3)), solid(QSize(1, 1), qRgb(200, 2, 3))};
        QTest::newRow("unchanged frame") << Frames{moved, moved};
        QTest::newRow("changed corner regions") << Frames{solid(QSize(40, 30), qRgb(255, 255, 255)), moved, movedAgain};
        QTest::newRow("code size growth and table resets") << Frames{noise(QSize(257, 131), 256, 1), noise(QSize(257, 131), 200, 2)};
        QTest::newRow("two colours, long runs") << Frames{noise(QSize(600, 40), 2, 3), solid(QSize(600, 40), qRgb(0, 0, 0))};
    }

    void roundTrip()
    {
        QFETCH(Frames, frames);
        const Frames decoded = decode(GifWriter::encode(frames, 80, true));
        QCOMPARE(decoded.size(), frames.size());
        for (int i = 0; i < frames.size(); ++i)
            QVERIFY2(decoded[i] == frames[i], qPrintable(QStringLiteral("frame %1 differs").arg(i)));
    }

    void manyColoursStayClose()
    {
        // More than 256 colours: each pixel maps to a palette colour near it.
        QImage gradient(256, 4, QImage::Format_RGB32);
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 4; ++y)
                gradient.setPixel(x, y, qRgb(x, 255 - x, (x * 7 + y * 60) % 256));
        const Frames decoded = decode(GifWriter::encode({gradient, gradient}, 50, true));
        QCOMPARE(decoded.size(), 2);
        int worst = 0;
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 4; ++y) {
                const QRgb a = gradient.pixel(x, y), b = decoded[0].pixel(x, y);
                worst = qMax(worst, qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)));
            }
        QVERIFY2(worst <= 48, qPrintable(QString::number(worst)));
    }

    // A picture of more than 256 colours on a flat ground: the ground comes
    // back exactly, not as a mean with the near shades of its edges (a
    // faint square around the picture on a page of the ground's colour).
    void flatGroundKeepsItsColour_data()
    {
        QTest::addColumn<QRgb>("ground");
        QTest::newRow("white") << qRgb(255, 255, 255);
        QTest::newRow("light grey") << qRgb(235, 235, 235);
    }
    void flatGroundKeepsItsColour()
    {
        QFETCH(QRgb, ground);
        QImage picture = solid(QSize(120, 120), ground);
        for (int y = 30; y < 90; ++y)
            for (int x = 30; x < 90; ++x)
                picture.setPixel(x, y, qRgb(x * 4 - 100, y * 4 - 100, (x + y) % 256));
        // Anti-aliased edge: shades a step or two off the ground.
        for (int i = 0; i < 60; ++i) {
            picture.setPixel(30 + i, 29, qRgb(qRed(ground) - 1, qGreen(ground) - 1, qBlue(ground) - 1));
            picture.setPixel(29, 30 + i, qRgb(qRed(ground) - 2, qGreen(ground) - 1, qBlue(ground) - 2));
        }
        const Frames decoded = decode(GifWriter::encode({picture, picture}, 40, false));
        QCOMPARE(decoded.size(), 2);
        for (const QPoint corner : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 119), QPoint(119, 119)})
            QCOMPARE(QColor(decoded[0].pixel(corner)).name(), QColor(ground).name());
    }

    void loopAndDelay_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<int>("loopCount");
        QTest::newRow("for ever") << true << -1;
        QTest::newRow("once") << false << 0;
    }

    void loopAndDelay()
    {
        QFETCH(bool, loop);
        QFETCH(int, loopCount);
        QByteArray data = GifWriter::encode({solid(QSize(4, 4), qRgb(9, 9, 9)), solid(QSize(4, 4), qRgb(99, 9, 9))}, 40, loop);
        int count = 99;
        decode(data, &count);
        QCOMPARE(count, loopCount);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        reader.read();
        QCOMPARE(reader.nextImageDelay(), 40);
    }

    void noFramesGiveNothing()
    {
        QVERIFY(GifWriter::encode({}, 40, true).isEmpty());
    }
};

TIDRA_TEST_MAIN(TestGifWriter)
#include "tst_gifwriter.moc"
