/*
 * Feeds a main frame's events and records into Prometheus metrics and serves them through an
 * exporter. Nothing is attached to the frame until the exporter has started; then the metrics and
 * the reader join its observers. From there on each handled telegram makes the reader pass the
 * status record and the link counters to the metrics.
 */
#include "frame/frame_metrics.h"

#include <QDateTime>
#include <prometheus/registry.h>

#include "app/settings.h"
#include "app/text.h"
#include "frame/main_frame.h"
#include "metrics/metrics_exporter.h"
#include "metrics/station_metrics.h"
#include "res/strings.h"

namespace velin {
namespace {

// Reads what the frame's records hold once a telegram has been handled.
class RecordReader final : public FrameObserver {
public:
    RecordReader(CMainFrame& frame, StationMetrics& metrics) : frame_(frame), metrics_(metrics) {}

    void OnTelegramHandled() override { Read(); }

    // Also called once at the start, so that the metrics are filled before a first telegram. The
    // third argument of TakeLink is true when the counters come from another link object than last
    // time, the first one included.
    void Read()
    {
        const bool up = frame_.connection().PcConnected();
        metrics_.TakeStatus(frame_.status());
        if (const CodecLink* link = frame_.link()) {
            metrics_.TakeLink(up, link->counters(), link != lastLink_);
            lastLink_ = link;
        } else {
            metrics_.TakeLink(up, {}, false);
        }
        // Only while the codec answers is the telegram one of its reports.
        if (up)
            metrics_.TakeReportTime(static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    }

private:
    CMainFrame& frame_;
    StationMetrics& metrics_;
    const CodecLink* lastLink_ = nullptr;
};

} // namespace

// The order of the members counts: metrics is built on the registry and the reader on metrics, and
// destruction runs the other way.
struct FrameMetrics::Parts {
    Parts(CMainFrame& f) : frame(f), registry(std::make_shared<prometheus::Registry>()), metrics(*registry),
                           reader(f, metrics) {}
    CMainFrame& frame;
    std::shared_ptr<prometheus::Registry> registry;
    StationMetrics metrics;
    RecordReader reader;
    std::unique_ptr<MetricsExporter> exporter;
};

FrameMetrics::FrameMetrics(std::unique_ptr<Parts> parts) : parts_(std::move(parts))
{
    parts_->frame.AddObserver(parts_->metrics);
    parts_->frame.AddObserver(parts_->reader);
    parts_->reader.Read();
}

// The frame keeps bare pointers to both observers, so they must be out before Parts is destroyed.
FrameMetrics::~FrameMetrics()
{
    parts_->frame.RemoveObserver(parts_->reader);
    parts_->frame.RemoveObserver(parts_->metrics);
    parts_->exporter.reset();
}

int FrameMetrics::port() const { return parts_->exporter->port(); }

FrameMetricsStart StartFrameMetrics(CMainFrame& frame, const MetricsEndpoint& endpoint)
{
    auto parts = std::make_unique<FrameMetrics::Parts>(frame);
    FrameMetricsStart started;
    parts->exporter = MetricsExporter::Start(endpoint, parts->registry, &started.error);
    if (parts->exporter)
        started.metrics = std::make_unique<FrameMetrics>(std::move(parts));
    return started;
}

FrameMetricsStart StartFrameMetricsFromSettings(CMainFrame& frame, const Profile& profile)
{
    // Kept in a local because text is only a view into it and is read until the end.
    const std::string value = settings::MetricsSetting(profile);
    const std::string_view text = Trim(value);
    if (text.empty())
        return {};
    const std::optional<MetricsEndpoint> endpoint = ParseMetricsEndpoint(text);
    if (!endpoint)
        return {nullptr, str::Fill(str::MetricsBadSetting, {std::string(text)})};
    return StartFrameMetrics(frame, *endpoint);
}

} // namespace velin
