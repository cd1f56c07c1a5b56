#pragma once
// Where the metrics endpoint listens: "[ADDR:]PORT" from the server's --metrics option or the
// desktop program's Extended/Metrics setting. Without an address it listens on loopback only.

#include <optional>
#include <string>
#include <string_view>

namespace velin {

struct MetricsEndpoint {
    std::string address = "127.0.0.1";
    int port = 0;
    // "ADDR:PORT" as the HTTP server takes it ("[::1]:9100" for IPv6).
    std::string ListenText() const;
};

// nullopt for an empty text, a port outside 1 ... 65535, or an address that is not an IPv4 or
// IPv6 literal (host names are not looked up: the endpoint must not depend on DNS at start).
std::optional<MetricsEndpoint> ParseMetricsEndpoint(std::string_view text);

} // namespace velin
