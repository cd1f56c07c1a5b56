/*
 * Reads or probes a file after checking its type and, where asked, its size. ReadOutsideFile and
 * ProbeOutsideFile both go through Open, which hands out a descriptor only together with Ok; from
 * then on the caller has to close it. Failures travel as a FileRead with status and errno, which
 * FileReadReason turns into words.
 */
#include "app/file_reader.h"

#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "res/strings.h"

namespace velin {

namespace {

FileRead Failed(FileReadStatus status, int error = 0)
{
    FileRead r;
    r.status = status;
    r.error = error;
    return r;
}

FileRead FailedErrno(int error)
{
    // ENOTDIR means that a part of the path is not a folder, so the file cannot exist either;
    // other errors, such as EACCES, count as Unreadable.
    return Failed(error == ENOENT || error == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable, error);
}

// Opens path for reading and checks what it is; fd stays -1 unless the result is Ok.
FileRead Open(const std::string& path, std::int64_t maxBytes, OverBound over, int& fd)
{
    fd = -1;
    // Looked at first, so that a device is not even opened; the check after the open catches
    // a file swapped in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return FailedErrno(errno);
    if (!S_ISREG(st.st_mode))
        return Failed(FileReadStatus::NotRegular);
    if (over == OverBound::Refuse && st.st_size > maxBytes)
        return Failed(FileReadStatus::TooLarge);
    // Non-blocking: a FIFO put there after the check cannot stop the program.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FailedErrno(errno);
    FileRead r;
    // Asks the descriptor rather than the path, so the answer belongs to the file actually opened.
    if (::fstat(fd, &r.info) != 0)
        r = Failed(FileReadStatus::Unreadable, errno);
    else if (!S_ISREG(r.info.st_mode))
        r = Failed(FileReadStatus::NotRegular);
    else if (over == OverBound::Refuse && r.info.st_size > maxBytes)
        r = Failed(FileReadStatus::TooLarge);
    else
        r.status = FileReadStatus::Ok;
    if (!r.ok()) {
        ::close(fd);
        // ProbeOutsideFile closes any fd that is not negative; the old number left here would be
        // closed twice.
        fd = -1;
    }
    return r;
}

} // namespace

FileRead ReadOutsideFile(const std::string& path, std::int64_t maxBytes, OverBound over)
{
    int fd = -1;
    FileRead r = Open(path, maxBytes, over, fd);
    if (!r.ok())
        return r;
    const auto bound = static_cast<std::size_t>(maxBytes);
    // The reported size only guides the reservation; the loop reads until end of file or the
    // bound.
    r.bytes.reserve(std::min(bound, static_cast<std::size_t>(r.info.st_size)) + 1);
    char buffer[64 * 1024];
    while (r.ok()) {
        std::size_t want = sizeof buffer;
        if (over == OverBound::Ignore) {
            if (r.bytes.size() >= bound)
                break;
            // Shortens the last read so that it ends exactly at the bound: for 100000 bytes, 65536
            // and then at most 34464.
            want = std::min(want, bound - r.bytes.size());
        }
        const ssize_t n = ::read(fd, buffer, want);
        if (n == 0)
            break;
        if (n < 0) {
            // After EINTR the status is still Ok and the loop reads again.
            if (errno != EINTR)
                r = Failed(FileReadStatus::Unreadable, errno);
        } else if (r.bytes.size() + static_cast<std::size_t>(n) > bound) {
            r = Failed(FileReadStatus::TooLarge);  // it grew after the check
        } else {
            r.bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!r.ok())
        r.bytes.clear();
    return r;
}

FileRead ProbeOutsideFile(const std::string& path, std::int64_t maxBytes)
{
    int fd = -1;
    FileRead r = Open(path, maxBytes, OverBound::Refuse, fd);
    if (fd >= 0)
        ::close(fd);
    return r;
}

std::string SystemErrorText(int e) { return QString::fromLocal8Bit(std::strerror(e)).toLatin1().toStdString(); }

std::string FileReadReason(const FileRead& read)
{
    switch (read.status) {
    case FileReadStatus::Ok:
        return {};
    case FileReadStatus::NotRegular:
        return str::FileReasonNotRegular;
    case FileReadStatus::TooLarge:
        return str::FileReasonTooLarge;
    // These two carry an errno, so the system's words explain them.
    case FileReadStatus::Missing:
    case FileReadStatus::Unreadable:
        break;
    }
    return SystemErrorText(read.error);
}

} // namespace velin
