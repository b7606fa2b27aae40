#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "fixtures.h"
#include "programcopy.h"
#include "startthroughlink.h"
#include "surface.h"

namespace anzan {
namespace {

// The program run as a player starts it, through a link from another folder,
// which is the folder it starts in. Its pictures are looked for beside the
// program itself, where there are none, not beside the link or in the
// working folder, where a complete set lies.
TEST(Program, MissingPictureEndsWithItsFullPathAndAFailureStatus)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir dir(work.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("real")) && dir.mkpath(QStringLiteral("linked")));
    // Named as the build names it: Windows runs only a program called .exe.
    const QString program =
        dir.filePath(QStringLiteral("real/") + QFileInfo(QStringLiteral(ANZAN_DOJI_PATH)).fileName());
    ASSERT_TRUE(testing::copyProgram(QStringLiteral(ANZAN_DOJI_PATH), dir.filePath(QStringLiteral("real"))));
    ASSERT_TRUE(testing::writeFixturePictures(dir.filePath(QStringLiteral("linked/Pic"))));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("runtime")));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    process.setProcessEnvironment(env);
    QString why;
    ASSERT_TRUE(testing::startThroughLink(process, program, dir.filePath(QStringLiteral("linked")), why))
        << why.toStdString();
    ASSERT_TRUE(process.waitForFinished(60'000)) << "the program did not stop";

    const QString missing =
        QFileInfo(program).canonicalPath() + QStringLiteral("/Pic/人1.jpg");
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(errors.contains(missing)) << errors.toStdString();
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// An X server of the test's own, on a display it finds free itself.
class PrivateXServer {
public:
    ~PrivateXServer()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(10'000);
        }
    }

    // The display, ":N"; empty, with the reason, when none could start.
    QString start(QString& why)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            why = QStringLiteral("Xvfb is missing (Debian: xvfb)");
            return {};
        }
        // It writes the display's number once it takes clients. It must not
        // reset when its last client leaves: the game's look at the socket
        // before Qt starts is a client that comes and goes, and a server
        // resetting then refuses the game's own connection.
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-noreset")});
        while (!server_.canReadLine() && server_.waitForReadyRead(30'000)) {
        }
        const QString number = QString::fromLatin1(server_.readLine()).trimmed();
        if (number.isEmpty())
            why = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server_.readAllStandardError());
        return number.isEmpty() ? QString() : QLatin1Char(':') + number;
    }

private:
    QProcess server_;
};

// The command line and the display as a player meets them, where no
// picture lies beside the program: a game that starts says so at once by
// the first picture it misses.
struct Start {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits and underscores.
    const char* name;
    QStringList arguments;
    // Over an environment with no display and no platform named; "{X}"
    // stands for a display of the test's own.
    std::vector<std::pair<const char*, const char*>> environment;
    // Chooses how the child is watched: a started game is read up to its first line and killed, so
    // its exit code and standard output are not looked at.
    bool startsGame;
    int exitCode;               // when it does not
    const char* stdoutPattern;  // all of it, when it does not
    const char* stderrPattern;  // all of it
};

class ProgramStart : public ::testing::TestWithParam<Start> {};

// Builds an environment from the row, starts a copy of the program with no picture folder beside
// it, and matches its output against the row's patterns.
TEST_P(ProgramStart, AnswersOrStartsOrSaysWhyNot)
{
    const Start& start = GetParam();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir dir(work.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("bin")) && dir.mkpath(QStringLiteral("runtime")));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString program = dir.filePath(QStringLiteral("bin/anzan-doji"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ANZAN_DOJI_PATH), program));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever session the tests run in must not choose the platform; the row alone names a
    // display or a platform.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    // Declared before the process, so that the server outlives its client even when an assertion
    // returns early.
    PrivateXServer server;
    for (const auto& [name, value] : start.environment) {
        QString text = QString::fromUtf8(value);
        if (text == QLatin1String("{X}")) {
            QString why;
            text = server.start(why);
            if (text.isEmpty()) {
                // On a CI machine a missing server is a failure, as a skipped test would go
                // unnoticed there; elsewhere the row is skipped.
                if (qgetenv("CI") == "true")
                    FAIL() << why.toStdString();
                GTEST_SKIP() << why.toStdString();
            }
        }
        env.insert(QString::fromLatin1(name), text);
    }

    QProcess process;
    process.setProcessEnvironment(env);
    // waitForReadyRead watches the current read channel alone, and the line waited for below comes
    // on standard error.
    process.setReadChannel(QProcess::StandardError);
    process.start(program, start.arguments);
    QString errors;
    if (start.startsGame) {
        // On a real screen the game shows the missing picture in a message
        // box and waits there.
        while (!errors.contains(QLatin1Char('\n')) && process.waitForReadyRead(60'000))
            errors += QString::fromLocal8Bit(process.readAllStandardError());
        // Nobody answers the message box, so the game would not end by itself. How it ends is not
        // checked in this branch.
        process.kill();
        process.waitForFinished(10'000);
    } else {
        ASSERT_TRUE(process.waitForFinished(60'000)) << "the program did not stop";
        errors = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), start.exitCode) << errors.toStdString();
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        // \A and \z tie the pattern to the whole output, where $ would also accept an extra
        // newline at the end. An empty pattern therefore demands empty output.
        const QRegularExpression expected(QStringLiteral("\\A") + QString::fromUtf8(start.stdoutPattern) +
                                          QStringLiteral("\\z"));
        EXPECT_TRUE(expected.match(output).hasMatch()) << output.toStdString();
    }
    const QRegularExpression expected(QStringLiteral("\\A") + QString::fromUtf8(start.stderrPattern) +
                                      QStringLiteral("\\z"));
    EXPECT_TRUE(expected.match(errors).hasMatch()) << errors.toStdString();
}

// Only the first picture's line: no word from Qt about a platform tried first.
constexpr char kMissingPicture[] = "anzan-doji: cannot load picture [^\\n]*/bin/Pic/人1\\.jpg[^\\n]*\\n";

// Rows with an empty environment have neither display nor platform: help, version and usage errors
// must be answered without either. QtOptionsAreTaken starts all the same, because its platform
// comes from the command line. FallsBackFromWaylandToX11 names a compositor that does not exist
// and a working X server, and must reach the first picture without a word about the failed
// attempt.
INSTANTIATE_TEST_SUITE_P(
    CommandLineAndDisplay, ProgramStart,
    ::testing::Values(
        Start{"Help", {QStringLiteral("--help")}, {}, false, 0,
              "Usage: \\S*anzan-doji \\[options\\]\\n[^\\n]+\\n[^\\n]+\\n\\nOptions:\\n"
              "  -h, --help +\\S[^\\n]*\\n  --help-all +\\S[^\\n]*\\n  -v, --version +\\S[^\\n]*\\n"
              "\\nThe manual: man 6 anzan-doji\\nReport a fault: https://\\S+/issues\\n",
              ""},
        Start{"HelpAllListsQtOptions", {QStringLiteral("--help-all")}, {}, false, 0,
              "Usage: [^\\n]*\\n(.*\\n)*  --platform <name\\[:options\\]> +\\S[^\\n]*\\n(.*\\n)*"
              "  --display <display> +\\S[^\\n]*\\n(.*\\n)*",
              ""},
        Start{"Version", {QStringLiteral("--version")}, {}, false, 0, "anzan-doji " ANZAN_PROJECT_VERSION "\\n", ""},
        // A usage error names what was typed, dashes and all, and where to look.
        Start{"UnknownOptionStartsNothing", {QStringLiteral("--frobnicate")}, {{"QT_QPA_PLATFORM", "offscreen"}},
              false, 1, "", "anzan-doji: Unknown option '--frobnicate'\\.\\nTry 'anzan-doji --help'\\.\\n"},
        Start{"UnknownSingleDashOption", {QStringLiteral("-frobnicate=3")}, {}, false, 1, "",
              "anzan-doji: Unknown option '-frobnicate'\\.\\nTry 'anzan-doji --help'\\.\\n"},
        Start{"MissingValue", {QStringLiteral("-platform")}, {}, false, 1, "",
              "anzan-doji: Missing value after '-platform'\\.\\nTry 'anzan-doji --help'\\.\\n"},
        Start{"StrayArgument", {QStringLiteral("easy")}, {}, false, 1, "",
              "anzan-doji: Unexpected argument 'easy'\\.\\nTry 'anzan-doji --help'\\.\\n"},
        Start{"QtOptionsAreTaken",
              {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"),
               QStringLiteral("-style"), QStringLiteral("fusion")},
              {}, true, 0, "", kMissingPicture},
        Start{"NoDisplay", {}, {}, false, 1, "",
              "anzan-doji: [^\\n]*neither WAYLAND_DISPLAY nor DISPLAY is set\\n"},
        Start{"CompositorGoneAndNoX11", {}, {{"WAYLAND_DISPLAY", "anzan-no-such-compositor"}}, false, 1, "",
              "anzan-doji: [^\\n]*DISPLAY is not set; [^\\n]*Wayland[^\\n]*\\n"},
        Start{"XServerGone", {}, {{"DISPLAY", ":4093"}}, false, 1, "",
              "anzan-doji: [^\\n]*no X server at display :4093[^\\n]*\\n"},
        Start{"UserPlatformWithoutItsDisplay", {}, {{"QT_QPA_PLATFORM", "xcb"}}, false, 1, "",
              "anzan-doji: cannot open a window with QT_QPA_PLATFORM=xcb: DISPLAY is not set\\n"},
        Start{"FallsBackFromWaylandToX11", {},
              {{"WAYLAND_DISPLAY", "anzan-no-such-compositor"}, {"DISPLAY", "{X}"}}, true, 0, "",
              kMissingPicture}),
    [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });
#endif

#ifdef Q_OS_UNIX
// Used as both user and group id, for the runtime folder's owner and for the child.
constexpr uid_t kNobody = 65534;

// Picture files that cannot work end the program at once, with status 1 and
// a line that names the file and says what is wrong with it.
struct Refusal {
    const char* name;
    // Name inside the Pic folder, which must be one that writeFixturePictures writes: the test
    // first removes that file.
    std::string_view file;
    enum Kind { Fifo, Unreadable } kind;
    // Compared as plain text, not as a pattern; it stands in brackets after the path.
    const char* reason;
};

class ProgramRefusal : public ::testing::TestWithParam<Refusal> {};

// Starts from a complete set of pictures and spoils a single one, so that the error can only be
// about that file.
TEST_P(ProgramRefusal, NamesTheFileAndWhyAndEndsWithStatus1)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir dir(work.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("bin")) && dir.mkpath(QStringLiteral("runtime")));
    const QString program = dir.filePath(QStringLiteral("bin/anzan-doji"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ANZAN_DOJI_PATH), program));
    ASSERT_TRUE(testing::writeFixturePictures(dir.filePath(QStringLiteral("bin/Pic"))));
    const QString file = dir.filePath(QStringLiteral("bin/Pic/")) + qtText(GetParam().file);
    const QByteArray name = QFile::encodeName(file);
    // The old file has to go first: mkfifo fails when the name is taken.
    ASSERT_TRUE(QFile::remove(file));

    // Root reads any file: the program then runs as nobody, for whom the
    // folders are open and the one file is not.
    const bool asNobody = ::geteuid() == 0 && GetParam().kind == Refusal::Unreadable;
    if (GetParam().kind == Refusal::Fifo) {
        // No one ever opens the writing end, so a program that simply opened the file to read
        // would block; the ten-second limit below turns that into a failure.
        ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
    } else {
        QFile unreadable(file);
        ASSERT_TRUE(unreadable.open(QIODevice::WriteOnly));
        unreadable.write("whatever");
        unreadable.close();
        // Closed off after writing, since a user other than root could not open a file of mode 0
        // to fill it.
        ASSERT_EQ(::chmod(name.constData(), 0), 0);
    }
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (asNobody) {
        // QTemporaryDir makes its folder for the owner alone. Nobody must be able to pass through
        // to the picture, or the refusal would come from a folder and not from the file.
        for (const QString& folder : {work.path(), dir.filePath(QStringLiteral("bin")),
                                      dir.filePath(QStringLiteral("bin/Pic"))})
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        // The runtime folder must belong to the user the child runs as, not to root.
        ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), kNobody, kNobody), 0);
    }

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // the system's words in English
    process.setProcessEnvironment(env);
    if (asNobody) {
        // Runs in the child between fork and exec, where only async-signal-safe calls are allowed,
        // hence _exit. The groups go before the user id, because after setuid the process may no
        // longer change them. Status 99 differs from the expected 1, so a failed switch shows as a
        // failed test.
        process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(99);
        });
    }
    process.start(program, {});
    ASSERT_TRUE(process.waitForFinished(10'000)) << "the program did not stop";

    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1) << errors.toStdString();
    // Other lines may stand around this one. Both values go into a single arg call, so a percent
    // sign in the path is not taken for a placeholder.
    EXPECT_TRUE(errors.contains(QStringLiteral("anzan-doji: cannot load picture %1 (%2)")
                                    .arg(file, QString::fromUtf8(GetParam().reason))))
        << errors.toStdString();
}

// A FIFO is tried for two different pictures, since the background and the speakers' sheets may be
// loaded in different ways.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ProgramRefusal,
    ::testing::Values(Refusal{"BackgroundIsAFifo", kRoomPicture, Refusal::Fifo, "not a regular file but a FIFO"},
                      Refusal{"SheetIsAFifo", kSpeakerPictures[0], Refusal::Fifo, "not a regular file but a FIFO"},
                      Refusal{"SheetIsUnreadable", kSpeakerPictures[2], Refusal::Unreadable, "Permission denied"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });
#endif

} // namespace
} // namespace anzan
