// No source names an image that the manifest lacks, and the scanner that
// checks this reads names, patterns and appended pieces correctly.

#include "ArtManifest.h"
#include "ImageReferenceScanner.h"
#include "TestEnvironment.h"

#include <QtTest>

using Scanner = ImageReferenceScanner;
// Lets Kind travel through QVariant, which addColumn and QFETCH need. It has to stand at global
// scope and ahead of the class that uses it.
Q_DECLARE_METATYPE(Scanner::Kind)

class TestImageNames : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a piece of source with exactly one reference. The column "known" is judged
    // against the short list in scanText, not against the real manifest.
    void scanText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Scanner::Kind>("kind");
        QTest::addColumn<bool>("known");
        // After a plus the literal may be a whole name or only the end of one, hence Appended even
        // for a full name. The leading slash in the next row settles it: the name starts there, so
        // it is Exact.
        QTest::newRow("plain") << R"(path + "tip_mark.png")" << "tip_mark.png" << Scanner::Appended << true;
        QTest::newRow("leading slash") << R"(gSkin.GetImagePath() + "/tip_mark.png")" << "tip_mark.png" << Scanner::Exact << true;
        QTest::newRow("dot slash") << R"(setIcon("./tip_mark.png"))" << "tip_mark.png" << Scanner::Exact << true;
        QTest::newRow("resource path") << R"(url(:/Resources/xlr.png))" << "xlr.png" << Scanner::Exact << true;
        QTest::newRow("2k resource path") << R"(QPixmap(":/Resources_2k/busy.gif"))" << "busy.gif" << Scanner::Exact << true;
        QTest::newRow("misspelt") << R"(QPixmap(m_path + "tip_mrak.png");)" << "tip_mrak.png" << Scanner::Appended << false;
        QTest::newRow("form xml") << "<pixmap>:/Resources_2k/nowhere.png</pixmap>" << "nowhere.png" << Scanner::Exact << false;
        // The placeholder stands for the varying part, so checkState1.png in the list satisfies
        // it.
        QTest::newRow("pattern") << R"(QString("checkState%1.png").arg(n))" << "checkState%1.png" << Scanner::Pattern << true;
        QTest::newRow("pattern, none") << R"(QString("box_%1_x.png").arg(n))" << "box_%1_x.png" << Scanner::Pattern << false;
        // Suffix without any plus: the leading underscore marks the text as an ending, here that
        // of erase_scan_note_no_data.png.
        QTest::newRow("suffix by underscore") << R"(name.replace(".png", "_no_data.png"))" << "_no_data.png" << Scanner::Suffix << true;
        QTest::newRow("suffix after plus") << R"(prefix + "normal.png")" << "normal.png" << Scanner::Appended << true;
        QTest::newRow("suffix after plus, wrapped") << R"(prefix + QStringLiteral("hover.png"))" << "hover.png" << Scanner::Appended << true;
        // A literal inside arg() is Appended as well. It is unknown because no name in the list
        // ends in it.
        QTest::newRow("suffix in arg") << R"(QString("%1%2").arg(prefix).arg("pressing.png"))" << "pressing.png" << Scanner::Appended << false;
        // The text does end junk_files_button_normal.png, but in the middle of a word. An appended
        // piece has to begin after an underscore, as "normal.png" does.
        QTest::newRow("appended, not a name's end") << R"(prefix + "ormal.png")" << "ormal.png" << Scanner::Appended << false;
        // The wrapper alone does not make a name Appended; the plus before it does, as in the
        // wrapped row above.
        QTest::newRow("wrapped, not appended") << R"(QStringLiteral("tip_mark.png"))" << "tip_mark.png" << Scanner::Exact << true;
    }

    void scanText()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(Scanner::Kind, kind);
        QFETCH(bool, known);
        const QStringList manifest = {"tip_mark.png", "xlr.png", "busy.gif", "checkState1.png", "checkState2.png",
                                      "erase_scan_note_no_data.png", "junk_files_button_normal.png", "apps_button_hover.png"};
        const QVector<Scanner::Reference> refs = Scanner::scanText("int x;\n" + source + "\n", "a/b.cpp");
        // Must come before the lines below, which read refs[0] and need it to exist.
        QCOMPARE(refs.size(), 1);
        QCOMPARE(refs[0].name, name);
        QCOMPARE(refs[0].kind, kind);
        QCOMPARE(refs[0].line, 2);
        QCOMPARE(refs[0].file, QStringLiteral("a/b.cpp"));
        QCOMPARE(Scanner::satisfied(refs[0], manifest), known);
    }

    // Sources that hold an image ending or a path and yet must give no reference at all, so that
    // the repository check raises no false alarm.
    void skipsWhatIsNoResource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("bare ending") << R"(path = dir + name + ".png";)";
        QTest::newRow("file beside the program") << R"(m_strAppDir + "/skin/default/ScanResult/delete.png")";
        QTest::newRow("icon folder") << R"(temp + "appIconTemp/" + app + ".png")";
        // The marker sits in a comment on the same line as the name it exempts.
        QTest::newRow("opt-out") << R"(QPixmap("not_there.png"); // artcheck: ignore)";
        QTest::newRow("other ending") << R"(QPixmap("photo.jpg"))";
    }

    void skipsWhatIsNoResource()
    {
        QFETCH(QString, source);
        QVERIFY(Scanner::scanText(source, "x.cpp").isEmpty());
    }

    void messageNamesFileAndImage()
    {
        const QVector<Scanner::Reference> refs = Scanner::scanText("\n\nsetIcon(\"tip_wraning.png\");", "main/MainView.cpp");
        QCOMPARE(refs.size(), 1);
        const QString message = Scanner::describe(refs[0], "resources/images.manifest");
        QVERIFY2(message.startsWith("main/MainView.cpp:3: "), qPrintable(message));
        QVERIFY2(message.contains("\"tip_wraning.png\""), qPrintable(message));
        QVERIFY2(message.contains("resources/images.manifest"), qPrintable(message));
    }

    // The check over the whole repository. Tests, the generator, benchmarks,
    // documents and the simulated driver's device files are not scanned.
    void sourcesNameOnlyKnownImages()
    {
        // Here the real manifest is loaded, and a failed load stops the test before its names are
        // used as the measure.
        ArtManifest manifest;
        QVERIFY2(manifest.load(TIDRA_ART_MANIFEST), qPrintable(manifest.errors().join('\n')));
        // The folder "tests" has to be left out: this very file names images that do not exist,
        // such as "tip_mrak.png".
        const QStringList missing = Scanner::missingImages(
            TIDRA_SOURCE_DIR, {"tests", "tools/artgen", "bench", "docs", "kvdriver", "wt"},
            manifest.names(), "resources/images.manifest");
        // Joins all the missing images into one failure text, so a single run shows the full list.
        QVERIFY2(missing.isEmpty(), qPrintable("\n" + missing.join('\n')));
    }
};

TIDRA_TEST_MAIN(TestImageNames)
#include "tst_imagenames.moc"
