/*
 * Emulates the codec at the far end of a serial line, using the master side of a pseudo-terminal
 * whose slave the PC program opens. One thread, Run, reads the program's bytes, holds each until
 * its emulated arrival, builds telegrams and passes them to HandleTelegram, which acknowledges
 * them and asks the handlers. Replies from any thread go through Send or SendRaw into txq, and Run
 * writes them at the emulated pace. The mutex m guards the queue and the switches shared with
 * callers, and Wake ends the thread's sleep when they change. Start opens the line before the
 * threads begin; Stop ends the threads before closing it.
 */
#include "sim/codec_sim.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "app/timing.h"
#include "link/crc16.h"
#include "sim/codec_sim_impl.h"

namespace velin::sim {
namespace {

constexpr std::int64_t kMs = 1'000'000;
// Paced bytes are written in batches of up to this long, so the line emulation does not wake
// the thread for every byte; the last byte of what is queued is always written on time.
constexpr std::int64_t kBatchNs = 2 * kMs;
// While no program has the slave open the master reports POLLHUP at once; look again this often.
constexpr std::int64_t kHangupRetryNs = 10 * kMs;
constexpr std::size_t kMaxText = 255 - 6; // the length byte counts the 6 header bytes

std::int64_t NowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int SpeedToBaud(speed_t s)
{
    switch (s) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 9600;
    }
}

bool HungUp(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
}

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

} // namespace

int BitsPerCharacter(char parity)
{
    // start bit, 8 data bits, parity bit when there is one, stop bit
    return (parity == 'N' || parity == 'n') ? 10 : 11;
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

// ---------------------------------------------------------------------------------------------
// Impl: the line and the thread

void CodecSimulator::Impl::Wake() const
{
    if (wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(wakeFd, &one, sizeof one);
    }
}

void CodecSimulator::Impl::Enqueue(std::vector<std::uint8_t> bytes)
{
    {
        std::lock_guard lock(m);
        // An idle line earns no credit: without this, a line idle for 1 s at 1 ms per byte would
        // let up to 1000 queued bytes out at once. The max keeps a time that still lies ahead.
        if (txq.empty())
            txFreeNs = std::max(txFreeNs, NowNs());
        txq.insert(txq.end(), bytes.begin(), bytes.end());
    }
    Wake();
}

void CodecSimulator::Impl::RefreshAutoBaud()
{
    if (!faults.lineRate || lineBaud != 0)
        return;
    termios tio {};
    if (tcgetattr(master, &tio) == 0)
        autoBaud = SpeedToBaud(cfgetospeed(&tio));
}

// Called with m held. A rate of 0 in expectedLine turns the check off, and settings that cannot be
// read count as right. For 'E' as for 'N' it can only check that no odd, mark or space parity
// shows.
bool CodecSimulator::Impl::LineAsExpected() const
{
    if (expectedLine.first == 0)
        return true;
    termios tio {};
    if (tcgetattr(master, &tio) != 0)
        return true;
    // A pseudo-terminal drops PARENB; PARODD without CMSPAR is what odd parity leaves.
    const bool odd = (tio.c_cflag & PARODD) && !(tio.c_cflag & CMSPAR);
    const bool parityOk = expectedLine.second == 'O' ? odd : !(tio.c_cflag & (PARODD | CMSPAR));
    return SpeedToBaud(cfgetospeed(&tio)) == expectedLine.first && parityOk;
}

// The pauses add up: trickleMs 5 at 9600 baud without parity gives 5,000,000 + 1,041,666 =
// 6,041,666 ns per byte. Zero means the bytes are not paced.
std::int64_t CodecSimulator::Impl::GapNs(const Faults& f) const
{
    std::int64_t gap = static_cast<std::int64_t>(std::max(0, f.trickleMs)) * kMs;
    if (f.lineRate)
        gap += RxGapNs(f);
    return gap;
}

std::int64_t CodecSimulator::Impl::RxGapNs(const Faults& f) const
{
    if (!f.lineRate)
        return 0;
    const int baud = lineBaud > 0 ? lineBaud : autoBaud;
    return static_cast<std::int64_t>(BitsPerCharacter(lineParity)) * 1'000'000'000LL / std::max(1, baud);
}

void CodecSimulator::Impl::Trace(const std::string& line) const
{
    if (!traceOn)
        return;
    TraceFn fn;
    {
        std::lock_guard lock(m);
        // Copied under the lock but called after it, so the callback may itself use methods that
        // take m. Trace takes m here, so its callers must not hold it.
        fn = trace;
    }
    if (fn)
        fn(line);
}

bool CodecSimulator::Impl::MakeLink(std::string* error)
{
    struct stat st {};
    if (lstat(linkPath.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        if (error)
            *error = linkPath + " exists and is not a symbolic link";
        return false;
    }
    // Made under a temporary name and renamed, so the link never points nowhere.
    const std::string tmp = linkPath + ".tmp" + std::to_string(getpid());
    unlink(tmp.c_str());
    if (symlink(slavePath.c_str(), tmp.c_str()) != 0 || rename(tmp.c_str(), linkPath.c_str()) != 0) {
        if (error)
            *error = linkPath + ": " + std::strerror(errno);
        unlink(tmp.c_str());
        return false;
    }
    return true;
}

// Removes the link only while it still points to this pseudo-terminal, since another simulator may
// have taken the name over in the meantime.
void CodecSimulator::Impl::RemoveLink()
{
    if (linkPath.empty())
        return;
    char target[PATH_MAX];
    const ssize_t n = readlink(linkPath.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == slavePath)
        unlink(linkPath.c_str());
}

// While the simulator runs, only this thread touches rxq and the assembler, so they need no lock.
// Each pass handles the bytes that have arrived, writes those that are due, works out when
// something is due next and sleeps until then, until the PC sends or until Wake.
void CodecSimulator::Impl::Run(CodecSimulator& self, std::stop_token stop)
{
    std::uint8_t buf[4096];
    // Line-rate pacing wakes on timers; the default 50 us slack would add to every byte.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    bool hup = HungUp(master);
    slaveOpen = !hup;

    while (!stop.stop_requested()) {
        const std::int64_t now = NowNs();
        Faults f;
        std::int64_t rxGap = 0;
        std::int64_t txGap = 0;
        {
            std::lock_guard lock(m);
            f = faults;
            RefreshAutoBaud();
            rxGap = RxGapNs(f);
            txGap = GapNs(f);
        }

        // Bytes from the PC whose (emulated) arrival has come.
        while (!rxq.empty() && rxq.front().atNs <= now) {
            const RxByte b = rxq.front();
            rxq.pop_front();
            if (BootLoader* boot = bootTap.load())
                boot->Byte(self, b.byte);
            // Feeding the emulated arrival time rather than now keeps the assembler's deadlines
            // right when bytes are handled in batches.
            const auto r = assembler.Feed(b.byte, b.atNs / kMs);
            if (r == TelegramAssembler::Result::Dropped) {
                std::lock_guard lock(m);
                ++counters.dropped;
            } else if (r == TelegramAssembler::Result::Complete) {
                HandleTelegram(self, assembler.Take(), b.atNs, f);
            }
        }
        if (assembler.Expire(now / kMs)) {
            std::lock_guard lock(m);
            ++counters.dropped;
        }

        // Bytes to the PC that are due.
        bool wantOut = false;
        std::int64_t wakeAt = INT64_MAX;
        if (!hup) {
            std::lock_guard lock(m);
            std::size_t k = txq.size();
            // Whole byte times since txFreeNs are due. With a gap of 1,041,666 ns and 5,000,000 ns
            // gone by, four bytes go out and txFreeNs moves on by 4,166,664, so the remaining
            // 833,336 count towards the fifth.
            if (txGap > 0)
                k = now >= txFreeNs ? std::min<std::size_t>(k, static_cast<std::size_t>((now - txFreeNs) / txGap)) : 0;
            k = std::min(k, sizeof buf);
            if (k > 0) {
                std::copy_n(txq.begin(), k, buf);
                const ssize_t w = write(master, buf, k);
                const std::size_t written = w > 0 ? static_cast<std::size_t>(w) : 0;
                txq.erase(txq.begin(), txq.begin() + static_cast<std::ptrdiff_t>(written));
                counters.bytesOut += written;
                txFreeNs += static_cast<std::int64_t>(written) * txGap;
                if (written < k) {
                    wantOut = true; // the PC is not reading; wait until it does
                    // Time spent blocked is not made up, or the bytes would come in a burst once
                    // the PC reads again.
                    txFreeNs = std::max(txFreeNs, now);
                }
            }
            if (!txq.empty() && !wantOut) {
                if (txGap == 0) {
                    wantOut = true;
                } else {
                    const std::int64_t next = txFreeNs + txGap;
                    const std::int64_t last = txFreeNs + static_cast<std::int64_t>(txq.size()) * txGap;
                    // Trickled bytes each get their own wake. Otherwise a batch builds up: at
                    // 115200 baud without parity a byte takes 86,805 ns, so a 2 ms sleep gathers
                    // 23 bytes for one write. At 1200 baud one byte takes longer than the batch,
                    // and next decides.
                    wakeAt = f.trickleMs > 0 ? next : std::max(next, std::min(now + kBatchNs, last));
                }
            }
        }
        if (!rxq.empty()) {
            const std::int64_t next = rxq.front().atNs;
            wakeAt = std::min(wakeAt, std::max(next, std::min(now + kBatchNs, rxq.back().atNs)));
        }
        // Expire gets whole milliseconds rounded down, so the wake is set one later: a deadline of
        // 500 wakes at 501 ms, when the value passed in is past it.
        if (auto d = assembler.Deadline())
            wakeAt = std::min(wakeAt, (*d + 1) * kMs);
        if (hup)
            wakeAt = std::min(wakeAt, now + kHangupRetryNs);

        pollfd fds[2] = {{wakeFd, POLLIN, 0},
                         {master, static_cast<short>(POLLIN | (wantOut ? POLLOUT : 0)), 0}};
        timespec ts {};
        timespec* tsp = nullptr;
        if (wakeAt != INT64_MAX) {
            const std::int64_t d = std::max<std::int64_t>(0, wakeAt - NowNs());
            ts.tv_sec = static_cast<time_t>(d / 1'000'000'000);
            ts.tv_nsec = static_cast<long>(d % 1'000'000'000);
            tsp = &ts;
        }
        // ppoll takes nanoseconds; the milliseconds of poll would be too coarse for a byte of
        // 86,805 ns. While hung up, the master is left out, since its POLLHUP would end the wait
        // at once.
        if (ppoll(fds, hup ? 1 : 2, tsp, nullptr) < 0) {
            if (errno != EINTR)
                hup = true; // unexpected; treat like a closed line and retry later
            continue;
        }
        if (fds[0].revents & POLLIN) {
            // Reading resets the event counter, so several Wakes cost one pass; left unread it
            // would end the next wait at once.
            std::uint64_t v;
            [[maybe_unused]] ssize_t n = read(wakeFd, &v, sizeof v);
        }

        bool nowHup = hup;
        if (hup) {
            nowHup = HungUp(master);
        } else {
            if (fds[1].revents & POLLIN) {
                const ssize_t n = read(master, buf, sizeof buf);
                if (n > 0) {
                    const std::int64_t t = NowNs();
                    {
                        // The switches as they are now: they may have changed during the wait.
                        std::lock_guard lock(m);
                        RefreshAutoBaud();
                        rxGap = RxGapNs(faults);
                    }
                    for (ssize_t i = 0; i < n; ++i) {
                        std::int64_t at = t;
                        if (rxGap > 0) {
                            // Bytes read together are spread out as the emulated line would
                            // deliver them: three read at t on an idle line with a gap of 1 ms get
                            // t+1, t+2 and t+3 ms, and later ones queue up behind them.
                            rxFreeNs = std::max(rxFreeNs, t) + rxGap;
                            at = rxFreeNs;
                        }
                        rxq.push_back({buf[i], at});
                    }
                    std::lock_guard lock(m);
                    counters.bytesIn += static_cast<std::size_t>(n);
                } else if (n < 0 && errno == EIO) {
                    nowHup = true;
                }
            }
            if (fds[1].revents & (POLLHUP | POLLERR))
                nowHup = true;
        }
        if (nowHup && !hup) {
            // The program closed the port: whatever was under way on the line is gone.
            rxq.clear();
            assembler.Reset();
            std::lock_guard lock(m);
            txq.clear();
        }
        hup = nowHup;
        slaveOpen = !hup;
    }
}

// The order of the steps matters. Each telegram is recorded first, even a corrupted one, so
// waiting callers see it. The boot loader comes before the acknowledgement and gets corrupted
// telegrams too, as it answers them itself. The acknowledgement is queued before the handlers run,
// so their replies follow it on the line.
void CodecSimulator::Impl::HandleTelegram(CodecSimulator& self, TelegrammTyp t, std::int64_t atNs, const Faults& f)
{
    ReceivedTelegram rec;
    rec.telegram = t;
    rec.atMs = atNs / kMs;
    const std::size_t L = t.length();
    const std::uint16_t crc = Crc16X25(t.telegram());
    // The checksum follows the L telegram bytes, low byte first: 34 12 stands for 0x1234.
    rec.checksumOk = (t.bytes[L] | (t.bytes[L + 1] << 8)) == crc;
    {
        std::lock_guard lock(m);
        received.push_back(rec);
        ++counters.received;
        if (!rec.checksumOk)
            ++counters.badChecksum;
    }
    receivedCv.notify_all();
    Trace("< " + DescribeTelegram(t) + (rec.checksumOk ? "" : "  (wrong checksum, ignored)"));

    if (BootLoader* boot = bootTap.load(); boot && boot->Take(self, t, rec.checksumOk))
        return;
    // A real codec drops a corrupted telegram; the PC's retry takes care of it.
    if (!rec.checksumOk || f.silent)
        return;
    {
        std::lock_guard lock(m);
        if (!LineAsExpected()) {
            ++counters.wrongLine;
            return;
        }
    }
    const std::uint8_t status = static_cast<std::uint8_t>(f.ackStatus);
    self.Send(MakeCodecTelegram(tt::Ack, std::span(&status, 1)));
    {
        std::lock_guard lock(m);
        ++counters.acknowledged;
    }
    if (status != 1)
        return; // not taken: it has no effect

    std::vector<Handler> hs;
    {
        std::lock_guard lock(m);
        // The handlers run from a copy and without m, because they may send or add handlers, and
        // both take m.
        hs = handlers;
    }
    // The handler added last is asked first, and the first to return true ends the search.
    for (auto it = hs.rbegin(); it != hs.rend(); ++it)
        if ((*it)(self, t))
            return;
    if (t.type() == tt::Text)
        self.SendText(tt::Answer, "OK " + TelegramText(t));
}

// ---------------------------------------------------------------------------------------------
// CodecSimulator

CodecSimulator::CodecSimulator() : d_(std::make_unique<Impl>()) { d_->AddBuiltinCommands(); }

CodecSimulator::~CodecSimulator() { Stop(); }

bool CodecSimulator::Start(std::string* error)
{
    if (d_->running)
        return true;
    auto fail = [&](const std::string& what) {
        if (error)
            *error = what + ": " + std::strerror(errno);
        return false;
    };
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return fail("openpty");
    char name[PATH_MAX];
    if (ptsname_r(master, name, sizeof name) != 0) {
        close(master);
        close(slave);
        return fail("ptsname");
    }
    // Settings made through the master belong to the slave and outlast its close: raw, so the
    // line discipline neither echoes nor translates before the program sets its own mode.
    termios tio {};
    tcgetattr(master, &tio);
    cfmakeraw(&tio);
    cfsetspeed(&tio, B9600);
    tcsetattr(master, TCSANOW, &tio);
    close(slave);
    // A blocking write would hold up the whole thread while the PC does not read; this way Run
    // sees a short write and waits for POLLOUT.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        close(master);
        return fail("eventfd");
    }

    {
        std::lock_guard lock(d_->m);
        d_->master = master;
        d_->wakeFd = wake;
        d_->slavePath = name;
        d_->txq.clear();
        d_->txFreeNs = 0;
        d_->counters = Counters();
        d_->quit = false;
    }
    // Set without m, since the thread that uses them does not run yet. The recorded telegrams are
    // kept across a restart; ClearReceived empties them.
    d_->rxq.clear();
    d_->rxFreeNs = 0;
    d_->assembler = TelegramAssembler(Times().headerDeadline, Times().restDeadline);
    d_->running = true;
    d_->thread = std::jthread([this](std::stop_token stop) { d_->Run(*this, stop); });
    if (DeviceModel* model = deviceModel())
        model->StartClock(*this);
    if (BootLoader* boot = bootLoader())
        boot->StartClock(*this);
    // The link comes last, when the line is already served; if it cannot be made, Stop takes
    // everything down again.
    if (!d_->linkPath.empty() && !d_->MakeLink(error)) {
        Stop();
        return false;
    }
    return true;
}

// Must not be called from a handler, which runs on the thread joined here. The clocks stop first
// because they still send; the descriptors are closed only after the join, since Run uses them
// until then. A second call finds no thread to join and returns.
void CodecSimulator::Stop()
{
    if (!d_->thread.joinable())
        return;
    // No report of a call may reach the line after it is gone.
    if (DeviceModel* model = deviceModel())
        model->StopClock();
    if (BootLoader* boot = bootLoader())
        boot->StopClock();
    d_->running = false;
    d_->thread.request_stop();
    d_->Wake();
    d_->thread.join();
    close(d_->master);
    close(d_->wakeFd);
    d_->master = -1;
    d_->wakeFd = -1;
    d_->slaveOpen = false;
    d_->RemoveLink();
}

std::string CodecSimulator::SlavePath() const
{
    std::lock_guard lock(d_->m);
    return d_->slavePath;
}

// Before Start the path is only kept, and Start makes the link. An empty path just removes the old
// one.
bool CodecSimulator::SetLink(const std::string& path)
{
    d_->RemoveLink();
    d_->linkPath = path;
    if (!d_->running || path.empty())
        return true;
    return d_->MakeLink(nullptr);
}

bool CodecSimulator::SlaveOpen() const { return d_->slaveOpen; }

Faults CodecSimulator::faults() const
{
    std::lock_guard lock(d_->m);
    return d_->faults;
}

void CodecSimulator::SetFaults(const Faults& f)
{
    {
        std::lock_guard lock(d_->m);
        d_->faults = f;
    }
    // The thread may be asleep on a time worked out from the old switches.
    d_->Wake();
}

void CodecSimulator::ExpectLine(std::pair<int, char> line)
{
    std::lock_guard lock(d_->m);
    d_->expectedLine = line;
}

void CodecSimulator::SetLineRate(int baud, char parity)
{
    {
        std::lock_guard lock(d_->m);
        // A rate of 0 or below makes the pacing follow the program's own port settings.
        d_->lineBaud = std::max(0, baud);
        d_->lineParity = static_cast<char>(std::toupper(static_cast<unsigned char>(parity)));
    }
    d_->Wake();
}

int CodecSimulator::lineBaud() const
{
    std::lock_guard lock(d_->m);
    return d_->lineBaud;
}

char CodecSimulator::lineParity() const
{
    std::lock_guard lock(d_->m);
    return d_->lineParity;
}

std::vector<ReceivedTelegram> CodecSimulator::Received() const
{
    std::lock_guard lock(d_->m);
    return d_->received;
}

// The count is the total since the last ClearReceived, not the number of new telegrams: with 3
// recorded, 4 waits for one more. After a timeout the smaller total comes back, so callers must
// compare it.
std::size_t CodecSimulator::WaitForReceived(std::size_t count, int timeoutMs) const
{
    std::unique_lock lock(d_->m);
    d_->receivedCv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return d_->received.size() >= count; });
    return d_->received.size();
}

void CodecSimulator::ClearReceived()
{
    std::lock_guard lock(d_->m);
    d_->received.clear();
}

Counters CodecSimulator::counters() const
{
    std::lock_guard lock(d_->m);
    return d_->counters;
}

void CodecSimulator::Send(const TelegrammTyp& t)
{
    std::vector<std::uint8_t> tel = Bytes(t.telegram());
    std::vector<std::uint8_t> wire;
    std::string notes;
    {
        std::lock_guard lock(d_->m);
        const Faults& f = d_->faults;
        if (f.shortLength && tel.size() > 4) {
            tel[4] = 2;
            notes += " short";
        }
        for (int i = 0; i < f.noiseBytes; ++i) {
            std::uint8_t b;
            // Noise never contains the start byte, which the PC could take for the beginning of a
            // telegram.
            do {
                b = static_cast<std::uint8_t>(d_->rng() & 0xFF);
            } while (b == kStartByte);
            wire.push_back(b);
        }
        if (f.noiseBytes > 0)
            notes += " noise";
        const std::vector<std::uint8_t> framed = EncodeWire(tel);
        wire.insert(wire.end(), framed.begin(), framed.end());
        if (f.badChecksum) {
            wire.back() ^= 0xFF;
            notes += " badcrc";
        }
        // Counted on the framed telegram, so noise in front does not matter: 11 bytes lose 3, 8
        // lose 2, and 6 or fewer lose none.
        if (f.truncate) {
            // The last data byte and the checksum go missing; the start byte and header stay,
            // so the PC waits for the rest until its deadline.
            wire.resize(wire.size() - std::min<std::size_t>(3, framed.size() > 6 ? framed.size() - 6 : 0));
            notes += " truncated";
        }
        ++d_->counters.sent;
    }
    // The trace shows the telegram as it was before the faults, with their names behind it. It
    // comes after the block because Trace and Enqueue take m themselves.
    d_->Trace("> " + DescribeTelegram(t) + (notes.empty() ? "" : "  (" + notes.substr(1) + ")"));
    d_->Enqueue(std::move(wire));
}

// Goes around the faults that Send puts in and is not counted as sent, but still waits its turn in
// the paced queue.
void CodecSimulator::SendRaw(std::span<const std::uint8_t> bytes)
{
    d_->Trace("> raw " + std::to_string(bytes.size()) + " bytes");
    d_->Enqueue(Bytes(bytes));
}

void CodecSimulator::SendText(std::uint8_t type, const std::string& text)
{
    const std::string s = text.substr(0, kMaxText);
    Send(MakeCodecTelegram(type, std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())));
}

void CodecSimulator::SendStatus(std::span<const std::uint8_t> data)
{
    Send(MakeCodecTelegram(tt::Control, data.first(std::min(data.size(), kMaxText))));
}

void CodecSimulator::AddHandler(Handler h)
{
    std::lock_guard lock(d_->m);
    d_->handlers.push_back(std::move(h));
}

DeviceModel& CodecSimulator::InstallDeviceModel()
{
    DeviceModel* model = nullptr;
    {
        std::lock_guard lock(d_->m);
        if (d_->model)
            return *d_->model;
        d_->model = std::make_unique<DeviceModel>();
        model = d_->model.get();
    }
    // Outside the block above because AddHandler takes m itself. The model stays owned by the
    // simulator, so the handler can keep a plain pointer.
    AddHandler([model](CodecSimulator& sim, const TelegrammTyp& t) { return model->Handle(sim, t); });
    model->AddCommands(*this);
    if (d_->running)
        model->StartClock(*this);
    return *model;
}

DeviceModel* CodecSimulator::deviceModel() const
{
    std::lock_guard lock(d_->m);
    return d_->model.get();
}

BootLoader& CodecSimulator::InstallBootLoader()
{
    BootLoader* boot = nullptr;
    {
        std::lock_guard lock(d_->m);
        if (d_->boot)
            return *d_->boot;
        d_->boot = std::make_unique<BootLoader>();
        boot = d_->boot.get();
    }
    AddHandler([boot](CodecSimulator& sim, const TelegrammTyp& t) { return boot->HandleRunning(sim, t); });
    boot->AddCommands(*this);
    // Stored only once the boot loader is set up: from here on the simulator's thread passes it
    // bytes and telegrams, reading the pointer without m.
    d_->bootTap.store(boot);
    if (d_->running)
        boot->StartClock(*this);
    return *boot;
}

BootLoader* CodecSimulator::bootLoader() const
{
    std::lock_guard lock(d_->m);
    return d_->boot.get();
}

// The master can read the settings of the slave, so this shows what the program has set on its
// port; without an open line a default LineSettings comes back.
LineSettings CodecSimulator::SlaveLineSettings() const
{
    std::lock_guard lock(d_->m);
    termios tio {};
    if (d_->master < 0 || tcgetattr(d_->master, &tio) != 0)
        return {};
    LineSettings s;
    s.baud = SpeedToBaud(cfgetospeed(&tio));
    // A pty drops PARENB but keeps PARODD and CMSPAR: odd and mark still show (even looks like none).
    const bool parity = (tio.c_cflag & (PARENB | PARODD | CMSPAR)) != 0;
    if (!parity)
        s.parity = 'N';
    else if (tio.c_cflag & CMSPAR)
        s.parity = (tio.c_cflag & PARODD) ? 'M' : 'S';
    else
        s.parity = (tio.c_cflag & PARODD) ? 'O' : 'E';
    return s;
}

void CodecSimulator::SetTrace(TraceFn fn)
{
    std::lock_guard lock(d_->m);
    d_->trace = std::move(fn);
}

void CodecSimulator::EnableTrace(bool on) { d_->traceOn = on; }

bool CodecSimulator::QuitRequested() const { return d_->quit; }

} // namespace velin::sim
