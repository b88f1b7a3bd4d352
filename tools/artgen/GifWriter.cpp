/*
 * Encodes a run of images as one GIF89a byte array with a single colour table for all frames.
 * encode converts the frames to RGB32, lets buildPalette choose up to 256 colours from the pixels
 * of all of them, and maps each pixel to a table index through Palette. The first frame is written
 * whole; a later one covers just the rectangle that differs from the frame before, which works
 * because frames are left in place. LzwEncoder compresses each rectangle, with a fresh encoder per
 * frame. The size comes from the first frame, so the others must match it.
 */
#include "GifWriter.h"

#include <QRect>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

// Colours are grouped in buckets of 6 bits per channel; the palette holds the
// mean colour of the most used buckets.
constexpr int kBucketBits = 6;
constexpr int kBuckets = 1 << (3 * kBucketBits);

// Keeps the top 6 bits of each channel: (41, 144, 255) becomes 10, 36, 63 and thus bucket 43327.
int bucketOf(QRgb c)
{
    const int shift = 8 - kBucketBits;
    return ((qRed(c) >> shift) << (2 * kBucketBits)) | ((qGreen(c) >> shift) << kBucketBits) | (qBlue(c) >> shift);
}

struct Palette
{
    std::vector<QRgb> colours;
    std::vector<int> bucketIndex; // -1 until first needed

    // buildPalette has already set the slot of each bucket its frames use, so the search is for
    // other colours. Its result is stored per bucket, which means a later colour in the same
    // bucket gets the same entry even where another lies slightly nearer.
    int indexOf(QRgb c)
    {
        const int b = bucketOf(c);
        int& slot = bucketIndex[size_t(b)];
        if (slot < 0) {
            int best = 0;
            int bestDistance = std::numeric_limits<int>::max();
            for (size_t i = 0; i < colours.size(); ++i) {
                const int dr = qRed(colours[i]) - qRed(c);
                const int dg = qGreen(colours[i]) - qGreen(c);
                const int db = qBlue(colours[i]) - qBlue(c);
                const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = int(i);
                }
            }
            slot = best;
        }
        return slot;
    }
};

// Median cut over the used buckets, weighted by their pixel counts: the box
// with the most pixels and some spread is split along its widest channel
// until there are 256 boxes; each box gives one palette colour.
Palette buildPalette(const QVector<QImage>& frames)
{
    // Sums are 64-bit because a channel's total over many frames can pass the range of int: ten
    // million pixels of 255 already add up to 2.55 billion.
    struct Sum { qint64 n = 0, r = 0, g = 0, b = 0; };
    std::vector<Sum> sums(kBuckets);
    for (const QImage& f : frames) {
        for (int y = 0; y < f.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < f.width(); ++x) {
                Sum& s = sums[size_t(bucketOf(line[x]))];
                ++s.n;
                s.r += qRed(line[x]);
                s.g += qGreen(line[x]);
                s.b += qBlue(line[x]);
            }
        }
    }
    // The colour each bucket holds most, so that a flat ground (the white
    // behind an animation) keeps its exact colour instead of the mean of its
    // bucket, which its anti-aliased edges darken.
    std::unordered_map<QRgb, qint64> exact;
    for (const QImage& f : frames) {
        for (int y = 0; y < f.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < f.width(); ++x)
                ++exact[line[x] | 0xff000000u];
        }
    }
    std::vector<QRgb> mostUsed(kBuckets, 0);
    std::vector<qint64> mostUsedCount(kBuckets, 0);
    for (const auto& [colour, count] : exact) {
        const size_t b = size_t(bucketOf(colour));
        if (count > mostUsedCount[b]) {
            mostUsedCount[b] = count;
            mostUsed[b] = colour;
        }
    }
    struct Item { int bucket; int c[3]; qint64 n; QRgb main; qint64 mainCount; };
    std::vector<Item> items;
    for (int i = 0; i < kBuckets; ++i) {
        const Sum& s = sums[size_t(i)];
        if (s.n)
            items.push_back({i, {int(s.r / s.n), int(s.g / s.n), int(s.b / s.n)}, s.n, mostUsed[size_t(i)],
                             mostUsedCount[size_t(i)]});
    }
    struct Box { size_t begin, end; };
    // Returns the widest range and stores its channel. A tie keeps the earlier channel, and
    // starting at -1 makes sure the channel is set even for a range of 0.
    auto spread = [&](const Box& box, int* channel) {
        int best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, items[i].c[ch]);
                hi = std::max(hi, items[i].c[ch]);
            }
            if (hi - lo > best) {
                best = hi - lo;
                *channel = ch;
            }
        }
        return best;
    };
    auto weight = [&](const Box& box) {
        qint64 n = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            n += items[i].n;
        return n;
    };
    std::vector<Box> boxes{{0, items.size()}};
    while (boxes.size() < 256) {
        int pick = -1;
        double bestScore = 0;
        int pickChannel = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            int channel = 0;
            const int range = spread(boxes[b], &channel);
            // The square root stops a large, nearly flat area from taking all the splits: range 40
            // over 100 pixels scores 400 and beats range 10 over 900 pixels with 300.
            const double score = double(range) * std::sqrt(double(weight(boxes[b])));
            if (range > 0 && score > bestScore) {
                bestScore = score;
                pick = int(b);
                pickChannel = channel;
            }
        }
        if (pick < 0)
            break;
        // A copy, because the slot is overwritten below while box.end is still needed for the
        // second half.
        Box box = boxes[size_t(pick)];
        std::sort(items.begin() + long(box.begin), items.begin() + long(box.end),
                  [&](const Item& a, const Item& b) { return a.c[pickChannel] < b.c[pickChannel]; });
        const qint64 half = weight(box) / 2;
        qint64 acc = 0;
        // Walks up to the item that brings the count to half: with counts 10, 50, 20, 20 the cut
        // falls after the second. Stopping one short of the end leaves both halves at least one
        // item, even for counts 1, 1, 98.
        size_t cut = box.begin + 1;
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            acc += items[i].n;
            cut = i + 1;
            if (acc >= half)
                break;
        }
        boxes[size_t(pick)] = {box.begin, cut};
        boxes.push_back({cut, box.end});
    }
    Palette palette;
    palette.bucketIndex.assign(kBuckets, -1);
    for (const Box& box : boxes) {
        qint64 n = 0, r = 0, g = 0, b = 0;
        // Ends as the bucket whose commonest colour has the most pixels. In a box of 1000 pixels
        // that colour is used as it is if it holds 600; with 400 the mean is taken.
        const Item* main = &items[box.begin];
        for (size_t i = box.begin; i < box.end; ++i) {
            n += items[i].n;
            r += items[i].c[0] * items[i].n;
            g += items[i].c[1] * items[i].n;
            b += items[i].c[2] * items[i].n;
            if (items[i].mainCount > main->mainCount)
                main = &items[i];
            // The colour for this box is appended after the loop, so the current size is its
            // index.
            palette.bucketIndex[size_t(items[i].bucket)] = int(palette.colours.size());
        }
        // A colour that covers most of the box is the box's colour; a blend
        // of many gets their mean.
        palette.colours.push_back(2 * main->mainCount > n ? qRgb(qRed(main->main), qGreen(main->main), qBlue(main->main))
                                                          : qRgb(int(r / n), int(g / n), int(b / n)));
    }
    return palette;
}

// Turns pixel indexes into the GIF form of LZW: codes of growing width, packed low bit first and
// cut into blocks of up to 255 bytes. m_block is not emptied between calls, so an object serves
// one encode.
class LzwEncoder
{
public:
    explicit LzwEncoder(QByteArray& out) : m_out(out) {}

    void encode(const std::vector<uint8_t>& pixels)
    {
        m_out.append(char(kMinCodeSize));
        // Needed before the first find: m_keys starts as zeros, and just a negative key marks a
        // free slot.
        reset();
        put(kClear);
        int current = -1;
        for (uint8_t px : pixels) {
            if (current < 0) {
                current = px;
                continue;
            }
            const int key = (current << 8) | px;
            const int found = find(key);
            if (found >= 0) {
                current = found;
                continue;
            }
            put(current);
            insert(key, ++m_maxCode);
            // The decoder adds each entry one code later than this side, so the width grows when
            // code 512 is made, not 511.
            if (m_maxCode >= (1 << m_codeSize))
                ++m_codeSize;
            // Codes have at most 12 bits, so a full table is dropped and begun anew.
            if (m_maxCode == 4095) {
                put(kClear);
                reset();
            }
            current = px;
        }
        if (current >= 0)
            put(current);
        put(kClear);
        m_codeSize = kMinCodeSize + 1;
        put(kClear + 1);
        if (m_bitCount > 0)
            m_block.append(char(m_bits & 0xff));
        // Each block starts with its length, and a length of 0 ends the data; 600 bytes become
        // blocks of 255, 255 and 90.
        for (int i = 0; i < m_block.size(); i += 255) {
            const int n = std::min(255, int(m_block.size()) - i);
            m_out.append(char(n));
            m_out.append(m_block.constData() + i, n);
        }
        m_out.append(char(0));
    }

private:
    static constexpr int kMinCodeSize = 8;
    static constexpr int kClear = 1 << kMinCodeSize;
    static constexpr int kSlots = 1 << 14;

    void reset()
    {
        m_keys.fill(-1);
        m_codeSize = kMinCodeSize + 1;
        m_maxCode = kClear + 1;
    }
    // Linear probing ends because the table holds at most 3838 keys between resets, leaving free
    // ones among the 16384 slots.
    int find(int key) const
    {
        for (int i = hash(key);; i = (i + 1) & (kSlots - 1)) {
            if (m_keys[size_t(i)] == key)
                return m_codes[size_t(i)];
            if (m_keys[size_t(i)] < 0)
                return -1;
        }
    }
    void insert(int key, int code)
    {
        int i = hash(key);
        while (m_keys[size_t(i)] >= 0)
            i = (i + 1) & (kSlots - 1);
        m_keys[size_t(i)] = key;
        m_codes[size_t(i)] = uint16_t(code);
    }
    static int hash(int key) { return int((uint32_t(key) * 2654435761u) >> 18) & (kSlots - 1); }
    void put(int code)
    {
        // At most 7 bits are left over from before, so a 12-bit code needs 19 bits and fits.
        m_bits |= uint32_t(code) << m_bitCount;
        m_bitCount += m_codeSize;
        while (m_bitCount >= 8) {
            m_block.append(char(m_bits & 0xff));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    QByteArray& m_out;
    QByteArray m_block;
    std::array<int, kSlots> m_keys{};
    std::array<uint16_t, kSlots> m_codes{};
    int m_codeSize = kMinCodeSize + 1;
    int m_maxCode = kClear + 1;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
};

// Low byte first, as GIF wants: 300 is written as 0x2c, 0x01.
void put16(QByteArray& out, int v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

} // namespace

QByteArray GifWriter::encode(const QVector<QImage>& input, int delayMs, bool loop)
{
    QByteArray out;
    if (input.isEmpty())
        return out;
    QVector<QImage> frames;
    for (const QImage& f : input)
        frames << f.convertToFormat(QImage::Format_RGB32);
    const int w = frames.first().width();
    const int h = frames.first().height();
    Palette palette = buildPalette(frames);

    out.append("GIF89a");
    put16(out, w);
    put16(out, h);
    out.append(char(0xf7)); // global table of 256 entries, 8 bits per channel
    out.append(char(0));
    out.append(char(0));
    // The header promised 256 entries, so unused ones are filled with black.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(palette.colours.size()) ? palette.colours[size_t(i)] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    if (loop) {
        out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
        put16(out, 0);
        out.append(char(0));
    }

    std::vector<uint8_t> previous;
    for (const QImage& f : frames) {
        std::vector<uint8_t> indexes(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < w; ++x)
                indexes[size_t(y) * size_t(w) + size_t(x)] = uint8_t(palette.indexOf(line[x]));
        }
        QRect changed(0, 0, w, h);
        if (!previous.empty()) {
            int left = w, top = h, right = -1, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (indexes[size_t(y) * size_t(w) + size_t(x)] != previous[size_t(y) * size_t(w) + size_t(x)]) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            // Identical frames still need an image to carry their delay, so one pixel is written
            // again. Otherwise both corners belong to the rectangle: left 3 and right 7 give width
            // 5.
            changed = right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
        }
        // Graphic control: leave the frame in place, no transparency.
        out.append("\x21\xf9\x04\x04", 4);
        // GIF counts in hundredths of a second: 45 ms becomes 4, and anything under 20 ms becomes
        // 1.
        put16(out, std::max(1, delayMs / 10));
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2c));
        put16(out, changed.x());
        put16(out, changed.y());
        put16(out, changed.width());
        put16(out, changed.height());
        out.append(char(0));
        std::vector<uint8_t> region;
        region.reserve(size_t(changed.width()) * size_t(changed.height()));
        for (int y = changed.top(); y <= changed.bottom(); ++y)
            for (int x = changed.left(); x <= changed.right(); ++x)
                region.push_back(indexes[size_t(y) * size_t(w) + size_t(x)]);
        LzwEncoder(out).encode(region);
        previous.swap(indexes);
    }
    out.append(char(0x3b));
    return out;
}
