#pragma once
// A codec simulator on a pseudo-terminal for the length of one test, and helpers that talk to
// its slave side as a program would (raw mode, byte by byte).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "sim/codec_sim.h"

namespace velin::test {

// Derive from it (TEST_F) to get `sim` started on its pty and `slave`, the path to open.
// Override TimeScale() to shorten the durations of app/timing.h for the test; the table is
// scaled before the simulator starts (its reassembly deadlines come from it) and reset after.
class SimFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual double TimeScale() const { return 1.0; }

    // Changes some switches, keeping the others: SetFaults([](sim::Faults& f) { f.silent = true; }).
    void SetFaults(const std::function<void(sim::Faults&)>& change);

    sim::CodecSimulator sim;
    std::string slave;
};

// Opens a serial device raw (8N1, no flow control, non-blocking); -1 on failure.
int OpenRawPort(const std::string& path, int baud = 9600);
// Reads until count bytes have come or timeoutMs has passed; returns what came.
std::vector<std::uint8_t> ReadPort(int fd, std::size_t count, int timeoutMs);
bool WritePort(int fd, const std::vector<std::uint8_t>& bytes);

// Milliseconds of CPU time this process has used so far (user and system).
double ProcessCpuMs();

// velin-sim and velinctl as processes: $VELIN_BUILD_DIR/name, else beside the tests directory
// that holds the running test executable.
std::string BuildPath(const std::string& name);

struct ProcessOptions {
    std::vector<std::string> env; // "NAME=value", added to (or replacing in) the environment; "NAME" removes it
    bool pipeStdin = false;
    bool dropPrivileges = false;  // run as nobody (when started as root)
};

// A child process with pipes on stdout and stderr (and stdin when asked). The destructor kills
// it if it still runs.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // One line of stdout without its newline; empty on time-out or end of output.
    std::string ReadLine(int timeoutMs);
    bool WriteLine(const std::string& line);
    void CloseStdin();
    void Signal(int sig);
    // Exit status (128 + signal when killed), or -1 when it is still running after timeoutMs.
    int Wait(int timeoutMs);
    // Everything left on stdout / stderr (call after Wait).
    std::string RestOfStdout();
    std::string Stderr();

private:
    void Pump(int timeoutMs); // moves what the pipes hold into the buffers
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = -1;
    bool outEof_ = false, errEof_ = false;
    std::string outBuf_, errBuf_;
};

struct RunResult {
    int code = -1;
    std::string out, err;
};
// Runs a program to its end (killed after timeoutMs).
RunResult RunProgram(const std::vector<std::string>& argv, const ProcessOptions& options = {}, int timeoutMs = 30000);

} // namespace velin::test
