// tidra_artgen: draws every image of resources/images.manifest into the two
// image folders and writes the resource collection file.
//   tidra_artgen --manifest FILE [--out DIR] [--sheet FILE.png] [--frames FILE.png]

#include "ArtGenerator.h"
#include "ArtManifest.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // QGuiApplication picks its platform plugin while it is constructed, so the variable must be
    // set first. Offscreen lets the tool draw without a display; a non-empty value from the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"manifest", "The image manifest.", "file"});
    parser.addOption({"out", "Output folder for Resources/, Resources_2k/ and art.qrc.", "dir"});
    parser.addOption({"sheet", "Also write a contact sheet of every image.", "file"});
    parser.addOption({"frames", "Also write a sheet of every animation's frames.", "file"});
    // Ends the program itself on --help or an unknown option, so nothing below runs in those
    // cases.
    parser.process(app);

    QTextStream err(stderr);
    ArtManifest manifest;
    if (!manifest.load(parser.value("manifest"))) {
        for (const QString& e : manifest.errors())
            err << parser.value("manifest") << ": " << e << "\n";
        return 1;
    }
    ArtGenerator generator(manifest);
    // Outputs are optional and made in turn: isSet is tested first, so an absent option costs no
    // drawing, and the first failure returns 1 and skips the later outputs.
    if (parser.isSet("out") && !generator.writeAll(parser.value("out"))) {
        for (const QString& e : generator.errors())
            err << e << "\n";
        return 1;
    }
    if (parser.isSet("sheet") && !generator.contactSheet(10).save(parser.value("sheet"))) {
        err << parser.value("sheet") << ": cannot be written\n";
        return 1;
    }
    if (parser.isSet("frames") && !generator.frameSheet(60).save(parser.value("frames"))) {
        err << parser.value("frames") << ": cannot be written\n";
        return 1;
    }
    return 0;
}
