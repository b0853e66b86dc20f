#pragma once

// Runs the real game headless at 60 frames a second, as the program does, on a save folder
// of the test's own.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "app/Game_App.h"
#include "core/GDG.h"
#include "core/Game_Events.h"
#include "core/UI_Control.h"
#include "gameplay/Screen_Touch.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Remote_Config_Service.h"
#include "platform/scene/Engine.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/ui/Screen.h"

class Main_Scene_Fixture : public ::testing::Test
{
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Save_Dir = (std::filesystem::path(::testing::TempDir()) /
                    ("stomp_" + std::string(info->name()) + "_" + std::to_string(::getpid())))
                       .string();
        std::filesystem::remove_all(Save_Dir);
        Event_Listener = Game_Events::Subscribe([this](std::string_view e) { Events.emplace_back(e); });
    }

    void TearDown() override
    {
        Event_Listener.Cancel();
        app.reset();
        std::filesystem::remove_all(Save_Dir);
    }

    // Runs once the store is open and the services are in place, before the main scene, at
    // the next start only.
    void Before_Start(std::function<void()> step) { Pending.push_back(std::move(step)); }
    void Preset(std::string key, int64_t value)
    {
        Before_Start([this, key, value] { Store().Set_Int(key, value); });
    }
    void Preset(std::string key, std::string text)
    {
        Before_Start([this, key, text] { Store().Set_String(key, text); });
    }
    // The remote values arrive on the next frame (or the first frame, before the game starts).
    void Deliver_Remote(Stand_In_Remote_Config_Service::Values values)
    {
        if (app)
            Services::Stand_In_Remote_Config().Deliver_Values(std::move(values));
        else
            Before_Start([values] { Services::Stand_In_Remote_Config().Deliver_Values(values); });
    }

    // Opens the store, installs the services and builds the main scene; its first frame is next.
    void Start_Game()
    {
        Game_Options options;
        options.content_dir = STOMP_CONTENT_DIR;
        options.save_dir = Save_Dir;
        options.seed = 1;
        options.clock = 1767225600;
        app = std::make_unique<Game_App>(options);
        auto steps = std::move(Pending);
        Pending.clear();
        std::string error;
        ASSERT_TRUE(app->Start(error,
                               [&steps]
                               {
                                   for (auto& step : steps)
                                       step();
                               }))
            << error;
    }

    // As a player closing the app and starting it again on the same save.
    void Restart_Game()
    {
        if (app)
            app->Close();
        app.reset();
        Events.clear();
        Start_Game();
    }

    Engine& Get_Engine() { return app->Get_Engine(); }
    // The running game's save store.
    Key_Value_Store& Store() { return app->Get_Engine().Store(); }

    void Run_Frames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            app->Run_Frame(Frame);
    }

    void Run_Seconds(double seconds) { Run_Frames(int(std::lround(seconds / Frame))); }

    // Runs frames until the event has been emitted count times in all; false at the timeout.
    bool Run_Until(std::string_view event, double timeout = 10.0, int count = 1)
    {
        for (int i = 0; i < int(timeout / Frame); ++i)
        {
            if (Count(event) >= count)
                return true;
            app->Run_Frame(Frame);
        }
        return Count(event) >= count;
    }

    // A finger down or up at the centre of the full-screen touch surface.
    static void Touch(bool down)
    {
        Pointer_Event e;
        e.Position = Screen::Size() * 0.5f;
        Screen_Touch* surface = GDG::UI_Control->Screen_Touch.Get();
        if (down)
            surface->On_Pointer_Down(e);
        else
            surface->On_Pointer_Up(e);
    }

    int Count(std::string_view event) const
    {
        int n = 0;
        for (const auto& e : Events)
            n += e == event;
        return n;
    }

    std::unique_ptr<Game_App> app;
    std::string Save_Dir;
    std::vector<std::string> Events;
    Subscription Event_Listener;

private:
    std::vector<std::function<void()>> Pending;
};
