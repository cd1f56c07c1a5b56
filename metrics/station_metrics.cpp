/*
 * Turns the codec's reports, status readings and link counters into Prometheus gauges and
 * counters. The constructor registers the families and keeps pointers to them or to their metrics,
 * and the other methods write through those pointers. A Prometheus counter may only rise, so
 * charge units and link counters, which arrive as running totals, are compared with the last
 * reading (units_, counted_) and just the difference is added. The remembered value must therefore
 * be replaced after the comparison, not before.
 */
#include "metrics/station_metrics.h"

#include <QString>
#include <algorithm>

#include "control/status_query.h"

namespace velin {
namespace {

prometheus::Family<prometheus::Gauge>& Gauges(prometheus::Registry& r, const char* name, const char* help)
{
    return prometheus::BuildGauge().Name(name).Help(help).Register(r);
}

prometheus::Family<prometheus::Counter>& Counters(prometheus::Registry& r, const char* name, const char* help)
{
    return prometheus::BuildCounter().Name(name).Help(help).Register(r);
}

// Label values are UTF-8; the codec's texts are Latin-1.
std::string Utf8(const std::string& latin1) { return QString::fromLatin1(latin1).toStdString(); }

// NotReady and Other hand back the previous value, so a channel at 2 still shows 2 after such a
// report, and OnChannelReport sees no ending in it.
int StateValue(ChannelState state, int previous)
{
    switch (state) {
    case ChannelState::Idle: return kChannelIdle;
    case ChannelState::SettingUp: return kChannelSettingUp;
    case ChannelState::Connected: return kChannelConnected;
    case ChannelState::Incoming: return kChannelIncoming;
    case ChannelState::NotReady:
    case ChannelState::Other: break;
    }
    return previous; // "ISDN nicht bereit" and the codes without a meaning leave the channel as it was
}

// The part of a counter the last reading did not add yet; all of it when it belongs to a new link.
double Increase(std::uint64_t now, std::uint64_t counted, bool newLink)
{
    // A total below the last one means that counting began again, so all of it is new. With 5
    // counted, a reading of 8 adds 3 and a reading of 2 adds 2; the unsigned subtraction below
    // would wrap to a huge number there.
    if (newLink || now < counted)
        return static_cast<double>(now);
    return static_cast<double>(now - counted);
}

} // namespace

StationMetrics::StationMetrics(prometheus::Registry& r)
{
    linkUp_ = &Gauges(r, "velin_link_up", "1 while the codec acknowledges what is sent").Add({});
    codecInfo_ = &Gauges(r, "velin_codec_info", "The codec's identity as velinctl status prints it (value 1)");
    auto& states = Gauges(r, "velin_channel_state", "B channel state: 0 idle, 1 being set up, 2 connected, 3 incoming call");
    auto& causes = Gauges(r, "velin_channel_cause", "Cause of the report that last ended the channel, 0 none");
    auto& failures = Counters(r, "velin_channel_failures_total", "Channel endings with a failure cause");
    for (int c = 0; c < 6; ++c) {
        // Labels count channels from 1, the arrays and reports from 0: index 0 is exported as
        // channel 1.
        const Labels labels{{"channel", std::to_string(c + 1)}};
        channelState_[c] = &states.Add(labels);
        channelCause_[c] = &causes.Add(labels);
        channelFailures_[c] = &failures.Add(labels);
    }
    auto& sync = Gauges(r, "velin_sync", "1 while the codec reports synchronisation");
    sendSync_ = &sync.Add({{"direction", "send"}});
    receiveSync_ = &sync.Add({{"direction", "receive"}});
    auto& rate = Gauges(r, "velin_data_rate_bytes", "Total data rate the codec reports, bytes per second");
    sendRate_ = &rate.Add({{"direction", "send"}});
    receiveRate_ = &rate.Add({{"direction", "receive"}});
    chargeUnits_ = &Counters(r, "velin_charge_units_total", "Charge units the codec counted, all channels and calls").Add({});
    calls_ = &Counters(r, "velin_calls_total", "Finished calls; connected when the call was connected at some time");
    // All four label pairs are created up front, so each series is exported with 0 before the
    // first call instead of appearing with its first increment.
    for (const char* direction : {"incoming", "outgoing"})
        for (const char* result : {"connected", "failed"})
            calls_->Add({{"direction", direction}, {"result", result}});
    callSeconds_ = &Counters(r, "velin_call_seconds_total", "Seconds calls were connected").Add({});
    linkLosses_ = &Counters(r, "velin_link_losses_total", "Times the codec stopped answering or its port went away").Add({});
    retries_ = &Counters(r, "velin_telegram_retries_total",
                         "Telegrams sent again after a time-out or a negative acknowledgement").Add({});
    ackTimeouts_ = &Counters(r, "velin_ack_timeouts_total", "Sendings the codec did not acknowledge in time").Add({});
    clientConnected_ = &Gauges(r, "velin_client_connected", "1 while the sharing server has admitted a client").Add({});
    clientsRefused_ = &Counters(r, "velin_clients_refused_total", "Clients the sharing server turned away").Add({});
    lastReport_ = &Gauges(r, "velin_last_report_timestamp_seconds", "Unix time of the last telegram handled").Add({});
}

void StationMetrics::OnChannelReport(const ChannelReport& r)
{
    const int c = r.channel;
    if (c < 0 || c >= 6)
        return;
    const int state = StateValue(r.state, states_[c]);
    // An ending is the step from another state to idle, judged against the old states_ value, so
    // this must run before that is overwritten. A repeated idle report neither changes the cause
    // nor counts a second failure.
    if (state == kChannelIdle && states_[c] != kChannelIdle) {
        channelCause_[c]->Set(r.cause);
        if (r.cause > kLastOrderlyCause)
            channelFailures_[c]->Increment();
    }
    states_[c] = state;
    channelState_[c]->Set(state);
    if (r.chargeUnits) {
        // Readings are a running total per channel: 3 and then 5 adds 2. A fall to 0 adds nothing
        // but becomes the new base, so a following 2 adds 2.
        if (*r.chargeUnits > units_[c])
            chargeUnits_->Increment(*r.chargeUnits - units_[c]);
        units_[c] = *r.chargeUnits;
    }
}

void StationMetrics::OnCallFinished(const CallRecord& call)
{
    calls_->Add({{"direction", call.incoming ? "incoming" : "outgoing"}, {"result", call.connected ? "connected" : "failed"}})
        .Increment();
    // The clamp keeps the increment from being negative when the end lies before the connection,
    // for instance after the clock was set back. 90500 ms adds 90.5.
    if (call.connected)
        callSeconds_->Increment(std::max<qint64>(0, call.connected->msecsTo(call.end)) / 1000.0);
}

void StationMetrics::OnLinkStateChanged(bool up) { linkUp_->Set(up ? 1 : 0); }

void StationMetrics::OnClientAdmitted(const std::string&, const std::string&) { clientConnected_->Set(1); }

void StationMetrics::OnClientLeft(const std::string&, const std::string&) { clientConnected_->Set(0); }

void StationMetrics::OnClientRefused(const std::string&, const std::string&) { clientsRefused_->Increment(); }

void StationMetrics::TakeStatus(const CodecStatus& st)
{
    sendSync_->Set(st.sendSync ? 1 : 0);
    receiveSync_->Set(st.receiveSync ? 1 : 0);
    // Times 1000 and divided by 8 turns thousands of bits into bytes: 64 becomes 8000.
    sendRate_->Set(st.sendRates[0] * 1000.0 / 8.0);
    receiveRate_->Set(st.receiveRates[0] * 1000.0 / 8.0);

    // Before the codec named itself there is no identity to show.
    if (st.deviceFlags == 0 && st.versionIfeMajor == 0 && st.versionIfeMinor == 0)
        return;
    const DeviceIdentity id = DeviceIdentityOf(st);
    Labels labels{{"device", Utf8(id.deviceType)},
                  {"ife", Utf8(id.ifeVersion)},
                  {"s0", Utf8(id.s0Version)},
                  {"codec_software", Utf8(id.codecSoftware)},
                  {"unit", std::to_string(id.unitAddress)}};
    // An unchanged identity keeps its series. A changed one is removed before the new one is
    // added, so one identity is exported at a time; Remove destroys the gauge, so info_ has to be
    // replaced right after it.
    if (info_ && labels == infoLabels_)
        return;
    if (info_)
        codecInfo_->Remove(info_);
    info_ = &codecInfo_->Add(labels);
    info_->Set(1);
    infoLabels_ = std::move(labels);
}

void StationMetrics::TakeLink(bool up, const LinkCounters& now, bool newLink)
{
    linkUp_->Set(up ? 1 : 0);
    linkLosses_->Increment(Increase(now.losses, counted_.losses, newLink));
    retries_->Increment(Increase(now.retries, counted_.retries, newLink));
    ackTimeouts_->Increment(Increase(now.ackTimeouts, counted_.ackTimeouts, newLink));
    counted_ = now;
}

void StationMetrics::TakeReportTime(double unixSeconds) { lastReport_->Set(unixSeconds); }

} // namespace velin
