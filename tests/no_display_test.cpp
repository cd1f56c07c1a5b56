// Without a graphical session the program says so in one German line and ends with status 1,
// before it touches any file, instead of ending in Qt's abort.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "res/strings.h"
#include "support/sim_fixture.h"

namespace {

TEST(NoDisplay, ProgramNamesTheGraphicalSessionAndVelinctlAndEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string home = dir.filePath(QStringLiteral("home")).toStdString();
    const std::string config = dir.filePath(QStringLiteral("config")).toStdString();
    QDir().mkpath(QString::fromStdString(home));
    QDir().mkpath(QString::fromStdString(config));
    const std::string line = QString::fromLatin1(velin::str::NoGraphicalSession).toStdString() + "\n";
    ASSERT_NE(line.find("velinctl"), std::string::npos);

    struct Case {
        const char* what;
        std::vector<std::string> env;
    };
    const Case cases[] = {
        {"nothing set", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}},
        {"all empty", {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}},
        // A display that is named but not there: the platform itself fails.
        {"unreachable X display", {"DISPLAY=:977", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}},
        {"xcb asked for, no display", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"}},
    };
    for (const Case& c : cases) {
        velin::test::ProcessOptions options;
        options.env = c.env;
        options.env.push_back("ROZADEDIZ_HOME=" + home);
        options.env.push_back("XDG_CONFIG_HOME=" + config);
        const velin::test::RunResult r = velin::test::RunProgram({velin::test::BuildPath("rozadediz")}, options, 20000);
        EXPECT_EQ(r.code, 1) << c.what << "\n" << r.err;
        EXPECT_EQ(r.err, line) << c.what;
        EXPECT_TRUE(r.out.empty()) << c.what << r.out;
    }
    EXPECT_TRUE(QDir(QString::fromStdString(home)).isEmpty());
    EXPECT_TRUE(QDir(QString::fromStdString(config)).isEmpty());
}

} // namespace
