// rozadediz-server: one codec's serial line, shared with desktop instances over TCP, without a
// window; runs until SIGTERM or SIGINT.

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/app_context.h"
#include "app/termination_signals.h"
#include "res/strings.h"
#include "frame/frame_metrics.h"
#include "server/codec_server.h"
#include "server/log_sink.h"
#include "server/server_options.h"
#include "server/server_texts.h"

namespace {

// The desktop program's command line for the same settings file and instance: a path names the
// file, "/iN N" the instance's own.
std::vector<std::string> DesktopArguments(const char* argv0, const velin::ServerOptions& o)
{
    std::vector<std::string> args{argv0 ? argv0 : "rozadediz-server"};
    if (!o.settingsPath.empty()) {
        // Absolute, and so with a '/': a bare name means the file in the current directory.
        args.push_back(QFileInfo(QString::fromLocal8Bit(o.settingsPath)).absoluteFilePath().toLocal8Bit().toStdString());
    } else if (o.instance > 1) {
        args.push_back("/i" + std::to_string(o.instance));
        args.push_back(std::to_string(o.instance));
    }
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const velin::ServerOptionsResult parsed = velin::ParseServerOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "rozadediz-server: %s\n\n%s", parsed.error.c_str(), velin::ServerUsageText().c_str());
        return 2;
    }
    const velin::ServerOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(velin::ServerUsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("rozadediz-server %s\n", VELIN_VERSION);
        return 0;
    }

    int qtArgc = 1;
    QCoreApplication application(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rozadediz-server"));
    velin::StreamLog log;
    velin::UseLanguage(velin::ChosenLanguage(nullptr));

    std::vector<std::string> desktop = DesktopArguments(argc > 0 ? argv[0] : nullptr, options);
    std::vector<char*> desktopArgv;
    for (std::string& a : desktop)
        desktopArgv.push_back(a.data());
    velin::AppContext& app = velin::App();
    const velin::StartupResult started =
        velin::InitApplication(static_cast<int>(desktopArgv.size()), desktopArgv.data(), app,
                               [](const std::string&, const std::vector<std::string>&, const std::string&) { return true; });
    if (!started.ok) {
        log.Write(velin::LogPriority::Error, started.message);
        return 1;
    }
    velin::UseLanguage(velin::ChosenLanguage(&app.profile));
    // The server is instance N alone on this host: a busy server sends nobody on to N + 1.
    app.instanceNumber = options.instance;
    app.instanceCount = options.instance;
    if (!started.notice.empty())
        log.Write(velin::LogPriority::Warning, started.notice);

    velin::CodecServer server(app, log);
    server.SetClosedHandler([] { QCoreApplication::quit(); });
    // A second signal while the server closes is ignored: the close is already under way.
    const velin::TerminationSignals termination([&server](int) { server.Stop(); });

    if (!server.Start())
        return 1;

    // The metrics are an addition to the codec's service, not a condition of it: an endpoint
    // that cannot listen is logged and the codec stays served.
    velin::FrameMetricsStart metrics;
    if (options.metrics) {
        metrics = velin::StartFrameMetrics(server.frame(), *options.metrics);
        if (!metrics.error.empty())
            log.Write(velin::LogPriority::Error, metrics.error);
    }

    const int status = server.closed() ? 0 : QCoreApplication::exec();
    log.Write(velin::LogPriority::Info, velin::server_text::Stopped);
    return status;
}
