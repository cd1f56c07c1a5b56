// Telegrams of any type, length and content through the main frame's dispatch and decoders,
// with every subsystem wired as in the program. Nothing may read outside the telegram buffer,
// crash or hang.
//
// Input: byte 0 = message kind (low two bits), byte 1 = length byte L, byte 2 = type, then the
// data from byte 6 on; missing bytes stay zero.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/app_context.h"
#include "frame/main_frame.h"
#include "control/telegram_dispatch.h"
#include "support/recording_surface.h"

using namespace velin;

namespace {

struct Frame {
    Frame()
    {
        app.programDirectory = "/nonexistent-velin-fuzz";
        frame = std::make_unique<CMainFrame>(app, surface, ui, window, clock, [](int) {}, ui.Runners());
        ui.answerYes = true;
    }
    AppContext app;
    testing::RecordingSurface surface;
    testing::ScriptedUi ui;
    testing::FakeWindow window;
    testing::FakeClock clock;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Frame f;
    if (size < 3)
        return 0;
    auto t = std::make_unique<TelegrammTyp>();
    t->kind = data[0] & 3;
    t->bytes[0] = 3;
    t->bytes[2] = 7;
    t->bytes[4] = data[1];
    t->bytes[5] = data[2];
    for (std::size_t i = 3; i < size && i + 3 < kTelegramBufferSize; ++i)
        t->bytes[i + 3] = data[i];
    DispatchTelegram(*f.frame, std::move(t));
    return 0;
}
