// Every image of the manifest is compiled in, in both folders, at the right
// size, and the states and animations really differ.

#include "ArtManifest.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QtTest>

namespace {

// The one parsed manifest that the data functions and tests below share. It hands out a const
// reference, so no test can change what a later one reads. The load result is dropped here, and a
// broken manifest shows up in manifestIsComplete through errors() and entries().
const ArtManifest& manifest()
{
    static ArtManifest m;
    // The static initialiser runs load a single time, on the first call. A plain statement would
    // load into the same object again at each call.
    static const bool loaded = m.load(QStringLiteral(TIDRA_ART_MANIFEST));
    Q_UNUSED(loaded);
    return m;
}

QImage load(const QString& path)
{
    // A failed read gives a null QImage, which callers must test for. For a GIF this returns the
    // first frame alone, so gifsAnimate keeps a reader of its own.
    QImageReader reader(path);
    return reader.read();
}

// Mean luminance and saturation over the opaque pixels.
struct Tone
{
    double luminance = 0;
    double saturation = 0;
};

Tone toneOf(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    double lum = 0, sat = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is the weight of a pixel: a clear one adds nothing whatever colour it hides,
            // and one of alpha 51 counts a fifth.
            const double a = qAlpha(line[x]) / 255.0;
            const QColor c = QColor::fromRgb(line[x]);
            // Luminance runs from 0 to 255 but saturation from 0 to 1. Opaque pure red gives 0.299
            // * 255, about 76, and saturation 1.
            lum += a * (0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue());
            sat += a * c.hsvSaturationF();
            weight += a;
        }
    }
    // A null or wholly transparent image has no weight, and the zero Tone avoids a division by
    // zero.
    return weight > 0 ? Tone{lum / weight, sat / weight} : Tone{};
}

// Mean absolute difference per channel, from 0 for equal pictures to 255. Alpha counts as a fourth
// channel, so a fade is seen even where the colours stay the same.
double difference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    // Pictures of unequal size have no matching pixels and count as wholly different.
    if (x.size() != y.size())
        return 255;
    double sum = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
        }
    // In a 10 x 10 image, one opaque pixel going from black to white adds 765, and 765 / 400 is
    // about 1.9, just under the limit of 2 in statesDiffer.
    return sum / (4.0 * x.width() * x.height());
}

} // namespace

class TestArtSet : public QObject
{
    Q_OBJECT

private slots:
    void manifestIsComplete()
    {
        QVERIFY2(manifest().errors().isEmpty(), qPrintable(manifest().errors().join('\n')));
        // With no entries the tests fed from the manifest would get no rows, and no image would be
        // checked.
        QVERIFY(!manifest().entries().isEmpty());
    }

    void loadsFromBothFolders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const ArtEntry& e : manifest().entries())
            QTest::newRow(qPrintable(e.name)) << e.name << e.size;
    }

    void loadsFromBothFolders()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // The second round asks for ":/Resources_2k//name", the path that results when a caller
        // adds a slash of its own to the folder.
        for (const QString& slash : {QString(), QStringLiteral("/")}) {
            const QImage small = load(QStringLiteral(":/Resources_2k/") + slash + name);
            const QImage large = load(QStringLiteral(":/Resources/") + slash + name);
            QVERIFY2(!small.isNull(), qPrintable("missing in :/Resources_2k/ as " + slash + name));
            QVERIFY2(!large.isNull(), qPrintable("missing in :/Resources/ as " + slash + name));
            QCOMPARE(small.size(), size);
            // The manifest gives the size for :/Resources_2k/, and :/Resources/ holds the double:
            // an entry of 24 x 24 must be 48 x 48 there.
            QCOMPARE(large.size(), size * 2);
        }
    }

    // Callers also write "./name" and doubled slashes; the lookup cleans the path.
    void oddButCleanPathsLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("dot slash") << ":/Resources_2k/./tip_warning.png";
        QTest::newRow("double slash") << ":/Resources//tip_warning.png";
    }

    void oddButCleanPathsLoad()
    {
        QFETCH(QString, path);
        QVERIFY(!load(path).isNull());
    }

    void gifsAnimate_data()
    {
        QTest::addColumn<QString>("name");
        for (const ArtEntry& e : manifest().entries())
            if (e.isGif())
                QTest::newRow(qPrintable(e.name)) << e.name;
    }

    void gifsAnimate()
    {
        QFETCH(QString, name);
        for (const QString& folder : {QStringLiteral(":/Resources_2k/"), QStringLiteral(":/Resources/")}) {
            // One reader has to stay open over the whole loop, as each read moves it on to the
            // next frame.
            QImageReader reader(folder + name);
            QVERIFY2(reader.supportsAnimation(), qPrintable(folder + name));
            QVERIFY2(reader.imageCount() > 1, qPrintable(folder + name));
            // This read takes the first frame, so the loop below starts at the second.
            const QImage first = reader.read();
            // The largest difference counts, not the mean: a single frame that departs from the
            // first is enough.
            double most = 0;
            while (reader.canRead())
                most = qMax(most, difference(first, reader.read()));
            // The limit is low so that small movements pass: in a 40 x 40 image the channel
            // differences need only add up to more than 320.
            QVERIFY2(most > 0.05, qPrintable(folder + name + " shows the same picture in every frame"));
        }
    }

    // Images that share a recipe but for the state: hover lighter, pressed
    // darker, disabled grey, and every state visibly different.
    void statesDiffer_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("states");
        // Maps a group's key to two parallel lists, image names and states, where index i of both
        // belongs to the same image.
        QMap<QString, QPair<QStringList, QStringList>> groups;
        static const QStringList filled = {"btn", "chip", "circle"};
        for (const ArtEntry& e : manifest().entries()) {
            if (!filled.contains(e.recipe.value(0)) || e.recipe.value(1) == QLatin1String("outline"))
                continue;
            // The state is the third part of a recipe, so a filled recipe needs at least three.
            // Without it, images that differ only in state get the same key: parts a, b, hover, c
            // at 80 x 30 become "a:b:c@80x30".
            QStringList key = e.recipe;
            const QString state = key.takeAt(2);
            // The size belongs to the key because difference returns 255 for unequal sizes, which
            // would make any two states look distinct.
            const QString id = key.join(':') + QStringLiteral("@%1x%2").arg(e.size.width()).arg(e.size.height());
            // Only the first image of a state enters the group. A second one would overwrite the
            // first in the maps of statesDiffer, which are keyed by state.
            if (!groups[id].second.contains(state)) {
                groups[id].first << e.name;
                groups[id].second << state;
            }
        }
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            if (it->first.size() > 1)
                QTest::newRow(qPrintable(it.key())) << it->first << it->second;
    }

    void statesDiffer()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, states);
        QMap<QString, Tone> tones;
        QMap<QString, QImage> images;
        for (int i = 0; i < names.size(); ++i) {
            images[states[i]] = load(QStringLiteral(":/Resources_2k/") + names[i]);
            tones[states[i]] = toneOf(images[states[i]]);
        }
        // The test a < b takes each pair once and skips a state against itself: three states give
        // three comparisons.
        for (const QString& a : states)
            for (const QString& b : states)
                if (a < b)
                    QVERIFY2(difference(images[a], images[b]) > 2, qPrintable(a + " and " + b + " look alike"));
        // A group need not have every state. The contains checks come first because operator[] on
        // a missing key would insert a zero Tone and compare against that.
        if (tones.contains("normal") && tones.contains("hover"))
            QVERIFY(tones["hover"].luminance > tones["normal"].luminance);
        if (tones.contains("normal") && tones.contains("pressed"))
            QVERIFY(tones["pressed"].luminance < tones["normal"].luminance);
        // Disabled must lose more than half the saturation: with 0.6 for normal, 0.3 still fails.
        if (tones.contains("normal") && tones.contains("disabled"))
            QVERIFY(tones["disabled"].saturation < tones["normal"].saturation / 2);
    }

    // Chat bubbles draw no stand-in lines for text: the texts a message
    // row shows are its labels' own, and kinds without labels show their
    // picture alone. A stand-in line: a run of one colour over 40 % of the
    // width or more, apart from both edges of the bubble, with other
    // colours on both sides.
    void bubblesDrawNoStandInText_data()
    {
        QTest::addColumn<QString>("name");
        for (const ArtEntry& e : manifest().entries())
            if (e.recipe.value(0) == QLatin1String("bubble"))
                QTest::newRow(qPrintable(e.name)) << e.name;
    }

    void bubblesDrawNoStandInText()
    {
        QFETCH(QString, name);
        const QImage image = load(QStringLiteral(":/Resources_2k/") + name).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        // Allows 8 steps in each colour channel, so slight shading counts as one colour. Alpha is
        // ignored.
        const auto same = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
        };
        QStringList lines;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            int first = -1;
            int last = -1;
            for (int x = 0; x < image.width(); ++x) {
                // Faint pixels, such as soft edges, do not count as part of the bubble, so first
                // and last mark its solid extent in this row.
                if (qAlpha(row[x]) > 200) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            }
            if (first < 0)
                continue;
            // Starting after first and stopping before last keeps row[x - 1] and row[end + 1]
            // within the bubble's extent.
            for (int x = first + 1; x < last;) {
                int end = x;
                // Compares with the start of the run, not with the neighbour, so a gradient cannot
                // pass as one colour: at 3 steps a pixel the run ends after three pixels, since 9
                // exceeds 8.
                while (end + 1 < last && same(row[end + 1], row[x]))
                    ++end;
                // With first at 10 and last at 109, a run must start at 19 or later and end at 100
                // or earlier.
                const bool apart = x > first + 8 && end < last - 8;
                const bool bounded = !same(row[x - 1], row[x]) && !same(row[end + 1], row[x]);
                // Whole-number arithmetic: an image 200 pixels wide needs a run of 80, one of 101
                // needs 40.
                if (apart && bounded && end - x + 1 >= image.width() * 2 / 5)
                    lines << QStringLiteral("%1 px at %2,%3").arg(end - x + 1).arg(x).arg(y);
                // end is never less than x, so the scan moves on by at least one pixel and comes
                // to an end.
                x = end + 1;
            }
        }
        // A line is drawn, not a single row of a soft edge.
        QVERIFY2(lines.size() < 2, qPrintable(name + " draws stand-in text: " + lines.join(QStringLiteral(", "))));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the moc output has to be included after it.
TIDRA_TEST_MAIN(TestArtSet)
#include "tst_artset.moc"
