/*
 * Drives a codec on a serial port with two threads over one shared state block. The receive thread
 * polls the device, assembles bytes into telegrams and queues them for the owner, who is told
 * through a callback; the send thread takes queued telegrams in order and waits for an
 * acknowledgement before the next one. The two meet at ackMutex, where the receive thread reports
 * the status the sender waits for. The receive thread also closes a lost device and tries to
 * reopen it. Raw byte access needs the receive thread paused first, and closing joins both threads
 * before the descriptor goes.
 */
#include "link/codec_link.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <stop_token>
#include <deque>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "app/clock.h"
#include "app/parse_number.h"
#include "app/timing.h"
#include "link/serial_port.h"
#include "link/telegram_assembler.h"

namespace velin {


// Maps a port name to a device path: "COM3:" loses its colon and becomes /dev/ttyS2, "ttyUSB0"
// becomes /dev/ttyUSB0, and a name containing a slash is kept as it is. A COM number that ParseInt
// rejects gives an empty string, which Open reports as BadName. "COMx" has no number, so it falls
// through to /dev/COMx.
std::string ResolvePortName(const std::string& portName)
{
    if (portName.find('/') != std::string::npos)
        return portName;
    std::string name = portName;
    if (!name.empty() && name.back() == ':')
        name.pop_back();
    if (name.size() > 3 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "com") == 0)) {
        const std::string digits = name.substr(3);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const auto n = ParseInt(digits, 1, kMaxComPort);
            return n ? "/dev/ttyS" + std::to_string(*n - 1) : std::string();
        }
    }
    return "/dev/" + name;
}

using TelegramQueue = std::deque<std::unique_ptr<TelegrammTyp>>;

// State used by the owner's calls and both threads. The threads hold their own shared_ptr to it.
// Each mutex guards one concern, and callbacks run with none of them held.
struct CCodecLink::Shared {
    // Set by the owner before Open; read by the threads under cfgMutex.
    mutable std::mutex cfgMutex;
    PostFn post;
    int notifyId = 0;
    std::function<void()> beep;
    std::string reopenPath; // the device the receive thread reopens after a loss

    // The owner's side only.
    std::string portName = "COM1:";
    std::string devicePath;
    OpenError openError = OpenError::None;
    std::string openErrorText;

    std::atomic<bool> open{false};
    std::atomic<int> fd{-1};             // -1 while closed or while the device is lost
    int wakeFd = -1;                      // eventfd: wakes the receive thread's poll
    std::atomic<bool> portFailed{false}; // reads failed: the receive thread reopens
    std::atomic<bool> portLost{false};
    std::atomic<int> linkUp{0};
    std::atomic<std::uint64_t> losses{0}, retries{0}, ackTimeouts{0};
    std::atomic<std::uint8_t> ackStatus{0};
    std::atomic<int> baud{9600};
    std::atomic<char> parity{'N'};
    std::mutex writeMutex; // guards writes and every change of fd

    std::mutex sendMutex;
    // A relayed telegram came from a network client; their number is bounded apart from ours.
    struct Outgoing {
        std::unique_ptr<TelegrammTyp> t;
        bool relayed = false;
    };
    std::deque<Outgoing> sendQueue;
    // Equals the number of relayed entries now in sendQueue; it changes under sendMutex together
    // with the queue, or the limit in SendRelayed would drift.
    std::size_t relayedQueued = 0;
    std::condition_variable_any queueCv;
    // Set when a telegram enters an empty queue and cleared by the send loop before it starts
    // popping. A telegram that arrives while the loop is popping may leave it set, which costs one
    // extra pass over an empty queue.
    bool queueEvent = false;

    std::mutex receiveMutex;
    TelegramQueue receiveQueue;
    std::condition_variable receiveCv; // a telegram was queued

    std::mutex ackMutex;
    std::condition_variable_any ackCv;
    bool waitingForAck = false;
    // Stays set until the next attempt clears it, so an acknowledgement that arrives before the
    // sender reaches its wait still counts.
    bool ackSignalled = false;

    std::mutex pauseMutex;
    std::condition_variable_any pauseCv;
    bool pauseRequested = false;
    std::atomic<bool> paused{false};

    // Close's default waiter sleeps here; the threads notify it as they pause or end.
    std::mutex endMutex;
    std::condition_variable endCv;
    std::atomic<bool> sendEnded{false};
    std::atomic<bool> receiveEnded{false};
    std::jthread sendThread;
    std::jthread receiveThread;

    // A request flag and a priority for each thread. The thread swaps the stored value with the
    // one it was running at, so a second request brings the old priority back.
    std::atomic<int> sendPriorityRequest{0};
    std::atomic<int> sendPriority{0};
    std::atomic<int> receivePriorityRequest{0};
    std::atomic<int> receivePriority{0};

    void Wake()
    {
        if (wakeFd >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
        }
    }

    void DrainWake()
    {
        std::uint64_t v;
        [[maybe_unused]] ssize_t n = ::read(wakeFd, &v, sizeof v);
    }

    // The flags that Wait tests are atomics set without endMutex. Taking the lock briefly before
    // notifying closes the gap in which a waiter has just found its condition false but is not
    // asleep yet; without it that notification would be lost.
    void NotifyEnd()
    {
        { std::lock_guard lock(endMutex); }
        endCv.notify_all();
    }

    // Waits until done holds or ms have passed. A waiter given by the caller replaces the sleep
    // entirely; with a condition that stays false this is a plain delay.
    void Wait(const Waiter& waiter, const std::function<bool()>& done, int ms)
    {
        if (waiter) {
            waiter(done, ms);
            return;
        }
        std::unique_lock lock(endMutex);
        endCv.wait_for(lock, std::chrono::milliseconds(ms), done);
    }

    // The callback is copied out and called with cfgMutex released, so it may call SetNotifyId or
    // SetOwner without deadlocking. It is also called when only the port state has changed, so the
    // owner must expect an empty receive queue.
    void Post()
    {
        PostFn p;
        int id = 0;
        {
            std::lock_guard lock(cfgMutex);
            p = post;
            id = notifyId;
        }
        if (p)
            p(id);
    }

    bool HasOwner() const
    {
        std::lock_guard lock(cfgMutex);
        return static_cast<bool>(post);
    }

    // Without an owner the telegram is dropped. With one it is queued before the callback runs, so
    // the owner finds it when it fetches in response.
    void Deliver(std::unique_ptr<TelegrammTyp> t, int kind)
    {
        if (!HasOwner())
            return;
        t->kind = kind;
        {
            std::lock_guard lock(receiveMutex);
            receiveQueue.push_back(std::move(t));
        }
        receiveCv.notify_all();
        Post();
    }

    void DeliverCopy(const TelegrammTyp& t)
    {
        if (!HasOwner())
            return;
        Deliver(std::make_unique<TelegrammTyp>(t), static_cast<int>(MsgKind::Telegram));
    }

    // The driver's write time-out: 28800 / baud ms per byte plus 10 ms, and some slack.
    static constexpr int kWriteMsPerByteTimesBaud = 28800;
    static constexpr int kWriteConstantMs = 10;
    // At 9600 baud this allows 28800 / 9600 = 3 ms per byte, so 20 bytes get 60 + 10 = 70 ms plus
    // the slack. The max keeps a zero rate from dividing by zero.
    int WriteTimeout(std::size_t bytes) const
    {
        const int b = std::max(1, baud.load());
        return static_cast<int>(bytes) * (kWriteMsPerByteTimesBaud / b) + kWriteConstantMs + Times().writeSlack;
    }

    // The caller must hold writeMutex: it keeps two writes from mixing on the line and the
    // descriptor from being closed during the write. False while the device is closed or lost.
    bool WriteLocked(std::span<const std::uint8_t> bytes)
    {
        const int f = fd.load();
        return f >= 0 && WriteSerial(f, bytes, WriteTimeout(bytes.size()));
    }

    bool WriteWire(std::span<const std::uint8_t> telegram)
    {
        const auto wire = EncodeWire(telegram);
        std::lock_guard lock(writeMutex);
        return WriteLocked(wire);
    }

    void ReceiveLoop(std::stop_token stop);
    bool ReceivePausedHere(std::stop_token stop, TelegramAssembler& assembler);
    void LosePort();
    bool Reopen();
    void SendLoop(std::stop_token stop);
    void SendOne(TelegrammTyp& t, int& timeouts, bool& failed, std::stop_token stop);
};

namespace {

// Windows-scale priority onto Linux: above normal runs as a real-time thread where permitted.
int ApplyPriority(int priority, int& current)
{
    const int previous = current;
    sched_param p{};
    int policy = SCHED_OTHER;
    if (priority > 0) {
        policy = SCHED_FIFO;
        p.sched_priority = std::clamp(priority, sched_get_priority_min(SCHED_FIFO), sched_get_priority_max(SCHED_FIFO));
    }
    if (pthread_setschedparam(pthread_self(), policy, &p) == 0)
        current = priority;
    return previous;
}

// Runs on the thread whose priority changes. Example: running at 0 with 15 stored, it switches to
// 15 and stores 0; the next request switches to 0 and stores 15. The request is cleared last,
// after the old value is in place.
void CheckPrioritySwap(std::atomic<int>& request, std::atomic<int>& priority, int& current)
{
    if (request.load()) {
        priority.store(ApplyPriority(priority.load(), current));
        request.store(0);
    }
}

} // namespace

// Parks the thread while the firmware download reads the port itself; true when it did.
bool CCodecLink::Shared::ReceivePausedHere(std::stop_token stop, TelegramAssembler& assembler)
{
    std::unique_lock lock(pauseMutex);
    if (!pauseRequested)
        return false;
    paused.store(true);
    pauseCv.notify_all();
    NotifyEnd();
    // Waiting releases pauseMutex, which lets PauseReceive see the flag and ResumeReceive clear
    // it. A stop request ends the wait too, so a paused thread can be joined.
    pauseCv.wait(lock, stop, [&] { return !pauseRequested; });
    paused.store(false);
    NotifyEnd();
    // Bytes read by others during the pause are missing here, so a half-received telegram cannot
    // be continued.
    assembler.Reset();
    return true;
}

// The device is gone: its descriptor is closed at once (an unplugged USB adapter keeps its
// name only while nobody holds the old one), the owner hears that the codec is unreachable.
void CCodecLink::Shared::LosePort()
{
    int f = -1;
    {
        // Writers load the descriptor under the same mutex, so once it is exchanged for -1 no
        // write can still be using the old one, and it can be closed outside the lock.
        std::lock_guard lock(writeMutex);
        f = fd.exchange(-1);
    }
    CloseSerial(f);
    portLost.store(true);
    // The send thread may take the link down as well. The exchange lets one of them see the 1, so
    // a loss is counted once.
    if (linkUp.exchange(0) == 1) {
        losses.fetch_add(1, std::memory_order_relaxed);
        DeliverCopy(MakeLinkStateTelegram(0));
    }
    else
        Post();
}

// Called on the receive thread between waits of portReopenInterval. The new device gets the
// current rate and parity before its descriptor is published, so no telegram goes out at other
// settings. On failure portFailed stays set and the next interval tries again.
bool CCodecLink::Shared::Reopen()
{
    std::string path;
    {
        std::lock_guard lock(cfgMutex);
        path = reopenPath;
    }
    SerialOpenResult r = OpenSerial(path);
    if (r.fd < 0)
        return false;
    if (!ConfigureSerial(r.fd, baud.load(), parity.load()).ok()) {
        CloseSerial(r.fd);
        return false;
    }
    {
        std::lock_guard lock(writeMutex);
        fd.store(r.fd);
    }
    portFailed.store(false);
    portLost.store(false);
    Post();
    return true;
}

void CCodecLink::Shared::ReceiveLoop(std::stop_token stop)
{
    // The poll below can wait without limit and knows nothing of the stop token. This callback
    // turns a stop request into a write to wakeFd, without which closing could hang on a silent
    // line.
    const std::stop_callback wakeOnStop(stop, [this] { Wake(); });
    TelegramAssembler assembler(Times().headerDeadline, Times().restDeadline);
    int currentPriority = 0;
    // Three empty reads in a row are tolerated; the fourth marks the port as failed. A read that
    // brings data starts the count again.
    int emptyReads = 0;
    std::uint8_t buffer[2048];

    while (!stop.stop_requested()) {
        if (ReceivePausedHere(stop, assembler))
            continue;
        CheckPrioritySwap(receivePriorityRequest, receivePriority, currentPriority);

        if (portFailed.load()) {
            if (!portLost.load())
                LosePort();
            // Blocks until the next attempt; Close and a pause request wake it early.
            pollfd w{wakeFd, POLLIN, 0};
            if (::poll(&w, 1, Times().portReopenInterval) > 0)
                DrainWake();
            else if (!stop.stop_requested() && Reopen()) {
                emptyReads = 0;
                assembler.Reset();
            }
            continue;
        }

        pollfd fds[2] = {{wakeFd, POLLIN, 0}, {fd.load(), POLLIN, 0}};
        int timeout = -1;
        // A partly received telegram limits the wait. With a deadline at 2000 and the clock at
        // 1500 the poll gets 501 ms; the extra millisecond puts the wake-up past the deadline, so
        // Expire can act on it.
        if (auto deadline = assembler.Deadline())
            timeout = static_cast<int>(std::max<std::int64_t>(0, *deadline - TickCount() + 1));
        const int r = ::poll(fds, 2, timeout);
        if (r < 0) {
            if (errno != EINTR)
                portFailed.store(true);
            continue;
        }
        if (fds[0].revents & POLLIN)
            DrainWake();
        if (r == 0) {
            assembler.Expire(TickCount());
            continue;
        }
        const short events = fds[1].revents;
        if (events == 0)
            continue;
        // Bytes that came with a hang-up are read first; the hang-up counts once they are in.
        if (!(events & POLLIN)) {
            portFailed.store(true);
            continue;
        }
        const ssize_t n = ::read(fds[1].fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // A raw terminal returns 0 for "nothing there"; readable-but-empty again and again,
        // or a hang-up, means the device has gone.
        if (n == 0 && !(events & POLLHUP) && ++emptyReads < 4)
            continue;
        if (n <= 0) {
            portFailed.store(true);
            continue;
        }
        emptyReads = 0;
        const std::int64_t now = TickCount();
        for (ssize_t i = 0; i < n; ++i) {
            if (assembler.Feed(buffer[i], now) != TelegramAssembler::Result::Complete)
                continue;
            auto t = std::make_unique<TelegrammTyp>(assembler.Take());
            // Acknowledgements go to the send thread and do not reach the owner's queue;
            // everything else does.
            if (t->type() != tt::Ack) {
                Deliver(std::move(t), static_cast<int>(MsgKind::Telegram));
                continue;
            }
            const std::optional<std::uint8_t> status = AcknowledgementStatus(*t);
            if (!status)
                continue; // an 'x' without its status byte
            bool wake = false;
            {
                std::lock_guard lock(ackMutex);
                ackStatus.store(*status);
                // An acknowledgement nobody waits for updates ackStatus but signals nothing. A
                // second one during the same wait does not notify again.
                wake = waitingForAck && !ackSignalled;
                ackSignalled = ackSignalled || waitingForAck;
            }
            // Notified after the lock is released, so the send thread does not wake only to
            // block on the mutex again: this is the path from the acknowledgement to the next write.
            if (wake)
                ackCv.notify_one();
        }
    }
    receiveEnded.store(true);
    NotifyEnd();
}

// Sends one telegram in up to three attempts. Status 1 ends it; status 2 proves the codec is there
// but repeats the telegram, as does any other status. timeouts and failed belong to SendLoop and
// carry over between telegrams: two unanswered attempts here and one at the next telegram make
// three and set failed. After the third attempt the telegram is given up.
void CCodecLink::Shared::SendOne(TelegrammTyp& t, int& timeouts, bool& failed, std::stop_token stop)
{
    const std::vector<std::uint8_t> wire = EncodeWire(t.telegram());
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (stop.stop_requested())
            return;
        if (attempt > 0)
            retries.fetch_add(1, std::memory_order_relaxed);
        {
            // Armed before the write, since the codec may answer before this thread gets to its
            // wait. Clearing the old signal keeps a late answer to an earlier attempt from
            // counting for this one.
            std::lock_guard lock(ackMutex);
            ackStatus.store(0);
            waitingForAck = true;
            ackSignalled = false;
        }
        {
            std::lock_guard lock(writeMutex);
            // The result is not used: if nothing went out, no answer comes and the attempt ends as
            // an acknowledgement time-out.
            WriteLocked(wire);
        }
        bool answered = false;
        {
            std::unique_lock lock(ackMutex);
            ackCv.wait_for(lock, stop, std::chrono::milliseconds(Times().ackWait), [&] { return ackSignalled; });
            answered = ackSignalled;
            waitingForAck = false;
        }
        if (!answered) {
            if (stop.stop_requested())
                return;
            ackTimeouts.fetch_add(1, std::memory_order_relaxed);
            if (++timeouts >= 3)
                failed = true;
            continue;
        }
        const std::uint8_t status = ackStatus.load();
        if (status == 1) {
            timeouts = 0;
            failed = false;
            if (t.pause != 0) {
                // The predicate stays false, so this waits out the telegram's own pause in
                // milliseconds, and a stop request can still cut it short.
                std::unique_lock lock(ackMutex);
                ackCv.wait_for(lock, stop, std::chrono::milliseconds(t.pause), [] { return false; });
            }
            return;
        }
        if (status == 2) {
            timeouts = 0;
            failed = false;
        }
    }
}

// Sleeps until queueEvent, then pops until the queue is empty or a stop is requested. After each
// telegram sent, the failed flag is compared with linkUp, and the owner gets a link state telegram
// when they disagree.
void CCodecLink::Shared::SendLoop(std::stop_token stop)
{
    int timeouts = 0;
    bool failed = false;
    int currentPriority = 0;

    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(sendMutex);
            queueCv.wait(lock, stop, [&] { return queueEvent; });
            queueEvent = false;
        }
        while (!stop.stop_requested()) {
            std::unique_ptr<TelegrammTyp> t;
            {
                std::lock_guard lock(sendMutex);
                if (!sendQueue.empty()) {
                    t = std::move(sendQueue.front().t);
                    // Counted down at the pop, so the telegram now being sent no longer takes up a
                    // relayed place.
                    if (sendQueue.front().relayed)
                        --relayedQueued;
                    sendQueue.pop_front();
                }
            }
            CheckPrioritySwap(sendPriorityRequest, sendPriority, currentPriority);
            if (!t)
                break;
            // A marker is not written to the line. Its turn comes after the telegrams queued ahead
            // of it were acknowledged or given up, so the echo tells the owner that they are done.
            if (t->type() == tt::QueueMarker) {
                std::function<void()> b;
                {
                    std::lock_guard lock(cfgMutex);
                    b = beep;
                }
                if (b)
                    b();
                ackStatus.store(0);
                DeliverCopy(MakeQueueEcho());
                continue;
            }
            SendOne(*t, timeouts, failed, stop);
            if (failed && linkUp.load() == 1) {
                if (linkUp.exchange(0) == 1)
                    losses.fetch_add(1, std::memory_order_relaxed);
                DeliverCopy(MakeLinkStateTelegram(0));
            } else if (!failed && linkUp.load() == 0 && !stop.stop_requested()) {
                linkUp.store(1);
                DeliverCopy(MakeLinkStateTelegram(1));
            }
        }
    }
    sendEnded.store(true);
    NotifyEnd();
}

CCodecLink::CCodecLink() : s_(std::make_shared<Shared>()) {}

// wakeFd outlives Close so that a later Open can use it again. It is closed here, after both
// threads have been joined, because the receive thread polls it.
CCodecLink::~CCodecLink()
{
    ClearQueues();
    Close();
    if (s_->wakeFd >= 0)
        ::close(s_->wakeFd);
}

void CCodecLink::SetOwner(PostFn post)
{
    std::lock_guard lock(s_->cfgMutex);
    s_->post = std::move(post);
}

void CCodecLink::SetNotifyId(int id)
{
    std::lock_guard lock(s_->cfgMutex);
    s_->notifyId = id;
}

int CCodecLink::notifyId() const
{
    std::lock_guard lock(s_->cfgMutex);
    return s_->notifyId;
}

void CCodecLink::SetBeep(std::function<void()> beep)
{
    std::lock_guard lock(s_->cfgMutex);
    s_->beep = std::move(beep);
}

// Returns 1 on success and -1 on failure, with the reason in lastOpenError. An open link is closed
// first. With awaitMissing a device that does not exist yet is no failure: the threads start
// without a descriptor, and writes fail until Reopen finds it.
int CCodecLink::Open(const std::string& portName, bool awaitMissing)
{
    if (IsOpen())
        Close();
    Shared& s = *s_;
    if (s.wakeFd < 0) {
        s.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (s.wakeFd < 0) {
            s.openError = OpenError::Other;
            s.openErrorText = std::string("eventfd: ") + std::strerror(errno);
            return -1;
        }
    }
    s.devicePath = ResolvePortName(portName);
    if (s.devicePath.empty()) {
        s.openError = OpenError::BadName;
        s.openErrorText = "COM1 ... COM" + std::to_string(kMaxComPort);
        return -1;
    }
    SerialOpenResult r = OpenSerial(s.devicePath);
    s.openError = r.error;
    s.openErrorText = r.reason;
    const bool awaited = r.fd < 0 && awaitMissing && r.error == OpenError::NoDevice;
    if (r.fd < 0 && !awaited)
        return -1;
    if (!awaited) {
        const SerialConfigResult c = ConfigureSerial(r.fd, s.baud.load(), s.parity.load());
        if (!c.ok()) {
            CloseSerial(r.fd);
            s.openError = c.error;
            s.openErrorText = c.reason;
            return -1;
        }
    }
    s.fd.store(r.fd);
    s.portName = portName;
    {
        std::lock_guard lock(s.cfgMutex);
        s.reopenPath = s.devicePath;
    }
    // An awaited device starts as lost: the receive thread reopens it.
    s.portFailed.store(awaited);
    s.portLost.store(awaited);
    {
        std::lock_guard lock(s.pauseMutex);
        s.pauseRequested = false;
    }
    // Reset before the threads start, or the next Close would take the flags of the previous
    // session for its own and stop waiting early.
    s.receiveEnded.store(false);
    s.sendEnded.store(false);
    // Closing an earlier session may have left a wake-up behind, which would rouse the new receive
    // thread for nothing.
    s.DrainWake();
    s.receiveThread = std::jthread([sp = s_](std::stop_token st) { sp->ReceiveLoop(st); });
    s.sendThread = std::jthread([sp = s_](std::stop_token st) { sp->SendLoop(st); });
    s.open.store(true);
    return 1;
}

OpenError CCodecLink::lastOpenError() const { return s_->openError; }
std::string CCodecLink::lastOpenErrorText() const { return s_->openErrorText; }
std::string CCodecLink::devicePath() const { return s_->devicePath; }
std::string CCodecLink::portName() const { return s_->portName; }
bool CCodecLink::IsOpen() const { return s_->open.load(); }
bool CCodecLink::PortLost() const { return s_->portLost.load(); }

// Without a descriptor the rate alone is checked, and both values are kept for the next Open or
// Reopen. After a failure the previous settings stay in force.
int CCodecLink::Configure(int baud, char parity)
{
    Shared& s = *s_;
    SerialConfigResult c;
    {
        std::lock_guard lock(s.writeMutex);
        const int f = s.fd.load();
        if (f >= 0)
            c = ConfigureSerial(f, baud, parity);
        else if (!IsSupportedBaud(baud))
            c = {OpenError::BadRate, "unsupported baud rate " + std::to_string(baud)};
    }
    if (!c.ok()) {
        s.openError = c.error;
        s.openErrorText = c.reason;
        return -1;
    }
    s.baud.store(baud);
    s.parity.store(parity);
    return 1;
}

void CCodecLink::Close(const Waiter& waiter)
{
    Shared& s = *s_;
    if (!s.open.load())
        return;
    ResumeReceive();
    s.Wait(waiter, [&s] { return !s.paused.load(); }, Times().closeSettle);

    // Every wait in both loops ends on the stop request, so both threads are always joined.
    s.receiveThread.request_stop();
    // Both threads are told to stop before the wait, so they wind down side by side. The wait goes
    // through the caller's waiter; the joins that follow block without it.
    s.sendThread.request_stop();
    s.Wait(waiter, [&s] { return s.receiveEnded.load() && s.sendEnded.load(); }, 2 * Times().closeThreadWait);
    s.receiveThread = {};
    s.sendThread = {};

    int f = -1;
    {
        // Taken after the joins, so the receive thread cannot still be polling a descriptor number
        // that the system may hand out again.
        std::lock_guard lock(s.writeMutex);
        f = s.fd.exchange(-1);
    }
    CloseSerial(f);
    s.open.store(false);
    s.portLost.store(false);
    // Gives the device time to see DTR drop before anything opens it again.
    s.Wait(waiter, [] { return false; }, Times().closePortWait);
}

// Refuses a telegram once limit relayed ones are waiting. With a limit of 2 the third is refused,
// while Queue still accepts the owner's own telegrams.
bool CCodecLink::SendRelayed(const TelegrammTyp& t, std::size_t limit)
{
    Shared& s = *s_;
    bool wasEmpty = false;
    {
        std::lock_guard lock(s.sendMutex);
        if (s.relayedQueued >= limit)
            return false;
        wasEmpty = s.sendQueue.empty();
        s.sendQueue.push_back({std::make_unique<TelegrammTyp>(t), true});
        ++s.relayedQueued;
        if (wasEmpty)
            s.queueEvent = true;
    }
    if (wasEmpty)
        s.queueCv.notify_one();
    return true;
}

std::size_t CCodecLink::QueuedTelegrams() const
{
    std::lock_guard lock(s_->sendMutex);
    return s_->sendQueue.size();
}

void CCodecLink::Queue(std::unique_ptr<TelegrammTyp> t)
{
    Shared& s = *s_;
    bool wasEmpty = false;
    {
        std::lock_guard lock(s.sendMutex);
        wasEmpty = s.sendQueue.empty();
        s.sendQueue.push_back({std::move(t), false});
        if (wasEmpty)
            s.queueEvent = true;
    }
    if (wasEmpty)
        s.queueCv.notify_one();
}

// Leaves out untouched when the queue is empty, so the caller must go by the result.
bool CCodecLink::FetchReceived(std::unique_ptr<TelegrammTyp>& out)
{
    std::lock_guard lock(s_->receiveMutex);
    if (s_->receiveQueue.empty())
        return false;
    out = std::move(s_->receiveQueue.front());
    s_->receiveQueue.pop_front();
    return true;
}

// The telegram stays in the queue for FetchReceived. A negative time-out counts as zero and merely
// tests the queue.
bool CCodecLink::WaitReceived(int timeoutMs)
{
    std::unique_lock lock(s_->receiveMutex);
    return s_->receiveCv.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                                  [this] { return !s_->receiveQueue.empty(); });
}

void CCodecLink::Deliver(std::unique_ptr<TelegrammTyp> t, int kind) { s_->Deliver(std::move(t), kind); }
void CCodecLink::DeliverCopy(const TelegrammTyp& t) { s_->DeliverCopy(t); }

// The queues are swapped out under their locks and destroyed on return, so neither thread is held
// up while telegrams are freed.
void CCodecLink::ClearQueues()
{
    TelegramQueue received;
    std::deque<Shared::Outgoing> sending;
    {
        std::lock_guard lock(s_->receiveMutex);
        received.swap(s_->receiveQueue);
    }
    {
        std::lock_guard lock(s_->sendMutex);
        sending.swap(s_->sendQueue);
        s_->relayedQueued = 0;
    }
}

int CCodecLink::linkUp() const { return s_->linkUp.load(); }

LinkCounters CCodecLink::counters() const
{
    return {s_->losses.load(std::memory_order_relaxed), s_->retries.load(std::memory_order_relaxed),
            s_->ackTimeouts.load(std::memory_order_relaxed)};
}
std::uint8_t CCodecLink::ackStatus() const { return s_->ackStatus.load(); }

void CCodecLink::WriteTelegram(std::span<const std::uint8_t> telegram) { s_->WriteWire(telegram); }

// A result of 0 can mean either a received zero byte or no byte at all; WaitByte tells them apart.
std::uint8_t CCodecLink::ReadByte()
{
    std::uint8_t b = 0;
    return WaitByte(b, 0) ? b : 0;
}

std::uint8_t CCodecLink::ReadByteEcho()
{
    std::uint8_t b = 0;
    return WaitByteEcho(b, 0) ? b : 0;
}

bool CCodecLink::WaitByteEcho(std::uint8_t& b, int timeoutMs)
{
    if (!WaitByte(b, timeoutMs))
        return false;
    if (b == 'A' || b == 'B' || b == 'S') {
        std::lock_guard lock(s_->writeMutex);
        s_->WriteLocked({&b, 1});
    }
    return true;
}

int CCodecLink::WriteByte(std::uint8_t b)
{
    std::lock_guard lock(s_->writeMutex);
    // Sent twice on purpose: once ahead of queued output, once through the ordinary write.
    const bool first = s_->WriteLocked({&b, 1});
    s_->WriteLocked({&b, 1});
    return first ? 1 : 0;
}

void CCodecLink::PurgePort()
{
    std::lock_guard lock(s_->writeMutex);
    const int f = s_->fd.load();
    if (f >= 0)
        ::tcflush(f, TCIOFLUSH);
}

// Reads the port directly, so the receive thread must be paused or it will compete for the bytes.
// The read comes before the deadline test: a time-out of 0 still returns a byte that is already
// there.
bool CCodecLink::WaitByte(std::uint8_t& b, int timeoutMs)
{
    const int f = s_->fd.load();
    if (f < 0)
        return false;
    const std::int64_t deadline = TickCount() + timeoutMs;
    for (;;) {
        const ssize_t n = ::read(f, &b, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        const std::int64_t left = deadline - TickCount();
        if (left <= 0)
            return false;
        pollfd p{f, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            return false;
        // A byte that came with the hang-up is still read; the read after it reports the end.
        if (!(p.revents & POLLIN))
            return false;
    }
}

LineSettings CCodecLink::GetLineSettings() const
{
    // What was set, not what the driver reports back: a pseudo-terminal (and some USB adapters)
    // show no parity bit, and restoring such a read-back would drop the parity for good.
    return {s_->baud.load(), s_->parity.load()};
}

// Needs an open device, unlike Configure. The values are stored after the port has accepted them,
// so GetLineSettings keeps reporting the last settings that worked.
bool CCodecLink::SetLineSettings(const LineSettings& ls)
{
    std::lock_guard lock(s_->writeMutex);
    const int f = s_->fd.load();
    if (f < 0 || !ConfigureSerial(f, ls.baud, ls.parity).ok())
        return false;
    s_->baud.store(ls.baud);
    s_->parity.store(ls.parity);
    return true;
}

void CCodecLink::PauseReceive()
{
    Shared& s = *s_;
    if (!s.receiveThread.joinable())
        return;
    std::unique_lock lock(s.pauseMutex);
    s.pauseRequested = true;
    // The receive thread may be in a poll without a time limit and would not look at
    // pauseRequested until a byte came.
    s.Wake();
    s.pauseCv.wait_for(lock, std::chrono::milliseconds(Times().closeThreadWait),
                       [&] { return s.paused.load() || s.receiveEnded.load(); });
}

void CCodecLink::ResumeReceive()
{
    std::lock_guard lock(s_->pauseMutex);
    s_->pauseRequested = false;
    s_->pauseCv.notify_all();
}

bool CCodecLink::ReceivePaused() const { return s_->paused.load(); }

// Asking for a swap and for the swap back raise the same flags; the priority stored first makes
// the difference. The wake-up reaches the receive thread, while the send thread looks at its flag
// when it next goes through its queue.
void CCodecLink::RequestPrioritySwap(int priority)
{
    s_->sendPriority.store(priority);
    s_->receivePriority.store(priority);
    RequestPrioritySwapBack();
}

void CCodecLink::RequestPrioritySwapBack()
{
    s_->sendPriorityRequest.store(1);
    s_->receivePriorityRequest.store(1);
    s_->Wake();
}

} // namespace velin
