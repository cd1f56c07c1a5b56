/*
 * Keeps the state of one simulated codec and turns telegrams from the PC into changes of that
 * state and report telegrams. Handle passes each telegram to Respond, which tries the dialling and
 * backup-test code first and then branches on the telegram type; the builders StatusData,
 * ExtensionData and ChannelReportData only read the state and lay out report bytes. A second
 * thread, ClockLoop, advances calls as time passes and sends what they produce. Both paths take
 * reportM_ first and the state lock m_ inside it, and send only after m_ is released, because
 * sending takes the simulator's own lock.
 */
#include "sim/device_model.h"

#include <chrono>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "app/parse_number.h"
#include "app/text.h"
#include "sim/backup_parameters.h"
#include "sim/codec_sim.h"
#include "sim/device_types.h"
#include "sim/dialling.h"
#include "sim/settings_commands.h"

namespace velin::sim {
namespace {

// The overrides must follow the loop, which fills parameters 1 and up with a repeating pattern of
// 0 to 7, for example 15 % 8 = 7 for parameter 5. Index 0 is no parameter and stays zero.
ModelImage MakeDefaultImage()
{
    ModelImage p{};
    for (int k = 1; k <= kModelParameters; ++k)
        p[k] = static_cast<std::uint8_t>((k * 3) % 8); // ordinary settings: small numbers
    p[1] = 1;
    p[12] = 4;  // serial speed code: 9600 baud
    p[23] = 1;  // option CMD on
    p[27] = 1;  // option LSD on
    p[37] = 2;  // main output level 0 dBu (the pattern gives 7, beyond the seven levels)
    p[50] = 0;  // option Add.Data off
    p[63] = 0;  // MPEG source analog
    p[65] = 0;
    p[66] = 0;  // CMD source normal
    p[69] = 0;  // remote control allowed
    p[79] = 3;
    return p;
}

// A report of `length` telegram bytes: data index = byte number - 6, byte 6 is the code.
class ReportBytes {
public:
    // The length counts the six header bytes too, so it must be at least 7 for the code in byte 6
    // to have a place. Bytes that are not set later go out as zero.
    ReportBytes(std::size_t length, std::uint8_t first) : d_(length - 6, 0) { d_[0] = first; }
    // A byte number outside the report throws std::out_of_range through at(), so a wrong layout
    // shows at once instead of overwriting memory. Numbers below 6 wrap to a huge index and throw
    // as well.
    void Set(std::size_t byteNo, std::uint8_t v) { d_.at(byteNo - 6) = v; }
    // Low byte first: 300 (0x012C) is stored as 2C 01.
    void Set16(std::size_t byteNo, int v)
    {
        Set(byteNo, static_cast<std::uint8_t>(v & 0xFF));
        Set(byteNo + 1, static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    // Low byte first again: 128000 (0x01F400) is stored as 00 F4 01.
    void Set24(std::size_t byteNo, std::uint32_t v)
    {
        for (int i = 0; i < 3; ++i)
            Set(byteNo + static_cast<std::size_t>(i), static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
    // A fixed field: the text (cut to width), zero bytes after it; empty = 0xFF when marked.
    void Text(std::size_t byteNo, const std::string& text, std::size_t width, bool emptyIsFF = false)
    {
        // Only the first byte of the field becomes 0xFF; the rest keep their zeros.
        if (text.empty() && emptyIsFF) {
            Set(byteNo, 0xFF);
            return;
        }
        // A text that fills the width has no zero byte after it within the field, so a reader must
        // go by the width too.
        for (std::size_t i = 0; i < width && i < text.size(); ++i)
            Set(byteNo + i, static_cast<std::uint8_t>(text[i]));
    }
    // Moves the bytes out, so it has to be the last call on the object.
    std::vector<std::uint8_t> Take() { return std::move(d_); }

private:
    std::vector<std::uint8_t> d_;
};

// Takes 13 bytes: four 24-bit rates at offsets 0, 3, 6 and 9, then the coding at offset 12. Rates
// above 0xFFFFFF are capped, since cutting off their high byte would report a much smaller rate.
void PutRates(ReportBytes& r, std::size_t at, const RateBlock& b)
{
    for (std::size_t i = 0; i < 4; ++i)
        r.Set24(at + 3 * i, std::min<std::uint32_t>(b.rates[i], 0xFFFFFF));
    r.Set(at + 12, b.cmdCoding);
}

// Five names at a distance of 13 bytes fill the report exactly: 7 + 5 * 13 = 72. Report 54 carries
// slots 0 to 4 and report 55 slots 5 to 9, so first should be 0 or 5. A free slot, one with an
// empty name, is marked by 0xFF.
std::vector<std::uint8_t> SlotNames(const DeviceState& s, int first)
{
    ReportBytes r(72, first == 0 ? 54 : 55);
    for (int k = 0; k < 5; ++k)
        r.Text(7 + 13 * static_cast<std::size_t>(k), s.configSlots[static_cast<std::size_t>(first + k)].name,
               kSlotNameChars, true);
    return r.Take();
}

std::string Lower(std::string s)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // Latin-1 letters have where char is signed.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Empty data means that StatusData knows no such report; nothing is sent then.
void Status(std::vector<TelegrammTyp>& out, const std::vector<std::uint8_t>& data)
{
    if (!data.empty())
        out.push_back(MakeCodecTelegram(tt::Control, data));
}

void Answer(std::vector<TelegrammTyp>& out, const std::string& text)
{
    out.push_back(MakeCodecTelegram(tt::Answer, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

// Returns true also for a known code with unusable contents: the telegram counts as handled but
// changes nothing. Respond has made sure that L is at least 7, so byte 6 can be read. Backup
// settings and phone book see the telegram before the switch does.
bool RespondControl(DeviceState& s, const TelegrammTyp& t, std::size_t L, std::vector<TelegrammTyp>& out)
{
    // Bytes past the end of a short telegram read as zero.
    auto at = [&](std::size_t i) -> std::uint8_t { return i < L ? t.bytes[i] : 0; };
    const std::uint8_t code = t.bytes[6];
    if (RespondBackupSetting(s, t, L))
        return true;
    if (RespondPhoneBook(s.phoneBook, t, L, out))
        return true;
    switch (code) {
    case 1: // [1, k, v, 0]: one parameter
        // Index 0 and indexes above the last parameter are dropped, which keeps the write inside
        // the image.
        if (L >= 9 && at(7) >= 1 && at(7) <= kModelParameters)
            s.parameters[at(7)] = at(8);
        return true;
    case 3: // [3, p1 ... p102]: parameters 1 ... 101 (the last byte has no parameter)
        // A shorter telegram sets only the parameters it carries; the remaining ones keep their
        // values.
        for (std::size_t n = 1; n <= kModelParameters && 6 + n < L; ++n)
            s.parameters[n] = t.bytes[6 + n];
        return true;
    // The request has code 4 but its report has code 3, in the same layout that control code 3
    // takes.
    case 4: Status(out, StatusData(s, 3)); return true;
    case 5: { // [5, slot, name in 13 bytes]: store the running image
        if (L < 8 || at(7) >= kModelSlots)
            return true;
        std::string name;
        // The name ends at the first zero byte, after 13 bytes, at kSlotNameChars or at the end of
        // the telegram, whichever comes first. An empty name leaves the slot counted as free, so
        // "load" refuses it although the image is stored.
        for (std::size_t i = 8; i < std::min<std::size_t>(L, 8 + 13) && name.size() < kSlotNameChars && t.bytes[i]; ++i)
            name.push_back(static_cast<char>(t.bytes[i]));
        s.configSlots[at(7)] = {name, s.parameters};
        // Both name lists go out, whichever half the slot belongs to.
        Status(out, StatusData(s, 54));
        Status(out, StatusData(s, 55));
        return true;
    }
    case 53: // the slot names
        Status(out, StatusData(s, 54));
        Status(out, StatusData(s, 55));
        return true;
    // These requests are answered by a report of the same code.
    case 21:
    case 28:
    case 29:
    case 56:
    case 80:
    case 82:
    case 107:
        Status(out, StatusData(s, code));
        return true;
    case 26: // [26, 16, mask, 0]: the signal outputs
        // With any other value in byte 7 the mask stays as it is, yet the telegram counts as
        // handled.
        if (L >= 9 && at(7) == 16)
            s.signalMask = at(8);
        return true;
    case 27: // read back the signal outputs
        Status(out, StatusData(s, 27));
        return true;
    default:
        return RespondSettingsControl(s, t, L);
    }
}

// Here byte 6 addresses a unit and byte 7 holds the code. A telegram for another unit address is
// not taken, so Handle returns false for it.
bool RespondExtension(DeviceState& s, const TelegrammTyp& t, std::size_t L, std::vector<TelegrammTyp>& out)
{
    if (L < 8 || t.bytes[6] != s.unitAddress)
        return false;
    std::uint8_t report = 0;
    switch (t.bytes[7]) {
    case 27: report = 27; break;
    case 47: report = 52; break; // the receive synchronisation comes back as report 52
    case 56: report = 56; break;
    case 80: report = 80; break;
    default: return RespondSettingsExtension(s, t, L);
    }
    out.push_back(MakeCodecTelegram(tt::ExtensionReport, ExtensionData(s, report)));
    return true;
}

bool RespondText(DeviceState& s, const TelegrammTyp& t, std::vector<TelegrammTyp>& out)
{
    // The trimmed text keeps its case because the answers repeat it; only the copy in word is
    // lowered for comparison.
    const std::string text(Trim(TelegramText(t), kWhitespace));
    // Without a blank sp is npos, and substr then yields the whole text as the command word.
    const auto sp = text.find_first_of(" \t");
    const std::string word = Lower(text.substr(0, sp));
    std::string arg = sp == std::string::npos ? std::string() : std::string(Trim(text.substr(sp), kWhitespace));
    if (RespondWarmReset(s, word, out))
        return true;
    if (word == "load") {
        // The slash is optional: "load /3" and "load 3" both select slot 3.
        if (!arg.empty() && arg[0] == '/')
            arg.erase(0, 1);
        // Exactly one digit is accepted, so "load 12" or a missing argument gives -1 and the "no
        // such slot" answer.
        const bool digit = arg.size() == 1 && std::isdigit(static_cast<unsigned char>(arg[0]));
        const int n = digit ? arg[0] - '0' : -1;
        if (n < 0 || n >= kModelSlots) {
            Answer(out, "ERROR " + text + ": no such slot");
        } else if (s.configSlots[static_cast<std::size_t>(n)].name.empty()) {
            Answer(out, "ERROR " + text + ": slot " + std::to_string(n) + " is free");
        } else {
            // The image is copied, so later parameter changes do not touch the slot until control
            // code 5 stores them.
            s.runningSlot = n;
            s.parameters = s.configSlots[static_cast<std::size_t>(n)].image;
            Answer(out, "OK " + text + " " + s.configSlots[static_cast<std::size_t>(n)].name);
        }
        return true;
    }
    if (word == "bypass") {
        const std::string a = Lower(arg);
        // An unknown or missing argument gives -1, and the loop mode then stays unchanged.
        const int mode = a == "off" ? 0 : a == "local" ? 1 : a == "remote" ? 2 : -1;
        if (mode < 0) {
            Answer(out, "ERROR " + text);
        } else {
            s.loopMode = static_cast<std::uint8_t>(mode);
            Answer(out, "OK " + text);
        }
        return true;
    }
    return RespondSettingsText(s, text, out);
}

std::string RatesText(const RateBlock& b)
{
    std::ostringstream o;
    o << b.rates[0] << " total, " << b.rates[1] << " audio, " << b.rates[2] << " CMD, " << b.rates[3]
      << " LSD bit/s, CMD coding " << int(b.cmdCoding);
    return o.str();
}

} // namespace

// Slot 0 gets the values 1 and 6 in parameters 1 and 2, the same as the default image, so a fresh
// codec shows no differing parameters. The other slots differ from it and from each other: slot 3
// gets 4 and 16 * 3 + 6 = 54.
DeviceState::DeviceState() : parameters(DefaultModelImage())
{
    channelStates.fill(kChannelIdle);
    const auto names = DefaultSlotNames();
    for (int i = 0; i < kModelSlots; ++i) {
        ModelSlot& slot = configSlots[static_cast<std::size_t>(i)];
        slot.name = names[static_cast<std::size_t>(i)];
        slot.image = DefaultModelImage();
        // Each slot holds a configuration of its own.
        slot.image[1] = static_cast<std::uint8_t>(1 + i);
        slot.image[2] = static_cast<std::uint8_t>(16 * i + 6);
    }
    // Has to follow the loop, which fills the slot images.
    parameters = configSlots[0].image;
    // ISDN, two B channels: 128 kbit/s, of them 16 for the CMD channel (G728) and 6.4 for LSD.
    sendRates = {{128000, 105600, 16000, 6400}, 29};
    receiveRates = sendRates;
    // Gives "4711001", "4711002" and so on; seven characters fit the nine-byte fields of report
    // 80.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = "471100" + std::to_string(i + 1);
    // Backup parameters (byte 7 + n = parameter n): levels 0 dB, set-up delay 5 s, lock time
    // 10 min, 3 attempts, at most 2 h of backup, alarm check every 30 s.
    backup[2] = 5;
    backup[3] = 10;
    backup[5] = 3;
    backup[14] = 2;
    backup[15] = 30;
}

// The image is built once, on the first call; C++ makes that initialisation thread-safe, and the
// reference stays valid afterwards.
const ModelImage& DefaultModelImage()
{
    static const ModelImage image = MakeDefaultImage();
    return image;
}

// The position in the list is the slot number that "load" and control code 5 use.
std::array<std::string, kModelSlots> DefaultSlotNames()
{
    return {"VELIN", "PKI-Telefon", "MusicTaxi", "CDQ1000-7kHz", "Telos",
            "CDQPrima", "Glennsound", "VELIN+Cmd", "Fixed", "Distribution"};
}

std::string LoopModeName(std::uint8_t mode)
{
    switch (mode) {
    case 0: return "off";
    case 1: return "local";
    case 2: return "remote";
    default: return std::to_string(mode);
    }
}

// Both parts are printed as two hexadecimal digits: 18 and 5 give "12.05". With the final zero
// that is six characters, which fit the buffer.
std::string VersionText(std::uint8_t major, std::uint8_t minor)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X.%02X", unsigned(major), unsigned(minor));
    return buf;
}

// The result starts at telegram byte 6, the report code; an unknown code gives an empty vector. It
// takes no lock, so the caller passes either a copy of the state or one guarded by m_.
std::vector<std::uint8_t> StatusData(const DeviceState& s, std::uint8_t code)
{
    switch (code) {
    case 3: {
        // Parameter n goes into byte 6 + n, so parameters 1 to 101 end at byte 107, the last of
        // the 108.
        ReportBytes r(108, 3);
        for (std::size_t n = 1; n <= kModelParameters; ++n)
            r.Set(6 + n, s.parameters[n]);
        return r.Take();
    }
    case 21: {
        // Two rate blocks of 13 bytes follow the code: 7 + 13 + 13 = 33.
        ReportBytes r(33, 21);
        PutRates(r, 7, s.sendRates);
        PutRates(r, 20, s.receiveRates);
        return r.Take();
    }
    case 27: {
        ReportBytes r(8, 27);
        r.Set(7, s.signalMask);
        return r.Take();
    }
    case 28: {
        ReportBytes r(15, 28);
        r.Set(8, s.ifeMajor);
        r.Set(9, s.ifeMinor);
        r.Set(12, s.typeByte);
        // A byte of no known type still carries the version, so odd bytes stay testable.
        const DeviceType* type = DeviceTypeOfByte(s.typeByte);
        if (!type || type->s0Board) {
            r.Set(13, s.s0Major);
            r.Set(14, s.s0Minor);
        }
        return r.Take();
    }
    case 29: {
        ReportBytes r(30, 29);
        r.Set(8, s.alarm);
        // The bit reports missing synchronisation, so it is set when sendSync is false.
        r.Set(9, s.sendSync ? 0x00 : 0x02);
        r.Set(12, s.loopMode);
        r.Text(18, s.prefix, 7, true);
        r.Set(27, s.outgoingSetUp);
        r.Set(29, static_cast<std::uint8_t>(s.runningSlot));
        return r.Take();
    }
    case 54: return SlotNames(s, 0);
    case 55: return SlotNames(s, 5);
    case 56: {
        ReportBytes r(8, 56);
        r.Set(7, s.unitAddress);
        return r.Take();
    }
    case 80: {
        // Has room for six numbers of nine bytes: 7 + 6 * 9 = 61. A further number would make Set
        // throw, so the length must grow with the array.
        ReportBytes r(61, 80);
        for (std::size_t k = 0; k < s.numbers.size(); ++k)
            r.Text(7 + 9 * k, s.numbers[k], 9, true);
        return r.Take();
    }
    case 82: {
        ReportBytes r(12, 82);
        // Without a charge set-up the 0xFF stands in the first currency byte and the unit in bytes
        // 7 and 8 stays zero.
        if (!s.chargesSetUp) {
            r.Set(9, 0xFF);
        } else {
            r.Set16(7, s.chargeUnit);
            r.Text(9, s.currency, 3);
        }
        return r.Take();
    }
    case 107: {
        // Bytes 7 to 30 hold up to 24 backup parameters, parameter n in byte 7 + n.
        ReportBytes r(31, 107);
        for (std::size_t n = 0; n < s.backup.size(); ++n)
            r.Set(7 + n, s.backup[n]);
        return r.Take();
    }
    default: return {};
    }
}

// Unlike in StatusData, byte 6 holds the unit address and the report code follows in byte 7. An
// unknown code gives an empty vector.
std::vector<std::uint8_t> ExtensionData(const DeviceState& s, std::uint8_t code)
{
    switch (code) {
    case 27: {
        const std::pair<std::uint8_t, std::uint8_t> pairs[] = {
            {11, s.sendSampleRate}, {13, s.sendMode}, {24, s.codingSetting},
            {41, s.receiveSampleRate}, {43, s.receiveMode}};
        // Five pairs make 9 + 10 + 2 = 21 bytes: the pairs in bytes 9 to 18, the end mark in byte
        // 19 and a zero in byte 20. Length and count both follow from the array, so a pair can be
        // added there alone.
        ReportBytes r(9 + 2 * std::size(pairs) + 2, s.unitAddress);
        r.Set(7, 27);
        r.Set(8, static_cast<std::uint8_t>(std::size(pairs)));
        std::size_t i = 9;
        for (const auto& [c, v] : pairs) {
            r.Set(i++, c);
            r.Set(i++, v);
        }
        r.Set(i, '9'); // end of the list
        return r.Take();
    }
    case 52: {
        ReportBytes r(11, s.unitAddress);
        r.Set(7, 52);
        // As in status report 29, the bit is set when synchronisation is missing.
        r.Set(10, s.receiveSync ? 0x00 : 0x04);
        return r.Take();
    }
    case 56: {
        ReportBytes r(110, s.unitAddress);
        r.Set(7, 56);
        r.Text(50, s.software, 10);
        r.Set(109, s.unitVersion);
        return r.Take();
    }
    case 80: {
        ReportBytes r(11, s.unitAddress);
        r.Set(7, 80);
        r.Set(10, s.extensionByte10);
        return r.Take();
    }
    default: return {};
    }
}

// Reports one channel, counted from 0, as status 13 or status 68 depending on oldFormat. A channel
// number out of range gives an empty vector.
std::vector<std::uint8_t> ChannelReportData(const DeviceState& s, int c)
{
    if (c < 0 || c >= static_cast<int>(s.channelCharges.size()))
        return {};
    const auto k = static_cast<std::size_t>(c);
    if (s.oldFormat) {
        // Bytes 7 channel, 8 state, 9 cause, 11-35 the partner's number.
        ReportBytes r(36, 13);
        // The old format has state codes of its own; idle and any state not listed below are
        // reported as 1.
        std::uint8_t state = 1;
        switch (s.channelStates[k]) {
        case kChannelSettingUp: state = 2; break;
        case kChannelIncoming: state = 16; break;
        case kChannelConnected: state = 13; break;
        default: break;
        }
        r.Set(7, static_cast<std::uint8_t>(c));
        r.Set(8, state);
        r.Set(9, s.channelCauses[k]);
        // At most 24 characters are written, bytes 11 to 34, so byte 35 stays zero and ends even
        // the longest number.
        r.Text(11, s.partnerNumbers[k], 24);
        return r.Take();
    }
    ReportBytes r(49, 68);
    r.Set(7, static_cast<std::uint8_t>(c));
    r.Set(8, s.channelStates[k]);
    r.Set(9, s.channelCauses[k]);
    r.Set(11, s.isdnProtocol);
    // The field has 16 bits: 70000 units are reported as 65535, where plain truncation would give
    // 4464. Negative counts become 0.
    r.Set16(13, std::clamp(s.channelCharges[k], 0, 0xFFFF));
    r.Text(24, s.partnerNumbers[k], 24);
    return r.Take();
}

// Works on the state without locking, so the caller must hold the lock that guards it. Answers are
// appended in the order in which they are to be sent; false means that nothing here took the
// telegram.
bool Respond(DeviceState& s, const TelegrammTyp& t, std::vector<TelegrammTyp>& answers)
{
    // The length byte may claim more than was received, so the smaller of the two bounds the
    // reads. Below 7 there is no byte 6 to decide on.
    const std::size_t L = std::min<std::size_t>(t.length(), t.bytes.size());
    if (L < 7)
        return false;
    if (RespondDialling(s, t, SteadyMs(), answers))
        return true;
    if (RespondBackupTest(s.backupTest, s.backup, t, answers))
        return true;
    switch (t.type()) {
    case tt::Control: return RespondControl(s, t, L, answers);
    case tt::Extension: return RespondExtension(s, t, L, answers);
    case tt::Text: return RespondText(s, t, answers);
    default: return false;
    }
}

// Returns a copy, so the caller can read it at leisure while both threads go on changing the
// model.
DeviceState DeviceModel::state() const
{
    std::lock_guard lock(m_);
    return s_;
}

// The callback runs with m_ held, so it should touch only the state it is given. The clock is not
// woken here: a change that schedules an earlier dialling event needs a WakeClock afterwards, or
// the loop sleeps on for the time it worked out before.
void DeviceModel::Change(const std::function<void(DeviceState&)>& change)
{
    std::lock_guard lock(m_);
    change(s_);
}

bool DeviceModel::Handle(CodecSimulator& sim, const TelegrammTyp& t)
{
    // Held from the state change to the last Send, so that reports from ClockLoop cannot slip in
    // between and reach the PC out of order.
    std::lock_guard order(reportM_);
    std::vector<TelegrammTyp> answers;
    bool taken = false;
    std::uint8_t serialMode = 0, serialModeBefore = 0;
    {
        std::lock_guard lock(m_);
        serialModeBefore = s_.backup[kSerialModeSetting];
        taken = Respond(s_, t, answers);
        serialMode = s_.backup[kSerialModeSetting];
    }
    // Compares before and after, so that only a telegram that really changes the mode touches the
    // expected line settings. A mode for which SerialModeLine has no value gives baud 0, which
    // accepts any settings.
    if (serialMode != serialModeBefore) // the codec's own port now needs the mode's line settings
        sim.ExpectLine(SerialModeLine(serialMode).value_or(std::pair{0, 'N'}));
    // Sent outside the model's lock: Send takes the simulator's.
    for (const auto& a : answers)
        sim.Send(a);
    if (taken)
        WakeClock(); // a call may have started
    return taken;
}

// The thread uses this object's members, so it must have ended before they are destroyed.
DeviceModel::~DeviceModel() { StopClock(); }

// A second call while the thread exists does nothing. The thread keeps a reference to sim, which
// therefore has to outlive it.
void DeviceModel::StartClock(CodecSimulator& sim)
{
    std::lock_guard lock(clockM_);
    if (clock_.joinable())
        return;
    clock_ = std::jthread([this, &sim](std::stop_token stop) { ClockLoop(sim, stop); });
}

// The thread is moved into t and joined when t goes out of scope, after clockM_ is free again; the
// loop needs that lock to wake up and leave. The caller must not hold reportM_ or m_, since the
// loop may be waiting for them. Without a running thread the call has no effect.
void DeviceModel::StopClock()
{
    std::jthread t;
    {
        // Under the lock, so the loop either sees the request or is already waiting.
        std::lock_guard lock(clockM_);
        t = std::move(clock_);
        t.request_stop();
    }
    clockCv_.notify_all();
}

// A counter instead of a flag keeps wake-ups from being lost: one that arrives while the loop is
// busy differs from the value it saw last, so its next wait returns at once. Several such wake-ups
// lead to a single pass.
void DeviceModel::WakeClock()
{
    {
        std::lock_guard lock(clockM_);
        ++clockWakeups_;
    }
    clockCv_.notify_all();
}

// Each round looks up the next dialling event, sleeps until it is due or something wakes the loop,
// then advances the calls to the present time. clockM_ is released before reportM_ is taken;
// Handle calls WakeClock while holding reportM_, so nesting them the other way here could
// deadlock.
void DeviceModel::ClockLoop(CodecSimulator& sim, std::stop_token stop)
{
    std::uint64_t seen = 0;
    for (;;) {
        std::int64_t next = 0;
        {
            std::lock_guard lock(m_);
            next = NextDiallingEvent(s_);
        }
        {
            std::unique_lock lock(clockM_);
            // Without a pending event it sleeps until a telegram or command wakes it.
            auto woken = [&] { return stop.stop_requested() || clockWakeups_ != seen; };
            // 0 means that no event is pending. Otherwise the wait lasts the remaining time, 500
            // ms for an event 500 ms ahead, and an event already past gives a wait of zero.
            if (next == 0)
                clockCv_.wait(lock, woken);
            else
                clockCv_.wait_for(lock, std::chrono::milliseconds(std::max<std::int64_t>(0, next - SteadyMs())), woken);
            if (stop.stop_requested())
                return;
            seen = clockWakeups_;
        }
        // A silent codec sends nothing of its own either, as one whose line is cut.
        const bool silent = sim.faults().silent;
        std::lock_guard order(reportM_);
        std::vector<TelegrammTyp> out;
        {
            std::lock_guard lock(m_);
            // The calls advance even when the codec is silent or no program listens; only the
            // reports are dropped then.
            AdvanceDialling(s_, SteadyMs(), out);
        }
        // As the other reports of its own: only while a program listens, or the next one
        // would get them as a stale burst.
        if (sim.SlaveOpen() && !silent)
            for (const auto& t : out)
                sim.Send(t);
    }
}

// All reports are built under one lock, so they show the same moment, and are sent after it is
// released: status reports first, then extension reports. Codes without a report are skipped.
void DeviceModel::Report(CodecSimulator& sim, const std::vector<std::uint8_t>& statusCodes,
                         const std::vector<std::uint8_t>& extensionCodes) const
{
    std::vector<TelegrammTyp> out;
    {
        std::lock_guard lock(m_);
        for (std::uint8_t c : statusCodes)
            Status(out, StatusData(s_, c));
        for (std::uint8_t c : extensionCodes)
            if (auto d = ExtensionData(s_, c); !d.empty())
                out.push_back(MakeCodecTelegram(tt::ExtensionReport, d));
    }
    for (const auto& t : out)
        sim.Send(t);
}

// Formats a copy of the state, so the model is not locked while the text is put together.
std::string DeviceModel::StateText() const
{
    const DeviceState s = state();
    std::ostringstream o;
    const DeviceType* type = DeviceTypeOfByte(s.typeByte);
    o << "type " << HexText(s.typeByte) << " " << (type ? type->name : "(no known device type)") << ", IFE "
      << VersionText(s.ifeMajor, s.ifeMinor) << ", S0 " << VersionText(s.s0Major, s.s0Minor) << ", unit "
      << HexText(s.unitAddress) << "\n"
      << "software \"" << s.software << "\" version " << HexText(s.unitVersion) << "\n"
      << "running slot " << s.runningSlot << " \"" << s.configSlots[static_cast<std::size_t>(s.runningSlot)].name
      << "\", loop " << LoopModeName(s.loopMode) << ", signals " << HexText(s.signalMask) << "\n"
      << "sync send " << (s.sendSync ? "on" : "off") << ", receive " << (s.receiveSync ? "on" : "off") << "\n"
      << "rates send " << RatesText(s.sendRates) << "\n"
      << "rates receive " << RatesText(s.receiveRates) << "\n"
      << "coding send " << int(s.sendSampleRate) << "/" << int(s.sendMode) << ", receive "
      << int(s.receiveSampleRate) << "/" << int(s.receiveMode) << " (sample rate/mode), setting "
      << int(s.codingSetting) << "\n"
      << SettingsStateText(s) << "\n";
    o << "charges ";
    if (s.chargesSetUp)
        o << "unit " << s.chargeUnit << " " << s.currency;
    else
        o << "not set up";
    o << ", units";
    for (int u : s.channelCharges)
        o << " " << u;
    o << "\nchannels (" << (s.oldFormat ? "old format, status 13" : "status 68") << "):";
    // Channels are shown from 1, while the channel reports count them from 0.
    for (std::size_t k = 0; k < s.channelStates.size(); ++k) {
        static const char* const names[] = {"?", "idle", "setting up", "incoming", "connected"};
        const int st = s.channelStates[k];
        // The state value serves as the index into the names; anything outside 1 to 4 shows as
        // "?".
        o << " " << k + 1 << "=" << names[st >= 1 && st <= 4 ? st : 0];
        if (!s.dialNumbers[k].empty())
            o << "[" << s.dialNumbers[k] << "]";
    }
    if (s.nextCallCause)
        o << ", next call fails with cause " << s.nextCallCause;
    o << "\nparameters differing from default:";
    bool any = false;
    for (int k = 1; k <= kModelParameters; ++k) {
        // With the initial slot 3 loaded this lists " 1=4 2=54", the two parameters in which that
        // slot differs from the default.
        if (s.parameters[static_cast<std::size_t>(k)] != DefaultModelImage()[static_cast<std::size_t>(k)]) {
            o << " " << k << "=" << int(s.parameters[static_cast<std::size_t>(k)]);
            any = true;
        }
    }
    if (!any)
        o << " none";
    o << "\n" << BackupTestText(s.backupTest);
    o << "\nslots:";
    for (int i = 0; i < kModelSlots; ++i) {
        const ModelSlot& slot = s.configSlots[static_cast<std::size_t>(i)];
        o << "\n  " << i << " " << (slot.name.empty() ? std::string("(free)") : "\"" + slot.name + "\"");
        // Compares contents, not the slot number: several slots can carry the mark, and the
        // running slot loses it once a parameter is changed without storing it.
        if (!slot.name.empty() && slot.image == s.parameters)
            o << " = running parameters";
    }
    return o.str();
}

} // namespace velin::sim
