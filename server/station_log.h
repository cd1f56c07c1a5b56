#pragma once
// The server's account of what happens at its station, one line per event: the codec link lost
// and back, clients admitted, gone and refused, calls begun and ended.

#include "control/frame_observer.h"
#include "server/log_sink.h"

namespace velin {

class StationLog : public FrameObserver {
public:
    explicit StationLog(LogSink& sink) : sink_(sink) {}

    void OnLinkStateChanged(bool up) override;
    void OnCallStarted(bool incoming, const std::string& partner) override;
    void OnCallFinished(const CallRecord& call) override;
    void OnClientAdmitted(const std::string& name, const std::string& address) override;
    void OnClientLeft(const std::string& name, const std::string& address) override;
    void OnClientRefused(const std::string& address, const std::string& reason) override;

private:
    LogSink& sink_;
    bool wasUp_ = false; // the link came up once: the next time it is back
};

} // namespace velin
