// calls.csv is appended to only when it is a regular file of its own: a symbolic link (to a
// file, or dangling), a FIFO, a device or a folder in its place is refused with the log's
// message, nothing is written through it and no target is created. Nothing waits on a FIFO.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "calls/call_log.h"

namespace velin {
namespace {

CallRecord Call()
{
    CallRecord r;
    r.start = r.end = QDateTime::currentDateTime();
    r.partner = "Berlin";
    r.number = "0301234";
    return r;
}

std::string Slurp(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

struct Case {
    const char* name;
    std::function<void(const QTemporaryDir& dir, const std::string& log)> make;
};

TEST(CallLogPlace, AnythingButARegularFileIsRefusedAndNeverWrittenThrough)
{
    const Case cases[] = {
        {"link to another file",
         [](const QTemporaryDir& dir, const std::string& log) {
             QFile other(dir.filePath("other.txt"));
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write("keep me\n");
             other.close();
             ASSERT_EQ(::symlink("other.txt", log.c_str()), 0);
         }},
        {"dangling link", [](const QTemporaryDir&, const std::string& log) { ASSERT_EQ(::symlink("target.csv", log.c_str()), 0); }},
        {"FIFO without a reader", [](const QTemporaryDir&, const std::string& log) { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); }},
        {"link to /dev/null", [](const QTemporaryDir&, const std::string& log) { ASSERT_EQ(::symlink("/dev/null", log.c_str()), 0); }},
        {"folder", [](const QTemporaryDir&, const std::string& log) { ASSERT_EQ(::mkdir(log.c_str(), 0755), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string log = dir.filePath("calls.csv").toStdString();
        c.make(dir, log);
        // In a child under an alarm: an open that waits for a FIFO's reader fails the case.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(3);
            const IoResult appended = AppendCallRow(log, Call());
            ::_exit(!appended && appended.reason().find("Das Anrufprotokoll " + log) == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "the append hung";
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "the append was not refused";
        EXPECT_EQ(Slurp(dir.filePath("other.txt")), c.name == std::string("link to another file") ? "keep me\n" : "<missing>");
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("target.csv")));
    }

    // The message of the refusal says why.
    QTemporaryDir dir;
    const std::string log = dir.filePath("calls.csv").toStdString();
    ASSERT_EQ(::symlink("elsewhere.csv", log.c_str()), 0);
    const IoResult appended = AppendCallRow(log, Call());
    EXPECT_FALSE(appended.ok());
    EXPECT_NE(appended.reason().find("kann nicht ge\xF6" "ffnet werden"), std::string::npos) << appended.reason();
}

} // namespace
} // namespace velin
