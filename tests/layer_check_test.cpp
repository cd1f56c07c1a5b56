// The include-layer check (tools/check_layers.cmake) run on a small tree of real files, once as
// they are and once with one include planted against the layers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace {

// Runs the layer script from outside, as a build would, and judges it by exit code and printed
// text. The fixture copies these headers into a fresh temporary tree for each test, Plant adds
// files with chosen includes, and Run starts cmake in script mode on the tree. The copied headers
// must themselves obey the layers, or both tests fail.
const char* const kFiles[] = {"app/timing.h", "link/telegram.h", "control/frame_observer.h",
                              "phonebook/partner_choice.h", "calls/calls.h", "frame/main_frame.h"};

struct CheckResult {
    // Stands for a run that gave no exit code, so it can never pass for success.
    int exitCode = -1;
    std::string output;
};

class LayerCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tree_.isValid());
        for (const char* name : kFiles) {
            const QString target = tree_.filePath(name);
            // QFile::copy does not create directories, so the target's directory has to exist
            // first.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            ASSERT_TRUE(QFile::copy(QString(VELIN_SOURCE_DIR_DEFAULT) + "/" + name, target)) << name;
        }
    }

    // Adds a file of the given lines to the tree.
    void Plant(const std::string& name, const std::string& lines)
    {
        const QString target = tree_.filePath(QString::fromStdString(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        // The file object closes at the end of Plant, so the text is on disk before Run starts
        // cmake.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#pragma once\n" + lines + "\n").c_str());
    }

    CheckResult Run()
    {
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        // cmake takes -D definitions for a script only when they stand before -P.
        cmake.start(VELIN_CMAKE_COMMAND,
                    {"-DSOURCE_DIR=" + tree_.path(), QString("-DQT_GUI_DIRS=") + VELIN_QT_GUI_DIRS, "-P",
                     QString(VELIN_SOURCE_DIR_DEFAULT) + "/tools/check_layers.cmake"});
        EXPECT_TRUE(cmake.waitForFinished(60000));
        // A crash becomes -1, which the failing cases would accept as non-zero; their checks of
        // the output tell it from a real finding.
        return {cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1,
                cmake.readAll().toStdString()};
    }

    QTemporaryDir tree_;
};

TEST_F(LayerCheck, PassesWhenEveryIncludeGoesDown)
{
    Plant("ui/panel.h", "#include <QWidget>\n#include \"frame/main_frame.h\"");
    // Neither a Qt Core header nor a directory that is no layer counts as a breach.
    Plant("settings/dialog.cpp", "#include \"calls/calls.h\"\n#include <QString>\n#include \"nolayer/x.h\"");
    const CheckResult r = Run();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("every include goes down"), std::string::npos) << r.output;
}

TEST_F(LayerCheck, FailsOnAnIncludeAgainstTheLayers)
{
    struct Case {
        const char* file;
        const char* include;
        const char* reason;
    };
    const Case cases[] = {
        {"control/planted.h", "#include \"frame/main_frame.h\"", "control/ may not include frame/"},
        {"link/planted.cpp", "  #  include \"net/msg.h\"", "link/ may not include net/"},
        {"phonebook/planted.cpp", "#include \"calls/calls.h\"", "phonebook/ may not include calls/"},
        {"sharing/planted.cpp", "#include \"calls/calls.h\"", "sharing/ may not include calls/"},
        {"control/planted.cpp", "#include <QWidget>", "no Qt Gui or Widgets header"},
        {"frame/planted.cpp", "#include <QtGui/QPainter>", "no Qt Gui or Widgets header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Plant(c.file, c.include);
        const CheckResult r = Run();
        EXPECT_NE(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(std::string(c.file) + ":"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        // Exactly one finding shows that the copied headers raise none of their own.
        EXPECT_NE(r.output.find("1 include(s) against the layers"), std::string::npos) << r.output;
        // Without the removal the second case would report two includes instead of one.
        ASSERT_TRUE(QFile::remove(tree_.filePath(c.file)));
    }
}

} // namespace
