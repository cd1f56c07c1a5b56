#include "app/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "app/file_reader.h"
#include "res/strings.h"

namespace velin {

namespace {

// Writes all of bytes; false with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file beside target that no one else has; -1 with errno set when none can be made.
int CreateTemporary(const std::string& target, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    const auto slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        name = dir + "." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter.fetch_add(1)) + "-" + std::to_string(now.tv_nsec);
        // 0666 under the umask, as any new file of the program.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The directory's entry of the rename reaches the disk too; a file system that cannot say
// so is no reason to fail.
void SyncDirectoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

IoResult ReplaceFile(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return IoResult::Failure(SystemErrorText(ENOENT));
    std::string target = path;
    struct stat old {};
    bool exists = false;
    if (::lstat(path.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
        // A link to a file: the file is replaced and the link stays (a dangling one is replaced).
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    if (::stat(target.c_str(), &old) == 0) {
        exists = true;
        if (!S_ISREG(old.st_mode))
            return IoResult::Failure(str::FileReasonNotRegular);
    }

    std::string temp;
    const int fd = CreateTemporary(target, temp);
    if (fd < 0)
        return IoResult::Failure(SystemErrorText(errno));
    auto abandon = [&](int e) {
        ::close(fd);
        ::unlink(temp.c_str());
        return IoResult::Failure(SystemErrorText(e));
    };
    if (exists)
        ::fchmod(fd, old.st_mode & 07777);  // a mode it cannot take is no reason to fail
    if (!WriteAll(fd, bytes))
        return abandon(errno);
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return IoResult::Failure(SystemErrorText(e));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return IoResult::Failure(SystemErrorText(e));
    }
    SyncDirectoryOf(target);
    return {};
}

LogAppend AppendToLog(const std::string& path, std::string_view header, std::string_view row)
{
    // O_NOFOLLOW: a link in the log's place is refused, so rows never land in the file it names
    // and a dangling one never creates its target. O_NONBLOCK: a FIFO without a reader fails at
    // once instead of waiting for one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                          0644);
    if (fd < 0) {
        const int e = errno;
        if (e == ELOOP || e == ENXIO || e == EISDIR)
            return {LogAppendStatus::NotRegular, e};
        return {LogAppendStatus::OpenFailed, e};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return {LogAppendStatus::OpenFailed, e};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {LogAppendStatus::NotRegular, 0};
    }
    const off_t before = st.st_size;
    std::string text;
    if (before == 0)
        text.append(header);
    text.append(row);
    // One write, so that rows of two instances never interleave.
    const ssize_t n = ::write(fd, text.data(), text.size());
    LogAppend result;
    if (n != static_cast<ssize_t>(text.size())) {
        result = {LogAppendStatus::WriteFailed, n < 0 ? errno : ENOSPC};
        if (n > 0 && ::ftruncate(fd, before) != 0) {
            // Nothing more can be done about the half row; the failure is reported.
        }
    } else if (::fdatasync(fd) != 0 && errno != EINVAL) {
        result = {LogAppendStatus::SyncFailed, errno};
    }
    ::close(fd);
    return result;
}

} // namespace velin
