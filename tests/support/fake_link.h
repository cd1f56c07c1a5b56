#pragma once
// An in-process codec link for frame tests that only look at what the frame sends and what it
// does with what comes back: no port, no threads. The record outlives the links the frame
// makes and drops, so a test reads it across a link set-up.

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "link/codec_link_interface.h"
#include "res/ids.h"

namespace velin::testing {

struct FakeCodec {
    std::vector<TelegrammTyp> sent;                     // in queuing order
    std::deque<std::unique_ptr<TelegrammTyp>> received; // waiting for the frame to fetch
    std::function<void(int)> post;                      // the current link's owner
    int links = 0;                                      // links made so far

    // A telegram from the codec; the owner is told as the serial link tells it.
    void Receive(const TelegrammTyp& t)
    {
        auto copy = std::make_unique<TelegrammTyp>(t);
        copy->kind = static_cast<int>(MsgKind::Telegram);
        received.push_back(std::move(copy));
        if (post)
            post(ids::NotifyTelegrams);
    }
    std::vector<TelegrammTyp> TakeSent() { return std::exchange(sent, {}); }
};

class FakeLink : public CodecLink {
public:
    FakeLink(FakeCodec& codec, std::function<void(int)> post) : codec_(codec)
    {
        codec_.post = std::move(post);
        ++codec_.links;
    }
    ~FakeLink() override { codec_.post = nullptr; }

    void Queue(std::unique_ptr<TelegrammTyp> t) override
    {
        if (t->type() == tt::QueueMarker) {
            // Answered as the serial link answers it once everything before it is sent.
            codec_.Receive(MakeQueueEcho());
            return;
        }
        codec_.sent.push_back(*t);
    }
    bool FetchReceived(std::unique_ptr<TelegrammTyp>& out) override
    {
        if (codec_.received.empty())
            return false;
        out = std::move(codec_.received.front());
        codec_.received.pop_front();
        return true;
    }
    void ClearQueues() override { codec_.received.clear(); }
    void Close(const Waiter& = {}) override {}
    int linkUp() const override { return 1; }

private:
    FakeCodec& codec_;
};

} // namespace velin::testing
