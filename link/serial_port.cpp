#include "link/serial_port.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include "app/clock.h"

namespace velin {
namespace {

struct BaudEntry {
    int baud;
    speed_t code;
};

constexpr BaudEntry kBauds[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},
};

std::optional<speed_t> BaudCode(int baud)
{
    for (const auto& e : kBauds)
        if (e.baud == baud)
            return e.code;
    return std::nullopt;
}

} // namespace

OpenError ClassifyOpenErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
        return OpenError::NoDevice;
    case EACCES:
    case EPERM:
        return OpenError::Permission;
    // Opening a terminal that another program holds with TIOCEXCL fails with EBUSY, so it is
    // reported as Busy just like a lock refused by flock.
    case EBUSY:
    case EWOULDBLOCK:
        return OpenError::Busy;
    default:
        return OpenError::Other;
    }
}

bool IsSupportedBaud(int baud) { return BaudCode(baud).has_value(); }

bool IsPseudoTerminal(int fd)
{
    struct stat st{};
    // Unix98 pseudo-terminal slaves have the majors 136 ... 143.
    return ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

SerialOpenResult OpenSerial(const std::string& path)
{
    SerialOpenResult r;
    // O_NONBLOCK keeps the open from waiting for a carrier signal. It stays set on the descriptor,
    // and WriteSerial needs it: a blocking write could outlast its deadline.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.error = ClassifyOpenErrno(errno);
        r.reason = std::strerror(errno);
        return r;
    }
    termios tio{};
    // This fails on anything that is not a terminal, so a regular file under this path is turned
    // away before it is locked.
    if (::tcgetattr(fd, &tio) != 0) {
        r.error = OpenError::Other;
        // The text is taken before close, which may overwrite errno.
        r.reason = std::strerror(errno);
        ::close(fd);
        return r;
    }
    // flock guards against other programs and other links in this process alike
    // (each open is its own lock owner); TIOCEXCL keeps out programs that do not lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        r.error = OpenError::Busy;
        r.reason = std::strerror(errno);
        ::close(fd);
        return r;
    }
    ::ioctl(fd, TIOCEXCL);
    r.fd = fd;
    return r;
}

SerialConfigResult ConfigureSerial(int fd, int baud, char parity)
{
    SerialConfigResult r;
    // The rate is looked up before the port is touched, so an unsupported one leaves the current
    // settings and pending data alone.
    const std::optional<speed_t> speed = BaudCode(baud);
    if (!speed) {
        r.error = OpenError::BadRate;
        r.reason = "unsupported baud rate " + std::to_string(baud);
        return r;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        r.error = OpenError::LineSettings;
        r.reason = std::strerror(errno);
        return r;
    }
    ::tcflush(fd, TCIOFLUSH);
    ::cfmakeraw(&tio);
    // cfmakeraw does not touch the stop bits, PARODD, CMSPAR or hardware flow control. They are
    // cleared here because an earlier user's settings may linger and the switch below only adds
    // bits.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    // CLOCAL makes the port ignore the carrier line, and CREAD turns the receiver on.
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    switch (parity) {
    case 'O':
        tio.c_cflag |= PARENB | PARODD;
        break;
    case 'E':
        tio.c_cflag |= PARENB;
        break;
    // With CMSPAR the parity bit is fixed instead of computed, and PARODD then selects mark, a
    // constant 1. Characters without a case of their own get no parity.
    case 'M':
        tio.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    default:
        break;
    }
    // With both values at 0 a read does not wait for bytes but returns with what has already
    // arrived.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, *speed);
    ::cfsetospeed(&tio, *speed);
    bool set = ::tcsetattr(fd, TCSANOW, &tio) == 0;
    // A pseudo-terminal has no parity: it may refuse PARENB; PARODD and CMSPAR still show the
    // far end which parity was meant.
    if (!set && errno == EINVAL && (tio.c_cflag & PARENB) && IsPseudoTerminal(fd)) {
        tio.c_cflag &= ~static_cast<tcflag_t>(PARENB);
        set = ::tcsetattr(fd, TCSANOW, &tio) == 0;
    }
    if (!set) {
        r.error = OpenError::LineSettings;
        r.reason = std::strerror(errno);
        return r;
    }
    // tcsetattr succeeds when any one setting took; the rate is the one that matters here.
    termios now{};
    if (::tcgetattr(fd, &now) != 0 || ::cfgetospeed(&now) != *speed) {
        r.error = OpenError::LineSettings;
        r.reason = "the port did not take " + std::to_string(baud) + " baud";
        return r;
    }
    // DTR on, RTS off; a pseudo-terminal refuses these, which is harmless.
    int bits = TIOCM_DTR;
    ::ioctl(fd, TIOCMBIS, &bits);
    bits = TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &bits);
    ::tcflush(fd, TCIOFLUSH);
    return r;
}

void SetDtr(int fd, bool on)
{
    // TIOCMBIS and TIOCMBIC change only the bits passed to them, so RTS keeps its state.
    int bits = TIOCM_DTR;
    ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits);
}

void CloseSerial(int fd)
{
    // The fd of -1 from a failed OpenSerial may be passed in and is ignored.
    if (fd < 0)
        return;
    SetDtr(fd, false);
    ::tcflush(fd, TCIOFLUSH);
    // The exclusive flag belongs to the terminal, not to this descriptor: clear it, or a
    // terminal kept open elsewhere (a simulator's pty) could not be opened again.
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

bool WriteSerial(int fd, std::span<const std::uint8_t> data, int timeoutMs)
{
    // The deadline covers the whole call and is not extended by partial writes: with a timeout of
    // 500 ms, a port that stops taking data after 300 ms is waited for another 200 ms. On false,
    // part of the data may already have gone out.
    const std::int64_t deadline = TickCount() + timeoutMs;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        // Reached only when the port took nothing, so the time left is checked just before
        // waiting.
        const std::int64_t left = deadline - TickCount();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLOUT, 0};
        // After a timeout or EINTR revents is 0 and the loop goes round: write gets another try,
        // and the time check above ends the call once nothing is left.
        if (::poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR)
            return false;
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
            return false;
    }
    return true;
}

} // namespace velin
