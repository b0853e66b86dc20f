#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "core/GDG.h"
#include "platform/external/Web_Request.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "progression/Internet_Checker.h"
#include "support/Loopback_Http_Server.h"
#include "support/Main_Scene_Fixture.h"

// The game's own checker, pointed at a loopback server that the test takes down and brings back.
class Internet_Checker_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        Server.Set_Route("/ping", 204, "");
        Start_Game();
        Run_Frames(1);
        checker = Get_Engine().Find_First_Object_Of_Type<Internet_Checker>();
        ASSERT_NE(checker, nullptr);
        blocker = checker->Screen_Blocker.Get();
        ASSERT_NE(blocker, nullptr);
    }

    void TearDown() override
    {
        Web_Request::Cancel_All();
        Main_Scene_Fixture::TearDown();
    }

    // One frame of game time; a request in flight is let finish first, so the transfer's
    // real time never races the game's.
    void Frame()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Web_Request::In_Flight() > 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Run_Frames(1);
    }

    // Game seconds until the condition holds; -1 when it does not within the limit.
    double Seconds_Until(const std::function<bool()>& condition, double limit)
    {
        for (int i = 0; i <= int(limit / Frame_Time); ++i)
        {
            if (condition())
                return i * Frame_Time;
            Frame();
        }
        return -1.0;
    }

    static constexpr double Frame_Time = 1.0 / 60.0;
    Loopback_Http_Server Server;
    Internet_Checker* checker = nullptr;
    Game_Object* blocker = nullptr;
};

TEST_F(Internet_Checker_Test, The_Notice_Follows_The_Connection_Checked_Every_10_Seconds_Online_And_5_Offline)
{
    EXPECT_FALSE(Internet_Checker::Is_Enabled_For_Run())
        << "tests run without the check unless they start it";
    EXPECT_TRUE(Server.Requested_Paths().empty());
    blocker->Set_Active(true); // as if the last run ended offline: kept until the first answer
    checker->Check_Url = Server.Url("/ping");
    checker->Check_Connection();
    checker->Check_Connection(); // never two at once
    EXPECT_GE(Seconds_Until([&] { return checker->Has_Answer; }, 1.0), 0.0);
    EXPECT_FALSE(blocker->Active_Self());
    EXPECT_EQ(Server.Requested_Paths().size(), 1u);

    // Online: the next check ten seconds later.
    const double next = Seconds_Until([&] { return Server.Requested_Paths().size() == 2; }, 11.0);
    EXPECT_NEAR(next, 10.0, 0.1);

    // Down: the notice within ten seconds, and checks every five from then on.
    Server.Set_Route("/ping", 503, "down");
    const double shown = Seconds_Until([&] { return blocker->Active_Self(); }, 11.0);
    EXPECT_GE(shown, 0.0);
    EXPECT_LE(shown, 10.1);
    const size_t asked = Server.Requested_Paths().size();
    EXPECT_NEAR(Seconds_Until([&] { return Server.Requested_Paths().size() == asked + 1; }, 6.0), 5.0, 0.1);

    // Back: hidden again within five seconds.
    Server.Set_Route("/ping", 200, "ok");
    const double hidden = Seconds_Until([&] { return !blocker->Active_Self(); }, 6.0);
    EXPECT_GE(hidden, 0.0);
    EXPECT_LE(hidden, 5.1);

    // Nothing answering at all counts as offline too.
    checker->Check_Url = "http://127.0.0.1:" + std::to_string(Loopback_Http_Server::Unused_Port()) + "/ping";
    EXPECT_GE(Seconds_Until([&] { return blocker->Active_Self(); }, 11.0), 0.0);
}
