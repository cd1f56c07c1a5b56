/*
 * Reads the command line from left to right into a ServerOptions and stops at the first error,
 * returning the reason in place of the options. An option's value may be attached with '=' or
 * follow as the next argument; both forms end up in the same variable before the checks. The three
 * options that take a value may each be given once, while help and version only set a flag.
 */
#include "server/server_options.h"

#include "app/parse_number.h"

namespace velin {

namespace {

// The highest instance number: TCP port BasePort + N must stay a port.
constexpr int kMaxInstance = 999;

} // namespace

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args)
{
    ServerOptions o;
    bool haveSettings = false, haveInstance = false, haveMetrics = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Split at the first '=' only: "--settings=a=b" gives the value "a=b". "--settings=" gives
        // an empty value, which counts as given and so does not consume the next argument.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "-h" || name == "--help") {
            o.help = true;
            // Parsing goes on after help, so a later unknown option still makes the whole result
            // an error.
            continue;
        }
        if (name == "--version") {
            o.version = true;
            continue;
        }
        const bool takesValue = name == "--settings" || name == "--instance" || name == "--metrics";
        if (!takesValue)
            return {std::nullopt, "unknown option " + args[i]};
        if (!value) {
            if (i + 1 >= args.size())
                return {std::nullopt, name + " needs a value"};
            // The next argument is taken whatever it looks like: "--settings --help" names a file
            // "--help". Advancing i keeps the loop from reading it again as an option.
            value = args[++i];
        }
        // A reference to the flag of this option, so one test and one assignment serve all three.
        bool& seen = name == "--settings" ? haveSettings : name == "--instance" ? haveInstance : haveMetrics;
        if (seen)
            return {std::nullopt, name + " given twice"};
        seen = true;
        if (name == "--settings") {
            if (value->empty())
                return {std::nullopt, "--settings needs a file"};
            o.settingsPath = *value;
        } else if (name == "--instance") {
            // Both limits are allowed: 1 and 999 pass, 0 and 1000 are refused with the text below.
            const auto n = ParseInt(*value, 1, kMaxInstance);
            if (!n)
                return {std::nullopt, "--instance takes a number from 1 to " + std::to_string(kMaxInstance) +
                                          ", not " + *value};
            o.instance = static_cast<int>(*n);
        } else {
            o.metrics = ParseMetricsEndpoint(*value);
            if (!o.metrics)
                return {std::nullopt, "--metrics takes [ADDR:]PORT with an IP address, not " + *value};
        }
    }
    return {o, {}};
}

std::string ServerUsageText()
{
    return "Usage: rozadediz-server [--settings FILE] [--instance N] [--metrics [ADDR:]PORT]\n"
           "\n"
           "Holds one codec's serial line and serves it to desktop instances as a sharing server.\n"
           "It always runs as the server, whatever [Ports] Network and Server say: it listens on\n"
           "TCP port BasePort ([Network], default 700) + N and admits the clients that IP.ADR permits.\n"
           "\n"
           "  --settings FILE      the settings file (default: the instance's own, as the program's)\n"
           "  --instance N         instance number N (default 1)\n"
           "  --metrics [ADDR:]PORT  serve /metrics for Prometheus (127.0.0.1 without ADDR; off by default)\n"
           "  --help, --version\n"
           "\n"
           "One line per event goes to standard error; SIGTERM or SIGINT ends it in order (exit 0).\n";
}

} // namespace velin
