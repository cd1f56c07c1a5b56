// The device model's commands on velin-sim's line interface. A change that the codec reports
// is also sent at once (as a codec reports on its own) while a program holds the port, so the
// program's panel follows without waiting for the next poll cycle.

#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/parse_number.h"
#include "sim/codec_sim.h"
#include "sim/device_model.h"
#include "sim/device_types.h"

namespace velin::sim {
namespace {

std::string Lower(std::string s)
{
    // tolower is defined only for EOF and values of unsigned char, so the cast is needed for bytes
    // above 0x7F, which are negative where char is signed.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whole numbers on the command line are decimal or 0x hexadecimal.
constexpr int kDecimalOrHex = 0;
constexpr std::uint32_t kMaxRate = 0xFFFFFF; // 24 bits on the line

// A rate in bit/s: "128000", or with k for kbit/s: "128k", "105.6k".
std::optional<std::uint32_t> Rate(std::string_view text)
{
    // The k is cut off before parsing, and the limit shrinks with the unit: at most 16777.215
    // kbit/s gets through, so the product below cannot pass kMaxRate.
    if (!text.empty() && (text.back() == 'k' || text.back() == 'K')) {
        const auto kbit = ParseDouble(text.substr(0, text.size() - 1), 0, kMaxRate / 1000.0);
        if (!kbit)
            return std::nullopt;
        // Rounds instead of truncating, because a decimal such as 105.6 has no exact binary form;
        // the result is 105600 even if the product lands a hair below it.
        return static_cast<std::uint32_t>(std::lround(*kbit * 1000));
    }
    if (const auto v = ParseInt(text, 0, kMaxRate, kDecimalOrHex))
        return static_cast<std::uint32_t>(*v);
    return std::nullopt;
}

// Takes on/1 and off/0 in any letter case. The output is written only for a known word, so a false
// return leaves the caller's value as it was.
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

// "type 0x14: VELIN COMPACT I2 (i2; ISDN S0, 4 B channels, ...; device flags 0x70)"
std::string TypeReply(std::uint8_t typeByte)
{
    // The type command accepts any byte, so a byte outside the device table is a normal case here
    // and gets a text of its own.
    const DeviceType* type = DeviceTypeOfByte(typeByte);
    if (!type)
        return "type " + HexText(typeByte) + ": no VELIN device type has this byte";
    return "type " + HexText(typeByte) + ": " + type->name + " (" + type->key + "; " + DescribeEquipment(*type) +
           "; device flags " + HexText(static_cast<unsigned>(type->flags)) + ")";
}

// Pads the synopsis to 26 columns so that the descriptions line up in a list: "types" gets 21
// blanks. One that is already 26 characters or longer, such as the 29 of "coding
// send|receive|setting N", is followed by a single blank instead of being cut by resize.
std::string Usage(const std::string& synopsis, const std::string& what)
{
    std::string s = synopsis;
    if (s.size() < 26)
        s.resize(26, ' ');
    else
        s += ' ';
    return s + what;
}

// Prints the rates in stored order: total, audio, CMD, LSD. The rates command cuts the leading
// "rates " off its second half by length, so a change to that word must be made there too.
std::string RateReply(const char* dir, const RateBlock& b)
{
    std::ostringstream o;
    o << "rates " << dir << " " << b.rates[0] << " " << b.rates[1] << " " << b.rates[2] << " " << b.rates[3];
    return o.str();
}

// "03.1A": two hexadecimal bytes.
bool Version(std::string_view text, std::uint8_t& major, std::uint8_t& minor)
{
    const auto dot = text.find('.');
    if (dot == std::string_view::npos)
        return false;
    const auto a = ParseInt(text.substr(0, dot), 0, 0xFF, 16);
    const auto b = ParseInt(text.substr(dot + 1), 0, 0xFF, 16);
    // Neither output is written until both halves have parsed. "03.1A" gives major 3 and minor 26.
    if (!a || !b)
        return false;
    major = static_cast<std::uint8_t>(*a);
    minor = static_cast<std::uint8_t>(*b);
    return true;
}

} // namespace

// Registers the handlers, which keep this and run long after this method has returned, so the
// model must live as long as the simulator can call them. A handler that changes the model checks
// its arguments first and returns an "error: ..." text with the state unaltered; otherwise it
// edits the state inside Change, usually pushes the reports concerned, and returns the reply line.
void DeviceModel::AddCommands(CodecSimulator& sim)
{
    // Reports sent on their own only while a program listens; queued bytes would otherwise
    // reach the next program as a stale burst.
    auto push = [this](CodecSimulator& s, std::vector<std::uint8_t> status, std::vector<std::uint8_t> ext = {}) {
        // With the port closed only the report is dropped; the state change and the reply on
        // stdout still happen.
        if (s.SlaveOpen())
            Report(s, status, ext);
    };

    // The handlers capture push by value because it is a local of AddCommands and would be gone by
    // the time they run.
    sim.AddCommand("type", Usage("type [NAME|BYTE]", "device type by name (types lists them) or type byte, e.g. type i2"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       if (!args.empty()) {
                           std::optional<std::int64_t> byte;
                           // A name wins over a number, so the argument is parsed as a number only
                           // if no device type has it as its key. Both ways end in a type byte,
                           // which is all the state keeps.
                           if (const DeviceType* type = DeviceTypeByKey(args))
                               byte = type->typeByte;
                           else
                               byte = ParseInt(args, 0, 0xFF, kDecimalOrHex);
                           if (!byte)
                               return "error: type NAME or BYTE 0 ... 255, e.g. type i2 or type 0x14 (types lists the names)";
                           Change([&](DeviceState& d) { d.typeByte = static_cast<std::uint8_t>(*byte); });
                           push(s, {28});
                       }
                       // Read back from the state, so the same line answers a plain "type" and
                       // confirms a change.
                       return TypeReply(state().typeByte);
                   });

    sim.AddCommand("types", Usage("types", "the device types the simulator can play"),
                   [](CodecSimulator&, const std::string&) -> std::string {
                       std::string out;
                       // The newline goes before each entry except the first, so the reply has
                       // none at its end; Print adds that one.
                       for (const DeviceType& t : DeviceTypes())
                           out += (out.empty() ? "" : "\n") + TypeReply(t.typeByte);
                       return out;
                   });

    sim.AddCommand("versions", Usage("versions IFE [S0]", "IFE and S0 software versions, e.g. versions 03.1A 01.05"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       // The words are parsed into a copy. If the second one is bad, the first has
                       // touched only the copy, and if S0 is left out, the copy still holds the
                       // current S0 version, which is then written back and shown unchanged.
                       DeviceState d = state();
                       if (w.empty() || w.size() > 2 || !Version(w[0], d.ifeMajor, d.ifeMinor) ||
                           (w.size() == 2 && !Version(w[1], d.s0Major, d.s0Minor)))
                           return "error: versions IFE [S0], two hexadecimal bytes each, e.g. 03.1A";
                       // Copies just the four version bytes back; assigning the whole of d would
                       // also overwrite the other fields with the values they had when the copy
                       // was made.
                       Change([&](DeviceState& m) {
                           m.ifeMajor = d.ifeMajor;
                           m.ifeMinor = d.ifeMinor;
                           m.s0Major = d.s0Major;
                           m.s0Minor = d.s0Minor;
                       });
                       push(s, {28});
                       return "versions IFE " + VersionText(d.ifeMajor, d.ifeMinor) + " S0 " +
                              VersionText(d.s0Major, d.s0Minor);
                   });

    sim.AddCommand("rates",
                   Usage("rates ST SA SL RT RA RL",
                         "bit/s or 64k: send total, audio, LSD, receive the same (8 values: CMD before LSD)"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       std::vector<std::uint32_t> v(w.size());
                       bool ok = w.size() == 6 || w.size() == 8;
                       // Stops at the first word that is no rate. The 0 stored for it is never
                       // used, since ok is false by then and the handler returns the error.
                       for (std::size_t i = 0; ok && i < w.size(); ++i) {
                           const auto rate = Rate(w[i]);
                           ok = rate.has_value();
                           v[i] = rate.value_or(0);
                       }
                       if (!ok)
                           return "error: rates SEND_TOTAL SEND_AUDIO SEND_LSD RECV_TOTAL RECV_AUDIO RECV_LSD "
                                  "(bit/s, at most 16777215; 64k = 64000), or 8 values with the CMD rates";
                       auto block = [&](std::size_t at, RateBlock& b) {
                           if (w.size() == 8) {
                               // Eight values already come in stored order: total, audio, CMD,
                               // LSD.
                               b.rates = {v[at], v[at + 1], v[at + 2], v[at + 3]};
                           } else {
                               // The CMD channel takes what total leaves to audio and LSD.
                               const std::uint32_t rest = v[at] > v[at + 1] + v[at + 2] ? v[at] - v[at + 1] - v[at + 2] : 0;
                               // LSD is the third word typed but the fourth rate stored. "128k 64k
                               // 8k" becomes 128000, 64000, 56000, 8000. When audio and LSD
                               // together reach or exceed the total, rest is 0, because the
                               // unsigned subtraction would wrap round to a huge rate. The sum
                               // itself cannot overflow, as each rate fits in 24 bits.
                               b.rates = {v[at], v[at + 1], rest, v[at + 2]};
                           }
                       };
                       DeviceState d;
                       Change([&](DeviceState& m) {
                           block(0, m.sendRates);
                           // The receive half starts at word 3 of 6 or word 4 of 8. Only the rates
                           // are replaced; the CMD coding in the same block stays as set by the
                           // coding command.
                           block(w.size() / 2, m.receiveRates);
                           d = m;
                       });
                       push(s, {21});
                       // substr(6) drops "rates " from the second part, which gives "rates send
                       // ..., receive ..." on one line.
                       return RateReply("send", d.sendRates) + ", " + RateReply("receive", d.receiveRates).substr(6);
                   });

    sim.AddCommand("coding",
                   Usage("coding send|receive|setting N",
                         "CMD coding of send/receive (4 A-Law, 29 G728, 0 off) or the coding setting"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       const std::string which = w.empty() ? std::string() : Lower(w[0]);
                       // Stays empty unless there are exactly two words, so the single test of v
                       // below covers a wrong word count as well as a bad number.
                       const auto v = w.size() == 2 ? ParseInt(w[1], 0, 0xFF, kDecimalOrHex) : std::nullopt;
                       if (!v || (which != "send" && which != "receive" && which != "setting"))
                           return "error: coding send|receive|setting N, N 0 ... 255";
                       const auto n = static_cast<std::uint8_t>(*v);
                       Change([&](DeviceState& d) {
                           if (which == "send")
                               d.sendRates.cmdCoding = n;
                           else if (which == "receive")
                               d.receiveRates.cmdCoding = n;
                           else
                               d.codingSetting = n;
                       });
                       // The send and receive codings are stored in the rate blocks and go out
                       // with the same status 21 as the rates; the setting is a field of its own
                       // and is reported through the extension list.
                       if (which == "setting")
                           push(s, {}, {27});
                       else
                           push(s, {21});
                       return "coding " + which + " " + std::to_string(n);
                   });

    sim.AddCommand("audio",
                   Usage("audio send|receive R M",
                         "sample rate R (0 32, 1 44.1, 2 48 kHz), mode M (0 stereo ... 3 mono, 4/5 mono L/R)"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       const std::string which = w.empty() ? std::string() : Lower(w[0]);
                       // Both numbers stay empty unless there are exactly three words. Any byte is
                       // accepted, not just the values named in the usage text, and is stored as
                       // given.
                       const auto rate = w.size() == 3 ? ParseInt(w[1], 0, 0xFF, kDecimalOrHex) : std::nullopt;
                       const auto mode = w.size() == 3 ? ParseInt(w[2], 0, 0xFF, kDecimalOrHex) : std::nullopt;
                       if (!rate || !mode || (which != "send" && which != "receive"))
                           return "error: audio send|receive SAMPLE_RATE MODE, each 0 ... 255";
                       Change([&](DeviceState& d) {
                           (which == "send" ? d.sendSampleRate : d.receiveSampleRate) = static_cast<std::uint8_t>(*rate);
                           (which == "send" ? d.sendMode : d.receiveMode) = static_cast<std::uint8_t>(*mode);
                       });
                       push(s, {}, {27});
                       return "audio " + which + " " + std::to_string(*rate) + " " + std::to_string(*mode);
                   });

    sim.AddCommand("sync", Usage("sync [send|receive] on|off", "synchronisation of one direction or both"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       bool on = false;
                       // A single word is taken as on or off for both directions; with two words
                       // the first names the direction.
                       const std::string which = w.size() == 2 ? Lower(w[0]) : std::string("both");
                       // The empty test must come first, because w.back() on an empty vector is
                       // undefined.
                       if (w.empty() || w.size() > 2 || !OnOffWord(w.back(), on) ||
                           (which != "both" && which != "send" && which != "receive"))
                           return "error: sync [send|receive] on|off";
                       DeviceState d;
                       Change([&](DeviceState& m) {
                           // Each of the two tests rules out only the opposite direction, so
                           // "both" passes the two of them and "send" passes just this one.
                           if (which != "receive")
                               m.sendSync = on;
                           if (which != "send")
                               m.receiveSync = on;
                           // Copied after the edit, so the reply shows both directions, including
                           // the one this command left alone.
                           d = m;
                       });
                       push(s, {29}, {52});
                       return std::string("sync send ") + (d.sendSync ? "on" : "off") + ", receive " +
                              (d.receiveSync ? "on" : "off");
                   });

    sim.AddCommand("charges", Usage("charges UNITS [CHANNEL]", "charge units of a B channel the device type has (default 1), sent as status 68"),
                   [this](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       // A device of a known type has the B channels of its type; any other six.
                       const DeviceType* type = DeviceTypeOfByte(state().typeByte);
                       const int channels = type ? type->bChannels : 6;
                       // Refused before the channel is parsed, since the range 1 ... 0 would be
                       // empty and its error text useless. The type pointer is valid here: an
                       // unknown type byte gives 6 channels, never 0.
                       if (channels == 0)
                           return std::string("error: a ") + type->name + " on " + LineInterfaceName(type->line) +
                                  " has no B channels";
                       const auto units = w.empty() ? std::nullopt : ParseInt(w[0], 0, 0xFFFF, kDecimalOrHex);
                       // A missing channel means 1. With three or more words this also yields 1,
                       // which is why the word count is tested separately below.
                       const auto channel = w.size() == 2 ? ParseInt(w[1], 1, channels, kDecimalOrHex)
                                                          : std::optional<std::int64_t>(1);
                       if (!units || !channel || w.size() > 2)
                           return "error: charges UNITS [CHANNEL], UNITS 0 ... 65535, CHANNEL 1 ... " +
                                  std::to_string(channels);
                       std::vector<std::uint8_t> report;
                       Change([&](DeviceState& d) {
                           // Channels count from 1 on the command line and from 0 in the state:
                           // "charges 12 2" writes 12 to channelCharges[1].
                           d.channelCharges[static_cast<std::size_t>(*channel - 1)] = static_cast<int>(*units);
                           // Built inside Change, from the state that has just been edited, so the
                           // report carries the new count.
                           report = ChannelReportData(d, static_cast<int>(*channel - 1));
                       });
                       // The report is already complete data for one channel, so it is sent
                       // directly; push takes status numbers and leaves the building to Report.
                       if (s.SlaveOpen())
                           s.SendStatus(report);
                       return "charges " + std::to_string(*units) + " on channel " + std::to_string(*channel);
                   });

    sim.AddCommand("chargeunit", Usage("chargeunit UNIT [CUR]|none", "price of a unit in hundredths and the currency (EUR)"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       // Tested before the number, as "none" would otherwise be refused as a bad
                       // unit. Only the flag is cleared: unit and currency stay stored, and a
                       // later "chargeunit 12" brings the old currency back.
                       if (w.size() == 1 && Lower(w[0]) == "none") {
                           Change([](DeviceState& d) { d.chargesSetUp = false; });
                           push(s, {82});
                           return "chargeunit none";
                       }
                       const auto unit = w.empty() ? std::nullopt : ParseInt(w[0], 0, 0xFFFF, kDecimalOrHex);
                       if (!unit || w.size() > 2 || (w.size() == 2 && w[1].size() > 3))
                           return "error: chargeunit UNIT [CURRENCY] (UNIT 0 ... 65535, CURRENCY up to 3 letters), or chargeunit none";
                       std::string currency;
                       Change([&](DeviceState& d) {
                           d.chargesSetUp = true;
                           d.chargeUnit = static_cast<int>(*unit);
                           // Without a second word the currency stays as it was; the reply names
                           // the one now in force.
                           if (w.size() == 2)
                               d.currency = w[1];
                           currency = d.currency;
                       });
                       push(s, {82});
                       return "chargeunit " + std::to_string(*unit) + " " + currency;
                   });

    sim.AddCommand("param", Usage("param K [V]", "show or set parameter K (1 ... 101) of the running image"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       const auto w = Words(args);
                       // K is used directly as the index into the parameters, so entry 0 is out of
                       // reach of this command.
                       const auto key = w.empty() ? std::nullopt : ParseInt(w[0], 1, kModelParameters, kDecimalOrHex);
                       const auto v = w.size() == 2 ? ParseInt(w[1], 0, 0xFF, kDecimalOrHex) : std::nullopt;
                       // An absent V asks for the current value, whereas a V that does not parse
                       // is an error; the word count tells the two apart.
                       if (!key || w.size() > 2 || (w.size() == 2 && !v))
                           return "error: param K [V], K 1 ... 101, V 0 ... 255";
                       const auto k = static_cast<std::size_t>(*key);
                       if (v) {
                           // Alters the running parameters only, not the image of any slot, so
                           // loading a slot with "running N" replaces the value set here.
                           Change([&](DeviceState& d) { d.parameters[k] = static_cast<std::uint8_t>(*v); });
                           push(s, {3});
                       }
                       return "param " + std::to_string(k) + " " + std::to_string(state().parameters[k]);
                   });

    sim.AddCommand("slot", Usage("slot N [NAME]", "name slot N (0 ... 9, up to 12 characters); no name: a free slot"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       // Split by hand at the first blank so that the name can hold blanks itself:
                       // "slot 3 Studio A" names slot 3 "Studio A".
                       const auto sp = args.find_first_of(" \t");
                       // With no blank, or nothing but blanks after the number, this is npos and
                       // the name comes out empty, which frees the slot.
                       const auto nameAt = sp == std::string::npos ? sp : args.find_first_not_of(" \t", sp);
                       const std::string name = nameAt == std::string::npos ? std::string() : args.substr(nameAt);
                       const auto n = ParseInt(std::string_view(args).substr(0, sp), 0, kModelSlots - 1, kDecimalOrHex);
                       if (!n || name.size() > kSlotNameChars)
                           return "error: slot N [NAME], N 0 ... 9, NAME up to 12 characters";
                       // Sets the name only; the slot's image is left in place. An empty name is
                       // what marks a slot as free, and running refuses such a slot.
                       Change([&](DeviceState& d) { d.configSlots[static_cast<std::size_t>(*n)].name = name; });
                       push(s, {54, 55});
                       return "slot " + std::to_string(*n) + (name.empty() ? std::string(" free") : " \"" + name + "\"");
                   });

    sim.AddCommand("phonebook", Usage("phonebook [del NAME]", "list the codec's phone book, or delete an entry"),
                   [this](CodecSimulator&, const std::string& args) -> std::string {
                       // Everything after "del " is the name, blanks included, so "phonebook del
                       // Studio Berlin" works without quotes.
                       if (args.rfind("del ", 0) == 0) {
                           bool gone = false;
                           Change([&](DeviceState& d) { gone = d.phoneBook.Delete(args.substr(4)); });
                           return gone ? "deleted " + args.substr(4) : "error: no entry " + args.substr(4);
                       }
                       if (!args.empty())
                           return "error: phonebook [del NAME]";
                       // Each entry in the listing ends in a newline. The last is removed because
                       // Print adds its own, but only from a non-empty list, as pop_back on an
                       // empty string is undefined.
                       std::string list = DescribePhoneBook(state().phoneBook);
                       if (!list.empty())
                           list.pop_back();
                       return list;
                   });

    sim.AddCommand("running", Usage("running [N]", "show the running slot, or load slot N as \"load /N\" does"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       if (!args.empty()) {
                           const auto slot = ParseInt(args, 0, kModelSlots - 1, kDecimalOrHex);
                           if (!slot)
                               return "error: running [N], N 0 ... 9";
                           const auto n = static_cast<std::size_t>(*slot);
                           bool free = false;
                           // The test for a free slot and the load happen in the same Change call,
                           // so both see the same slot. A free slot leaves the state alone and is
                           // reported through the flag.
                           Change([&](DeviceState& d) {
                               const ModelSlot& chosen = d.configSlots[n];
                               free = chosen.name.empty();
                               if (!free) {
                                   d.runningSlot = static_cast<int>(n);
                                   // Loading copies the slot's image, so later param commands do
                                   // not reach back into the slot.
                                   d.parameters = chosen.image;
                               }
                           });
                           if (free)
                               return "error: slot " + std::to_string(n) + " is free";
                           push(s, {3, 29});
                       }
                       // One copy serves both parts of the reply, so the number and the name
                       // belong to the same state.
                       const DeviceState d = state();
                       return "running " + std::to_string(d.runningSlot) + " \"" +
                              d.configSlots[static_cast<std::size_t>(d.runningSlot)].name + "\"";
                   });

    sim.AddCommand("loop", Usage("loop [off|local|remote]", "show or set the audio loop (as \"bypass ...\" does)"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       if (!args.empty()) {
                           const std::string a = Lower(args);
                           // The whole argument is compared, so extra words end in -1 and the
                           // error just as an unknown word does.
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
                       if (!args.empty()) {
                           const auto v = ParseInt(args, 0, 0xFF, kDecimalOrHex);
                           if (!v)
                               return "error: unit ADDR 0 ... 255, e.g. unit 0x81";
                           Change([&](DeviceState& d) { d.unitAddress = static_cast<std::uint8_t>(*v); });
                           push(s, {56});
                       }
                       return "unit " + HexText(state().unitAddress);
                   });

    sim.AddCommand("software", Usage("software NAME [VERSION]", "codec software name (up to 10 characters) and version byte"),
                   [this, push](CodecSimulator& s, const std::string& args) -> std::string {
                       auto w = Words(args);
                       std::optional<std::int64_t> version;
                       // The last word is the version only if it parses as a byte and another word
                       // is left for the name. "software ABC 0x12" sets name and version, while
                       // "software 12" names the software "12".
                       if (w.size() >= 2 && (version = ParseInt(w.back(), 0, 0xFF, kDecimalOrHex)))
                           w.pop_back();
                       std::string name;
                       // The remaining words are joined again with one blank each, and those
                       // blanks count towards the 10 characters.
                       for (const auto& part : w)
                           name += (name.empty() ? "" : " ") + part;
                       if (name.empty() || name.size() > 10)
                           return "error: software NAME [VERSION], NAME up to 10 characters, VERSION 0 ... 255";
                       DeviceState d;
                       Change([&](DeviceState& m) {
                           m.software = name;
                           // If no version was given, the stored one is kept and appears in the
                           // reply.
                           if (version)
                               m.unitVersion = static_cast<std::uint8_t>(*version);
                           d = m;
                       });
                       push(s, {}, {56});
                       return "software \"" + d.software + "\" version " + HexText(d.unitVersion);
                   });

    AddDiallingCommands(sim);
    AddBackupTestCommands(sim, *this);
}

} // namespace velin::sim
