#pragma once
// The metrics endpoint beside a main frame: the exporter listening, the station's metrics told of
// the frame's events, and the status record read after each telegram, all on the frame's thread.
// Built into rozadediz_metrics, not the core, so that programs without metrics need no library.

#include <memory>
#include <string>

#include "app/metrics_endpoint.h"
#include "app/profile.h"

namespace velin {

class CMainFrame;

class FrameMetrics {
public:
    ~FrameMetrics(); // leaves the frame's observers, then stops listening
    FrameMetrics(const FrameMetrics&) = delete;
    FrameMetrics& operator=(const FrameMetrics&) = delete;
    // The port it listens on (the one chosen for port 0).
    int port() const;

    struct Parts;
    explicit FrameMetrics(std::unique_ptr<Parts> parts);

private:
    std::unique_ptr<Parts> parts_;
};

struct FrameMetricsStart {
    std::unique_ptr<FrameMetrics> metrics; // null when it could not listen
    std::string error;                     // then why, in German (Latin-1)
};

// The frame must outlive what this returns.
FrameMetricsStart StartFrameMetrics(CMainFrame& frame, const MetricsEndpoint& endpoint);
// As the settings ask (Extended/Metrics): nothing and no error without the key; an error for a
// value that is no [ADDR:]PORT.
FrameMetricsStart StartFrameMetricsFromSettings(CMainFrame& frame, const Profile& profile);

} // namespace velin
