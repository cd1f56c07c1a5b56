// The simulator's side of the settings dialogs on its pseudo-terminal: the serial-interface mode
// decides which line settings the codec understands.

#include <gtest/gtest.h>

#include <termios.h>
#include <unistd.h>

#include "link/telegram.h"
#include "sim/device_model.h"
#include "support/sim_fixture.h"

using namespace velin;
using namespace velin::test;
using Bytes = std::vector<std::uint8_t>;

namespace {

class SimSettings : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        sim.InstallDeviceModel();
        fd = OpenRawPort(slave);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override
    {
        if (fd >= 0)
            close(fd);
        SimFixture::TearDown();
    }
    // The port's rate and parity, as the program sets them.
    void Line(speed_t speed, bool odd)
    {
        termios tio {};
        ASSERT_EQ(tcgetattr(fd, &tio), 0);
        cfsetspeed(&tio, speed);
        tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD);
        if (odd)
            tio.c_cflag |= PARODD;
        ASSERT_EQ(tcsetattr(fd, TCSANOW, &tio), 0);
    }
    // True when the codec acknowledges the telegram.
    bool Acknowledged(const Bytes& data)
    {
        const Bytes ack = EncodeWire(MakeCodecTelegram(tt::Ack, Bytes{1}));
        if (!WritePort(fd, EncodeWire(MakeControlTelegram(data))))
            return false;
        const Bytes got = ReadPort(fd, ack.size(), 400);
        ReadPort(fd, 4096, 50); // and whatever the codec answers besides
        return got == ack;
    }

    int fd = -1;
};

TEST_F(SimSettings, SerialModeDecidesTheLineTheCodecUnderstands)
{
    Line(B9600, true);
    EXPECT_TRUE(Acknowledged({4, 0, 0, 0})); // no mode set: any line
    EXPECT_TRUE(Acknowledged({106, 19, 13, 0}));
    EXPECT_EQ(sim.deviceModel()->state().backup[19], 13);
    EXPECT_FALSE(Acknowledged({4, 0, 0, 0})) << "Normal: 19200 baud without parity";
    Line(B19200, true);
    EXPECT_FALSE(Acknowledged({4, 0, 0, 0}));
    Line(B19200, false);
    EXPECT_TRUE(Acknowledged({4, 0, 0, 0}));
    EXPECT_TRUE(Acknowledged({106, 19, 44, 0}));
    EXPECT_FALSE(Acknowledged({4, 0, 0, 0})) << "Keypad: 9600 baud, odd parity";
    Line(B9600, true);
    EXPECT_TRUE(Acknowledged({4, 0, 0, 0}));
    EXPECT_EQ(sim.counters().wrongLine, 3u);
    // Another setting of [106, ...] leaves the line alone.
    EXPECT_TRUE(Acknowledged({106, 18, 13, 0}));
    EXPECT_TRUE(Acknowledged({4, 0, 0, 0}));
    EXPECT_NE(sim.Command("state").find("serial interface keypad (9600 O)"), std::string::npos) << sim.Command("state");
}

} // namespace
