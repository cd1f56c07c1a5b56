#pragma once
// Where the server's lines go: standard error, one line per event. Under systemd (JOURNAL_STREAM
// set) each line starts with its syslog priority, as sd-daemon(3) describes, so the journal
// keeps errors and warnings apart from the rest.

#include <cstdio>
#include <string>

namespace velin {

enum class LogPriority { Error = 3, Warning = 4, Info = 6 };

class LogSink {
public:
    virtual ~LogSink() = default;
    // text is Latin-1, as everywhere in the core; line breaks in it become spaces.
    virtual void Write(LogPriority priority, const std::string& text) = 0;
};

// The line as written, in UTF-8 with its newline; with the "<N>" prefix when journal is set.
std::string FormatLogLine(LogPriority priority, const std::string& latin1, bool journal);

class StreamLog : public LogSink {
public:
    // journal: whether to prefix the priority; by default when JOURNAL_STREAM is set.
    explicit StreamLog(std::FILE* out = stderr);
    StreamLog(std::FILE* out, bool journal) : out_(out), journal_(journal) {}
    void Write(LogPriority priority, const std::string& text) override;

private:
    std::FILE* out_;
    bool journal_;
};

} // namespace velin
