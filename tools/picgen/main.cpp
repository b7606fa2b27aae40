// picgen: draws the game's pictures. The build runs it to fill the Pic folder
// beside the executables and to write the application icon; by hand it also
// writes review images.

#include "backgrounds.h"
#include "characters.h"
#include "icofile.h"
#include "icon.h"
#include "preview.h"
#include "sheet.h"
#include "surface.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace anzan;
using namespace anzan::picgen;

namespace {

// Returns the exit status itself, so main can print and leave in one statement. The buffer behind
// qPrintable lives until fprintf has returned.
int fail(const QString &message)
{
    std::fprintf(stderr, "picgen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Runs at build time, with no display, often as root without a session:
    // give Qt a private runtime folder rather than a warning on every build.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Stands before app, so it is destroyed after it and the folder lasts as long as Qt runs; its
    // destructor then removes the folder. Values the caller has already set are kept.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    // QT_QPA_PLATFORM must be set by now: the constructor picks the platform plugin from it.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("picgen"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Draws the pictures of 暗算童子."));
    cli.addHelpOption();
    const QCommandLineOption outOpt(QStringLiteral("out"),
                                    QStringLiteral("Folder for the 13 JPEG files (the game's Pic folder)."),
                                    QStringLiteral("dir"));
    const QCommandLineOption iconsOpt(QStringLiteral("icons"),
                                      QStringLiteral("Icon theme root: writes hicolor/NxN/apps/anzan-doji.png."),
                                      QStringLiteral("dir"));
    const QCommandLineOption sizesOpt(QStringLiteral("icon-sizes"),
                                      QStringLiteral("Comma-separated icon sizes in pixels."),
                                      QStringLiteral("list"), QStringLiteral("16,24,32,48,64,128,256,512"));
    const QCommandLineOption icoOpt(QStringLiteral("ico"),
                                    QStringLiteral("Writes the icon as a Windows .ico file, at the sizes up to 256."),
                                    QStringLiteral("file"));
    const QCommandLineOption contactOpt(QStringLiteral("contact-sheet"),
                                        QStringLiteral("Writes a PNG of all ten children and the backgrounds."),
                                        QStringLiteral("file"));
    const QCommandLineOption previewOpt(QStringLiteral("preview"),
                                        QStringLiteral("Writes PNGs of the game's screens as a player sees them."),
                                        QStringLiteral("dir"));
    const QCommandLineOption measureOpt(QStringLiteral("measure"),
                                        QStringLiteral("Prints the worst edge error after JPEG compression."));
    cli.addOptions({outOpt, iconsOpt, sizesOpt, icoOpt, contactOpt, previewOpt, measureOpt});
    cli.process(app);

    // Everything is judged after a round trip through JPEG, as the game sees it.
    std::vector<QImage> idealSheets, sheets, backgrounds;
    // Names and encoded bytes wait here until all 13 pictures, ten sheets and three backgrounds,
    // are encoded. A failed encode therefore returns before the first file is written.
    std::vector<std::pair<QString, QByteArray>> files;
    for (int i = 0; i < kSpeakerCount; ++i) {
        QImage sheet = makeSheet(drawCharacter(cast()[i]));
        QByteArray jpeg = encodeJpeg(sheet);
        if (jpeg.isEmpty())
            return fail(QStringLiteral("cannot encode JPEG"));
        sheets.push_back(decodeJpeg(jpeg));
        // Moved only now, after encodeJpeg has read it. idealSheets and sheets are filled in the
        // same pass, so index i is the same child in both, which the measurement below relies on.
        idealSheets.push_back(std::move(sheet));
        files.emplace_back(qtText(kSpeakerPictures[i]), std::move(jpeg));
    }
    // The order counts: writePreviews takes the decoded images by position, 0 for the classroom, 1
    // for right and 2 for wrong.
    const std::pair<QString, QImage> screens[] = {
        {qtText(kRoomPicture), classroomBackground()},
        {qtText(kRightPicture), rightBackground()},
        {qtText(kWrongPicture), wrongBackground()},
    };
    for (const auto &[name, image] : screens) {
        QByteArray jpeg = encodeJpeg(image);
        if (jpeg.isEmpty())
            return fail(QStringLiteral("cannot encode JPEG"));
        backgrounds.push_back(decodeJpeg(jpeg));
        files.emplace_back(name, std::move(jpeg));
    }

    if (cli.isSet(outOpt)) {
        const QDir out(cli.value(outOpt));
        if (!QDir().mkpath(out.path()))
            return fail(QStringLiteral("cannot create %1").arg(out.path()));
        for (const auto &[name, bytes] : files)
            if (!writeFile(out.filePath(name), bytes))
                return fail(QStringLiteral("cannot write %1").arg(out.filePath(name)));
    }

    std::vector<int> iconSizes;
    // Runs even when no icon option is given, on the default list if need be, so a bad list fails
    // the run, after any --out files are written. Spaces around a number are dropped: '16, 24'
    // gives 16 and 24, while '16,,24' fails on its empty item.
    for (const QString &item : cli.value(sizesOpt).split(QLatin1Char(','))) {
        bool ok = false;
        const int size = item.trimmed().toInt(&ok);
        if (!ok || size < 8 || size > 1024)
            return fail(QStringLiteral("bad icon size '%1'").arg(item));
        iconSizes.push_back(size);
    }
    if (cli.isSet(iconsOpt)) {
        const QDir root(cli.value(iconsOpt));
        for (int size : iconSizes) {
            // arg replaces both %1 marks, so size 48 gives hicolor/48x48/apps under the root.
            const QString dir = root.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
            if (!QDir().mkpath(dir) || !drawIcon(size).save(QDir(dir).filePath(QStringLiteral("anzan-doji.png"))))
                return fail(QStringLiteral("cannot write the icon into %1").arg(dir));
        }
    }
    if (cli.isSet(icoOpt)) {
        // Larger sizes are left out rather than passed on, because icoFile returns nothing at all
        // if one image exceeds 256. The default list loses 512 and keeps seven sizes.
        std::vector<QImage> images;
        for (int size : iconSizes)
            if (size <= 256)
                images.push_back(drawIcon(size));
        const QByteArray ico = icoFile(images);
        if (ico.isEmpty() || !writeFile(cli.value(icoOpt), ico))
            return fail(QStringLiteral("cannot write %1").arg(cli.value(icoOpt)));
    }

    // The sheet is drawn only when the option is set, as && stops at the first false; the previews
    // below work the same way. Both get the decoded pictures, so JPEG errors show in them.
    if (cli.isSet(contactOpt) && !contactSheet(sheets, backgrounds).save(cli.value(contactOpt)))
        return fail(QStringLiteral("cannot write %1").arg(cli.value(contactOpt)));

    if (cli.isSet(previewOpt) && !writePreviews(cli.value(previewOpt), sheets, backgrounds))
        return fail(QStringLiteral("cannot write the previews into %1").arg(cli.value(previewOpt)));

    if (cli.isSet(measureOpt)) {
        std::printf("worst channel error, decoded vs lossless, drawn through the mask (ground / edge / inside)\n");
        for (int grey : {128, 127, 192}) {
            // The three maxima are kept apart, so the summary line may mix children: 2 / 9 / 4
            // from one and 3 / 7 / 5 from another give 3 / 9 / 5. The figures are only printed and
            // do not change the exit status.
            FringeError all;
            for (size_t i = 0; i < sheets.size(); ++i) {
                const FringeError e = measureFringe(idealSheets[i], sheets[i], grey);
                std::printf("  grey %3d  人%zu: %3d / %3d / %3d\n", grey, i + 1, e.ground, e.edge, e.inside);
                all.ground = std::max(all.ground, e.ground);
                all.edge = std::max(all.edge, e.edge);
                all.inside = std::max(all.inside, e.inside);
            }
            std::printf("grey %3d  worst: %3d / %3d / %3d\n", grey, all.ground, all.edge, all.inside);
        }
    }
    return 0;
}
