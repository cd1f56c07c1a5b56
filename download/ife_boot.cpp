/*
 * Replaces the IFE board's firmware in a byte-by-byte exchange on the calling thread. Run switches
 * the line to the boot loader's settings and waits for the boot character, which decides the file
 * suffix. LoadDsp then sends both DSP files, repeating a piece until it is acknowledged, and Flash
 * follows the progress bytes of the started program. A watcher thread limits the wait for the boot
 * character. Once reception is paused, success, failure and abort all pass through one common end
 * that restores the line.
 */
#include "download/ife_boot.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <stop_token>
#include <thread>
#include <vector>

#include "app/clock.h"
#include "app/timing.h"
#include "download/dsp_image.h"
#include "link/codec_line.h"
#include "res/strings.h"

namespace velin {

namespace {

constexpr int kBootBaud = 19200;
constexpr int kRetries = 3;      // 'x' answers for one piece, or time-outs in a row
constexpr int kFlashSteps = 12;  // progress bytes for 100 %

// Single bytes of the boot loader and of the flash programmer it starts.
namespace ife {
constexpr std::uint8_t PieceOk = 'y';
constexpr std::uint8_t PieceChecksumError = 'x';
constexpr std::uint8_t FlashStep = 0x60;
constexpr std::uint8_t FlashProgramming = 0x70;
constexpr std::uint8_t Eprom2ByteError = 0x71;
constexpr std::uint8_t Eprom2EraseError = 0x72;
constexpr std::uint8_t Eprom1VppError = 0x73;
constexpr std::uint8_t Eprom1ByteError = 0x74;
constexpr std::uint8_t Eprom1EraseError = 0x75;
constexpr std::uint8_t FlashComplete = 0x77;
constexpr std::uint8_t FlashCrcError = 0x78;
constexpr std::uint8_t FlashCrcOk = 0x79;
} // namespace ife

// The first placeholder ("%s", "%d", "%x") of a text replaced by value.
std::string Fill(std::string pattern, const std::string& value)
{
    // Only the first '%' and the character after it are replaced, so a '%' inside value stays as
    // it is. A '%' at the very end of the pattern is left alone.
    const auto p = pattern.find('%');
    if (p != std::string::npos && p + 1 < pattern.size())
        pattern.replace(p, 2, value);
    return pattern;
}

std::string ByteHex(std::uint8_t b)
{
    // Room for two digits and the end mark; there is no leading zero, so 5 gives "5".
    char buf[4];
    std::snprintf(buf, sizeof buf, "%x", unsigned(b));
    return buf;
}

// How long bytes (10 bits each) take on the line, rounded up.
int LineTimeMs(std::size_t bytes, int baud) { return static_cast<int>((bytes * 10 * 1000 + baud - 1) / baud); }

// Raw telegrams to the boot loader, bytes 0 ... L-1. The six bytes after the flash start and
// leave-boot types carry no meaning.
std::vector<std::uint8_t> RestartCommand() { return {7, 0, 3, 0, 11, 'p', 'W', 'A', 'R', 'M', 0}; }
// Byte 4 is the telegram's length, 12 here and 11 in RestartCommand; it must follow any change to
// the number of bytes.
std::vector<std::uint8_t> FixedTelegram(std::uint8_t type) { return {7, 0, 3, 0, 12, type, 0, 0, 0, 0, 0, 0}; }
constexpr std::uint8_t kFlashStart = ',';
constexpr std::uint8_t kLeaveBoot = '(';

// The calling thread one step above normal (a real-time thread where the system permits it)
// until Restore.
class RaisedPriority {
public:
    RaisedPriority()
    {
        if (pthread_getschedparam(pthread_self(), &policy_, &param_) != 0)
            return;
        sched_param p {};
        // Even the lowest SCHED_FIFO priority runs ahead of normally scheduled threads.
        p.sched_priority = sched_get_priority_min(SCHED_FIFO);
        // Without the permission this fails, raised_ stays false and the exchange goes on at
        // normal priority.
        raised_ = pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) == 0;
    }
    ~RaisedPriority() { Restore(); }
    RaisedPriority(const RaisedPriority&) = delete;
    RaisedPriority& operator=(const RaisedPriority&) = delete;

    // Clearing raised_ makes a second call do nothing, so the destructor may follow an explicit
    // Restore.
    void Restore()
    {
        if (raised_)
            pthread_setschedparam(pthread_self(), policy_, &param_);
        raised_ = false;
    }

private:
    int policy_ = SCHED_OTHER;
    sched_param param_ {};
    bool raised_ = false;
};

// Sets its flag when ms pass before Stop; touches nothing else.
class BootWatcher {
public:
    explicit BootWatcher(int ms)
        : thread_([this, ms](std::stop_token stop) {
              std::mutex m;
              std::condition_variable_any cv;
              std::unique_lock lock(m);
              // The predicate is always false, so a spurious wake-up does not end the wait; only
              // the elapsed time or the stop request does. The mutex guards no data and is there
              // because the wait needs a lock.
              cv.wait_for(lock, stop, std::chrono::milliseconds(ms), [] { return false; });
              if (!stop.stop_requested())
                  timedOut_.store(true);
          })
    {
    }
    // Wakes the thread at once instead of waiting out the time. After the join the flag can no
    // longer change, and a second call finds nothing to join.
    void Stop()
    {
        thread_.request_stop();
        if (thread_.joinable())
            thread_.join();
    }
    bool TimedOut() const { return timedOut_.load(); }

private:
    std::atomic<bool> timedOut_{false};
    std::jthread thread_; // last: started once the flag exists
};

class IfeExchange {
public:
    IfeExchange(CodecLine& line, DownloadReporter& reporter) : line_(line), rep_(reporter) {}

    bool Run(const std::string& baseName, const DownloadDevice& device);

private:
    enum class Answer { Ok, ChecksumError, None };
    // Run decides by this value whether the boot loader still has to be told to leave: only after
    // Aborted.
    enum class FlashEnd { Programmed, TransferError, Aborted };

    bool NextByte(std::uint8_t& b, int ms, bool echo = false);
    void Discard(int ms);
    bool FilesPresent(const std::string& stem);
    bool WaitForBootCharacter(const BootWatcher& watcher, std::string& suffix);
    bool LoadDsp(const std::string& stem);
    bool SendDspFile(DspImageFile& file, const std::string& path, std::uint8_t selector, int bar);
    Answer AwaitAnswer();
    FlashEnd Flash();

    CodecLine& line_;
    DownloadReporter& rep_;
};

// Waits up to ms for one byte. A port in error answers poll at once; the rest of the wait is
// then slept, so no caller's loop spins on it.
bool IfeExchange::NextByte(std::uint8_t& b, int ms, bool echo)
{
    const std::int64_t until = TickCount() + ms;
    if (echo ? line_.WaitByteEcho(b, ms) : line_.WaitByte(b, ms))
        return true;
    const std::int64_t left = until - TickCount();
    if (left > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(left));
    return false;
}

// Drops what arrives and also serves as a pause, for it lasts the full ms. Each wait gets only the
// time left, so steady traffic does not prolong it.
void IfeExchange::Discard(int ms)
{
    const std::int64_t until = TickCount() + ms;
    for (std::int64_t left = ms; left > 0; left = until - TickCount()) {
        std::uint8_t b = 0;
        NextByte(b, static_cast<int>(left));
    }
}

// Checks both files before the line is touched, so a missing one is reported while the codec still
// runs normally. Run can do this only for a connected codec; otherwise the suffix is unknown until
// the boot character comes.
bool IfeExchange::FilesPresent(const std::string& stem)
{
    for (const char* kind : {"pb", "yb"}) {
        DspImageFile f;
        if (!f.Open(stem + kind)) {
            rep_.Alert(Fill(str::DownloadFileNotFound, stem + kind));
            return false;
        }
    }
    return true;
}

// Bytes that are no boot character give an empty suffix and are passed over. The byte is looked at
// before the watcher, so a boot character arriving just at the time-out still counts. It replaces
// a suffix taken from the device flags.
bool IfeExchange::WaitForBootCharacter(const BootWatcher& watcher, std::string& suffix)
{
    for (;;) {
        std::uint8_t b = 0;
        if (NextByte(b, Times().downloadAbortCheck, true)) {
            suffix = IfeSuffixOfBootCharacter(b);
            if (!suffix.empty())
                return true;
        }
        if (watcher.TimedOut()) {
            rep_.Message(str::IfeNoBootCharacter);
            return false;
        }
    }
}

bool IfeExchange::Run(const std::string& baseName, const DownloadDevice& device)
{
    std::string suffix;
    if (device.pcConnected) {
        suffix = IfeSuffix(device);
        if (!FilesPresent(baseName + suffix))
            return false;
    }

    // Two copies: one to put back at the end, one in which only baud rate and parity change.
    const LineSettings saved = line_.GetLineSettings();
    LineSettings boot = line_.GetLineSettings();
    boot.baud = kBootBaud;
    boot.parity = 'N';

    line_.PauseReceive();
    RaisedPriority priority;
    // The time runs from here, so it also covers the two discards around the restart command, not
    // just the wait for the boot character.
    BootWatcher watcher(Times().bootWatch);

    bool programmed = false;
    // Stays true on each early return below, because the boot loader may then still be waiting.
    bool leaveBoot = true;
    // A lambda, so that its returns lead to the common end below and not out of Run.
    [&] {
        if (device.pcConnected) {
            rep_.Message(str::IfeResetToBoot);
            Discard(Times().bootResetDiscard);
            line_.WriteTelegram(RestartCommand());
            Discard(Times().bootRestartDiscard);
        } else {
            rep_.Message(str::IfeSwitchOn);
        }
        // Comes after the restart command, which has to go out with the settings the running codec
        // uses.
        line_.SetLineSettings(boot);
        if (!WaitForBootCharacter(watcher, suffix))
            return;
        rep_.Message(Fill(str::IfeBooting, baseName + suffix));
        Discard(Times().bootSettle);
        if (!LoadDsp(baseName + suffix))
            return;
        switch (Flash()) {
        case FlashEnd::Programmed:
            programmed = true;
            leaveBoot = false;
            break;
        case FlashEnd::TransferError:
            // The loaded program has ended on its own; the boot loader is no longer there to leave.
            leaveBoot = false;
            break;
        case FlashEnd::Aborted:
            break;
        }
    }();

    watcher.Stop();
    priority.Restore();
    if (leaveBoot) {
        line_.WriteTelegram(FixedTelegram(kLeaveBoot));
        Discard(Times().leaveBootPause);
        // Kept in a variable because its size sets the wait below: 12 + 3 bytes of 10 bits at
        // 19200 baud take 7.8 ms, rounded up to 8, plus the slack.
        const auto leave = FixedTelegram(kLeaveBoot);
        line_.WriteTelegram(leave);
        // The port's buffer still holds it; new line settings now would garble it on the line.
        Discard(LineTimeMs(leave.size() + 3, kBootBaud) + Times().writeSlack);
    }
    // The old settings return before reception resumes, so normal traffic is not read at the boot
    // loader's rate.
    line_.SetLineSettings(saved);
    line_.ResumeReceive();
    return programmed;
}

// Opens both files before sending anything, so a missing "yb" file cannot leave only the program
// loaded. They are opened anew here because the boot character may have named another suffix than
// the one checked. The flash start goes out only after both transfers succeeded.
bool IfeExchange::LoadDsp(const std::string& stem)
{
    rep_.Message(str::IfeLoadingDsp);
    DspImageFile program, data;
    for (auto [file, kind] : {std::pair{&program, "pb"}, std::pair{&data, "yb"}}) {
        if (!file->Open(stem + kind)) {
            rep_.Alert(Fill(str::DownloadFileNotFound, stem + kind));
            return false;
        }
    }
    if (!SendDspFile(program, stem + "pb", kDspProgram, 0) || !SendDspFile(data, stem + "yb", kDspData, 1))
        return false;
    line_.WriteTelegram(FixedTelegram(kFlashStart));
    return true;
}

// Sends one file, each piece until 'y' comes back. False means a failure or an abort that has
// already been reported to the operator.
bool IfeExchange::SendDspFile(DspImageFile& file, const std::string& path, std::uint8_t selector, int bar)
{
    int crcErrors = 0;
    std::vector<std::uint8_t> piece;
    for (;;) {
        if (!file.Next(piece)) {
            rep_.Alert(Fill(str::DownloadFileNotFound, path));
            return false;
        }
        if (piece.empty()) {
            rep_.Message(Fill(str::IfeCrcErrorCount, std::to_string(crcErrors)));
            return true;
        }
        const std::vector<std::uint8_t> telegram = DspLoadTelegram(selector, file.address(), piece);
        // Next has already counted this piece, so the bar runs ahead of the answer: for 990 bytes
        // the first piece shows 10.
        rep_.Progress(bar, file.size() > 0 ? static_cast<int>(std::min<std::uint64_t>(100, file.sent() * 100 / file.size())) : 100);

        // Both counters start anew for each piece, while crcErrors runs through the file. An 'x'
        // clears the time-outs, but a time-out does not clear the checksum errors: 'x', none, 'x',
        // none, 'x' gives up, whereas none, none, 'x', none, none still tries again.
        int checksumErrors = 0;
        int timeouts = 0;
        for (bool done = false; !done;) {
            // Asked before each sending, repeats included, so an abort takes effect at the latest
            // after one answer wait.
            if (!rep_.Running()) {
                rep_.Message(str::IfeBootAborted);
                return false;
            }
            line_.WriteTelegram(telegram);
            switch (AwaitAnswer()) {
            case Answer::Ok:
                done = true;
                break;
            case Answer::ChecksumError:
                rep_.CrcErrors(++crcErrors);
                if (++checksumErrors == kRetries) {
                    rep_.Message(str::IfeCannotTransfer);
                    rep_.Message(str::IfeTryAgain);
                    return false;
                }
                timeouts = 0;
                break;
            case Answer::None:
                if (++timeouts == kRetries) {
                    rep_.Message(str::IfeNoAnswer);
                    return false;
                }
                break;
            }
        }
    }
}

// Zero bytes are skipped silently and other unknown bytes are reported; neither extends the
// deadline. A failed NextByte has already used up the remaining time, so the loop ends there.
IfeExchange::Answer IfeExchange::AwaitAnswer()
{
    const std::int64_t until = TickCount() + Times().dspAnswerWait;
    for (std::int64_t left = Times().dspAnswerWait; left > 0; left = until - TickCount()) {
        std::uint8_t b = 0;
        if (!NextByte(b, static_cast<int>(left)))
            break;
        if (b == ife::PieceOk)
            return Answer::Ok;
        if (b == ife::PieceChecksumError)
            return Answer::ChecksumError;
        if (b != 0)
            rep_.Message(Fill(str::IfeUnknownAnswer, ByteHex(b)));
    }
    return Answer::None;
}

IfeExchange::FlashEnd IfeExchange::Flash()
{
    int steps = 0;
    for (;;) {
        // Cleared on each turn, so an expired wait falls into case 0, just as a received zero
        // does.
        std::uint8_t b = 0;
        NextByte(b, Times().downloadAbortCheck);
        switch (b) {
        case 0:
            break; // nothing came
        case ife::FlashStep:
            // Twelve steps fill the bar: the first shows 8, the third 25. The cap of 24 keeps the
            // counter bounded however many step bytes come.
            steps = std::min(steps + 1, 2 * kFlashSteps); // the bar stops at 100 anyway
            rep_.Progress(2, std::min(100, steps * 100 / kFlashSteps));
            break;
        case ife::FlashProgramming: rep_.Message(str::IfeFlashProgramming); break;
        // The EPROM errors are only reported; the loop goes on until a closing byte or an abort.
        case ife::Eprom2ByteError: rep_.Message(str::IfeEprom2ByteError); break;
        case ife::Eprom2EraseError: rep_.Message(str::IfeEprom2EraseError); break;
        case ife::Eprom1VppError: rep_.Message(str::IfeEprom1VppError); break;
        case ife::Eprom1ByteError: rep_.Message(str::IfeEprom1ByteError); break;
        case ife::Eprom1EraseError: rep_.Message(str::IfeEprom1EraseError); break;
        case ife::FlashCrcOk: rep_.Message(str::IfeFlashCrcOk); break;
        case ife::FlashComplete:
            rep_.Message(str::IfeFlashComplete);
            return FlashEnd::Programmed;
        case ife::FlashCrcError:
            rep_.Message(str::IfeFlashCrcError);
            rep_.Message(str::IfeTryAgain);
            return FlashEnd::TransferError;
        default:
            rep_.Message(Fill(str::IfeUnknownFlashByte, ByteHex(b)));
            break;
        }
        // Looked at after the byte, so a completion that has arrived wins over an abort pressed at
        // the same time.
        if (!rep_.Running())
            return FlashEnd::Aborted;
    }
}

} // namespace

// The order decides when several flags are set: flag10 goes before flag28, and flag28 before
// flag01. The kind is appended directly, so "." leads to "base.pb" and ".g" to "base.gpb".
std::string IfeSuffix(const DownloadDevice& device)
{
    if (device.flag10)
        return ".g";
    if (device.flag28)
        return ".s";
    if (device.flag01)
        return ".g";
    return ".";
}

std::string IfeSuffixOfBootCharacter(std::uint8_t c)
{
    switch (c) {
    case 'A': return ".";
    case 'B': return ".g";
    case 'S': return ".s";
    default: return {};
    }
}

bool BootAndFlash(CodecLine& line, const std::string& baseName, const DownloadDevice& device,
                  DownloadReporter& reporter)
{
    return IfeExchange(line, reporter).Run(baseName, device);
}

} // namespace velin
