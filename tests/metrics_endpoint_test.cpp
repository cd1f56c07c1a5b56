#include <gtest/gtest.h>

#include "app/metrics_endpoint.h"

using namespace velin;

TEST(MetricsEndpoint, TakesAPortWithOrWithoutAnAddress)
{
    struct Case {
        const char* text;
        const char* address;
        int port;
        const char* listen;
    };
    for (const Case& c : {Case{"9100", "127.0.0.1", 9100, "127.0.0.1:9100"},
                          Case{"0.0.0.0:9101", "0.0.0.0", 9101, "0.0.0.0:9101"},
                          Case{"[::1]:65535", "::1", 65535, "[::1]:65535"},
                          Case{"192.168.1.20:1", "192.168.1.20", 1, "192.168.1.20:1"}}) {
        const auto e = ParseMetricsEndpoint(c.text);
        ASSERT_TRUE(e) << c.text;
        EXPECT_EQ(e->address, c.address) << c.text;
        EXPECT_EQ(e->port, c.port) << c.text;
        EXPECT_EQ(e->ListenText(), c.listen) << c.text;
    }
}

TEST(MetricsEndpoint, RefusesWhatIsNoEndpoint)
{
    // "65536" is one past the largest port and "91OO" ends in letters, not zeros. The last text
    // has a trailing space, so the whole input must match, not just its beginning.
    for (const char* text : {"", "0", "65536", "-1", "91OO", "localhost:9100", ":9100", "::1:9100",
                             "1.2.3:9100", "1.2.3.4:", "[::1]", "1.2.3.4:9100 "})
        EXPECT_FALSE(ParseMetricsEndpoint(text)) << text;
}
