#pragma once
// The HTTP endpoint a Prometheus server scrapes: the library's Exposer on one address, with the
// given registry at GET /metrics. Every other path is 404 and every other method 405.

#include <memory>
#include <string>

#include "app/metrics_endpoint.h"

namespace prometheus {
class Exposer;
class Registry;
} // namespace prometheus

namespace velin {

class MetricsExporter {
public:
    ~MetricsExporter(); // stops at once, also right after a scrape
    MetricsExporter(const MetricsExporter&) = delete;
    MetricsExporter& operator=(const MetricsExporter&) = delete;

    // Listens at once; null with a German text in *error (Latin-1) when the address cannot be
    // taken (a port in use, an address this host does not have). Port 0 takes a free port.
    static std::unique_ptr<MetricsExporter> Start(const MetricsEndpoint& endpoint,
                                                  std::shared_ptr<prometheus::Registry> registry, std::string* error);
    // The port it listens on.
    int port() const { return port_; }

private:
    MetricsExporter() = default;
    std::shared_ptr<prometheus::Registry> registry_;
    std::unique_ptr<prometheus::Exposer> exposer_; // stopped before the registry goes
    std::string address_;
    int port_ = 0;
};

} // namespace velin
