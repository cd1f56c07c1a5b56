#pragma once
// The call log: with CallLog=1 in [Extended], one row per finished call is appended to calls.csv
// in the program directory, for billing and audit. A call runs from the first channel that leaves
// idle to the report that makes the last one idle again. It watches the channel reports before
// the call handling does, so that reports taken while the incoming-call dialog waits keep their
// order here.

#include <QDateTime>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/io_result.h"
#include "app/app_context.h"
#include "control/call_record.h"
#include "control/frame_observer.h"
#include "control/observer_broadcast.h"
#include "control/frame_state.h"
#include "control/status_record.h"
#include "control/ui_service.h"

namespace velin {

// The file's first line.
std::string CallLogHeader();
// One row (with its line end), UTF-8, fields quoted where the CSV rules need it.
std::string CallLogRow(const CallRecord& r);
// A field as CSV writes it: quoted when it holds a comma, a quote, a line break or outer blanks.
std::string CsvField(const std::string& utf8);
// Appends the row in one write (the header first when the file is new or empty) and flushes it
// to the disk. A write that falls short is cut off again, so the file never ends in half a row.
// A symbolic link, a FIFO or a device in the file's place is refused and never written through.
// False with a German reason in error when it could not be written.
IoResult AppendCallRow(const std::string& path, const CallRecord& r);

class CallLog : public FrameObserver {
public:
    using WallClock = std::function<QDateTime()>;
    // Reads the numbers and partner of the call and the codec's charge unit and currency.
    // events, when given, hears each call begin and end, whether CallLog is on or not.
    CallLog(AppContext& app, const CallState& call, const CodecStatus& status, UiService& ui, WallClock now = {},
            ObserverBroadcast* events = nullptr);

    void OnChannelReport(const ChannelReport& report) override;
    std::string Path() const;

private:
    enum class Channel { Idle, Busy, Connected };
    void Finish(int cause);

    AppContext& app_;
    const CallState& call_;
    const CodecStatus& status_;
    UiService& ui_;
    WallClock now_;
    ObserverBroadcast* events_;
    std::array<Channel, 6> channels_{};
    std::array<bool, 6> used_{};
    std::array<long long, 6> units_{};
    std::array<std::string, 6> numbers_;
    bool inCall_ = false;
    bool logging_ = false; // CallLog was on when the call began
    CallRecord record_;
    bool warned_ = false;  // one message per session for a file that cannot be written
};

} // namespace velin
