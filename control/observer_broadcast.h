#pragma once
// Telling the registered observers of something a subsystem did (a configuration switch for
// the network peer, a configuration chosen by the operator). The frame keeps the observers.

#include <functional>

#include "control/frame_observer.h"

namespace velin {

class ObserverBroadcast {
public:
    // Calls f(observer) for every registered observer, in the order they registered.
    virtual void Broadcast(const std::function<void(FrameObserver&)>& f) = 0;

protected:
    ~ObserverBroadcast() = default;
};

} // namespace velin
