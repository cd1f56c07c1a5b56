#pragma once
// The server's command line: --settings FILE, --instance N, --metrics [ADDR:]PORT, and --help,
// --version. Anything else is refused with a reason (the program then exits 2 with the usage).

#include <optional>
#include <string>
#include <vector>

#include "app/metrics_endpoint.h"

namespace velin {

struct ServerOptions {
    std::string settingsPath; // as given; empty: the instance's default settings file
    int instance = 1;
    std::optional<MetricsEndpoint> metrics;
    bool help = false;
    bool version = false;
};

struct ServerOptionsResult {
    std::optional<ServerOptions> options;
    std::string error; // when options is empty
};

// args are argv[1] ... argv[argc - 1].
ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args);
std::string ServerUsageText();

} // namespace velin
