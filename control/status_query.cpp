/*
 * Gathers the codec's answers into one picture of its state and turns that picture into a verdict:
 * exit code, summary line, text report or JSON. The static request lists say what to ask; Take
 * decodes each telegram into the status record and the channel board, noting which report codes
 * have come so that the two AnswersIn checks can tell when a round is complete. Snapshot then
 * copies this state into a plain StatusSnapshot. The functions after it work on that snapshot
 * alone. Warnings rest on StatusReasonOf, which keeps exit code and reason token in agreement.
 */
#include "control/status_query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cmath>

#include "app/device_type.h"
#include "app/parse_number.h"
#include "app/text.h"
#include "control/status_block.h"
#include "res/strings.h"

namespace velin {
namespace {

// What the codec answers to the requests: status 53 brings both slot-name reports, the
// extension request 47 comes back as report 52.
constexpr int kControlAnswers[] = {56, 82, 28, 21, 54, 55, 80, 107, 29};
// Request 47 is awaited here as 52, the others under their own codes. Codes 56 and 80 also stand
// in the control list, so the two kinds of report are recorded in separate sets.
constexpr int kExtensionAnswers[] = {27, 56, 52, 80};

// A rate as the panel shows it: one decimal.
double PanelRate(double kbits) { return std::round(kbits * 10.0) / 10.0; }

// "03.1A", as the About box writes it.
std::string Version(std::uint8_t major, std::uint8_t minor)
{
    // Keeps what follows the last space of the line. Without a space rfind gives npos, and npos +
    // 1 wraps to 0, so the whole line comes back.
    const std::string line = IfeVersionLine(major, minor);
    return line.substr(line.rfind(' ') + 1);
}

QString Q(const std::string& latin1) { return QString::fromLatin1(latin1); }

// The program's texts may run over lines; a summary is one.
std::string OneLine(const std::string& text)
{
    // Each run of blanks becomes one space and leading blanks vanish: "Port\r\n  busy \n" turns
    // into "Port busy".
    std::string out;
    for (char c : text) {
        const bool blank = c == '\n' || c == '\r' || c == ' ' || c == '\t';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(blank ? ' ' : c);
    }
    // Runs are already collapsed, so at most one trailing space is left to cut.
    return std::string(TrimEnd(out, " "));
}

// The reported flag must be tested too, because the state of an unreported channel is only a
// default.
bool Connected(const ChannelSnapshot& ch) { return ch.reported && ch.state == ChannelState::Connected; }

// The lowest channel with a cause above kLastOrderlyCause wins, and later ones are not looked at.
// The channel is handed out counting from 1, for display; both outputs stay untouched when the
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

bool IsdnNotReady(const StatusSnapshot& s)
{
    for (const ChannelSnapshot& ch : s.channels)
        if (ch.reported && ch.state == ChannelState::NotReady)
            return true;
    return false;
}

// The number is part of the text even when CauseText has no words for it; only the bracketed part
// is dropped then.
std::string CauseWords(int cause)
{
    const std::string text = CauseText(cause);
    return str::Fill(str::StatusCause, cause) + (text.empty() ? "" : " (" + text + ")");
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

const char* StateToken(const ChannelSnapshot& ch) { return ch.reported ? ChannelStateToken(ch.state) : "unknown"; }

} // namespace

StatusQuery::StatusQuery() = default;

std::vector<std::vector<std::uint8_t>> StatusQuery::ControlRequests()
{
    // The poll cycle's status requests; the phone-book and signal reads are left out.
    std::vector<std::vector<std::uint8_t>> out;
    // Code 53 is asked here but is awaited as 54 and 55, so a change to this list needs a matching
    // change in kControlAnswers.
    for (std::uint8_t code : {56, 82, 28, 21, 53, 80, 107, 29})
        out.push_back({code, 0, 0, 0});
    return out;
}

std::vector<std::vector<std::uint8_t>> StatusQuery::ExtensionRequests()
{
    return {{27, 0, 0}, {56, 0, 0}, {47, 0, 0}, {80, 0, 0}};
}

std::uint8_t StatusQuery::unitAddress() const { return status_.unitAddress; }

bool StatusQuery::ControlAnswersIn() const
{
    // Codes are kept in a set, so repeated answers and their order of arrival make no difference.
    return std::all_of(std::begin(kControlAnswers), std::end(kControlAnswers),
                       [this](int code) { return statusCodes_.count(code) != 0; });
}

bool StatusQuery::ExtensionAnswersIn() const
{
    return std::all_of(std::begin(kExtensionAnswers), std::end(kExtensionAnswers),
                       [this](int code) { return extensionCodes_.count(code) != 0; });
}

void StatusQuery::RefreshModes() { modes_ = ModeTextsOf(status_, board_.Channel1Connected()); }

// When ChargesText returns nullopt the earlier text stays, as a panel field would keep what it
// shows.
void StatusQuery::RefreshCharges()
{
    // Forced only while the link comes up, which the query never sees.
    if (auto text = ChargesText(status_, board_.charges(), board_.Channel1Connected(), false))
        charges_ = std::move(*text);
}

// Extension reports carry their code in byte 7, control reports in byte 6. Other telegram types,
// and control telegrams under 8 bytes, are dropped before anything is recorded.
void StatusQuery::Take(const TelegrammTyp& t)
{
    const StatusBytes b = TelegramBytes(t);
    if (t.type() == tt::ExtensionReport) {
        anyReport_ = true;
        // Byte 7 exists only from a length of 8 on. A shorter report still counts as a sign of
        // life through anyReport_, but answers no request.
        if (b.size() > 7)
            extensionCodes_.insert(b[7]);
        if (DecodeExtensionBlock(status_, b).modesChanged)
            RefreshModes();
        return;
    }
    if (t.type() != tt::Control || b.size() < 8)
        return;
    anyReport_ = true;
    // The code is noted before decoding, so an answer that the decoders below reject still counts
    // as having come and does not hold up ControlAnswersIn.
    statusCodes_.insert(b[6]);
    if (const auto report = DecodeChannelReport(b)) {
        channels_[report->channel] = report;
        // A later report without a number replaces the channel's report but not its number, which
        // is why numbers are kept apart from channels_.
        if (!report->number.empty())
            numbers_[report->channel] = report->number;
        // The board has to take the report before the refreshes below, since both read channel 1's
        // connection and the charges from it.
        board_.Take(*report);
        // The call handling redraws the LEDs, and with them the modes, on these three.
        if (report->state == ChannelState::Idle || report->state == ChannelState::SettingUp ||
            report->state == ChannelState::Connected)
            RefreshModes();
        if (report->chargeUnits)
            RefreshCharges();
        return;
    }
    if (!DecodeStatusBlock(status_, b).decoded)
        return;
    switch (b[6]) {
    // Derived after the decoder has run, because the shown audio rate depends on the call as well:
    // without a call it is 0, and the flag becomes 1.
    case 21: status_.noReceiveAudio = ShownReceiveAudio(status_, board_.Channel1Connected()) == 0 ? 1 : 0; break;
    case 29: RefreshModes(); break;
    case 82: RefreshCharges(); break;
    default: break;
    }
}

DeviceIdentity DeviceIdentityOf(const CodecStatus& st)
{
    DeviceIdentity id;
    id.deviceType = DeviceTypeName(st.deviceFlags);
    id.ifeVersion = Version(st.versionIfeMajor, st.versionIfeMinor);
    // Both parts must be zero for the version to be left empty; 0 and 5 would still give a
    // version.
    id.s0Version = st.versionS0Major || st.versionS0Minor ? Version(st.versionS0Major, st.versionS0Minor) : "";
    id.codecSoftware = st.codecSoftware;
    id.unitAddress = st.unitAddress;
    return id;
}

// Changes nothing in the query, so it can be called before all answers are in; whatever has not
// come keeps its default. The failure fields are not filled here.
StatusSnapshot StatusQuery::Snapshot(bool answered) const
{
    const CodecStatus& st = status_;
    StatusSnapshot s;
    s.answered = answered;
    s.reported = anyReport_;
    s.deviceFlags = st.deviceFlags;
    DeviceIdentity id = DeviceIdentityOf(st);
    s.deviceType = std::move(id.deviceType);
    s.ifeVersion = std::move(id.ifeVersion);
    s.s0Version = std::move(id.s0Version);
    s.codecSoftware = std::move(id.codecSoftware);
    s.unitAddress = id.unitAddress;
    s.lineState = board_.lineState();
    for (int c = 0; c < 6; ++c) {
        ChannelSnapshot& ch = s.channels[c];
        const std::optional<ChannelReport>& r = channels_[c];
        ch.reported = r.has_value();
        if (!r)
            continue;
        // Other is replaced below and so never reaches the snapshot: board value 2 becomes
        // Connected, 1 becomes SettingUp, and the rest become Idle.
        ch.state = r->state;
        // A code without a meaning of its own leaves the channel as the call handling keeps it.
        if (ch.state == ChannelState::Other)
            ch.state = board_.channelState(c) == 2   ? ChannelState::Connected
                       : board_.channelState(c) == 1 ? ChannelState::SettingUp
                                                     : ChannelState::Idle;
        ch.cause = r->cause;
        // Taken from numbers_ and not from the last report, which may have come without a number.
        ch.number = numbers_[c];
        ch.chargeUnits = board_.charges()[c];
    }
    s.sendRates = st.sendRates;
    s.receiveRates = st.receiveRates;
    if (modes_) {
        s.sendSampleRate = modes_->sendSampleRate;
        s.sendMode = modes_->sendMode;
        s.receiveSampleRate = modes_->receiveSampleRate;
        s.receiveMode = modes_->receiveMode;
    }
    s.sendCmd = CmdFieldText(st.sendCmdCoding);
    s.receiveCmd = CmdFieldText(st.receiveCmdCoding);
    s.sendSync = st.sendSync != 0;
    s.receiveSync = st.receiveSync != 0;
    s.exchangePrefix = st.prefixText;
    s.charges = charges_;
    return s;
}

// With send sync but no receive sync and no connected channel, the result is true when no call is
// expected and false when one is.
bool StatusInSync(const StatusSnapshot& s, bool expectCall)
{
    const bool receiveCounts = expectCall || std::any_of(s.channels.begin(), s.channels.end(), Connected);
    return s.sendSync && (s.receiveSync || !receiveCounts);
}

// The first matching condition wins, so the order is the ranking. With a call expected but neither
// receive sync nor a connection, the token is not_in_sync and not no_call.
StatusReason StatusReasonOf(const StatusSnapshot& s, bool expectCall, const std::string& port)
{
    if (!s.failure.empty())
        return {s.failure, OneLine(s.failureText)};
    if (!s.answered)
        return {"no_answer", str::Fill(str::StatusNoAnswer, port)};
    if (!s.reported)
        return {"no_reports", str::StatusNoReports};
    if (!StatusInSync(s, expectCall))
        return {"not_in_sync", str::StatusSync + " " + str::No};
    int channel = 0, cause = 0;
    if (FailureCause(s, &channel, &cause))
        return {"call_failed", str::Fill(str::StatusChannel, channel) + " " + CauseWords(cause)};
    if (IsdnNotReady(s))
        return {"isdn_not_ready", str::CallIsdnNotReady};
    if (expectCall && !Connected(s.channels[0]))
        return {"no_call", str::StatusChannel1NotConnected};
    return {};
}

// A codec that acknowledges but sends no report is a warning, not critical. The port can be empty
// here because only the token is looked at.
int StatusExitCode(const StatusSnapshot& s, bool expectCall)
{
    if (!s.failure.empty() || !s.answered)
        return kStatusCritical;
    return StatusReasonOf(s, expectCall, "").token.empty() ? kStatusOk : kStatusWarning;
}

// Unlike StatusReasonOf, which stops at the first finding, this lists every one that applies. A
// new reason added there needs its own text here, or the line would say WARNING without naming the
// cause.
std::string StatusSummary(const StatusSnapshot& s, bool expectCall, const std::string& port)
{
    const int code = StatusExitCode(s, expectCall);
    std::string text = std::string("VELIN ") + Level(code) + " - ";
    if (!s.failure.empty() || !s.answered || !s.reported)
        return text + StatusReasonOf(s, expectCall, port).text;
    text += RateText(s.sendRates[0]) + ", ";
    text += s.lineState.empty() ? str::StatusNoChannelReport.get() : s.lineState;
    text += ", " + str::StatusSync + " " + (StatusInSync(s, expectCall) ? str::Yes : str::No);
    int channel = 0, cause = 0;
    if (FailureCause(s, &channel, &cause))
        text += ", " + str::Fill(str::StatusChannel, channel) + " " + CauseWords(cause);
    // The line state may already be this very text, which would otherwise appear twice.
    if (IsdnNotReady(s) && s.lineState != str::CallIsdnNotReady)
        text += ", " + str::CallIsdnNotReady;
    if (expectCall && !Connected(s.channels[0]))
        text += ", " + str::StatusChannel1NotConnected;
    return text;
}

// The channel number counts from 1. A cause or charge count of 0 is left out.
std::string ChannelLine(int channel, const ChannelSnapshot& ch)
{
    std::string l = str::Fill(str::StatusChannel, channel) + ": " +
                    (ch.reported ? ChannelStateText(ch.state) : str::StatusNoChannelReport.get());
    if (!ch.number.empty())
        l += " " + ch.number;
    if (ch.cause)
        l += ", " + CauseWords(ch.cause);
    if (ch.chargeUnits)
        l += ", " + str::Fill(str::StatusChargeUnits, ch.chargeUnits);
    return l;
}

std::string StatusText(const StatusSnapshot& s)
{
    if (!s.answered || !s.reported)
        return {};
    std::string t;
    auto line = [&t](const std::string& l) { t += l + "\n"; };
    line(str::Fill(str::StatusDevice, {s.deviceType, s.unitAddress}));
    line(str::IfeVersionLabel + s.ifeVersion + (s.s0Version.empty() ? "" : ", S0: " + s.s0Version));
    if (!s.codecSoftware.empty())
        line(CodecSoftwareLine(s.codecSoftware));
    line(str::StatusLine + (s.lineState.empty() ? str::StatusNoChannelReport.get() : s.lineState));
    // Channels without a report are skipped here, whereas the JSON lists all six and marks such a
    // channel "unknown".
    for (int c = 0; c < 6; ++c)
        if (s.channels[c].reported)
            line(ChannelLine(c + 1, s.channels[c]));
    line(str::StatusSend + RateText(s.sendRates[0]) + "  Audio : " + RateText(s.sendRates[1]) +
         str::StatusSampleRate + s.sendSampleRate + str::StatusMode + s.sendMode + "  CMD : " + s.sendCmd + "  " + str::StatusSync + " " +
         (s.sendSync ? str::Yes : str::No));
    line(str::StatusReceive + RateText(s.receiveRates[0]) + "  Audio : " + RateText(s.receiveRates[1]) +
         str::StatusSampleRate + s.receiveSampleRate + str::StatusMode + s.receiveMode + "  CMD : " + s.receiveCmd +
         "  " + str::StatusSync + " " + (s.receiveSync ? str::Yes : str::No));
    if (!s.charges.empty())
        line(str::StatusCharges + s.charges);
    if (!s.exchangePrefix.empty())
        line(str::StatusExchangePrefix + s.exchangePrefix);
    return t;
}

// The verdict keys are present in every case; device, line state, channels, both directions and
// charges appear only once the codec has answered and reported, so readers must allow for their
// absence.
std::string StatusJson(const StatusSnapshot& s, bool expectCall, const std::string& port)
{
    const int code = StatusExitCode(s, expectCall);
    const StatusReason reason = StatusReasonOf(s, expectCall, port);
    QJsonObject o;
    o["status"] = Level(code);
    o["exit"] = code;
    o["summary"] = Q(StatusSummary(s, expectCall, port));
    o["reason"] = Q(reason.token);
    o["reason_text"] = Q(reason.text);
    o["port"] = Q(port);
    o["answered"] = s.answered;
    o["reported"] = s.reported;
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
        for (int c = 0; c < 6; ++c) {
            const ChannelSnapshot& ch = s.channels[c];
            QJsonObject j;
            j["channel"] = c + 1;
            j["state"] = StateToken(ch);
            j["cause"] = ch.cause;
            j["number"] = Q(ch.number);
            j["charge_units"] = ch.chargeUnits;
            channels.append(j);
        }
        o["channels"] = channels;
        // Rates arrive in the order total, audio, CMD, LSD and are rounded to one decimal, so
        // 63.96 is written as 64.
        auto direction = [](const std::array<double, 4>& rates, const std::string& sample, const std::string& mode,
                            const std::string& cmd, bool sync) {
            QJsonObject d;
            d["total_kbits"] = PanelRate(rates[0]);
            d["audio_kbits"] = PanelRate(rates[1]);
            d["cmd_kbits"] = PanelRate(rates[2]);
            d["lsd_kbits"] = PanelRate(rates[3]);
            d["sample_rate"] = Q(sample);
            d["mode"] = Q(mode);
            d["cmd_coding"] = Q(cmd);
            d["sync"] = sync;
            return d;
        };
        o["send"] = direction(s.sendRates, s.sendSampleRate, s.sendMode, s.sendCmd, s.sendSync);
        o["receive"] = direction(s.receiveRates, s.receiveSampleRate, s.receiveMode, s.receiveCmd, s.receiveSync);
        o["in_sync"] = s.sendSync && s.receiveSync;
        o["charges"] = Q(s.charges);
        o["exchange_prefix"] = Q(s.exchangePrefix);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace velin
