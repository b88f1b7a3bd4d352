/*
 * Writes PNG and GIF files byte by byte, without an image library, so that large declared sizes
 * cost little memory and disk. Both writers build the whole file in a byte array and hand it to
 * save. The PNG's pixels are compressed row by row, while the GIF's frames each cover a single
 * pixel of the declared canvas.
 */
#include "GeneratedPicture.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <zlib.h>

namespace {
void putBig32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void putLittle16(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void chunk(QByteArray& out, const char* type, const QByteArray& data)
{
    putBig32(out, quint32(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined first.
    const QByteArray typed = QByteArray(type, 4) + data;
    out += typed;
    putBig32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

bool save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

bool GeneratedPicture::writePng(const QString& path, int width, int height)
{
    QByteArray header;
    putBig32(header, quint32(width));
    putBig32(header, quint32(height));
    header.append(char(1)); // one bit a pixel
    header.append(char(0)); // grey
    header.append(char(0));
    header.append(char(0));
    header.append(char(0));
    // Rows of zeros (each with its filter byte), streamed through deflate.
    const int row = (width + 7) / 8 + 1;
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK)
        return false;
    // A width of 10 takes 2 bytes of pixels and 1 filter byte, 3 in all; the same row serves every
    // line.
    const QByteArray zeros(row, '\0');
    QByteArray compressed;
    char buffer[65536];
    // One pass more than there are rows: the last has no input and only finishes the stream.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = last ? 0 : uInt(row);
        // A full buffer may mean that more output is waiting, so deflate is called again until it
        // leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(buffer, int(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", compressed);
    chunk(png, "IEND", QByteArray());
    return save(path, png);
}

bool GeneratedPicture::writeGif(const QString& path, int width, int height, int frames)
{
    QByteArray gif("GIF89a");
    putLittle16(gif, width);
    putLittle16(gif, height);
    gif.append(char(0x80)); // a global table of two colours
    gif.append(char(0));
    gif.append(char(0));
    // The lengths are given because these blocks hold zero bytes, at which a plain C string would
    // end.
    gif.append(QByteArray("\x00\x00\x00\xff\xff\xff", 6));
    gif.append(QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
    for (int i = 0; i < frames; ++i) {
        gif.append(QByteArray("\x21\xf9\x04\x00", 4));
        putLittle16(gif, 2); // 20 ms
        gif.append(QByteArray("\x00\x00", 2));
        gif.append(char(0x2c));
        // The pixel moves one column per frame and wraps at the edge, so it stays on the canvas;
        // the width must not be 0.
        putLittle16(gif, i % width);
        putLittle16(gif, 0);
        putLittle16(gif, 1);
        putLittle16(gif, 1);
        gif.append(char(0));
        // One pixel: clear, colour 0, end, in 3-bit codes.
        gif.append(QByteArray("\x02\x02\x44\x01\x00", 5));
    }
    gif.append(char(0x3b));
    return save(path, gif);
}
