// velinctl: sends a text command or a control telegram to the codec and prints what it answers;
// or watches everything the codec sends. For scripts and diagnostics at the rack.
//
//   velinctl [--port P] [--baud N] [--parity N|O|E|M] [--wait MS] [--settings FILE]
//            [--server HOST [--instance N]] COMMAND [ARGS]
//   velinctl --help | -h | --version     usage or version on standard output, exit 0
//     send TEXT     text command; prints the text answers that arrive within --wait
//     raw HEX...    control telegram with these data bytes; prints the telegrams that arrive
//     monitor       prints every telegram received until interrupted
//     call NUMBER...  the numbers of B channels 1 ... n, then dials; prints the channel reports
//                   until channel 1 is connected (exit 0) or ends without connecting (exit 1)
//     hangup        hangs up; prints the channel reports until channel 1 is idle
//     status [--json] [--expect-call] [--watch SECONDS]
//                   asks the codec what the poll cycle asks and prints it (exit status 0 OK,
//                   1 WARNING, 2 CRITICAL: no answer or no port, 3 usage); --watch repeats it
//                   and prints one line per change
//
// Exit status: 0 the codec accepted the telegram (monitor: ended by SIGINT, SIGTERM or SIGHUP);
// 1 it did not accept it after three attempts (no answer, "not now" or rejected), or a signal
// came first (call: the call ended without connecting, or did not connect within --wait); 2 the port could not be opened, or the command line is wrong. A signal always
// closes the link, so the port is left unlocked. While the port is gone (unplugged), monitor
// says so and reopens it every two seconds.
//
// Defaults come from the Ports section of the program's settings file (--settings, else the
// default one when it exists), then COM1: at 9600 baud with odd parity.
//
// With --server, velinctl is a sharing client of the program instance that holds the codec:
// it connects to HOST on port BasePort + N ([Network] BasePort of the settings file, default
// 700; N from --instance, default 1), and send, raw and monitor travel through that server.
// The server relays no acknowledgements, so there exit status 0 means the server admitted us
// and reports its codec answering; 1 the codec does not answer or the server closed; 2 the
// server cannot be reached or turned us away (its reason is printed).

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <ctime>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QEventLoop>
#include <QTimer>

#include "app/parse_number.h"
#include "app/profile.h"
#include "app/program_paths.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/timing.h"
#include "control/channel_report.h"
#include "control/port_error_text.h"
#include "control/status_query.h"
#include "link/client_link.h"
#include "link/codec_link.h"
#include "net/network_link.h"
#include "res/strings.h"

using namespace velin;

namespace {

constexpr int kAccepted = 0;
constexpr int kNotAccepted = 1;
constexpr int kPortError = 2;
constexpr int kNotifyId = 32800;
// After the three acknowledgement waits: time for the last attempt to end and be reported.
constexpr int kLastAttemptMarginMs = 500;

struct Options {
    std::string port = "COM1:";
    int baud = 9600;
    char parity = 'O';
    int waitMs = 1000; // --wait: how long answers are collected after the acknowledgement
    bool waitGiven = false;
    std::string server; // --server: a sharing server instead of the port
    int instance = 1;   // --instance: the server's instance number
    int basePort = settings::kDefaultBasePort;
    std::string command;
    std::vector<std::string> args;
};

void Usage(std::FILE* to = stderr)
{
    std::fprintf(to,
                 "usage: velinctl [--port P] [--baud N] [--parity N|O|E|M] [--wait MS] [--settings FILE]\n"
                 "                [--server HOST [--instance N]] COMMAND\n"
                 "       velinctl --help | --version\n"
                 "  send TEXT     send a text command, print the text answers\n"
                 "  raw HEX...    send a control telegram with these data bytes, print what arrives\n"
                 "  monitor       print every telegram received until interrupted\n"
                 "  call NUMBER...  dial: the numbers of B channels 1 ... n (up to 6); waits for the call\n"
                 "  hangup        hang up; waits for channel 1 to be idle\n"
                 "  status [--json] [--expect-call] [--watch SECONDS]\n"
                 "                the codec's state for a person or a monitoring system\n"
                 "exit status: 0 accepted (call: connected), 1 not accepted (call: not connected),\n"
                 "2 port error or usage; status: 0 OK, 1 WARNING, 2 CRITICAL, 3 usage\n");
}

bool ParseNumber(const std::string& s, int& out, int lo, int hi)
{
    const auto v = ParseInt(s, lo, hi);
    if (v)
        out = static_cast<int>(*v);
    return v.has_value();
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What the command line asks for: a command with its options, or only the usage or version.
struct Parsed {
    std::optional<Options> options; // nullopt (without help or version): the command line is wrong
    bool help = false, version = false;
};

// The options that take a value (the next word, or after '=').
bool TakesValue(const std::string& option)
{
    for (const char* known : {"--port", "--baud", "--parity", "--wait", "--settings", "--server", "--instance"})
        if (option == known)
            return true;
    return false;
}

// Options come before the command; every word after it belongs to the command.
Parsed ParseCommandLine(int argc, char** argv)
{
    Parsed parsed;
    struct Given {
        std::optional<std::string> port, settings, server;
        std::optional<int> baud, wait, instance;
        std::optional<char> parity;
    } given;
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (a == "--version") {
            parsed.version = true;
            return parsed;
        }
        if (a.empty() || a[0] != '-')
            break;
        std::string value;
        const auto eq = a.find('=');
        if (eq != std::string::npos)
            a = a.substr(0, eq);
        // An unknown option is refused before any word is taken for its value.
        if (!TakesValue(a)) {
            std::fprintf(stderr, "velinctl: unknown option %s\n", a.c_str());
            return parsed;
        }
        if (eq != std::string::npos) {
            value = std::string(argv[i]).substr(eq + 1);
        } else {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "velinctl: %s needs a value\n", a.c_str());
                return parsed;
            }
            value = argv[++i];
        }
        int n = 0;
        if (a == "--port" && !value.empty()) {
            given.port = value;
        } else if (a == "--baud" && ParseNumber(value, n, 50, 4'000'000)) {
            given.baud = n;
        } else if (a == "--parity" && value.size() == 1 && std::string("NOEMnoem").find(value[0]) != std::string::npos) {
            given.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
        } else if (a == "--wait" && ParseNumber(value, n, 0, 24 * 3600 * 1000)) {
            given.wait = n;
        } else if (a == "--settings" && !value.empty()) {
            given.settings = value;
        } else if (a == "--server" && !value.empty()) {
            given.server = value;
        } else if (a == "--instance" && ParseNumber(value, n, 1, 999)) {
            given.instance = n;
        } else {
            std::fprintf(stderr, "velinctl: bad option %s%s%s\n", a.c_str(), value.empty() ? "" : " ", value.c_str());
            return parsed;
        }
    }
    if (i >= argc)
        return parsed;

    Options o;
    const std::string settingsPath = given.settings ? *given.settings : DefaultProfilePath();
    if (FileExists(settingsPath)) {
        const Profile profile(settingsPath);
        UseLanguage(ChosenLanguage(&profile));
        o.port = settings::CodecPort(profile);
        o.baud = settings::CodecRate(profile);
        o.parity = settings::ParityLetter(settings::CodecParity(profile));
        o.basePort = settings::BasePort(profile);
    } else if (given.settings) {
        std::fprintf(stderr, "velinctl: no settings file %s; using the defaults\n", given.settings->c_str());
    }
    if (given.port)
        o.port = *given.port;
    if (given.baud)
        o.baud = *given.baud;
    if (given.parity)
        o.parity = *given.parity;
    if (given.wait) {
        o.waitMs = *given.wait;
        o.waitGiven = true;
    }
    if (given.instance && !given.server) {
        std::fprintf(stderr, "velinctl: --instance belongs to --server\n");
        return parsed;
    }
    if (given.server)
        o.server = *given.server;
    if (given.instance)
        o.instance = *given.instance;
    o.command = argv[i++];
    for (; i < argc; ++i)
        o.args.emplace_back(argv[i]);
    parsed.options = std::move(o);
    return parsed;
}

bool ParseHexWords(const std::vector<std::string>& words, std::vector<std::uint8_t>& out)
{
    for (const std::string& w : words) {
        const auto bytes = ParseHexBytes(w);
        if (!bytes || bytes->size() != 1)
            return false;
        out.push_back(bytes->front());
    }
    return !out.empty();
}

std::string PortText(const CCodecLink& link, const std::string& port)
{
    const std::string device = link.devicePath().empty() ? ResolvePortName(port) : link.devicePath();
    return device.empty() || device == port ? port : port + " (" + device + ")";
}

void ReportOpenError(const CCodecLink& link, const std::string& port)
{
    const std::string where = PortText(link, port);
    const std::string reason = link.lastOpenErrorText();
    switch (link.lastOpenError()) {
    case OpenError::Busy:
        std::fprintf(stderr, "velinctl: %s is busy: another program (or another velinctl) holds it\n", where.c_str());
        break;
    case OpenError::NoDevice:
        std::fprintf(stderr, "velinctl: %s: no such device\n", where.c_str());
        break;
    case OpenError::Permission:
        std::fprintf(stderr,
                     "velinctl: %s: permission denied; serial ports belong to the dialout group: "
                     "sudo usermod -aG dialout $USER, then log in again\n",
                     where.c_str());
        break;
    case OpenError::BadName:
        std::fprintf(stderr, "velinctl: %s: no such port number (%s)\n", where.c_str(), reason.c_str());
        break;
    case OpenError::BadRate:
        std::fprintf(stderr, "velinctl: %s: %s\n", where.c_str(), reason.c_str());
        break;
    case OpenError::LineSettings:
        std::fprintf(stderr, "velinctl: %s: the line settings did not take: %s\n", where.c_str(), reason.c_str());
        break;
    default:
        std::fprintf(stderr, "velinctl: %s cannot be opened: %s\n", where.c_str(), reason.c_str());
        break;
    }
}

// Wakes the main thread for each telegram the link posts and for a stop signal.
class Inbox {
public:
    void Post()
    {
        std::lock_guard lock(m_);
        posted_ = true;
        cv_.notify_all();
        if (wake_)
            wake_();
    }
    void Interrupt()
    {
        std::lock_guard lock(m_);
        interrupted_ = true;
        cv_.notify_all();
        if (wake_)
            wake_();
    }
    // Also called for each post and the interrupt, from whichever thread: wakes an event loop.
    void SetWake(std::function<void()> wake)
    {
        std::lock_guard lock(m_);
        wake_ = std::move(wake);
    }
    bool interrupted() const
    {
        std::lock_guard lock(m_);
        return interrupted_;
    }
    // Until something was posted, an interrupt, or the deadline (nullopt: no deadline).
    void Wait(std::optional<std::chrono::steady_clock::time_point> until)
    {
        std::unique_lock lock(m_);
        auto ready = [&] { return posted_ || interrupted_; };
        if (until)
            cv_.wait_until(lock, *until, ready);
        else
            cv_.wait(lock, ready);
        posted_ = false;
    }

private:
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool posted_ = false;
    bool interrupted_ = false;
    std::function<void()> wake_;
};

// The link's own report that the codec answers (it follows the first telegram that was
// acknowledged, whatever the status) or stopped answering.
bool IsLinkState(const TelegrammTyp& t)
{
    return t.type() == tt::Control && t.length() == 7 && t.bytes[0] == 7 && t.bytes[2] == 3 && t.bytes[6] <= 1;
}

bool IsText(const TelegrammTyp& t)
{
    return t.type() == tt::Text || t.type() == tt::Answer || t.type() == tt::Line;
}

void PrintLine(const std::string& s)
{
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Sends one telegram (already queued by the caller) and prints what arrives. A fresh link is
// down, so its first link-state report says the attempts for that telegram are over; the
// acknowledgement status then tells whether the codec took it.
int AwaitOutcome(CCodecLink& link, Inbox& inbox, const Options& o, bool textOnly)
{
    using Clock = std::chrono::steady_clock;
    // Three attempts, each waiting for the acknowledgement, and time for the last one to end.
    auto deadline = Clock::now() + std::chrono::milliseconds(3 * Times().ackWait + kLastAttemptMarginMs);
    bool answered = false;
    bool accepted = false;
    for (;;) {
        std::unique_ptr<TelegrammTyp> t;
        while (link.FetchReceived(t)) {
            if (IsLinkState(*t)) {
                if (!answered && t->bytes[6] == 1) {
                    answered = true;
                    accepted = link.ackStatus() == 1;
                    if (!accepted)
                        break;
                    deadline = Clock::now() + std::chrono::milliseconds(o.waitMs);
                }
                continue;
            }
            if (!textOnly)
                PrintLine(DescribeTelegram(*t));
            else if (IsText(*t))
                PrintLine(TelegramText(*t));
        }
        if ((answered && !accepted) || inbox.interrupted() || Clock::now() >= deadline)
            break;
        inbox.Wait(deadline);
    }
    if (!answered && inbox.interrupted()) {
        std::fprintf(stderr, "velinctl: interrupted before the codec answered\n");
        return kNotAccepted;
    }
    if (!answered) {
        std::fprintf(stderr, "velinctl: no acknowledgement from the codec on %s\n", PortText(link, o.port).c_str());
        return kNotAccepted;
    }
    if (!accepted) {
        const int status = link.ackStatus();
        std::fprintf(stderr, "velinctl: the codec did not accept the telegram (acknowledgement status %d%s)\n", status,
                     status == 2 ? ": not now" : "");
        return kNotAccepted;
    }
    return kAccepted;
}

// Prints every telegram; says when the port goes away and when it is back (the link reopens it).
int Monitor(CCodecLink& link, Inbox& inbox, const Options& o)
{
    bool lost = false;
    while (!inbox.interrupted()) {
        std::unique_ptr<TelegrammTyp> t;
        while (link.FetchReceived(t))
            PrintLine(DescribeTelegram(*t));
        if (link.PortLost() != lost) {
            lost = !lost;
            PrintLine(lost ? "velinctl: link lost: " + PortText(link, o.port) + " went away; reopening it every " +
                                 std::to_string((Times().portReopenInterval + 500) / 1000) + " s"
                           : "velinctl: link back: " + PortText(link, o.port));
        }
        inbox.Wait(std::nullopt);
    }
    return kAccepted;
}

// A channel report as velinctl prints it while it follows a call.
std::string CallReportLine(const ChannelReport& r)
{
    std::string what;
    switch (r.state) {
    case ChannelState::Connected: what = "connected"; break;
    case ChannelState::Idle: what = "idle, cause " + std::to_string(r.cause); break;
    case ChannelState::SettingUp: what = "setting up"; break;
    case ChannelState::Incoming: what = "incoming call"; break;
    case ChannelState::NotReady: what = "ISDN not ready"; break;
    case ChannelState::Other: what = "state " + std::to_string(r.stateCode); break;
    }
    std::string line = "channel " + std::to_string(r.channel + 1) + ": " + what;
    if (!r.number.empty() && r.state != ChannelState::Idle)
        line += " " + r.number;
    if (r.chargeUnits)
        line += ", charge units " + std::to_string(*r.chargeUnits);
    return line;
}

// "call" and "hangup": sends the first telegram alone, so that the acknowledgement that brings
// the link up is its own, then the others; prints the channel reports until channel 1 connects
// or is idle, or the wait has passed.
int FollowCall(CCodecLink& link, Inbox& inbox, const Options& o, const std::vector<std::vector<std::uint8_t>>& telegrams,
               bool hangUp)
{
    link.SendControlTelegram(telegrams.front());
    using Clock = std::chrono::steady_clock;
    // A call takes its time to set up; the program's own hang-up waits five seconds.
    const int waitMs = o.waitGiven ? o.waitMs : (hangUp ? 5000 : 60000);
    auto deadline = Clock::now() + std::chrono::milliseconds(3 * Times().ackWait + kLastAttemptMarginMs);
    bool answered = false;
    bool accepted = false;         // the first telegram, as the link came up
    std::optional<bool> connected; // set when channel 1 connected or ended
    // The link reports itself up from its send thread, so a report that follows the
    // acknowledgement may come before that: the outcome counts once both are there.
    while (!(connected && answered)) {
        std::unique_ptr<TelegrammTyp> t;
        while (!(connected && answered) && link.FetchReceived(t)) {
            if (IsLinkState(*t)) {
                if (!answered && t->bytes[6] == 1) {
                    answered = true;
                    accepted = link.ackStatus() == 1;
                    if (!accepted)
                        break;
                    for (std::size_t i = 1; i < telegrams.size(); ++i)
                        link.SendControlTelegram(telegrams[i]);
                    deadline = Clock::now() + std::chrono::milliseconds(waitMs);
                }
                continue;
            }
            const auto report = DecodeChannelReport(*t);
            if (!report)
                continue;
            PrintLine(CallReportLine(*report));
            const bool idle = report->state == ChannelState::Idle;
            const bool up = report->state == ChannelState::Connected;
            // A hang-up waits for idle; the charges of the call may still come before it.
            if (!connected && report->channel == 0 && (idle || (up && !hangUp)))
                connected = up;
        }
        if ((connected && answered) || (answered && !accepted) || inbox.interrupted() || Clock::now() >= deadline)
            break;
        inbox.Wait(deadline);
    }
    if (!answered) {
        std::fprintf(stderr, "velinctl: no acknowledgement from the codec on %s\n", PortText(link, o.port).c_str());
        return kNotAccepted;
    }
    if (!accepted) {
        std::fprintf(stderr, "velinctl: the codec did not accept the telegram\n");
        return kNotAccepted;
    }
    if (hangUp)
        return kAccepted;
    if (!connected) {
        std::fprintf(stderr, "velinctl: the call did not connect within %d ms\n", waitMs);
        return kNotAccepted;
    }
    return *connected ? kAccepted : kNotAccepted;
}

// ---- Through a sharing server

// Runs the event loop until done() holds, a stop signal came or ms passed (ms < 0: no limit).
// It sleeps in the loop: each message the network link announces and the stop signal wake it to
// look at done(); a slow tick catches a connect that failed without a message.
bool PumpUntil(Inbox& inbox, const std::function<bool()>& done, int ms)
{
    QEventLoop loop;
    const auto check = [&] {
        if (done() || inbox.interrupted())
            loop.quit();
    };
    inbox.SetWake([&loop, check] { QMetaObject::invokeMethod(&loop, check, Qt::QueuedConnection); });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, check);
    tick.start(Times().clientWaitCheck);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (ms >= 0)
        deadline.start(ms);
    if (!done() && !inbox.interrupted())
        loop.exec();
    inbox.SetWake({});
    return done();
}

int ThroughServer(const Options& o, Inbox& inbox, const std::string& text, const std::vector<std::uint8_t>& rawData)
{
    static int qtArgc = 1;
    static char qtName[] = "velinctl";
    static char* qtArgv[] = {qtName, nullptr};
    QCoreApplication app(qtArgc, qtArgv);

    CNetworkLink::Hooks hooks;
    hooks.post = [&inbox](int) { inbox.Post(); };
    // Redirects may name any instance the server knows of.
    CNetworkLink net(hooks, nullptr, 999, o.basePort);
    ClientLink link(net);
    const std::string where = o.server + " port " + std::to_string(o.basePort + o.instance);

    // Admitted once the server's link-state report has come; turned away when the connection
    // is gone and no redirect is under way.
    int codecState = -1;
    std::string lastText;
    auto drain = [&](bool textOnly, bool print) {
        std::unique_ptr<TelegrammTyp> t;
        while (link.FetchReceived(t)) {
            if (t->kind == static_cast<int>(MsgKind::Information)) {
                if (!t->text.empty()) {
                    lastText = t->text;
                    if (print)
                        std::fprintf(stderr, "velinctl: server: %s\n", t->text.c_str());
                }
                continue;
            }
            if (IsLinkState(*t)) {
                codecState = t->bytes[6];
                continue;
            }
            if (t->type() == tt::Echo || !print)
                continue;
            if (!textOnly)
                PrintLine(DescribeTelegram(*t));
            else if (IsText(*t))
                PrintLine(TelegramText(*t));
        }
    };
    const auto gone = [&] { return !net.HasPeer() && net.connectState() != CNetworkLink::ConnectState::Connecting; };

    net.Start(false, o.server, o.instance);
    PumpUntil(inbox, [&] {
        drain(false, false);
        return codecState >= 0 || gone();
    }, Times().serverConnectWait);
    if (codecState < 0) {
        if (inbox.interrupted())
            std::fprintf(stderr, "velinctl: interrupted before the server answered\n");
        else if (net.connectState() == CNetworkLink::ConnectState::Failed || lastText.empty())
            std::fprintf(stderr, "velinctl: cannot reach the server at %s\n", where.c_str());
        else
            std::fprintf(stderr, "velinctl: the server at %s: %s\n", where.c_str(), lastText.c_str());
        return inbox.interrupted() ? kNotAccepted : kPortError;
    }
    if (o.command == "monitor") {
        PumpUntil(inbox, [&] {
            drain(false, true);
            return gone();
        }, -1);
        return inbox.interrupted() ? kAccepted : kNotAccepted;
    }
    if (codecState == 0) {
        std::fprintf(stderr, "velinctl: the codec does not answer the server at %s\n", where.c_str());
        return kNotAccepted;
    }
    const bool textOnly = o.command == "send";
    if (textOnly)
        link.SendCommand(text);
    else
        link.SendControlTelegram(rawData);
    PumpUntil(inbox, [&] {
        drain(textOnly, true);
        return gone() || codecState == 0;
    }, o.waitMs);
    if (gone() || codecState == 0) {
        std::fprintf(stderr, "velinctl: %s\n", gone() ? "the server closed the connection" : "the codec stopped answering");
        return kNotAccepted;
    }
    return kAccepted;
}

// ---- status

struct StatusOptions {
    bool json = false;
    bool expectCall = false;
    int watchSeconds = 0; // 0: once
};

std::optional<StatusOptions> ParseStatusOptions(const std::vector<std::string>& args)
{
    StatusOptions so;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            so.json = true;
        } else if (args[i] == "--expect-call") {
            so.expectCall = true;
        } else if (args[i] == "--watch" && i + 1 < args.size()) {
            const auto n = ParseInt(args[++i], 1, 24 * 3600);
            if (!n) {
                std::fprintf(stderr, "velinctl: --watch takes seconds from 1 to 86400, not \"%s\"\n", args[i].c_str());
                return std::nullopt;
            }
            so.watchSeconds = static_cast<int>(*n);
        } else {
            std::fprintf(stderr, "velinctl: status does not know \"%s\"\n", args[i].c_str());
            return std::nullopt;
        }
    }
    return so;
}

// One query on the codec's own port, which is opened for it and closed after it. portError is
// set (with the reason on stderr) when the port could not be opened.
StatusSnapshot QueryPort(const Options& o, Inbox& inbox, bool& portError)
{
    using Clock = std::chrono::steady_clock;
    StatusSnapshot none;
    portError = false;
    CCodecLink link;
    link.SetNotifyId(kNotifyId);
    link.SetOwner([&inbox](int) { inbox.Post(); });
    std::mutex markerMutex;
    int markers = 0;
    link.SetBeep([&] {
        {
            std::lock_guard lock(markerMutex);
            ++markers;
        }
        inbox.Post();
    });
    if (link.Open(o.port) != 1 || link.Configure(o.baud, o.parity) != 1) {
        ReportOpenError(link, o.port);
        portError = true;
        const OpenError error = link.lastOpenError();
        none.failure = error == OpenError::Busy         ? "port_busy"
                       : error == OpenError::NoDevice   ? "port_missing"
                       : error == OpenError::Permission ? "port_permission"
                                                        : "port_error";
        // The window's own message; the busy one does not name the port.
        const std::string where = PortText(link, o.port);
        none.failureText = PortErrorText(error, where, link.lastOpenErrorText(), o.baud);
        if (none.failureText.rfind(where, 0) != 0)
            none.failureText = where + ": " + none.failureText;
        return none;
    }
    StatusQuery query;
    bool answered = false;
    auto drain = [&] {
        std::unique_ptr<TelegrammTyp> t;
        while (link.FetchReceived(t)) {
            if (IsLinkState(*t)) {
                answered = answered || t->bytes[6] == 1;
                continue;
            }
            query.Take(*t);
        }
    };
    auto markersSeen = [&] {
        std::lock_guard lock(markerMutex);
        return markers;
    };
    // Until done() holds, the deadline passes or a stop signal comes.
    auto waitFor = [&](const std::function<bool()>& done, Clock::time_point until) {
        for (;;) {
            drain();
            if (done() || inbox.interrupted() || Clock::now() >= until)
                return done();
            inbox.Wait(until);
        }
    };
    auto close = [&] {
        link.ClearQueues();
        link.Close();
    };

    const auto requests = StatusQuery::ControlRequests();
    for (const auto& r : requests)
        link.SendControlTelegram(r);
    link.SendQueueMarker();
    // A silent codec: the first request's three attempts are the whole wait.
    const auto ackWaits = std::chrono::milliseconds(3 * Times().ackWait + kLastAttemptMarginMs);
    if (!waitFor([&] { return answered; }, Clock::now() + ackWaits)) {
        const StatusSnapshot s = query.Snapshot(false);
        close();
        return s;
    }
    const auto perRequest = std::chrono::milliseconds(Times().ackWait);
    waitFor([&] { return markersSeen() >= 1; }, Clock::now() + perRequest * static_cast<int>(requests.size() + 1));
    // The extension requests carry the unit address the first answers named.
    for (const auto& r : StatusQuery::ExtensionRequests())
        link.SendExtensionTelegram(query.unitAddress(), r);
    link.SendQueueMarker();
    waitFor([&] { return markersSeen() >= 2; }, Clock::now() + perRequest * 5);
    waitFor([] { return false; }, Clock::now() + std::chrono::milliseconds(Times().statusListen));
    const StatusSnapshot s = query.Snapshot(true);
    close();
    return s;
}

// One query through a sharing server: the server relays no acknowledgements, so "answered"
// means it admitted us and reports its codec answering.
StatusSnapshot QueryServer(const Options& o, Inbox& inbox, bool& portError)
{
    static int qtArgc = 1;
    static char qtName[] = "velinctl";
    static char* qtArgv[] = {qtName, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(qtArgc, qtArgv);
    (void)app;
    portError = false;

    CNetworkLink::Hooks hooks;
    hooks.post = [&inbox](int) { inbox.Post(); };
    CNetworkLink net(hooks, nullptr, 999, o.basePort);
    ClientLink link(net);
    const std::string where = o.server + " port " + std::to_string(o.basePort + o.instance);
    StatusQuery query;
    int codecState = -1;
    std::string lastText;
    auto drain = [&] {
        std::unique_ptr<TelegrammTyp> t;
        while (link.FetchReceived(t)) {
            if (t->kind == static_cast<int>(MsgKind::Information)) {
                if (!t->text.empty())
                    lastText = t->text;
                continue;
            }
            if (IsLinkState(*t)) {
                codecState = t->bytes[6];
                continue;
            }
            query.Take(*t);
        }
    };
    const auto gone = [&] { return !net.HasPeer() && net.connectState() != CNetworkLink::ConnectState::Connecting; };
    net.Start(false, o.server, o.instance);
    PumpUntil(inbox, [&] {
        drain();
        return codecState >= 0 || gone();
    }, Times().serverConnectWait);
    if (codecState < 0) {
        StatusSnapshot s = query.Snapshot(false);
        if (net.connectState() == CNetworkLink::ConnectState::Failed || lastText.empty()) {
            std::fprintf(stderr, "velinctl: cannot reach the server at %s\n", where.c_str());
            s.failure = "server_unreachable";
            s.failureText = where + ": " + str::ServerUnreachable;
        } else {
            std::fprintf(stderr, "velinctl: the server at %s: %s\n", where.c_str(), lastText.c_str());
            // Held by another client ("Server ist von ... belegt"), or no permission to dial in.
            const std::string busy = str::ServerBusy.substr(0, str::ServerBusy.find("%s"));
            s.failure = lastText.rfind(busy, 0) == 0 ? "server_busy" : "server_refused";
            s.failureText = where + ": " + lastText;
        }
        portError = true;
        return s;
    }
    if (codecState == 1) {
        // Each wait ends as soon as every answer is in; its limit is for a codec that leaves some out.
        for (const auto& r : StatusQuery::ControlRequests())
            link.SendControlTelegram(r);
        PumpUntil(inbox, [&] { drain(); return gone() || query.ControlAnswersIn(); }, 2 * Times().pollSlow);
        for (const auto& r : StatusQuery::ExtensionRequests())
            link.SendExtensionTelegram(query.unitAddress(), r);
        PumpUntil(inbox, [&] { drain(); return gone() || query.ExtensionAnswersIn(); }, Times().pollSlow);
        PumpUntil(inbox, [&] { drain(); return gone(); }, Times().statusListen);
    }
    return query.Snapshot(codecState == 1 && !gone());
}

std::string LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

int RunStatus(const Options& o, const StatusOptions& so, Inbox& inbox)
{
    const std::string where = o.server.empty() ? o.port : o.server;
    std::string last;
    int code = kStatusCritical;
    for (;;) {
        bool portError = false;
        const StatusSnapshot s = o.server.empty() ? QueryPort(o, inbox, portError) : QueryServer(o, inbox, portError);
        code = StatusExitCode(s, so.expectCall);
        std::string shown = so.json ? StatusJson(s, so.expectCall, where) : StatusSummary(s, so.expectCall, where);
        if (!so.json)
            shown = QString::fromLatin1(shown).toStdString(); // the terminal speaks UTF-8
        if (so.watchSeconds == 0) {
            PrintLine(shown);
            if (!so.json && s.answered)
                std::fputs(QString::fromLatin1(StatusText(s)).toStdString().c_str(), stdout);
            std::fflush(stdout);
            return code;
        }
        if (shown != last) {
            PrintLine(so.json ? shown : LocalTimeNow() + " " + shown);
            last = shown;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(so.watchSeconds);
        while (!inbox.interrupted() && std::chrono::steady_clock::now() < until)
            inbox.Wait(until);
        if (inbox.interrupted())
            return code;
    }
}

} // namespace

int main(int argc, char** argv)
{
    UseLanguage(ChosenLanguage(nullptr));
    const Parsed parsed = ParseCommandLine(argc, argv);
    if (parsed.help) {
        Usage(stdout);
        return 0;
    }
    if (parsed.version) {
        std::printf("velinctl %s\n", VELIN_VERSION);
        return 0;
    }
    if (!parsed.options) {
        Usage();
        // A monitoring system tells a broken check (3) from a broken codec (2).
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]) == "status")
                return kStatusUsage;
        return kPortError;
    }
    const Options& o = *parsed.options;
    std::optional<StatusOptions> statusOptions;

    std::vector<std::uint8_t> rawData;
    std::string text;
    if (o.command == "send") {
        for (const auto& a : o.args)
            text += (text.empty() ? "" : " ") + a;
        if (o.args.empty()) {
            std::fprintf(stderr, "velinctl: send needs a text\n");
            return kPortError;
        }
    } else if (o.command == "raw") {
        if (!ParseHexWords(o.args, rawData)) {
            std::fprintf(stderr, "velinctl: raw needs data bytes in hex, e.g. raw 04 00 00 00\n");
            return kPortError;
        }
    } else if (o.command == "call") {
        if (o.args.empty() || o.args.size() > 6) {
            std::fprintf(stderr, "velinctl: call needs the numbers of one to six B channels\n");
            return kPortError;
        }
        for (const std::string& n : o.args) {
            if (n.size() > 20) {
                std::fprintf(stderr, "velinctl: %s: a number has at most 20 characters\n", n.c_str());
                return kPortError;
            }
        }
    } else if (o.command == "hangup") {
        if (!o.args.empty()) {
            Usage();
            return kPortError;
        }
    } else if (o.command == "status") {
        statusOptions = ParseStatusOptions(o.args);
        if (!statusOptions) {
            Usage();
            return kStatusUsage;
        }
    } else if (o.command != "monitor" || !o.args.empty()) {
        Usage();
        return kPortError;
    }

    // Hidden: tests run the link with shortened durations.
    if (const char* scale = std::getenv("VELIN_TIME_SCALE"))
        if (const auto factor = ParseDouble(scale, 1e-4, 1e4))
            ScaleTimes(*factor);

    // Blocked here so the link's threads inherit the mask; a thread of our own takes them and
    // turns them into an orderly close, which clears the port's exclusive lock.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    Inbox inbox;
    std::jthread([&inbox, stopSignals] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        inbox.Interrupt();
    }).detach();

 if (statusOptions)
        return RunStatus(o, *statusOptions, inbox);

    if (!o.server.empty()) {
        if (o.command == "call" || o.command == "hangup") {
            std::fprintf(stderr, "velinctl: %s works on the codec's port, not through --server\n", o.command.c_str());
            return kPortError;
        }
        return ThroughServer(o, inbox, text, rawData);
    }

    CCodecLink link;
    link.SetNotifyId(kNotifyId);
    link.SetOwner([&inbox](int) { inbox.Post(); });
    if (link.Open(o.port) != 1) {
        ReportOpenError(link, o.port);
        return kPortError;
    }
    if (link.Configure(o.baud, o.parity) != 1) {
        ReportOpenError(link, o.port);
        return kPortError;
    }

    int status = kAccepted;
    if (o.command == "monitor") {
        status = Monitor(link, inbox, o);
    } else if (o.command == "send") {
        link.SendCommand(text);
        status = AwaitOutcome(link, inbox, o, true);
    } else if (o.command == "call") {
        // Channels without a number get an empty one: the codec dials nothing left from before.
        std::vector<std::vector<std::uint8_t>> telegrams;
        for (std::size_t k = 0; k < 6; ++k) {
            std::vector<std::uint8_t> data = {6, static_cast<std::uint8_t>(k)};
            if (k < o.args.size())
                data.insert(data.end(), o.args[k].begin(), o.args[k].end());
            data.push_back(0);
            data.push_back(0);
            telegrams.push_back(std::move(data));
        }
        telegrams.push_back({7, 0, 0, 0});
        status = FollowCall(link, inbox, o, telegrams, false);
    } else if (o.command == "hangup") {
        status = FollowCall(link, inbox, o, {{8, 0, 0, 0}}, true);
    } else {
        link.SendControlTelegram(rawData);
        status = AwaitOutcome(link, inbox, o, false);
    }
    link.ClearQueues();
    link.Close();
    return status;
}
