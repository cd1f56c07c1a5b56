#pragma once
// The waits of the board downloads: they take the telegrams that arrive in the link's receive
// queue and hand each to the download's handler (which discards what it does not wait for).

#include <functional>

#include "download/download_job.h"
#include "link/telegram.h"

namespace velin {

class ReceivePump {
public:
    using Handler = std::function<void(const TelegrammTyp&)>;
    ReceivePump(CodecLink& link, CodecLine& line, const DownloadReporter& reporter, Handler handler);

    // Takes telegrams for ms, whatever happens meanwhile.
    void For(int ms);
    // Takes telegrams until done() holds, the abort flag is cleared or ms pass; returns done().
    bool Until(const std::function<bool()>& done, int ms);
    // Handles up to max telegrams that are waiting now.
    void Flush(int max);
    // 0x05 256 times: the codec's receiver finds the next start byte.
    void Resync();

private:
    bool TakeWaiting(int max = -1); // true when one was taken
    CodecLink& link_;
    CodecLine& line_;
    const DownloadReporter& reporter_;
    Handler handler_;
};

} // namespace velin
