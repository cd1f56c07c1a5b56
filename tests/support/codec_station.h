#pragma once
// One codec of a station as real processes: velin-sim on a link path and rozadediz-server on it,
// in a program directory of their own, with a free base port and the metrics endpoint on a free
// loopback port. IP.ADR permits 127.0.0.1 as "Studio 2".

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "net/access_list.h"
#include "support/http_get.h"
#include "support/net_support.h"
#include "support/sim_fixture.h"

namespace velin::test {

// The value of one series ("name{labels}" as the text format writes it) in a scrape.
inline std::optional<double> SampleOf(const std::string& body, const std::string& series)
{
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(series + " ", 0) == 0)
            return std::strtod(line.c_str() + series.size() + 1, nullptr);
    return std::nullopt;
}

inline int Occurrences(const std::string& in, const std::string& text)
{
    int n = 0;
    for (std::size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1))
        ++n;
    return n;
}

class CodecStation {
public:
    // False when the directory, the ports or the files could not be made.
    bool Prepare()
    {
        if (!dir.isValid())
            return false;
        base = velin::testing::FreeBasePort(1);
        metricsPort = velin::testing::FreePort();
        link = dir.filePath("codec").toStdString();
        settings = dir.filePath("studio.ini").toStdString();
        CAccessList list;
        list.Insert(CIPAdresse::Make(127, 0, 0, 1, "Studio 2", 1));
        if (base <= 0 || metricsPort <= 0 || !list.Save(dir.filePath("IP.ADR").toStdString()).ok())
            return false;
        QFile f(QString::fromStdString(settings));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(("[Ports]\nCodec1Port=" + link + "\n[Network]\nBasePort=" + std::to_string(base) + "\n").c_str());
        return true;
    }
    ~CodecStation()
    {
        StopServer();
        StopSim();
    }

    bool StartSim()
    {
        sim = std::make_unique<ChildProcess>(std::vector<std::string>{BuildPath("velin-sim"), "--link", link},
                                             ProcessOptions{.env = {}, .pipeStdin = true});
        return sim->started() &&
               velin::testing::PumpQt([this] { return QFileInfo::exists(QString::fromStdString(link)); }, 5000);
    }
    void StopSim()
    {
        if (!sim)
            return;
        sim->WriteLine("quit");
        sim->CloseStdin();
        if (sim->Wait(3000) < 0) {
            sim->Signal(SIGKILL);
            sim->Wait(3000);
        }
        sim.reset();
    }
    bool StartServer()
    {
        server = std::make_unique<ChildProcess>(
            std::vector<std::string>{BuildPath("rozadediz-server"), "--settings", settings, "--metrics",
                                     "127.0.0.1:" + std::to_string(metricsPort)},
            ProcessOptions{{"ROZADEDIZ_HOME=" + dir.path().toStdString(),
                            "XDG_CONFIG_HOME=" + dir.filePath("config").toStdString()}});
        return server->started();
    }
    // SIGTERM and the exit status; -1 when it had to be killed.
    int StopServer()
    {
        if (!server || !server->started() || server->Wait(0) >= 0)
            return server && server->started() ? server->Wait(0) : 0;
        server->Signal(SIGTERM);
        const int status = server->Wait(10000);
        if (status < 0) {
            server->Signal(SIGKILL);
            server->Wait(3000);
        }
        return status;
    }
    // Waits until the server's standard error holds text (count times).
    bool WaitLine(const std::string& text, int ms, int count = 1)
    {
        return velin::testing::PumpQt([&] { return Occurrences(server->Stderr(), text) >= count; }, ms);
    }
    std::optional<double> Scraped(const std::string& series) { return SampleOf(Scrape(metricsPort).body, series); }
    // Scrapes until the series has the value.
    bool ScrapedUntil(const std::string& series, double value, int ms = 10000)
    {
        return velin::testing::PumpQt([&] { return Scraped(series) == value; }, ms);
    }

    QTemporaryDir dir;
    int base = 0, metricsPort = 0;
    std::string link, settings;
    std::unique_ptr<ChildProcess> sim, server;
};

} // namespace velin::test
