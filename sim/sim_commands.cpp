// The simulator's line interface: one command per line, a reply per command.
// Device models add their own commands with CodecSimulator::AddCommand.

#include <cctype>
#include <optional>
#include <sstream>

#include "app/parse_number.h"
#include "app/text.h"
#include "sim/codec_sim_impl.h"

namespace velin::sim {
namespace {

// Turns one typed line into one reply. Command trims the line, splits off the first word, looks it
// up in the command map under the mutex and runs the stored function on the rest.
// AddBuiltinCommands fills that map: the fault commands change a copy of the simulator's Faults
// and hand it back through SetFaults, while others send telegrams, text or raw bytes, switch the
// trace or report state. Lookup is by lower-case name, so AddCommand and HasCommand fold names the
// same way. An argument that cannot be read gives a reply starting with "error:" and leaves the
// simulator unchanged.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Takes on, 1, off and 0 in any letter case. out is written only when the text is recognised; an
// empty argument returns false like any other unknown text.
bool ParseOnOff(const std::string& args, bool& out)
{
    const std::string a = Lower(args);
    if (a == "on" || a == "1") {
        out = true;
        return true;
    }
    if (a == "off" || a == "0") {
        out = false;
        return true;
    }
    return false;
}

// Whole numbers on the command line are decimal or 0x hexadecimal.
constexpr int kDecimalOrHex = 0;
// A minute between two bytes is far beyond any deadline of the program already.
constexpr int kMaxTrickleMs = 60'000;
constexpr int kMaxNoiseBytes = 1000;

// A command that flips one switch of Faults.
CodecSimulator::CommandFn Switch(const char* name, bool Faults::*field)
{
    // The lambda stays in the command map long after this call and keeps only the pointer to the
    // name, so name must be a string literal or live equally long.
    return [name, field](CodecSimulator& sim, const std::string& args) -> std::string {
        // Faults is replaced as a whole by SetFaults, so the handler starts from the current
        // values; a fresh Faults would reset the other switches.
        Faults f = sim.faults();
        bool on = false;
        if (!ParseOnOff(args, on))
            return std::string("error: ") + name + " on|off";
        f.*field = on;
        sim.SetFaults(f);
        return std::string(name) + " " + OnOff(on);
    };
}

// Builds the handler of a fault setting that is a number. The limits serve both the check and the
// error text, and the reply is decimal whatever was typed: "noise 0x10" answers "noise 16".
CodecSimulator::CommandFn Number(const char* name, int Faults::*field, int lo, int hi)
{
    return [=](CodecSimulator& sim, const std::string& args) -> std::string {
        const auto v = ParseInt(args, lo, hi, kDecimalOrHex);
        if (!v)
            return std::string("error: ") + name + " " + std::to_string(lo) + " ... " + std::to_string(hi);
        Faults f = sim.faults();
        // The parsed value is wider than int, but it has passed limits that are ints themselves,
        // so the cast loses nothing.
        f.*field = static_cast<int>(*v);
        sim.SetFaults(f);
        return std::string(name) + " " + std::to_string(*v);
    };
}

// Whether pacing is on comes from Faults, but rate and parity are kept by the simulator itself. A
// rate of 0 reads as "auto N" with parity N, 9600 as "9600 N".
std::string LineRateText(const CodecSimulator& sim)
{
    if (!sim.faults().lineRate)
        return "off";
    const int baud = sim.lineBaud();
    return (baud > 0 ? std::to_string(baud) : std::string("auto")) + " " + sim.lineParity();
}

std::string State(const CodecSimulator& sim)
{
    const Faults f = sim.faults();
    const Counters c = sim.counters();
    std::ostringstream o;
    o << "slave " << sim.SlavePath() << (sim.SlaveOpen() ? " (open)" : " (closed)") << "\n"
      << "silent " << OnOff(f.silent) << "\n"
      << "status " << f.ackStatus << "\n"
      << "noise " << f.noiseBytes << "\n"
      << "trickle " << f.trickleMs << "\n"
      << "truncate " << OnOff(f.truncate) << "\n"
      << "short " << OnOff(f.shortLength) << "\n"
      << "badcrc " << OnOff(f.badChecksum) << "\n"
      << "linerate " << LineRateText(sim) << "\n"
      << "received " << c.received << " (wrong checksum " << c.badChecksum << ", dropped " << c.dropped
      << "), acknowledged " << c.acknowledged << ", sent " << c.sent << ", bytes in " << c.bytesIn
      << ", bytes out " << c.bytesOut;
    // Both the device model and the boot loader may be absent. The line break goes in front of
    // each part, so the reply does not end in an empty line without them.
    if (const DeviceModel* model = sim.deviceModel())
        o << "\n" << model->StateText();
    if (const BootLoader* boot = sim.bootLoader())
        o << "\n" << boot->StateText();
    return o.str();
}

} // namespace

void CodecSimulator::Impl::AddBuiltinCommands()
{
    // Stores the name as given, without folding it, so built-in names have to be written in lower
    // case or Command would not find them.
    auto add = [this](const std::string& name, const std::string& usage, CommandFn fn) {
        commands[name] = {usage, std::move(fn)};
    };
    add("help", "help                      this list",
        [](CodecSimulator& sim, const std::string&) { return sim.Help(); });
    add("silent", "silent on|off             send nothing: no acknowledgement, answer or report",
        Switch("silent", &Faults::silent));
    add("status", "status N                  acknowledge with status N (1 accepted, 2 not now, other rejected)",
        Number("status", &Faults::ackStatus, 0, 255));
    add("noise", "noise N                   N random bytes (never 0xFE) before each telegram",
        Number("noise", &Faults::noiseBytes, 0, kMaxNoiseBytes));
    add("trickle", "trickle MS                MS milliseconds between the bytes sent",
        Number("trickle", &Faults::trickleMs, 0, kMaxTrickleMs));
    add("truncate", "truncate on|off           telegrams lose their last data byte and checksum",
        Switch("truncate", &Faults::truncate));
    add("short", "short on|off              telegrams carry the length byte 2",
        Switch("short", &Faults::shortLength));
    add("badcrc", "badcrc on|off             telegrams carry a wrong checksum",
        Switch("badcrc", &Faults::badChecksum));
    add("linerate", "linerate BAUD N|O|E|M|off pace bytes both ways as on a real line (BAUD auto: the port's rate)",
        [](CodecSimulator& sim, const std::string& args) -> std::string {
            // Words missing from the arguments leave their strings empty: no rate at all ends in
            // the error reply, no parity means N.
            std::istringstream in(args);
            std::string baudText, parity;
            in >> baudText >> parity;
            Faults f = sim.faults();
            if (Lower(baudText) == "off") {
                // Only the switch is cleared; SetLineRate is not called, so the rate and parity
                // are not touched here.
                f.lineRate = false;
                sim.SetFaults(f);
                return "linerate off";
            }
            // Auto is carried as 0, which a typed rate cannot be because its range starts at 1. An
            // empty optional therefore means only an unreadable rate.
            std::optional<std::int64_t> baud = 0; // auto
            if (Lower(baudText) != "auto")
                baud = ParseInt(baudText, 1, kMaxLineBaud, kDecimalOrHex);
            if (!baud)
                return "error: linerate BAUD N|O|E|M (BAUD 1 ... " + std::to_string(kMaxLineBaud) +
                       " or auto), or linerate off";
            // Only the first letter is folded, so "e" becomes E. The length check below is what
            // refuses a word such as "none", which would otherwise pass as N.
            const char p = parity.empty() ? 'N' : static_cast<char>(std::toupper(static_cast<unsigned char>(parity[0])));
            if (parity.size() > 1 || (p != 'N' && p != 'O' && p != 'E' && p != 'M'))
                return "error: parity is N, O, E or M";
            // Rate and parity are set before the switch goes on, so pacing does not start with the
            // values of an earlier command.
            sim.SetLineRate(static_cast<int>(*baud), p);
            f.lineRate = true;
            sim.SetFaults(f);
            return "linerate " + LineRateText(sim);
        });
    add("text", "text TEXT                 send TEXT as a text line (type '0')",
        [](CodecSimulator& sim, const std::string& args) -> std::string {
            // The text keeps its letter case, since Command folds only the command name; blanks
            // around it have already been trimmed.
            sim.SendText(tt::Line, args);
            return "sent 0 \"" + args + "\"";
        });
    add("answer", "answer TEXT               send TEXT as a text answer (type 'r')",
        [](CodecSimulator& sim, const std::string& args) -> std::string {
            sim.SendText(tt::Answer, args);
            return "sent r \"" + args + "\"";
        });
    add("telegram", "telegram TYPE HEX...      send a telegram of TYPE (hex) with these data bytes",
        [](CodecSimulator& sim, const std::string& args) -> std::string {
            auto bytes = ParseHexBytes(args);
            if (!bytes || bytes->empty())
                return "error: telegram TYPE HEX..., bytes 00 ... FF, e.g. telegram 6C 44 00";
            // The first byte is the type and has to be taken out before the erase moves the data
            // forward. "6C 44 00" becomes type 6C with data 44 00, and a type alone gives a
            // telegram without data.
            const std::uint8_t type = bytes->front();
            bytes->erase(bytes->begin());
            // first() must not ask for more than the span holds, hence the minimum. Data beyond
            // 249 bytes is dropped without an error.
            const TelegrammTyp t =
                MakeCodecTelegram(type, std::span(*bytes).first(std::min<std::size_t>(bytes->size(), 249)));
            sim.Send(t);
            return "sent " + DescribeTelegram(t);
        });
    add("raw", "raw HEX...                put these bytes on the line exactly as given",
        [](CodecSimulator& sim, const std::string& args) -> std::string {
            const auto bytes = ParseHexBytes(args);
            if (!bytes)
                return "error: raw HEX..., bytes 00 ... FF, e.g. raw FE 03 00 07 00 07 78 01";
            // No telegram is built here, so the length and checksum are whatever was typed, right
            // or wrong.
            sim.SendRaw(*bytes);
            return "sent " + std::to_string(bytes->size()) + " bytes";
        });
    add("trace", "trace on|off              print every telegram received and sent",
        [](CodecSimulator& sim, const std::string& args) -> std::string {
            // Tracing is not a member of Faults, so this command cannot be made with Switch and
            // parses its argument itself.
            bool on = false;
            if (!ParseOnOff(args, on))
                return "error: trace on|off";
            sim.EnableTrace(on);
            return "trace " + OnOff(on);
        });
    add("state", "state                     switches, counters and the device model's state",
        [](CodecSimulator& sim, const std::string&) { return State(sim); });
    // Captures this because the flag belongs to Impl. The handler only raises the flag and still
    // gives a reply; it stops nothing itself.
    add("quit", "quit                      end velin-sim",
        [this](CodecSimulator&, const std::string&) -> std::string {
            quit = true;
            return "bye";
        });
}

std::string CodecSimulator::Command(const std::string& line)
{
    const std::string l(Trim(line, kWhitespace));
    // Blank lines and lines starting with # get an empty reply, which lets a command script carry
    // comments.
    if (l.empty() || l[0] == '#')
        return {};
    const auto sp = l.find_first_of(" \t");
    // Without a blank in the line sp is npos and substr takes the whole line as the name. "Noise
    // 5" splits into "noise" and "5".
    const std::string name = Lower(l.substr(0, sp));
    const std::string args = sp == std::string::npos ? std::string() : std::string(Trim(l.substr(sp), kWhitespace));
    // The function is copied under the lock and called after it is released. The help handler
    // locks the same mutex again, so a call made inside the block would block itself, and the copy
    // stays usable if AddCommand replaces the entry meanwhile.
    CommandFn fn;
    {
        std::lock_guard lock(d_->m);
        auto it = d_->commands.find(name);
        if (it == d_->commands.end())
            return "error: unknown command \"" + name + "\" (help lists the commands)";
        fn = it->second.fn;
    }
    return fn(*this, args);
}

bool CodecSimulator::HasCommand(const std::string& name) const
{
    std::lock_guard lock(d_->m);
    return d_->commands.count(Lower(name)) != 0;
}

std::string CodecSimulator::Help() const
{
    std::string s =
        "The simulator acknowledges every telegram (type 'x', status 1 unless changed) and answers\n"
        "a text command with \"OK <command>\" (type 'r'). Fault switches act on what it sends.\n"
        "Commands:\n";
    std::lock_guard lock(d_->m);
    for (const auto& [name, entry] : d_->commands)
        s += "  " + entry.usage + "\n";
    // Removes the line break after the last command. The introduction is always there, so the
    // string cannot be empty at this point.
    s.pop_back();
    return s;
}

// A name already in the map is replaced together with its usage text, so a device model can take
// over a built-in command.
void CodecSimulator::AddCommand(const std::string& name, const std::string& usage, CommandFn fn)
{
    std::lock_guard lock(d_->m);
    d_->commands[Lower(name)] = {usage, std::move(fn)};
}

} // namespace velin::sim
