/*
 * Checks the panel that stands in for full-screen ads, by feeding it time in small steps and
 * pressing points on its screen. A rewarded ad reports through its callback whether it was watched
 * to the end, while an interstitial can be dismissed after a delay or closes by itself. Ads
 * requested while one is showing queue up behind it. The banner is a separate calculation that
 * needs no panel.
 */
#include "platform/backend/common/Ad_Panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
class Ad_Panel_Test : public ::testing::Test
{
protected:
    void SetUp() override { panel.Set_Screen({540, 960}); }
    void Run(float seconds)
    {
        // The small margin keeps float rounding from adding a step: Run(0.3f) makes three updates.
        // A length between steps rounds up, so Run(1.05f) advances 1.1 seconds.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f)
            panel.Update(0.1f);
    }
    Ad_Panel panel;
};
} // namespace

TEST_F(Ad_Panel_Test, A_Rewarded_Video_Counts_Down_And_Pays_When_It_Ends)
{
    // An optional tells a callback that has not run from one that reported false.
    std::optional<bool> result;
    panel.Show_Rewarded("Revive", [&](bool w) { result = w; });
    EXPECT_EQ(panel.Kind(), Ad_Panel::e_Kind::Rewarded);
    EXPECT_EQ(panel.Placement(), "Revive");
    EXPECT_EQ(panel.Seconds_Left(), 5);
    Run(1.05f);
    // About 1.1 of 5 seconds have passed, and the 3.9 left are shown rounded up.
    EXPECT_EQ(panel.Seconds_Left(), 4);
    // A press outside the close button is swallowed and changes nothing.
    EXPECT_TRUE(panel.Pointer_Down({270, 480}));
    Run(3.8f);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(panel.Seconds_Left(), 1);
    Run(0.3f);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_FALSE(panel.Showing());
    // Once nothing is showing, the same press must fall through to the game.
    EXPECT_FALSE(panel.Pointer_Down({270, 480}));
}

TEST_F(Ad_Panel_Test, Closing_A_Rewarded_Video_Early_Skips_It)
{
    std::optional<bool> result;
    panel.Show_Rewarded("Coins", [&](bool w) { result = w; });
    Run(2.0f);
    Rect close = panel.Close_Button();
    // Top right of a y-up screen.
    EXPECT_GT(close.x, 540 * 0.6f);
    EXPECT_GT(close.y, 960 * 0.8f);
    EXPECT_TRUE(panel.Pointer_Down(close.Center()));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_FALSE(panel.Showing());
}

TEST_F(Ad_Panel_Test, An_Interstitial_Can_Be_Closed_Only_After_Its_Delay)
{
    panel.Show_Interstitial("Level_Complete");
    // Taken before the delay is over, so the early and the late press hit the same point.
    const Vec2 close = panel.Close_Button().Center();
    Run(1.9f);
    EXPECT_FALSE(panel.Close_Available());
    // The early press is still swallowed, or it would reach whatever lies under the ad.
    EXPECT_TRUE(panel.Pointer_Down(close));
    EXPECT_TRUE(panel.Showing());
    Run(0.2f);
    EXPECT_TRUE(panel.Close_Available());
    panel.Pointer_Down(close);
    EXPECT_FALSE(panel.Showing());

    panel.Show_Interstitial("Unattended");
    // No press is made here, so the ad has to close on time alone.
    Run(Ad_Panel::Interstitial_Auto_Close + 0.1f);
    EXPECT_FALSE(panel.Showing());
}

TEST_F(Ad_Panel_Test, Ads_Asked_For_Meanwhile_Wait_Their_Turn_And_A_Reward_May_Ask_For_More)
{
    std::vector<std::string> finished;
    panel.Show_Interstitial("First");
    panel.Show_Rewarded("Second",
                        [&](bool)
                        {
                            finished.push_back("Second");
                            // Requested from inside the callback of the ad that is just ending, so
                            // the panel must accept a new ad at that moment without losing it.
                            panel.Show_Rewarded("Third", [&](bool) { finished.push_back("Third"); });
                        });
    // The ad on screen is not counted as waiting.
    EXPECT_EQ(panel.Waiting(), 1u);
    Run(2.5f);
    panel.Pointer_Down(panel.Close_Button().Center());
    EXPECT_EQ(panel.Placement(), "Second");
    EXPECT_EQ(panel.Elapsed(), 0.0f); // its countdown starts when it shows
    Run(5.1f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Second"}));
    EXPECT_EQ(panel.Placement(), "Third");
    Run(5.1f);
    EXPECT_EQ(finished.size(), 2u);
}

TEST(Ad_Panel, Banner_Sits_Along_The_Bottom_Of_The_Safe_Area)
{
    Rect banner = Ad_Panel::Banner(Rect(10.0f, 30.0f, 520.0f, 900.0f));
    EXPECT_EQ(banner.x, 10.0f);
    EXPECT_EQ(banner.width, 520.0f);
    // The bottom edge is the lower edge of the safe area, 30, and not the screen's 0.
    EXPECT_EQ(banner.y, 30.0f);
    EXPECT_GT(banner.height, 30.0f);
    EXPECT_LT(banner.height, 120.0f);
}
