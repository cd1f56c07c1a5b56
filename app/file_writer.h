#pragma once
// The one way the program writes its files. A file is replaced whole: the new contents go to a
// temporary file beside it, every write is checked, the data is flushed to the disk and only
// then renamed over the old file, so a full disk or a crash mid-write leaves the old file as it
// was. A log is appended to in one write per row, never through a symbolic link.

#include <string>
#include <string_view>

#include "app/io_result.h"

namespace velin {

// Replaces the file at path with bytes. A link to an existing file replaces the file it names;
// the old file's permissions are kept. Something that is not a regular file is never replaced.
// A failure with its reason when the old file was left as it was.
IoResult ReplaceFile(const std::string& path, std::string_view bytes);

enum class LogAppendStatus { Ok, OpenFailed, NotRegular, WriteFailed, SyncFailed };

struct LogAppend {
    LogAppendStatus status = LogAppendStatus::Ok;
    int error = 0;  // errno of the step that failed
    bool ok() const { return status == LogAppendStatus::Ok; }
};

// Appends row to the regular file at path (created when missing), header first when the file is
// empty, in one write flushed to the disk; a write that falls short is cut off again, so the
// file never ends in half a row. A symbolic link (also a dangling one), a FIFO or a device in
// its place is refused and nothing is written anywhere.
LogAppend AppendToLog(const std::string& path, std::string_view header, std::string_view row);

} // namespace velin
