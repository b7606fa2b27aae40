/*
 * Turns argv into a CommandLine that holds either an exit code, after an error, the version or the
 * help has been printed, or the platform and display asked for. The checks run in a fixed order,
 * and the first that applies returns: bad options, stray arguments, version, help. setUp describes
 * the options once for both parsers, the one that reads the arguments and the one that writes the
 * help.
 */
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

#include "version.h"

namespace anzan {

namespace {

struct QtOption {
    // Spellings of one option, without dashes; -geometry and -qwindowgeometry set the same one.
    QStringList names;
    const char* valueName; // nullptr: a switch
    const char* description;
};

// What QApplication, QGuiApplication and the X11 plugin take out of the
// command line in Qt 6. They are accepted here so that they are not taken
// for mistakes, and listed by --help-all as Qt lists its own.
const QtOption kQtOptions[] = {
    {{QStringLiteral("platform")}, "name[:options]", "Qt platform plugin to show the window with: xcb, wayland, ..."},
    {{QStringLiteral("platformpluginpath")}, "path", "Folder of the platform plugins."},
    {{QStringLiteral("platformtheme")}, "name", "Qt platform theme."},
    {{QStringLiteral("plugin")}, "name", "Qt generic plugin to load, for an input device."},
    {{QStringLiteral("qwindowgeometry"), QStringLiteral("geometry")}, "geometry", "The window's size and place."},
    {{QStringLiteral("qwindowtitle"), QStringLiteral("title")}, "title", "The window's title."},
    {{QStringLiteral("qwindowicon"), QStringLiteral("icon")}, "icon", "The window's icon."},
    {{QStringLiteral("reverse")}, nullptr, "Lays the window out from right to left."},
    {{QStringLiteral("session")}, "id", "Session to restore."},
    {{QStringLiteral("display")}, "display", "X11 display to open the window on, instead of DISPLAY."},
    {{QStringLiteral("name")}, "name", "X11 application name."},
    {{QStringLiteral("visual")}, "id", "X11 visual."},
    {{QStringLiteral("nograb")}, nullptr, "X11: never grab the pointer or the keyboard."},
    {{QStringLiteral("dograb")}, nullptr, "X11: grab even under a debugger."},
    {{QStringLiteral("style")}, "style", "Qt widget style."},
    {{QStringLiteral("stylesheet")}, "file", "Qt style sheet."},
    {{QStringLiteral("widgetcount")}, nullptr, "Prints how many widgets were made, at the end."},
    {{QStringLiteral("qmljsdebugger")}, "options", "Qt's QML debugger."},
    {{QStringLiteral("testability")}, nullptr, "Loads Qt's testability library."},
};

const char kProgram[] = "anzan-doji";

// listQtOptions changes only the help text: both settings accept the same options.
void setUp(QCommandLineParser& parser, bool listQtOptions)
{
    parser.setApplicationDescription(QStringLiteral(
        "暗算童子 (Anzan Dōji), an arithmetic memory game: memorise every child's sum, then answer "
        "them one by one.\nQt's standard options are taken too; --help-all lists them."));
    // Qt's own options begin with a single dash: -platform, -display.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Adds --help-all along with --help; readCommandLine asks for both.
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QtOption& qt : kQtOptions) {
        // An empty value name makes a switch. Any other makes the option demand a value, so a bare
        // "-platform" at the end is a parse error.
        QCommandLineOption option(qt.names, QString::fromUtf8(qt.description),
                                  qt.valueName ? QString::fromUtf8(qt.valueName) : QString());
        if (!listQtOptions)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Adds no line end, unlike printError, so the text must bring its own. The flush sends it out at
// once, even into a pipe.
void printOut(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void printError(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, text.toLocal8Bit().constData());
}

} // namespace

CommandLine readCommandLine(int argc, char* argv[])
{
    CommandLine line;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty())
        arguments << QString::fromLatin1(kProgram);

    QCommandLineParser parser;
    setUp(parser, false);
    // parse() only reports failure, where process() would print and exit by itself. A bad option
    // therefore wins over --help or --version beside it.
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        line.exitCode = 1;
        return line;
    }
    // No bare words are taken, and only the first is named: "foo bar" complains about 'foo'.
    if (!parser.positionalArguments().isEmpty()) {
        printError(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
        line.exitCode = 1;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printOut(QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QLatin1String(ANZAN_VERSION)));
        line.exitCode = 0;
        return line;
    }
    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    if (helpAll || parser.isSet(QStringLiteral("help"))) {
        // The usage line names the program as it was started, which the
        // parser takes from the application; one without a GUI, which
        // goes again before anything else is made.
        int count = argc;
        // The application keeps a reference to count, which is declared first so as to outlive it.
        // It needs at least one argument, hence the optional: with an empty argv none is made.
        std::optional<QCoreApplication> application;
        if (argc > 0)
            application.emplace(count, argv);
        // The first parser has Qt's options hidden already, so the help comes from a fresh one
        // that lists them if helpAll is set. It parses nothing.
        QCommandLineParser help;
        setUp(help, helpAll);
        printOut(help.helpText());
        line.exitCode = 0;
        return line;
    }
    // An option not given yields an empty value, and one given twice yields the last: "-platform
    // xcb -platform wayland" gives wayland. Only this path leaves exitCode as it was initialised.
    line.platform = parser.value(QStringLiteral("platform")).toLocal8Bit();
    line.display = parser.value(QStringLiteral("display")).toLocal8Bit();
    return line;
}

} // namespace anzan
