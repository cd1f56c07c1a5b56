/*
 * Collects a codec's answers and turns them into a monitoring result. The request lists say what
 * to ask; Take runs each accepted telegram through the program's decoders on a headless frame and
 * keeps channel details of its own beside it. Snapshot then merges the frame's record, the texts
 * on its surface and those details into a plain StatusSnapshot. The exit code, summary, text and
 * JSON functions work from that snapshot alone, so they need no live codec. Call Snapshot after
 * the answers have been taken, since it copies the state of that moment.
 */
#include "control/status_query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "app/device_type.h"
#include "app/parse_number.h"
#include "control/main_frame.h"
#include "control/status_decoder.h"
#include "res/ids.h"

namespace velin {
namespace {

// Causes up to this value end a call in order.
constexpr int kLastOrderlyCause = 20;

std::string RateText(double kbits) { return FormatFixed(kbits, 1) + " kBit/s"; }

// "03.1A", as the About box writes it.
std::string Version(std::uint8_t major, std::uint8_t minor)
{
    const std::string line = IfeVersionLine(major, minor);
    // The version is whatever follows the last space of the line. Without a space, rfind returns
    // npos, adding 1 wraps to 0, and the whole line is returned.
    return line.substr(line.rfind(' ') + 1);
}

// The decoded strings are Latin-1, so they are converted explicitly; Qt would otherwise read the
// bytes above 0x7F as UTF-8.
QString Q(const std::string& latin1) { return QString::fromLatin1(latin1); }

// Both directions must be in sync; one alone counts as no sync.
bool InSync(const StatusSnapshot& s) { return s.sendSync && s.receiveSync; }

// Finds the lowest channel whose reported cause lies above the orderly limit: cause 20 passes, 21
// is a failure. The channel is returned counted from 1, and both outputs stay untouched when the
// result is false.
bool FailureCause(const StatusSnapshot& s, int* channel, int* cause)
{
    for (int c = 0; c < 6; ++c) {
        if (s.channels[c].reported && s.channels[c].cause > kLastOrderlyCause) {
            *channel = c + 1;
            *cause = s.channels[c].cause;
            return true;
        }
    }
    return false;
}

const char* Level(int code)
{
    switch (code) {
    case kStatusOk: return "OK";
    case kStatusWarning: return "WARNING";
    case kStatusCritical: return "CRITICAL";
    default: return "UNKNOWN";
    }
}

} // namespace

StatusQuery::StatusQuery() = default;

std::vector<std::vector<std::uint8_t>> StatusQuery::ControlRequests()
{
    // The poll cycle's status requests; the phone-book and signal reads are left out.
    std::vector<std::vector<std::uint8_t>> out;
    // Each request is the status code followed by three zero bytes, while the extension requests
    // carry two.
    for (std::uint8_t code : {56, 82, 28, 21, 53, 80, 107, 29})
        out.push_back({code, 0, 0, 0});
    return out;
}

std::vector<std::vector<std::uint8_t>> StatusQuery::ExtensionRequests()
{
    return {{27, 0, 0}, {56, 0, 0}, {47, 0, 0}, {80, 0, 0}};
}

// Reads the decoded record, which holds the default 129 until an answer changes it. Ask for it
// after the control answers have been taken.
std::uint8_t StatusQuery::unitAddress() const { return headless_.frame().status.unitAddress; }

void StatusQuery::Take(const TelegrammTyp& t)
{
    CMainFrame& frame = headless_.frame();
    // Extension reports have their own decoder and carry no channel details to keep here.
    if (t.type() == tt::ExtensionReport) {
        anyReport_ = true;
        DecodeExtensionReport(frame, t);
        return;
    }
    // Other telegram types and control telegrams under 8 bytes are dropped before anyReport_ is
    // set, so they do not count as an accepted request.
    if (t.type() != tt::Control || t.length() < 8)
        return;
    anyReport_ = true;
    const StatusBytes b = TelegramBytes(t);
    // Two report codes carry channel data in different layouts. Byte 7 is the channel from 0 to 5
    // and indexes the arrays below, so larger values must be kept out; the size check covers bytes
    // 8 and 9.
    if ((b[6] == 68 || b[6] == 13) && b.size() >= 10 && b[7] <= 5) {
        const int c = b[7];
        reported_[c] = true;
        // The call-state byte is coded per report: 3 means incoming in code 68, 16 means incoming
        // in code 13. A later report for the channel overwrites the flag.
        incoming_[c] = b[6] == 68 ? b[8] == 3 : b[8] == 16;
        causes_[c] = b[9];
        // The number starts at byte 24 in code 68 and at byte 11 in code 13. An empty field leaves
        // the number from an earlier report in place.
        if (const std::string n = b[6] == 68 ? FieldText(b, 24, 25) : FieldText(b, 11, 25); !n.empty())
            numbers_[c] = n;
    }
    // The frame gets the channel reports too, since Snapshot takes channel states and charges from
    // it.
    DecodeStatus(frame, t);
}

StatusSnapshot StatusQuery::Snapshot(bool answered) const
{
    const CMainFrame& f = headless_.frame();
    const TextSurface& panel = headless_.surface();
    const CodecStatus& st = f.status;
    StatusSnapshot s;
    s.answered = answered;
    s.reported = anyReport_;
    s.deviceFlags = st.deviceFlags;
    s.deviceType = DeviceTypeName(st.deviceFlags);
    s.ifeVersion = Version(st.versionIfeMajor, st.versionIfeMinor);
    // Version 0.0 stands for no S0 interface and becomes an empty string, which StatusText uses to
    // leave out that part.
    s.s0Version = st.versionS0Major || st.versionS0Minor ? Version(st.versionS0Major, st.versionS0Minor) : "";
    s.codecSoftware = st.codecSoftware;
    s.unitAddress = st.unitAddress;
    s.lineState = f.connection.lineStateText;
    for (int c = 0; c < 6; ++c) {
        ChannelSnapshot& ch = s.channels[c];
        ch.reported = reported_[c];
        // The order of the tests matters: connected is checked before incoming, so an answered
        // incoming call reads "connected" although its incoming flag may still be set.
        if (!ch.reported)
            ch.state = "unknown";
        else if (f.call.channelState[c] == 2)
            ch.state = "connected";
        else if (incoming_[c])
            ch.state = "incoming";
        else
            ch.state = f.call.channelState[c] == 1 ? "setting_up" : "idle";
        ch.cause = causes_[c];
        ch.number = numbers_[c];
        ch.chargeUnits = f.call.channelCharges[c];
    }
    // These are the rates as reported. The receive audio rate can be nonzero here while the panel
    // shows 0.0, because ShowRates blanks just the displayed value when channel 1 is not
    // connected.
    s.sendRates = st.sendRates;
    s.receiveRates = st.receiveRates;
    s.sendSampleRate = panel.Text(ids::SendSampleRate);
    s.sendMode = panel.Text(ids::SendMode);
    s.sendCmd = panel.Text(ids::SendCmd);
    s.receiveSampleRate = panel.Text(ids::ReceiveSampleRate);
    s.receiveMode = panel.Text(ids::ReceiveMode);
    s.receiveCmd = panel.Text(ids::ReceiveCmd);
    s.sendSync = st.sendSync != 0;
    s.receiveSync = st.receiveSync != 0;
    s.exchangePrefix = st.prefixText;
    s.charges = panel.Text(ids::Charges);
    return s;
}

// The most severe finding is tested first: silence is critical, everything else a warning. With
// expectCall, any state of channel 1 other than "connected" warns, including "unknown".
int StatusExitCode(const StatusSnapshot& s, bool expectCall)
{
    if (!s.answered)
        return kStatusCritical;
    int channel = 0, cause = 0;
    if (!s.reported || !InSync(s) || FailureCause(s, &channel, &cause))
        return kStatusWarning;
    if (expectCall && s.channels[0].state != "connected")
        return kStatusWarning;
    return kStatusOk;
}

std::string StatusSummary(const StatusSnapshot& s, bool expectCall, const std::string& port)
{
    const int code = StatusExitCode(s, expectCall);
    std::string text = std::string("VELIN ") + Level(code) + " - ";
    if (!s.answered)
        return text + "keine Antwort vom Codec an " + port;
    if (!s.reported)
        return text + "der Codec quittiert, nimmt aber keine Anfrage an";
    // From here on the text repeats the conditions of StatusExitCode, so a warning names its
    // reasons. For 128 kBit/s, line state "Verbunden", sync and cause 34 on channel 2 it reads
    // "VELIN WARNING - 128.0 kBit/s, Verbunden, Sync Ja, Kanal 2 Ursache 34".
    text += RateText(s.sendRates[0]) + ", ";
    text += s.lineState.empty() ? std::string("keine Kanalmeldung") : s.lineState;
    text += std::string(", Sync ") + (InSync(s) ? "Ja" : "Nein");
    int channel = 0, cause = 0;
    if (FailureCause(s, &channel, &cause))
        text += ", Kanal " + std::to_string(channel) + " Ursache " + std::to_string(cause);
    if (expectCall && s.channels[0].state != "connected")
        text += ", Kanal 1 nicht verbunden";
    return text;
}

std::string StatusText(const StatusSnapshot& s)
{
    // Without reports the snapshot holds just defaults, and the summary line has already said why.
    if (!s.answered || !s.reported)
        return {};
    std::string t;
    auto line = [&t](const std::string& l) { t += l + "\n"; };
    // The hex escape is a Latin-1 byte. It ends before the t because that is no hex digit; a
    // following letter from a to f would be swallowed into it.
    line("Ger\xE4t: " + s.deviceType + ", Adresse " + std::to_string(s.unitAddress));
    line("Software Version IFE: " + s.ifeVersion + (s.s0Version.empty() ? "" : ", S0: " + s.s0Version));
    if (!s.codecSoftware.empty())
        line(CodecSoftwareLine(s.codecSoftware));
    line("Leitung: " + (s.lineState.empty() ? std::string("keine Kanalmeldung") : s.lineState));
    for (int c = 0; c < 6; ++c) {
        const ChannelSnapshot& ch = s.channels[c];
        if (!ch.reported)
            continue;
        std::string l = "Kanal " + std::to_string(c + 1) + ": " + ch.state;
        if (!ch.number.empty())
            l += " " + ch.number;
        if (ch.cause)
            l += ", Ursache " + std::to_string(ch.cause);
        if (ch.chargeUnits)
            l += ", " + std::to_string(ch.chargeUnits) + " Einheiten";
        line(l);
    }
    line("Senden:    Datenrate: " + RateText(s.sendRates[0]) + "  Audio : " + RateText(s.sendRates[1]) +
         "  Sampl.Freq. " + s.sendSampleRate + "  Modus " + s.sendMode + "  CMD : " + s.sendCmd + "  Sync " +
         (s.sendSync ? "Ja" : "Nein"));
    line("Empfangen: Datenrate: " + RateText(s.receiveRates[0]) + "  Audio : " + RateText(s.receiveRates[1]) +
         "  Sampl.Freq. " + s.receiveSampleRate + "  Modus " + s.receiveMode + "  CMD : " + s.receiveCmd +
         "  Sync " + (s.receiveSync ? "Ja" : "Nein"));
    if (!s.charges.empty())
        line("Geb\xFChren: " + s.charges);
    if (!s.exchangePrefix.empty())
        line("Amtsholung: " + s.exchangePrefix);
    return t;
}

std::string StatusJson(const StatusSnapshot& s, bool expectCall, const std::string& port)
{
    const int code = StatusExitCode(s, expectCall);
    QJsonObject o;
    o["status"] = Level(code);
    o["exit"] = code;
    o["summary"] = Q(StatusSummary(s, expectCall, port));
    o["port"] = Q(port);
    o["answered"] = s.answered;
    o["reported"] = s.reported;
    // The keys above are present in every result; those inside this block are missing when no
    // report came, so readers must test "reported" first.
    if (s.answered && s.reported) {
        QJsonObject device;
        device["type"] = Q(s.deviceType);
        device["flags"] = s.deviceFlags;
        device["unit_address"] = s.unitAddress;
        device["ife_version"] = Q(s.ifeVersion);
        device["s0_version"] = Q(s.s0Version);
        device["codec_software"] = Q(s.codecSoftware);
        o["device"] = device;
        o["line_state"] = Q(s.lineState);
        QJsonArray channels;
        // All six channels are listed, with "unknown" for those without a report, whereas
        // StatusText skips them.
        for (int c = 0; c < 6; ++c) {
            const ChannelSnapshot& ch = s.channels[c];
            QJsonObject j;
            j["channel"] = c + 1;
            j["state"] = Q(ch.state);
            j["cause"] = ch.cause;
            j["number"] = Q(ch.number);
            j["charge_units"] = ch.chargeUnits;
            channels.append(j);
        }
        o["channels"] = channels;
        // One builder serves both directions, which keeps their key names identical. The array
        // order is total, audio, CMD, LSD.
        auto direction = [](const std::array<double, 4>& rates, const std::string& sample, const std::string& mode,
                            const std::string& cmd, bool sync) {
            QJsonObject d;
            d["total_kbits"] = rates[0];
            d["audio_kbits"] = rates[1];
            d["cmd_kbits"] = rates[2];
            d["lsd_kbits"] = rates[3];
            d["sample_rate"] = Q(sample);
            d["mode"] = Q(mode);
            d["cmd_coding"] = Q(cmd);
            d["sync"] = sync;
            return d;
        };
        o["send"] = direction(s.sendRates, s.sendSampleRate, s.sendMode, s.sendCmd, s.sendSync);
        o["receive"] = direction(s.receiveRates, s.receiveSampleRate, s.receiveMode, s.receiveCmd, s.receiveSync);
        o["in_sync"] = InSync(s);
        o["charges"] = Q(s.charges);
        o["exchange_prefix"] = Q(s.exchangePrefix);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace velin
