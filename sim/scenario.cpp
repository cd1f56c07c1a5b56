/*
 * Turns scenario text into timed steps and plays them against a simulator. Parsing checks the
 * whole text first, including that each command word is known to the simulator, so a bad line
 * yields no steps at all. The player then runs the steps on its own thread, where the callbacks
 * run too. The mutex guards the finished flag and serves the interruptible wait.
 */
#include "sim/scenario.h"

#include <chrono>
#include <sstream>

#include "app/file_reader.h"
#include "app/parse_number.h"
#include "app/text.h"
#include "sim/codec_sim.h"

namespace velin::sim {

namespace {

// A day between two steps is beyond any session; a longer delay is a typing error.
constexpr double kMaxDelaySeconds = 86400;

} // namespace

std::optional<std::vector<ScenarioStep>> ParseScenario(const std::string& text, const CodecSimulator& sim,
                                                       std::string* error)
{
    std::vector<ScenarioStep> steps;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto refuse = [&](const std::string& why) -> std::optional<std::vector<ScenarioStep>> {
        if (error)
            *error = "Zeile " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line(Trim(raw, kWhitespace));
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] != '+')
            return refuse("erwartet \"+SEKUNDEN Befehl\", nicht \"" + line + "\"");
        // The line is already trimmed, so a blank found here always has command text after it.
        const auto sp = line.find_first_of(" \t");
        if (sp == std::string::npos)
            return refuse("kein Befehl nach der Wartezeit");
        const auto delay = ParseDouble(line.substr(1, sp - 1), 0, kMaxDelaySeconds);
        if (!delay)
            return refuse("Wartezeit \"" + line.substr(0, sp) + "\" ist keine Zahl von 0 bis 86400");
        ScenarioStep step;
        step.lineNo = lineNo;
        // Adding 0.5 rounds to the nearest millisecond: "+1.2346" gives 1235. The one-day limit,
        // 86400000 ms, fits an int.
        step.delayMs = static_cast<int>(*delay * 1000 + 0.5);
        step.command = Trim(line.substr(sp), kWhitespace);
        const std::string word = step.command.substr(0, step.command.find_first_of(" \t"));
        if (!sim.HasCommand(word))
            return refuse("unbekannter Befehl \"" + word + "\"");
        steps.push_back(std::move(step));
    }
    return steps;
}

std::optional<std::vector<ScenarioStep>> LoadScenario(const std::string& path, const CodecSimulator& sim,
                                                      std::string* error)
{
    const FileRead file = ReadOutsideFile(path, kMaxScenarioFile);
    if (!file.ok()) {
        if (error)
            *error = "Die Datei " + path + " kann nicht gelesen werden.";
        return std::nullopt;
    }
    return ParseScenario(file.bytes, sim, error);
}

ScenarioPlayer::~ScenarioPlayer() { Stop(); }

void ScenarioPlayer::Start(CodecSimulator& sim, std::vector<ScenarioStep> steps, ReplyFn reply,
                           std::function<void()> done)
{
    // The old thread must end before the flag is cleared, or it could still set it for the new
    // replay.
    Stop();
    {
        std::lock_guard lock(m_);
        finished_ = false;
    }
    // sim is captured by reference and must outlive the replay; steps and callbacks move into the
    // thread.
    thread_ = std::jthread([this, &sim, steps = std::move(steps), reply = std::move(reply),
                            done = std::move(done)](std::stop_token stop) {
        auto next = std::chrono::steady_clock::now();
        for (const ScenarioStep& step : steps) {
            // Deadlines build on each other, not on the current time, so a slow command does not
            // delay later steps.
            next += std::chrono::milliseconds(step.delayMs);
            {
                std::unique_lock lock(m_);
                // True means a stop request; reaching the deadline gives false and the command
                // runs.
                if (cv_.wait_until(lock, stop, next, [&stop] { return stop.stop_requested(); }))
                    return;
            }
            const std::string r = sim.Command(step.command);
            if (reply)
                reply(step, r);
        }
        {
            std::lock_guard lock(m_);
            finished_ = true;
        }
        if (done)
            done();
    });
}

void ScenarioPlayer::Stop()
{
    // Must not be called from reply or done, as the thread cannot join itself.
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
}

bool ScenarioPlayer::Finished() const
{
    std::lock_guard lock(m_);
    return finished_;
}

} // namespace velin::sim
