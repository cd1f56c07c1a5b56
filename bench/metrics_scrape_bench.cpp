// The median time of one scrape of the station's metrics over loopback TCP (goal < 5 ms): the
// exporter as the programs run it, every family filled, a fresh connection per scrape as a
// Prometheus server makes it.
//
//   build/bench/bench_metrics_scrape [scrapes]     (default 200)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <prometheus/registry.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/parse_number.h"
#include "metrics/metrics_exporter.h"
#include "metrics/station_metrics.h"

namespace {

// One GET /metrics; the bytes of the answer, 0 on failure.
std::size_t Scrape(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::size_t got = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
        // Connection: close matters here: the read loop below stops only when the server closes
        // its end, so a kept-open connection would stall the scrape.
        const std::string request = "GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        // A short or failed write skips the reading, so got stays 0 and the caller sees a failure.
        if (::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            char buffer[16384];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return got;
}

} // namespace

// Exit status 0 when the median meets the goal, 1 when it misses or when the exporter or a scrape
// fails, 2 on a bad argument.
int main(int argc, char** argv)
{
    int scrapes = 200;
    if (argc > 1) {
        const auto n = velin::ParseInt(argv[1], 1, 100000);
        if (!n) {
            std::fprintf(stderr, "usage: bench_metrics_scrape [scrapes]\n");
            return 2;
        }
        scrapes = static_cast<int>(*n);
    }
    auto registry = std::make_shared<prometheus::Registry>();
    velin::StationMetrics metrics(*registry);
    velin::CodecStatus st;
    st.deviceFlags = 0x0C;
    st.versionIfeMajor = 3;
    st.codecSoftware = "MPG 4.21";
    st.sendRates = {128, 112, 16, 0};
    metrics.TakeStatus(st);
    metrics.TakeLink(true, {1, 2, 3}, true);
    std::string error;
    // Port 0 lets the system pick a free port, which the loop below asks for through
    // exporter->port().
    const auto exporter = velin::MetricsExporter::Start({"127.0.0.1", 0}, registry, &error);
    if (!exporter) {
        std::fprintf(stderr, "bench_metrics_scrape: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> ms;
    std::size_t bytes = 0;
    for (int i = 0; i < scrapes; ++i) {
        // The timed span covers connecting, sending, reading to the end of the answer and closing
        // the socket.
        const auto t0 = std::chrono::steady_clock::now();
        // Overwritten on each pass, so the printed size is that of the last scrape.
        bytes = Scrape(exporter->port());
        const auto t1 = std::chrono::steady_clock::now();
        if (bytes == 0) {
            std::fprintf(stderr, "bench_metrics_scrape: scrape %d failed\n", i + 1);
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    // The median and the percentile below are picked by index and need ascending order.
    std::sort(ms.begin(), ms.end());
    // At least one scrape ran, so the index is valid; with 200 values it is ms[100], the upper of
    // the two middle ones.
    const double median = ms[ms.size() / 2];
    std::printf("scrapes: %d of %zu bytes\n", scrapes, bytes);
    // For 200 scrapes the percentile index is 200 * 9 / 10 = 180; for one scrape it is 0.
    std::printf("median scrape: %.3f ms (goal < 5 ms), 90th percentile %.3f ms, slowest %.3f ms\n", median,
                ms[ms.size() * 9 / 10], ms.back());
    return median < 5.0 ? 0 : 1;
}
