#pragma once
// One codec as a station's monitoring sees it: the velin_* metric families, kept up to date on the
// GUI thread from the frame's observer calls and from what the owner reads after each telegram.
// A scrape runs on the exporter's threads and reads only the library's thread-safe metric objects.

#include <prometheus/counter.h>
#include <prometheus/family.h>
#include <prometheus/gauge.h>
#include <prometheus/registry.h>

#include <array>
#include <map>
#include <string>

#include "control/frame_observer.h"
#include "control/status_record.h"
#include "link/codec_link_interface.h"

namespace velin {

// velin_channel_state values.
enum ChannelStateValue {
    kChannelIdle = 0,
    kChannelSettingUp = 1,
    kChannelConnected = 2,
    kChannelIncoming = 3, // a caller rings and has not been answered yet
};

class StationMetrics final : public FrameObserver {
public:
    explicit StationMetrics(prometheus::Registry& registry);

    void OnChannelReport(const ChannelReport& r) override;
    void OnCallFinished(const CallRecord& call) override;
    void OnLinkStateChanged(bool up) override;
    void OnClientAdmitted(const std::string& name, const std::string& address) override;
    void OnClientLeft(const std::string& name, const std::string& address) override;
    void OnClientRefused(const std::string& address, const std::string& reason) override;

    // The identity, sync and rates from the status record.
    void TakeStatus(const CodecStatus& st);
    // Whether the codec answers, and the link's own counters. A new link starts counting at 0:
    // newLink says that the counters belong to another link than the last time.
    void TakeLink(bool up, const LinkCounters& counters, bool newLink);
    void TakeReportTime(double unixSeconds);

private:
    using Labels = std::map<std::string, std::string>;

    // Owned by the registry, which outlives this object.
    prometheus::Gauge* linkUp_ = nullptr;
    prometheus::Family<prometheus::Gauge>* codecInfo_ = nullptr;
    prometheus::Gauge* info_ = nullptr;
    Labels infoLabels_;
    std::array<prometheus::Gauge*, 6> channelState_{}, channelCause_{};
    std::array<prometheus::Counter*, 6> channelFailures_{};
    prometheus::Gauge *sendSync_ = nullptr, *receiveSync_ = nullptr;
    prometheus::Gauge *sendRate_ = nullptr, *receiveRate_ = nullptr;
    prometheus::Counter* chargeUnits_ = nullptr;
    prometheus::Family<prometheus::Counter>* calls_ = nullptr;
    prometheus::Counter* callSeconds_ = nullptr;
    prometheus::Counter *linkLosses_ = nullptr, *retries_ = nullptr, *ackTimeouts_ = nullptr;
    prometheus::Gauge* clientConnected_ = nullptr;
    prometheus::Counter* clientsRefused_ = nullptr;
    prometheus::Gauge* lastReport_ = nullptr;

    std::array<int, 6> states_{};
    std::array<int, 6> units_{};
    LinkCounters counted_;
};

} // namespace velin
