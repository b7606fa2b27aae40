// The command line, read before anything of Qt's GUI exists.
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

#include "programmessages.h"
#include "qtfacts.h"
#include "version.h"

namespace anzan {

namespace {

struct QtOption {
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

// Ours rather than Qt's addHelpOption, whose words point nowhere.
const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Print these options and exit."));
const QCommandLineOption kHelpAll(QStringLiteral("help-all"),
                                  QStringLiteral("Print the options with Qt's standard ones, and exit."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Print the version and exit."));

void setUp(QCommandLineParser& parser, bool listQtOptions)
{
    parser.setApplicationDescription(qtText(kUsageDescription));
    // Qt's own options begin with a single dash: -platform, -display.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(kHelp);
    parser.addOption(kHelpAll);
    parser.addOption(kVersion);
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(qt.names, QString::fromUtf8(qt.description),
                                  qt.valueName ? QString::fromUtf8(qt.valueName) : QString());
        if (!listQtOptions)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void printOut(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void printError(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, text.toLocal8Bit().constData());
}

void printUsageError(const QString& text)
{
    printError(text);
    std::fprintf(stderr, "%s\n", qtText(kTryHelp).arg(QLatin1String(kProgram)).toLocal8Bit().constData());
}

// The parser names an unknown option without its dashes; the player typed
// them, one or two, and perhaps a value after '='.
QString asTyped(const QStringList& arguments, const QString& name)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : argument.startsWith(u'-') ? 1 : 0;
        if (dashes && argument.mid(dashes).section(u'=', 0, 0) == name)
            return argument.left(dashes) + name;
    }
    return QStringLiteral("--") + name;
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
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        printUsageError(unknown.isEmpty()
                            ? parser.errorText()
                            : qtText(kUnknownOption).arg(asTyped(arguments, unknown.constFirst())));
        line.exitCode = 1;
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printUsageError(
            qtText(kUnexpectedArgument).arg(parser.positionalArguments().constFirst()));
        line.exitCode = 1;
        return line;
    }
    if (parser.isSet(kVersion)) {
        printOut(QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QLatin1String(ANZAN_VERSION)));
        line.exitCode = 0;
        return line;
    }
    const bool helpAll = parser.isSet(kHelpAll);
    if (helpAll || parser.isSet(kHelp)) {
        // The usage line names the program as it was started, which the
        // parser takes from the application; one without a GUI, which
        // goes again before anything else is made.
        int count = argc;
        std::optional<QCoreApplication> application;
        if (argc > 0)
            application.emplace(count, argv);
        QCommandLineParser help;
        setUp(help, helpAll);
        printOut(help.helpText() + qtText(kUsageEnd).arg(QLatin1String(kProgram), QLatin1String(ANZAN_BUG_TRACKER)));
        line.exitCode = 0;
        return line;
    }
    line.platform = parser.value(QStringLiteral("platform")).toLocal8Bit();
    line.display = parser.value(QStringLiteral("display")).toLocal8Bit();
    return line;
}

} // namespace anzan
