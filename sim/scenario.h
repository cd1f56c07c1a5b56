#pragma once
// Scenarios: a file of timed simulator commands ("+1.5 incoming 0345"), replayed on a thread of
// their own, so a training session or a regression test plays a whole situation. Each line waits
// its delay after the line before it, then runs like a line typed on velin-sim's stdin.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velin::sim {

class CodecSimulator;

struct ScenarioStep {
    int lineNo = 0;
    int delayMs = 0;     // after the step before
    std::string command; // a simulator command line
};

// Reads a whole scenario; blank lines and "#" comments are skipped. A line without "+SECONDS"
// or with a command the simulator does not know refuses the file: nullopt, and error names
// the line ("Zeile 3: ...").
std::optional<std::vector<ScenarioStep>> ParseScenario(const std::string& text, const CodecSimulator& sim,
                                                       std::string* error);
// The largest scenario file read.
inline constexpr std::int64_t kMaxScenarioFile = 4 * 1024 * 1024;
// The same from a file; a file that cannot be read, is not a regular file or is larger than
// kMaxScenarioFile is refused too.
std::optional<std::vector<ScenarioStep>> LoadScenario(const std::string& path, const CodecSimulator& sim,
                                                      std::string* error);

class ScenarioPlayer {
public:
    using ReplyFn = std::function<void(const ScenarioStep&, const std::string& reply)>;
    ScenarioPlayer() = default;
    ~ScenarioPlayer(); // stops the replay
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    // Replays the steps on a thread; reply is called after each step, done (if given) at the end.
    void Start(CodecSimulator& sim, std::vector<ScenarioStep> steps, ReplyFn reply,
               std::function<void()> done = {});
    // Ends the replay at its next wait; returns once the thread has ended.
    void Stop();
    bool Finished() const;

private:
    mutable std::mutex m_;
    std::condition_variable_any cv_; // its waits end at the thread's stop request
    bool finished_ = false;
    std::jthread thread_;
};

} // namespace velin::sim
