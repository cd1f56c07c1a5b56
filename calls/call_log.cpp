/*
 * Turns the reports of single channels into one record per call, writes it as a CSV row and tells
 * the observers. OnChannelReport opens a call at the first channel that leaves idle, gathers
 * numbers, charge units and the connection time per channel, and calls Finish once all channels
 * are idle again. Finish merges the channels into the record, adds cost and partner, and passes it
 * to AppendCallRow and to the observers. The record and the per-channel arrays are reused, so they
 * belong to one call at a time.
 */
#include "calls/call_log.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/file_writer.h"
#include "app/settings.h"
#include "calls/calls.h"
#include "control/status_decoder.h"
#include "phonebook/phone_book.h"
#include "res/strings.h"

namespace velin {
namespace {

std::string Utf8(const std::string& latin1) { return QString::fromLatin1(latin1).toUtf8().toStdString(); }

// With a fixed offset in place of local time, Qt writes the offset into the text, such as +02:00,
// so the times stay unambiguous across a clock change.
std::string IsoTime(const QDateTime& t) { return t.toOffsetFromUtc(t.offsetFromUtc()).toString(Qt::ISODate).toStdString(); }

} // namespace

// Quotes a field that holds a separator, a quote or a line break, or has a blank at either end,
// which some readers would trim. Quotes inside are doubled: 5" disc becomes "5"" disc".
std::string CsvField(const std::string& s)
{
    const bool quote = s.find_first_of(",\"\r\n") != std::string::npos ||
                       (!s.empty() && (s.front() == ' ' || s.back() == ' '));
    if (!quote)
        return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// The column order must match the fields array in CallLogRow.
std::string CallLogHeader()
{
    return "start,end,duration_s,partner,number,direction,channels,charge_units,cost,currency,cause,cause_text\r\n";
}

std::string CallLogRow(const CallRecord& r)
{
    // A call that never connected lasts 0 s, and so does one whose clock was set back before the
    // end.
    const long long duration = r.connected ? std::max<long long>(0, r.connected->secsTo(r.end)) : 0;
    const std::string fields[] = {
        IsoTime(r.start),
        IsoTime(r.end),
        std::to_string(duration),
        CsvField(Utf8(r.partner)),
        CsvField(Utf8(r.number)),
        r.incoming ? "incoming" : "outgoing",
        std::to_string(r.channels),
        std::to_string(r.units),
        FormatFixed(r.cost, 2),
        CsvField(Utf8(r.currency)),
        std::to_string(r.cause),
        CsvField(Utf8(r.causeText)),
    };
    std::string row;
    // The comma depends on the row having text already, so the first field must not be empty.
    for (const std::string& f : fields)
        row += (row.empty() ? "" : ",") + f;
    return row + "\r\n";
}

IoResult AppendCallRow(const std::string& path, const CallRecord& r)
{
    const LogAppend done = AppendToLog(path, CallLogHeader(), CallLogRow(r));
    if (done.ok())
        return {};
    switch (done.status) {
    case LogAppendStatus::NotRegular:
        return IoResult::Failure(str::Fill(str::CallLogNotOpened, {path, str::FileReasonNotRegular}));
    case LogAppendStatus::OpenFailed:
        return IoResult::Failure(str::Fill(str::CallLogNotOpened, {path, std::strerror(done.error)}));
    case LogAppendStatus::WriteFailed:
        return IoResult::Failure(str::Fill(str::CallLogNotWritten, {path, std::strerror(done.error)}));
    // Ok has returned above and stands here to complete the switch; a failed sync takes the
    // message below.
    case LogAppendStatus::SyncFailed:
    case LogAppendStatus::Ok:
        break;
    }
    return IoResult::Failure(str::Fill(str::CallLogNotSynced, {path, std::strerror(done.error)}));
}

CallLog::CallLog(AppContext& app, const CallState& call, const CodecStatus& status, UiService& ui, WallClock now,
                 ObserverBroadcast* events)
    : app_(app), call_(call), status_(status), ui_(ui), now_(std::move(now)), events_(events)
{
    if (!now_)
        now_ = [] { return QDateTime::currentDateTime(); };
}

std::string CallLog::Path() const { return app_.programDirectory + "/calls.csv"; }

void CallLog::OnChannelReport(const ChannelReport& report)
{
    // Indexes the per-channel arrays directly, so it must lie in 0 to 5, the range Finish walks.
    const int c = report.channel;
    Channel next = Channel::Busy;
    switch (report.state) {
    case ChannelState::Idle: next = Channel::Idle; break;
    case ChannelState::Connected: next = Channel::Connected; break;
    case ChannelState::SettingUp:
    case ChannelState::Incoming: break;
    // "ISDN nicht bereit" and the codes without a meaning leave the channel as it was.
    case ChannelState::NotReady:
    case ChannelState::Other: return;
    }
    const std::string& number = report.number;

    // Direction comes from this first report and the log setting is read once, so neither changes
    // during the call. channels_ needs no reset, as a call ends with all of them idle.
    if (next != Channel::Idle && !inCall_) {
        inCall_ = true;
        logging_ = settings::CallLogEnabled(app_.profile);
        record_ = CallRecord();
        record_.start = now_();
        record_.incoming = report.state == ChannelState::Incoming;
        used_.fill(false);
        units_.fill(0);
        numbers_.fill(std::string());
        if (events_) {
            const bool incoming = record_.incoming;
            const std::string partner = !call_.partnerName.empty() ? call_.partnerName : number;
            events_->Broadcast([&](FrameObserver& o) { o.OnCallStarted(incoming, partner); });
        }
    }
    if (!inCall_)
        return;
    // A later number replaces an earlier one, but an empty one does not erase it.
    if (next != Channel::Idle) {
        used_[c] = true;
        if (!number.empty())
            numbers_[c] = number;
    }
    // The first channel to connect sets the start of the duration for the whole call.
    if (next == Channel::Connected && !record_.connected)
        record_.connected = now_();
    // The count never falls: reports of 3, 5 and 4 leave 5. Idle reports count too, so units sent
    // with the hang-up are kept.
    if (report.chargeUnits)
        units_[c] = std::max<long long>(units_[c], *report.chargeUnits);
    // Must be stored before the test below, or the last channel would still look busy. The call's
    // cause is thus that of the last channel to go idle.
    channels_[c] = next;
    if (next == Channel::Idle && std::all_of(channels_.begin(), channels_.end(), [](Channel s) { return s == Channel::Idle; }))
        Finish(report.cause);
}

void CallLog::Finish(int cause)
{
    // Cleared even when nobody wants the record, so that the next busy channel opens a new call.
    inCall_ = false;
    if (!logging_ && !events_)
        return;
    CallRecord& r = record_;
    r.end = now_();
    r.cause = cause;
    r.causeText = CauseText(cause);
    for (int c = 0; c < 6; ++c) {
        if (!used_[c])
            continue;
        ++r.channels;
        r.units += units_[c];
        // An incoming call keeps the number of channel 0 alone, while an outgoing one joins them
        // all with blanks.
        if (!numbers_[c].empty() && !(r.incoming && c > 0))
            r.number += (r.number.empty() ? "" : " ") + numbers_[c];
    }
    // No channel reported a number, so the dialled ones stand in.
    if (!r.incoming && r.number.empty())
        for (const std::string& n : call_.numberSlots)
            if (!n.empty())
                r.number += (r.number.empty() ? "" : " ") + n;
    // The factor 0.01 makes chargeUnit hundredths of the currency: 8 units at 12 cost 0.96.
    r.cost = r.units * status_.chargeUnit * 0.01;
    r.currency = status_.currency;
    // The call handling names a connected partner; a caller who was never put through is looked up.
    r.partner = call_.partnerName;
    if (r.incoming && !r.connected) {
        const PartnerLookup found = FindNameByNumber(
            PhoneBookPath(app_.profile, app_.programDirectory), r.number, false);
        r.partner = found.found ? found.name : std::string();
    }
    if (logging_) {
        // warned_ limits a lasting write failure to one message instead of one per call.
        if (const IoResult appended = AppendCallRow(Path(), r); !appended && !warned_) {
            warned_ = true;
            ui_.Message(appended.reason());
        }
    }
    if (events_) {
        const CallRecord finished = r; // an observer may pump events, and a new call begin
        events_->Broadcast([&finished](FrameObserver& o) { o.OnCallFinished(finished); });
    }
}

} // namespace velin
