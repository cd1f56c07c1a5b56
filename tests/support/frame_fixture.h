#pragma once
// A CMainFrame on test doubles, with its settings file in a temporary directory and, when
// asked, a codec simulator on a pseudo-terminal as its port, or an in-process fake link.

#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/timing.h"
#include "frame/main_frame.h"
#include "res/ids.h"
#include "sim/codec_sim.h"
#include "support/fake_link.h"
#include "support/recording_observer.h"
#include "support/recording_surface.h"

namespace velin::testing {

// Collects the link's notifications; the test thread runs them like the window's event loop.
class PostQueue {
public:
    std::function<void(int)> Callback()
    {
        return [this](int id) {
            std::lock_guard lock(m_);
            ids_.push_back(id);
            cv_.notify_all();
        };
    }
    // Runs posted commands until pred holds or timeoutMs passes.
    bool RunUntil(CMainFrame& frame, const std::function<bool()>& pred, int timeoutMs)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            std::deque<int> ids;
            {
                std::unique_lock lock(m_);
                if (ids_.empty() && !pred())
                    cv_.wait_until(lock, until);
                ids.swap(ids_);
            }
            for (int id : ids)
                frame.OnCommand(id);
            if (pred())
                return true;
            if (std::chrono::steady_clock::now() >= until)
                return false;
        }
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<int> ids_;
};

// Scaled timings and a settings file in dir, as every window test starts.
inline void PrepareTestApp(const QTemporaryDir& dir, AppContext& app)
{
    ResetTimes();
    ScaleTimes(0.2);
    ASSERT_TRUE(dir.isValid());
    app.programDirectory = dir.path().toStdString();
    app.settingsPath = app.programDirectory + "/rozadediz.ini";
    app.profile.SetPath(app.settingsPath);
}

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepareTestApp(dir, app);
        window.controls[1161] = Rect{100, 250, 480, 260};
    }
    void TearDown() override
    {
        frame.reset();
        sim.reset();
        ResetTimes();
    }
    // Starts the simulator and points Codec1Port at it.
    void StartSim()
    {
        sim = std::make_unique<sim::CodecSimulator>();
        std::string error;
        ASSERT_TRUE(sim->Start(&error)) << error;
        app.profile.WriteString("Ports", "Codec1Port", sim->SlavePath());
    }
    // The frame made after this talks to fakeCodec instead of a port.
    void UseFakeLink() { fakeLink = true; }
    // Everything the codec received since the last call, in order: a marker telegram is sent
    // through the frame's link and waited for, so nothing queued before it is missed.
    std::vector<TelegrammTyp> Flush()
    {
        if (fakeLink)
            return fakeCodec.TakeSent();
        std::vector<TelegrammTyp> out;
        if (!sim || !frame || !frame->link())
            return out;
        frame->SendControl(0xEE, 0xEE, 0xEE, 0xEE);
        for (int i = 0; i < 200; ++i) {
            const auto rx = sim->Received();
            if (!rx.empty() && rx.back().telegram.bytes[6] == 0xEE && rx.back().telegram.bytes[7] == 0xEE) {
                for (std::size_t k = 0; k + 1 < rx.size(); ++k)
                    if (!(rx[k].telegram.bytes[6] == 0xEE && rx[k].telegram.bytes[7] == 0xEE))
                        out.push_back(rx[k].telegram);
                sim->ClearReceived();
                return out;
            }
            sim->WaitForReceived(rx.size() + 1, 50);
        }
        ADD_FAILURE() << "the codec never received the flush marker";
        return out;
    }
    // Data bytes of a control telegram, for comparisons.
    static std::vector<int> Data(const TelegrammTyp& t)
    {
        return std::vector<int>(t.bytes.begin() + 6, t.bytes.begin() + t.length());
    }

    // One tick of timer 1, then what the codec answers.
    void Tick()
    {
        frame->OnTimer(ids::TimerPoll);
        posts.RunUntil(*frame, [] { return false; }, Times().pollFast / 2);
    }
    // Ticks until pred holds (checked between ticks), for at most ms.
    bool TickUntil(const std::function<bool()>& pred, int ms = 8000)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            Tick();
        }
        return true;
    }

    void MakeFrame()
    {
        FrameOptions options;
        if (fakeLink)
            options.makeLink = [this](const std::function<void(int)>& post) -> std::unique_ptr<CodecLink> {
                return std::make_unique<FakeLink>(fakeCodec, post);
            };
        frame = std::make_unique<CMainFrame>(app, surface, ui, window, clock, posts.Callback(), ui.Runners(),
                                             std::move(options));
        frame->AddObserver(hooks);
    }
    void CreateFrame()
    {
        MakeFrame();
        frame->OnCreate();
    }

    QTemporaryDir dir;
    AppContext app;
    RecordingSurface surface;
    ScriptedUi ui;
    FakeWindow window;
    FakeClock clock;
    PostQueue posts;
    HookObserver hooks; // told after the frame's own subsystems
    std::unique_ptr<sim::CodecSimulator> sim;
    bool fakeLink = false;
    FakeCodec fakeCodec; // declared before the frame, whose link refers to it
    std::unique_ptr<CMainFrame> frame;
};

} // namespace velin::testing
