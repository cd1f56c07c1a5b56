/*
 * Keeps received telegrams flowing to a handler while a download worker waits for time to pass or
 * for a condition. For and Until both empty the queue through TakeWaiting before each sleep on the
 * line.
 */
#include "download/receive_pump.h"

#include <algorithm>
#include <memory>

#include "app/clock.h"
#include "app/timing.h"
#include "link/codec_line.h"
#include "link/codec_link_interface.h"

namespace velin {

ReceivePump::ReceivePump(CodecLink& link, CodecLine& line, const DownloadReporter& reporter, Handler handler)
    : link_(link), line_(line), reporter_(reporter), handler_(std::move(handler))
{
}

// A negative max takes all that waits. Without a handler the telegrams are dropped.
bool ReceivePump::TakeWaiting(int max)
{
    bool any = false;
    std::unique_ptr<TelegrammTyp> t;
    for (int n = 0; (max < 0 || n < max) && link_.FetchReceived(t); ++n) {
        any = true;
        if (handler_)
            handler_(*t);
    }
    return any;
}

void ReceivePump::For(int ms) { Until({}, ms); }

// The condition is asked before the abort flag, so a result already there wins. Without a
// condition the abort flag is ignored and the full time passes.
bool ReceivePump::Until(const std::function<bool()>& done, int ms)
{
    const std::int64_t deadline = TickCount() + ms;
    for (;;) {
        TakeWaiting();
        if (done) {
            if (done())
                return true;
            if (!reporter_.Running())
                return false;
        }
        const std::int64_t left = deadline - TickCount();
        if (left <= 0)
            return done && done();
        // Woken by the next telegram; the abort flag is looked at between telegrams at the latest.
        line_.WaitReceived(static_cast<int>(std::min<std::int64_t>(left, Times().downloadAbortCheck)));
    }
}

void ReceivePump::Flush(int max) { TakeWaiting(max); }

void ReceivePump::Resync()
{
    for (int i = 0; i < 256; ++i)
        line_.WriteByte(0x05);
}

} // namespace velin
