#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fixtures.h"

namespace anzan {
namespace {

// The program run as a player starts it, through a link from another folder.
// Its pictures are looked for beside the program itself, where there are none,
// not beside the link, where a complete set lies.
TEST(Program, MissingPictureEndsWithItsFullPathAndAFailureStatus)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir dir(work.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("real")) && dir.mkpath(QStringLiteral("linked")));
    const QString program = dir.filePath(QStringLiteral("real/anzan-doji"));
    const QString link = dir.filePath(QStringLiteral("linked/anzan-doji"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ANZAN_DOJI_PATH), program));
    ASSERT_TRUE(QFile::link(program, link));
    ASSERT_TRUE(testing::writeFixturePictures(dir.filePath(QStringLiteral("linked/Pic"))));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("runtime")));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    process.setProcessEnvironment(env);
    process.start(link, {});
    ASSERT_TRUE(process.waitForFinished(60'000)) << "the program did not stop";

    const QString missing =
        QFileInfo(program).canonicalPath() + QStringLiteral("/Pic/人1.jpg");
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(errors.contains(missing)) << errors.toStdString();
}

} // namespace
} // namespace anzan
