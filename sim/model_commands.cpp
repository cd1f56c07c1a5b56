// The device model's commands on velin-sim's line interface. A change that the codec reports
// is also sent at once (as a codec reports on its own) while a program holds the port, so the
// program's panel follows without waiting for the next poll cycle.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "sim/codec_sim.h"
#include "sim/device_model.h"

namespace velin::sim {
namespace {

std::vector<std::string> Words(const std::string& args)
{
    std::istringstream in(args);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A whole number, decimal or 0x hexadecimal, within lo ... hi.
bool Number(const std::string& text, long lo, long hi, long& out)
{
    try {
        std::size_t used = 0;
        const long v = std::stol(text, &used, 0);
        if (used != text.size() || v < lo || v > hi)
            return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// A rate in bit/s: "128000", or with k for kbit/s: "128k", "105.6k". At most 24 bits.
bool Rate(const std::string& text, std::uint32_t& out)
{
    long v = 0;
    if (!text.empty() && (text.back() == 'k' || text.back() == 'K')) {
        try {
            std::size_t used = 0;
            const std::string n = text.substr(0, text.size() - 1);
            const double d = std::stod(n, &used);
            if (used != n.size() || !(d >= 0) || d * 1000 > 0xFFFFFF)
                return false;
            v = std::lround(d * 1000);
        } catch (...) {
            return false;
        }
    } else if (!Number(text, 0, 0xFFFFFF, v)) {
        return false;
    }
    out = static_cast<std::uint32_t>(v);
    return true;
}

bool OnOffWord(const std::string& w, bool& on)
{
    const std::string l = Lower(w);
    if (l == "on" || l == "1")
        on = true;
    else if (l == "off" || l == "0")
        on = false;
    else
        return false;
    return true;
}

std::string Hex(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v & 0xFFu);
    return buf;
}

// The device flags the program makes of a type byte.
unsigned FlagsOf(std::uint8_t r) { return (r & 0x10) ? (r ^ 0x64) : ((r ^ 0x04) & 0x0F); }

std::string Usage(const std::string& synopsis, const std::string& what)
{
    std::string s = synopsis;
    if (s.size() < 26)
        s.resize(26, ' ');
    else
        s += ' ';
    return s + what;
}

std::string RateReply(const char* dir, const RateBlock& b)
{
    std::ostringstream o;
    o << "rates " << dir << " " << b.rates[0] << " " << b.rates[1] << " " << b.rates[2] << " " << b.rates[3];
    return o.str();
}

// "03.1A": two hexadecimal bytes.
bool Version(const std::string& text, std::uint8_t& major, std::uint8_t& minor)
{
    const auto dot = text.find('.');
    long a = 0, b = 0;
    if (dot == std::string::npos || !Number("0x" + text.substr(0, dot), 0, 255, a) ||
        !Number("0x" + text.substr(dot + 1), 0, 255, b))
        return false;
    major = static_cast<std::uint8_t>(a);
    minor = static_cast<std::uint8_t>(b);
    return true;
}

} // namespace

void DeviceModel::AddCommands(CodecSimulator& sim)
{
    // Reports sent on their own only while a program listens; queued bytes would otherwise
    // reach the next program as a stale burst.
    auto push = [this](CodecSimulator& s, std::vector<std::uint8_t> status, std::vector<std::uint8_t> ext = {}) {
        if (s.SlaveOpen())
            Report(s, status, ext);
    };

    sim.AddCommand("type", Usage("type [BYTE]", "device type byte (0x0A: flags 0x0E, 0x14: flags 0x70)"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       long v = 0;
                       if (!args.empty()) {
                           if (!Number(args, 0, 255, v))
                               return "error: type BYTE, e.g. type 0x14";
                           Change([&](DeviceState& d) { d.typeByte = static_cast<std::uint8_t>(v); });
                           push(s, {28});
                       }
                       const std::uint8_t t = state().typeByte;
                       return "type " + Hex(t) + " (device flags " + Hex(FlagsOf(t)) + ")";
                   });

    sim.AddCommand("versions", Usage("versions IFE [S0]", "IFE and S0 software versions, e.g. versions 03.1A 01.05"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       DeviceState d = state();
                       if (w.empty() || w.size() > 2 || !Version(w[0], d.ifeMajor, d.ifeMinor) ||
                           (w.size() == 2 && !Version(w[1], d.s0Major, d.s0Minor)))
                           return "error: versions IFE [S0], two hexadecimal bytes each, e.g. 03.1A";
                       Change([&](DeviceState& m) {
                           m.ifeMajor = d.ifeMajor;
                           m.ifeMinor = d.ifeMinor;
                           m.s0Major = d.s0Major;
                           m.s0Minor = d.s0Minor;
                       });
                       push(s, {28});
                       char buf[64];
                       std::snprintf(buf, sizeof buf, "versions IFE %02X.%02X S0 %02X.%02X", d.ifeMajor, d.ifeMinor,
                                     d.s0Major, d.s0Minor);
                       return buf;
                   });

    sim.AddCommand("rates",
                   Usage("rates ST SA SL RT RA RL",
                         "bit/s or 64k: send total, audio, LSD, receive the same (8 values: CMD before LSD)"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       std::vector<std::uint32_t> v(w.size());
                       bool ok = w.size() == 6 || w.size() == 8;
                       for (std::size_t i = 0; ok && i < w.size(); ++i)
                           ok = Rate(w[i], v[i]);
                       if (!ok)
                           return "error: rates SEND_TOTAL SEND_AUDIO SEND_LSD RECV_TOTAL RECV_AUDIO RECV_LSD "
                                  "(bit/s, at most 16777215; 64k = 64000), or 8 values with the CMD rates";
                       auto block = [&](std::size_t at, RateBlock& b) {
                           if (w.size() == 8) {
                               b.rates = {v[at], v[at + 1], v[at + 2], v[at + 3]};
                           } else {
                               // The CMD channel takes what total leaves to audio and LSD.
                               const std::uint32_t rest = v[at] > v[at + 1] + v[at + 2] ? v[at] - v[at + 1] - v[at + 2] : 0;
                               b.rates = {v[at], v[at + 1], rest, v[at + 2]};
                           }
                       };
                       DeviceState d;
                       Change([&](DeviceState& m) {
                           block(0, m.sendRates);
                           block(w.size() / 2, m.receiveRates);
                           d = m;
                       });
                       push(s, {21});
                       return RateReply("send", d.sendRates) + ", " + RateReply("receive", d.receiveRates).substr(6);
                   });

    sim.AddCommand("coding",
                   Usage("coding send|receive|setting N",
                         "CMD coding of send/receive (4 A-Law, 29 G728, 0 off) or the coding setting"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       long v = 0;
                       const std::string which = w.empty() ? std::string() : Lower(w[0]);
                       if (w.size() != 2 || (which != "send" && which != "receive" && which != "setting") ||
                           !Number(w[1], 0, 255, v))
                           return "error: coding send|receive|setting N";
                       const auto n = static_cast<std::uint8_t>(v);
                       Change([&](DeviceState& d) {
                           if (which == "send")
                               d.sendRates.cmdCoding = n;
                           else if (which == "receive")
                               d.receiveRates.cmdCoding = n;
                           else
                               d.codingSetting = n;
                       });
                       if (which == "setting")
                           push(s, {}, {27});
                       else
                           push(s, {21});
                       return "coding " + which + " " + std::to_string(v);
                   });

    sim.AddCommand("audio",
                   Usage("audio send|receive R M",
                         "sample rate R (0 32, 1 44.1, 2 48 kHz), mode M (0 stereo ... 3 mono, 4/5 mono L/R)"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       long rate = 0, mode = 0;
                       const std::string which = w.empty() ? std::string() : Lower(w[0]);
                       if (w.size() != 3 || (which != "send" && which != "receive") || !Number(w[1], 0, 255, rate) ||
                           !Number(w[2], 0, 255, mode))
                           return "error: audio send|receive SAMPLE_RATE MODE";
                       Change([&](DeviceState& d) {
                           (which == "send" ? d.sendSampleRate : d.receiveSampleRate) = static_cast<std::uint8_t>(rate);
                           (which == "send" ? d.sendMode : d.receiveMode) = static_cast<std::uint8_t>(mode);
                       });
                       push(s, {}, {27});
                       return "audio " + which + " " + std::to_string(rate) + " " + std::to_string(mode);
                   });

    sim.AddCommand("sync", Usage("sync [send|receive] on|off", "synchronisation of one direction or both"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       bool on = false;
                       const std::string which = w.size() == 2 ? Lower(w[0]) : std::string("both");
                       if (w.empty() || w.size() > 2 || !OnOffWord(w.back(), on) ||
                           (which != "both" && which != "send" && which != "receive"))
                           return "error: sync [send|receive] on|off";
                       DeviceState d;
                       Change([&](DeviceState& m) {
                           if (which != "receive")
                               m.sendSync = on;
                           if (which != "send")
                               m.receiveSync = on;
                           d = m;
                       });
                       push(s, {29}, {52});
                       return std::string("sync send ") + (d.sendSync ? "on" : "off") + ", receive " +
                              (d.receiveSync ? "on" : "off");
                   });

    sim.AddCommand("charges", Usage("charges UNITS [CHANNEL]", "charge units of B channel 1 ... 6 (default 1), sent as status 68"),
                   [this](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       long units = 0, channel = 1;
                       if (w.empty() || w.size() > 2 || !Number(w[0], 0, 0xFFFF, units) ||
                           (w.size() == 2 && !Number(w[1], 1, 6, channel)))
                           return "error: charges UNITS [CHANNEL], UNITS 0 ... 65535, CHANNEL 1 ... 6";
                       std::vector<std::uint8_t> report;
                       Change([&](DeviceState& d) {
                           d.channelCharges[static_cast<std::size_t>(channel - 1)] = static_cast<int>(units);
                           report = ChannelReportData(d, static_cast<int>(channel - 1));
                       });
                       if (s.SlaveOpen())
                           s.SendStatus(report);
                       return "charges " + std::to_string(units) + " on channel " + std::to_string(channel);
                   });

    sim.AddCommand("chargeunit", Usage("chargeunit UNIT [CUR]|none", "price of a unit in hundredths and the currency (EUR)"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       long unit = 0;
                       if (w.size() == 1 && Lower(w[0]) == "none") {
                           Change([](DeviceState& d) { d.chargesSetUp = false; });
                           push(s, {82});
                           return "chargeunit none";
                       }
                       if (w.empty() || w.size() > 2 || !Number(w[0], 0, 0xFFFF, unit) || (w.size() == 2 && w[1].size() > 3))
                           return "error: chargeunit UNIT [CURRENCY] (UNIT 0 ... 65535, CURRENCY up to 3 letters), or chargeunit none";
                       std::string currency;
                       Change([&](DeviceState& d) {
                           d.chargesSetUp = true;
                           d.chargeUnit = static_cast<int>(unit);
                           if (w.size() == 2)
                               d.currency = w[1];
                           currency = d.currency;
                       });
                       push(s, {82});
                       return "chargeunit " + std::to_string(unit) + " " + currency;
                   });

    sim.AddCommand("param", Usage("param K [V]", "show or set parameter K (1 ... 101) of the running image"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       long k = 0, v = 0;
                       if (w.empty() || w.size() > 2 || !Number(w[0], 1, kModelParameters, k) ||
                           (w.size() == 2 && !Number(w[1], 0, 255, v)))
                           return "error: param K [V], K 1 ... 101, V 0 ... 255";
                       if (w.size() == 2) {
                           Change([&](DeviceState& d) { d.parameters[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v); });
                           push(s, {3});
                       }
                       return "param " + std::to_string(k) + " " +
                              std::to_string(state().parameters[static_cast<std::size_t>(k)]);
                   });

    sim.AddCommand("slot", Usage("slot N [NAME]", "name slot N (0 ... 9, up to 12 characters); no name: a free slot"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto sp = args.find_first_of(" \t");
                       const auto nameAt = sp == std::string::npos ? sp : args.find_first_not_of(" \t", sp);
                       long n = 0;
                       const std::string name = nameAt == std::string::npos ? std::string() : args.substr(nameAt);
                       if (!Number(args.substr(0, sp), 0, kModelSlots - 1, n) || name.size() > kSlotNameChars)
                           return "error: slot N [NAME], N 0 ... 9, NAME up to 12 characters";
                       Change([&](DeviceState& d) { d.configSlots[static_cast<std::size_t>(n)].name = name; });
                       push(s, {54, 55});
                       return "slot " + std::to_string(n) + (name.empty() ? std::string(" free") : " \"" + name + "\"");
                   });

    sim.AddCommand("running", Usage("running [N]", "show the running slot, or load slot N as \"load /N\" does"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       long n = 0;
                       if (!args.empty()) {
                           if (!Number(args, 0, kModelSlots - 1, n))
                               return "error: running [N], N 0 ... 9";
                           bool free = false;
                           Change([&](DeviceState& d) {
                               const ModelSlot& slot = d.configSlots[static_cast<std::size_t>(n)];
                               free = slot.name.empty();
                               if (!free) {
                                   d.runningSlot = static_cast<int>(n);
                                   d.parameters = slot.image;
                               }
                           });
                           if (free)
                               return "error: slot " + std::to_string(n) + " is free";
                           push(s, {3, 29});
                       }
                       const DeviceState d = state();
                       return "running " + std::to_string(d.runningSlot) + " \"" +
                              d.configSlots[static_cast<std::size_t>(d.runningSlot)].name + "\"";
                   });

    sim.AddCommand("loop", Usage("loop [off|local|remote]", "show or set the audio loop (as \"bypass ...\" does)"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       if (!args.empty()) {
                           const std::string a = Lower(args);
                           const int mode = a == "off" || a == "0" ? 0 : a == "local" || a == "1" ? 1
                                          : a == "remote" || a == "2" ? 2 : -1;
                           if (mode < 0)
                               return "error: loop off|local|remote";
                           Change([&](DeviceState& d) { d.loopMode = static_cast<std::uint8_t>(mode); });
                           push(s, {29});
                       }
                       return "loop " + LoopModeName(state().loopMode);
                   });

    sim.AddCommand("unit", Usage("unit [ADDR]", "show or set the unit address that extension requests must carry"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       long v = 0;
                       if (!args.empty()) {
                           if (!Number(args, 0, 255, v))
                               return "error: unit ADDR, e.g. unit 0x81";
                           Change([&](DeviceState& d) { d.unitAddress = static_cast<std::uint8_t>(v); });
                           push(s, {56});
                       }
                       return "unit " + Hex(state().unitAddress);
                   });

    sim.AddCommand("software", Usage("software NAME [VERSION]", "codec software name (up to 10 characters) and version byte"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       auto w = Words(args);
                       long version = -1;
                       if (w.size() >= 2 && Number(w.back(), 0, 255, version))
                           w.pop_back();
                       std::string name;
                       for (const auto& part : w)
                           name += (name.empty() ? "" : " ") + part;
                       if (name.empty() || name.size() > 10)
                           return "error: software NAME [VERSION], NAME up to 10 characters, VERSION 0 ... 255";
                       DeviceState d;
                       Change([&](DeviceState& m) {
                           m.software = name;
                           if (version >= 0)
                               m.unitVersion = static_cast<std::uint8_t>(version);
                           d = m;
                       });
                       push(s, {}, {56});
                       return "software \"" + d.software + "\" version " + Hex(d.unitVersion);
                   });
}

} // namespace velin::sim
