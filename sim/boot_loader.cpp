/*
 * Plays the codec's boot loader as a state machine driven from two sides. Telegrams and bytes from
 * the PC come in through Take, Byte and HandleRunning, while ClockLoop sends the boot characters
 * and programmer bytes on a thread of its own when they fall due. Enter makes the phase changes
 * and wakes that loop. m_ guards the state and is held while calling the simulator, so the
 * simulator must not call in here with its own lock held.
 */
#include "sim/boot_loader.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "app/clock.h"
#include "app/parse_number.h"
#include "app/timing.h"
#include "sim/codec_sim.h"

namespace velin::sim {
namespace {

constexpr int kBootBaud = 19200;
constexpr std::size_t kMaxPiece = 99;
// Far beyond any DSP image; a load address past it is answered with 'x'.
constexpr std::uint64_t kMaxImage = 16u << 20;
constexpr std::size_t kMaxQueued = 10000; // answers or programmer bytes given on one line

std::vector<std::uint8_t> DefaultFlash()
{
    std::vector<std::uint8_t> f{0x70};
    f.insert(f.end(), 12, 0x60);
    f.push_back(0x79);
    f.push_back(0x77);
    return f;
}

const char* PhaseName(BootLoader::Phase p)
{
    switch (p) {
    case BootLoader::Phase::Running: return "running";
    case BootLoader::Phase::Off: return "off";
    case BootLoader::Phase::Booting: return "booting";
    case BootLoader::Phase::Loading: return "loading";
    case BootLoader::Phase::Flashing: return "flashing";
    }
    return "?";
}

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t b : bytes) {
        if (!s.empty())
            s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

bool IsAnswerToken(const std::string& w)
{
    return w == "y" || w == "x" || w == "-" || (w.size() == 2 && ParseInt(w, 0, 255, 16));
}

} // namespace

BootLoader::BootLoader() : flash_(DefaultFlash()) {}

BootLoader::~BootLoader() { StopClock(); }

const char* BootLoader::Usage()
{
    return "boot [on|off|char A|B|S|none|answers y|x|-|HEX...|flash HEX...|default]  the boot loader";
}

// Runs with m_ held and takes the simulator's lock inside, which fixes the order of the two. Even
// parity passes too, because a pseudo-terminal shows it as none.
bool BootLoader::AtBootSettings(const CodecSimulator& sim) const
{
    const LineSettings s = sim.SlaveLineSettings();
    return s.baud == kBootBaud && s.parity == 'N';
}

// Sets the due time together with the phase, so ClockLoop never acts on the due time of an earlier
// phase; the other phases are not timed. The loaded images, the piece count and the queued answers
// stay as they are, so a second download writes over the first.
void BootLoader::Enter(Phase p)
{
    phase_ = p;
    const std::int64_t now = TickCount();
    if (p == Phase::Booting)
        dueMs_ = now + Times().simBootDelay;
    else if (p == Phase::Flashing) {
        flashNext_ = 0;
        dueMs_ = now + Times().simFlashStep;
    }
    cv_.notify_all();
}

bool BootLoader::HandleRunning(CodecSimulator&, const TelegrammTyp& t)
{
    if (t.type() != tt::Text || TelegramText(t) != "WARM")
        return false;
    std::lock_guard lock(m_);
    // A command on another thread may have changed the phase since Take let the telegram through,
    // and a codec switched off meanwhile must stay off.
    if (phase_ == Phase::Running)
        Enter(Phase::Booting);
    return true;
}

bool BootLoader::Take(CodecSimulator& sim, const TelegrammTyp& t, bool checksumOk)
{
    std::lock_guard lock(m_);
    switch (phase_) {
    case Phase::Running:
        return false;
    case Phase::Off:
        return true;
    case Phase::Booting:
    case Phase::Loading:
    case Phase::Flashing:
        break;
    }
    // Tested before the Loading check, so the leave-boot telegram also works while booting and
    // cuts short a running flash programmer.
    if (checksumOk && t.type() == '(') {
        Enter(Phase::Running);
        return true;
    }
    if (phase_ != Phase::Loading)
        return true;
    if (t.type() == '$') {
        Answer(sim, t, checksumOk);
    } else if (checksumOk && t.type() == ',') {
        Enter(Phase::Flashing);
    }
    return true;
}

void BootLoader::Answer(CodecSimulator& sim, const TelegrammTyp& t, bool checksumOk)
{
    const std::size_t L = t.length();
    const std::uint8_t selector = t.bytes[6];
    // The word address is four bytes, low byte first, and each word takes 3 bytes: 10 00 00 00
    // gives address 16 and offset 48. In 64 bits even the highest address times 3 does not
    // overflow, so the range check sees the true offset.
    std::uint64_t offset = 0;
    for (int i = 0; i < 4; ++i)
        offset |= std::uint64_t(t.bytes[8 + i]) << (8 * i);
    offset *= 3;
    const std::size_t n = L >= 12 ? L - 12 : 0;
    const bool wellFormed = checksumOk && L >= 12 && n <= kMaxPiece && selector <= 1 && offset + n <= kMaxImage;
    std::uint8_t reply = 'x';
    // A malformed piece is refused without using up a queued answer, so the queue applies to
    // well-formed pieces only.
    if (wellFormed) {
        std::string token = "y";
        if (!answers_.empty()) {
            token = answers_.front();
            answers_.pop_front();
        }
        if (token == "-")
            return;
        // Only the token "y" stores the piece. The hex token "79" sends the same byte but leaves
        // memory_ and pieces_ alone.
        if (token == "y") {
            auto& mem = memory_[selector];
            // Pieces may come in any order: growing only when needed keeps data beyond this piece,
            // and a gap before it is filled with zeros.
            if (mem.size() < offset + n)
                mem.resize(offset + n);
            std::copy_n(t.bytes.begin() + 12, n, mem.begin() + static_cast<std::ptrdiff_t>(offset));
            ++pieces_;
            reply = 'y';
        } else if (token != "x") {
            reply = static_cast<std::uint8_t>(ParseInt(token, 0, 255, 16).value_or('x'));
        }
    }
    sim.SendRaw(std::span(&reply, 1));
}

void BootLoader::Byte(CodecSimulator& sim, std::uint8_t b)
{
    std::lock_guard lock(m_);
    if (phase_ == Phase::Booting && bootChar_ != 0 && b == static_cast<std::uint8_t>(bootChar_) && AtBootSettings(sim))
        Enter(Phase::Loading);
}

void BootLoader::StartClock(CodecSimulator& sim)
{
    std::lock_guard lock(m_);
    if (clock_.joinable())
        return;
    clock_ = std::jthread([this, &sim](std::stop_token stop) { ClockLoop(sim, stop); });
}

void BootLoader::StopClock()
{
    // Declared outside the block so that its destructor joins after m_ is released; ClockLoop
    // needs m_ to leave its wait, and a join under the lock would hang. Moving clock_ out also
    // lets StartClock start a new thread later.
    std::jthread t;
    {
        // Under the lock, so the loop either sees the request or is already waiting.
        std::lock_guard lock(m_);
        t = std::move(clock_);
        t.request_stop();
    }
    cv_.notify_all();
}

// The waits have no predicate, because each pass works out afresh whether and when something is
// due; a spurious wake only costs a pass.
void BootLoader::ClockLoop(CodecSimulator& sim, std::stop_token stop)
{
    std::unique_lock lock(m_);
    while (!stop.stop_requested()) {
        const bool timed = (phase_ == Phase::Booting && bootChar_ != 0) || phase_ == Phase::Flashing;
        if (!timed) {
            cv_.wait(lock);
            continue;
        }
        const std::int64_t now = TickCount();
        if (now < dueMs_) {
            cv_.wait_for(lock, std::chrono::milliseconds(dueMs_ - now));
            continue;
        }
        if (phase_ == Phase::Booting) {
            // Nothing the PC could read is sent while its port is at other settings.
            if (AtBootSettings(sim)) {
                const auto c = static_cast<std::uint8_t>(bootChar_);
                sim.SendRaw(std::span(&c, 1));
            }
            dueMs_ = now + Times().simBootCharRepeat;
        } else {
            // The list can be replaced while it is being sent. If five bytes are out and the new
            // list has three, nothing more is sent and the codec runs again.
            if (flashNext_ < flash_.size()) {
                const std::uint8_t b = flash_[flashNext_++];
                sim.SendRaw(std::span(&b, 1));
            }
            if (flashNext_ >= flash_.size())
                Enter(Phase::Running); // the new firmware starts
            else
                dueMs_ = now + Times().simFlashStep;
        }
    }
}

BootLoader::Phase BootLoader::phase() const
{
    std::lock_guard lock(m_);
    return phase_;
}

std::vector<std::uint8_t> BootLoader::Memory(std::uint8_t selector) const
{
    std::lock_guard lock(m_);
    return selector <= 1 ? memory_[selector] : std::vector<std::uint8_t>{};
}

std::string BootLoader::StateText() const
{
    std::lock_guard lock(m_);
    std::ostringstream o;
    o << "boot " << PhaseName(phase_) << ", char " << (bootChar_ ? std::string(1, bootChar_) : std::string("none"))
      << ", pieces " << pieces_ << " (pb " << memory_[0].size() << " bytes, yb " << memory_[1].size() << " bytes)"
      << ", answers";
    if (answers_.empty())
        o << " y";
    for (const auto& a : answers_)
        o << " " << a;
    o << ", flash " << Hex(flash_);
    return o.str();
}

std::string BootLoader::Command(const std::string& args)
{
    const std::vector<std::string> w = Words(args);
    if (w.empty())
        return StateText();
    const std::string& sub = w[0];
    {
        // The lock ends with this block because StateText takes m_ again, and one thread must not
        // lock a std::mutex twice.
        std::lock_guard lock(m_);
        if (sub == "on" && w.size() == 1) {
            // Power on: the boot loader starts, whatever ran before.
            Enter(Phase::Booting);
        } else if (sub == "off" && w.size() == 1) {
            Enter(Phase::Off);
        } else if (sub == "char" && w.size() == 2 && (w[1] == "A" || w[1] == "B" || w[1] == "S" || w[1] == "none")) {
            bootChar_ = w[1] == "none" ? 0 : w[1][0];
            cv_.notify_all();
        } else if (sub == "answers" && w.size() - 1 <= kMaxQueued &&
                   std::all_of(w.begin() + 1, w.end(), IsAnswerToken)) {
            answers_.assign(w.begin() + 1, w.end());
        } else if (sub == "flash" && w.size() == 2 && w[1] == "default") {
            flash_ = DefaultFlash();
        } else if (sub == "flash" && w.size() >= 2 && w.size() - 1 <= kMaxQueued) {
            std::string bytes;
            for (std::size_t i = 1; i < w.size(); ++i)
                bytes += w[i] + " ";
            const auto parsed = ParseHexBytes(bytes);
            if (!parsed)
                return "error: boot flash HEX..., bytes 00 ... FF, e.g. boot flash 70 60 73 77";
            flash_ = *parsed;
        } else {
            return std::string("error: ") + Usage();
        }
    }
    return StateText();
}

void BootLoader::AddCommands(CodecSimulator& sim)
{
    sim.AddCommand("boot", Usage(), [this](CodecSimulator&, const std::string& args) { return Command(args); });
}

} // namespace velin::sim
