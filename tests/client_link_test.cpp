// The sharing client's link: telegrams to the server, the queue marker answered at once.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "link/client_link.h"

namespace velin {

namespace {
// Records what the link hands the network client.
class RecordingClient : public NetworkClientEndpoint {
public:
    void SendToServer(std::unique_ptr<TelegrammTyp> t) override { sent.push_back(std::move(t)); }
    void QueueReceived(std::unique_ptr<TelegrammTyp> t) override { queued.push_back(std::move(t)); }
    std::unique_ptr<TelegrammTyp> FetchMessage() override
    {
        if (queued.empty())
            return nullptr;
        auto t = std::move(queued.front());
        queued.erase(queued.begin());
        return t;
    }
    std::vector<std::unique_ptr<TelegrammTyp>> sent, queued;
};
} // namespace

TEST(ClientLink, TelegramsGoToTheServerAndTheMarkerIsAnsweredLocally)
{
    RecordingClient client;
    ClientLink link(client);
    const std::uint8_t data[] = {4, 0, 0, 0};
    link.SendControlTelegram(data, 30);
    link.SendQueueMarker();
    ASSERT_EQ(client.sent.size(), 2u);
    EXPECT_EQ(client.sent[0]->kind, 1);
    EXPECT_EQ(client.sent[0]->pause, 30u);
    EXPECT_EQ(client.sent[0]->length(), 10);
    std::unique_ptr<TelegrammTyp> t;
    ASSERT_TRUE(link.FetchReceived(t));
    EXPECT_EQ(t->type(), tt::Echo);
    EXPECT_FALSE(link.FetchReceived(t));
}

TEST(ClientLink, WithoutAnEndpointNothingIsSentOrFetched)
{
    RecordingClient* endpoint = nullptr;
    ClientLink link([&endpoint]() -> NetworkClientEndpoint* { return endpoint; });
    link.SendQueueMarker();
    std::unique_ptr<TelegrammTyp> t;
    EXPECT_FALSE(link.FetchReceived(t));
    // The endpoint is asked at each use: one that comes later is used from then on.
    RecordingClient client;
    endpoint = &client;
    link.SendCommand("warm");
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_TRUE(client.queued.empty());
    EXPECT_EQ(link.linkUp(), 0);
}

} // namespace velin
