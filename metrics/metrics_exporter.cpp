#include "metrics/metrics_exporter.h"

#include <CivetServer.h>
#include <civetweb.h>
#include <prometheus/exposer.h>
#include <prometheus/registry.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stop_token>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "res/strings.h"

namespace velin {
namespace {

constexpr char kPath[] = "/metrics";

// Runs before the library's handler. Left alone, the library serves every path below /metrics,
// answers POST and HEAD with 404 and only PUT and DELETE with 405.
int OnlyGetMetrics(mg_connection* conn)
{
    const mg_request_info* request = mg_get_request_info(conn);
    if (!request || !request->local_uri || std::strcmp(request->local_uri, kPath) != 0) {
        mg_send_http_error(conn, 404, "%s", "Not Found\n");
        return 404;
    }
    if (!request->request_method || std::strcmp(request->request_method, "GET") != 0) {
        mg_response_header_start(conn, 405);
        mg_response_header_add(conn, "Allow", "GET", -1);
        mg_response_header_add(conn, "Content-Length", "0", -1);
        mg_response_header_send(conn);
        return 405;
    }
    return 0;
}

const CivetCallbacks& Callbacks()
{
    static const CivetCallbacks callbacks = [] {
        CivetCallbacks c;
        c.begin_request = &OnlyGetMetrics;
        return c;
    }();
    return callbacks;
}

// Why the server could not listen: the library only says that it could not. A bind of our own
// to the same address gives the system's reason.
std::string ListenFailure(const MetricsEndpoint& endpoint)
{
    sockaddr_storage storage{};
    socklen_t size = 0;
    int family = AF_INET;
    if (endpoint.address.find(':') != std::string::npos) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = family = AF_INET6;
        a->sin6_port = htons(static_cast<std::uint16_t>(endpoint.port));
        if (::inet_pton(AF_INET6, endpoint.address.c_str(), &a->sin6_addr) != 1)
            return str::MetricsNoSuchAddress;
        size = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<std::uint16_t>(endpoint.port));
        if (::inet_pton(AF_INET, endpoint.address.c_str(), &a->sin_addr) != 1)
            return str::MetricsNoSuchAddress;
        size = sizeof *a;
    }
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::strerror(errno);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one); // as the library binds
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&storage), size);
    const int reason = errno;
    ::close(fd);
    if (bound == 0)
        return str::MetricsNotStarted;
    switch (reason) {
    case EADDRINUSE: return str::MetricsPortInUse;
    case EADDRNOTAVAIL: return str::MetricsNoSuchAddress;
    case EACCES: return str::MetricsPortPrivileged;
    default: return std::strerror(reason);
    }
}

// One connection to the listening address, closed again at once. The library's accepting thread
// waits on its listening socket for up to 2 s (a compiled-in quantum no option changes) and only
// then sees that it is to stop; a connection ends that wait at once.
void Knock(const std::string& address, int port)
{
    sockaddr_storage storage{};
    socklen_t size = 0;
    int family = AF_INET;
    if (address.find(':') != std::string::npos) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = family = AF_INET6;
        a->sin6_port = htons(static_cast<std::uint16_t>(port));
        if (address == "::" || ::inet_pton(AF_INET6, address.c_str(), &a->sin6_addr) != 1)
            a->sin6_addr = in6addr_loopback;
        size = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<std::uint16_t>(port));
        if (address == "0.0.0.0" || ::inet_pton(AF_INET, address.c_str(), &a->sin_addr) != 1)
            a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        size = sizeof *a;
    }
    // Non-blocking: an address of this host answers at once or not at all.
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&storage), size) != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 50);
    }
    ::close(fd);
}

} // namespace

MetricsExporter::~MetricsExporter()
{
    if (!exposer_)
        return;
    // Knocks until the library has stopped; a knock before its stop flag is set is served as an
    // empty connection, and the next one wakes it again.
    std::jthread knocker([address = address_, port = port_](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        do
            Knock(address, port);
        while (!wake.wait_for(lock, stop, std::chrono::milliseconds(10), [&stop] { return stop.stop_requested(); }));
    });
    exposer_.reset();
}

std::unique_ptr<MetricsExporter> MetricsExporter::Start(const MetricsEndpoint& endpoint,
                                                        std::shared_ptr<prometheus::Registry> registry,
                                                        std::string* error)
{
    std::unique_ptr<MetricsExporter> exporter(new MetricsExporter);
    exporter->registry_ = std::move(registry);
    try {
        // Two threads: a scrape never waits behind a slow client for long.
        exporter->exposer_ = std::make_unique<prometheus::Exposer>(
            std::vector<std::string>{"listening_ports", endpoint.ListenText(), "num_threads", "2"}, &Callbacks());
    } catch (const std::exception&) {
        if (error)
            *error = str::Fill(str::MetricsListenFailed, {endpoint.ListenText(), ListenFailure(endpoint)});
        return nullptr;
    }
    exporter->exposer_->RegisterCollectable(exporter->registry_, kPath);
    const std::vector<int> ports = exporter->exposer_->GetListeningPorts();
    exporter->port_ = ports.empty() ? endpoint.port : ports.front();
    exporter->address_ = endpoint.address;
    return exporter;
}

} // namespace velin
