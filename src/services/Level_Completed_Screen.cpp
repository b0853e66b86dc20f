/*
 * Fills and opens the screen after a completed level and pays the multiplied coins once a video
 * has been watched. Show resets what the last showing left behind and hands the gauge a callback.
 * The gauge's choice reaches RV_Clicked, which asks for the video; RV_Watched then has Give_Offer
 * pay the wallet and start the coin flight before it refreshes the texts and swaps the buttons.
 * Earned and RV_Multiplier carry the amounts between these steps, so their order matters.
 */
#include "services/Level_Completed_Screen.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/UI_Control.h"
#include "gameplay/Game_Screen.h"
#include "gameplay/Player_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Text.h"
#include "progression/Game_Control.h"
#include "services/Audio_Control.h"
#include "services/Delay_Show_Element.h"
#include "services/Monetization_Control.h"
#include "services/RV_Gauge_Claimer.h"

namespace
{
// Coin sums are made in 64 bits and cut to the int range here, so a huge balance stops at
// 2147483647 instead of wrapping to a negative one.
int Saturated(int64_t value)
{
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// A text that is not set or no longer exists is skipped, so a layout may leave widgets out.
void Set(const Ref<Text>& text, const std::string& content)
{
    if (Text* t = text.Get())
        t->Set_Text(content);
}
} // namespace

void Level_Completed_Screen::Reflect(Reflector& r)
{
    r.Field("Earned_Coins", &Level_Completed_Screen::Earned_Coins);
    r.Field("Offer_Coins", &Level_Completed_Screen::Offer_Coins);
    r.Field("Finish_Multiply_Text", &Level_Completed_Screen::Finish_Multiply_Text);
    r.Field("Offer_Buttons", &Level_Completed_Screen::Offer_Buttons);
    r.Field("After_Offer_Buttons", &Level_Completed_Screen::After_Offer_Buttons);
    r.Field("Button_3X", &Level_Completed_Screen::Button_3X);
    r.Field("RV_Gauge_Claimer", &Level_Completed_Screen::RV_Gauge_Claimer);
    r.Field("RV_Skip_Button", &Level_Completed_Screen::RV_Skip_Button);
    r.Field("Earned", &Level_Completed_Screen::Earned);
    r.Field("RV_Multiplier", &Level_Completed_Screen::RV_Multiplier);
    r.Field("Total_Coins", &Level_Completed_Screen::Total_Coins);
    r.Field("Flying_Coin", &Level_Completed_Screen::Flying_Coin);
    r.Method("Hide", &Level_Completed_Screen::Hide);
    r.Method("RV_Clicked", &Level_Completed_Screen::RV_Clicked);
    r.Method("RV_Watched", &Level_Completed_Screen::RV_Watched);
    r.Method("Next_Clicked", &Level_Completed_Screen::Next_Clicked);
    // Queries and steps a script may call as well.
    r.Method("Show", &Level_Completed_Screen::Show);
    r.Method("Set_Earned_Text", &Level_Completed_Screen::Set_Earned_Text);
    r.Method("Give_Offer", &Level_Completed_Screen::Give_Offer);
}
STOMP_REGISTER_COMPONENT(Level_Completed_Screen);

void Level_Completed_Screen::Show(std::function<void()> next_callback)
{
    Next_Callback = std::move(next_callback);
    UI_Control::Level_End_Screen_Shown();
    // Ends a count-up still running from an earlier showing, which would overwrite the balance set
    // below. The flying coins' tweens move the copies and are not owned by the screen, so the
    // copies are dropped separately.
    Tweens().Kill_Target(this);
    Drop_Flying_Coins();
    const Player_Control* player = GDG::Player_Control.Get();
    Set(Finish_Multiply_Text, std::to_string(player ? player->Multiply_Amount : 1) + "X");
    const Game_Control* game = GDG::Game_Control.Get();
    Earned = game ? game->Current_Level_Coins : 0;
    // The offer uses the multiplier left from the last choice: 50 coins at 3 show as 150.
    Set_Earned_Text();
    Set(Total_Coins, std::to_string(game ? game->Coins : 0));

    // Stays hidden whether or not there is a gauge; the gauge makes the offer.
    GDG_Utils::Set_Active(Button_3X, false);
    // The leading colons name the class, since the member of the same name hides it here.
    if (::RV_Gauge_Claimer* gauge = RV_Gauge_Claimer.Get())
    {
        gauge->Object().Set_Active(true);
        // The gauge keeps the callback and may outlast the screen; a raw this could then dangle,
        // while the reference comes back null.
        Ref<Level_Completed_Screen> self(this);
        gauge->Show_Gauge(Earned,
                          [self](int multiplier)
                          {
                              if (auto* screen = self.Get())
                                  screen->RV_Clicked(multiplier);
                          });
    }
    GDG_Utils::Set_Active(Offer_Buttons, true);
    GDG_Utils::Set_Active(After_Offer_Buttons, false);
    Object().Set_Active(true);
    if (Delay_Show_Element* skip = RV_Skip_Button.Get())
        skip->Show_Element(Skip_Delay);
}

void Level_Completed_Screen::Hide()
{
    Drop_Flying_Coins();
    Object().Set_Active(false);
}

// Copies that have landed destroyed themselves, but their references stay listed until this call;
// they come back null and are skipped.
void Level_Completed_Screen::Drop_Flying_Coins()
{
    // A screen closed mid-flight must not keep coins hanging for its next opening.
    for (const Ref<Game_Object>& coin : Flying_Coins)
        if (Game_Object* c = coin.Get())
            Destroy(c);
    Flying_Coins.clear();
}

void Level_Completed_Screen::Set_Earned_Text()
{
    Set(Earned_Coins, std::to_string(Earned));
    // Widened before multiplying, so a large amount cannot overflow int.
    Set(Offer_Coins, std::to_string(int64_t(Earned) * RV_Multiplier));
}

void Level_Completed_Screen::RV_Clicked(int multiplier)
{
    // Stored before the video because RV_Watched takes no argument and Give_Offer reads it from
    // here. It stays set even when no video follows.
    RV_Multiplier = multiplier;
    if (!GDG::Monetization_Control)
        return;
    GDG::Monetization_Control->Show_Rewarded_Video(this, &Level_Completed_Screen::RV_Watched, "Level_End");
}

void Level_Completed_Screen::RV_Watched()
{
    // Pays first: Give_Offer raises Earned, and the text set next has to show the new amount.
    Give_Offer();
    Set_Earned_Text();
    GDG_Utils::Set_Active(Offer_Buttons, false);
    GDG_Utils::Set_Active(After_Offer_Buttons, true);
}

void Level_Completed_Screen::Give_Offer()
{
    // The level's coins are in the wallet already; the video adds the rest of the multiple.
    const int64_t offered = int64_t(Earned) * RV_Multiplier;
    if (Game_Control* game = GDG::Game_Control.Get())
    {
        const int before = game->Coins;
        // With 50 coins earned, a multiplier of 3 and a wallet of 1050 that already includes the
        // 50, this adds 150 - 50 = 100 and gives 1150. The count-up then runs from 1050 to 1150.
        game->Coins = Saturated(int64_t(game->Coins) + offered - Earned);
        // A video that ends after its screen has closed still pays, but by then the level
        // counter belongs to the next attempt, which a give-up would take back.
        if (Object().Active_In_Hierarchy())
            game->Current_Level_Coins = Saturated(offered);
        Fly_Coins(before, game->Coins);
    }
    // Earned now holds the multiplied amount, so this method must run once per showing: a second
    // run would multiply the 150 again.
    Earned = Saturated(offered);
    // Comes after the wallet has changed, so the refresh can pick up the new balance.
    if (GDG::UI_Control && GDG::UI_Control->Game_Screen)
        GDG::UI_Control->Game_Screen->Update_Screen();
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play_Coin_Collect();
    const Player_Control* player = GDG::Player_Control.Get();
    // The two multipliers combine: a finish of 2 with a video of 3 shows "6X".
    const int64_t finish = int64_t(player ? player->Multiply_Amount : 1) * RV_Multiplier;
    Set(Finish_Multiply_Text, std::to_string(finish) + "X");
}

void Level_Completed_Screen::Fly_Coins(int from_balance, int to_balance)
{
    // The balance counts up while coins fly into it from the earned coins.
    Ref<Text> total = Total_Coins;
    // The tween runs in float, which cannot hold every whole number above 16777216, so the
    // completion step writes the exact integer balance. Owning it by this screen is what lets Show
    // kill it.
    Tweens()
        .From_To(
            [total](float v)
            {
                if (Text* t = total.Get())
                    t->Set_Text(std::to_string(int64_t(std::llround(v))));
            },
            float(from_balance), float(to_balance), Count_Up_Time)
        .Set_Owner(this)
        .On_Complete([total, to_balance] { Set(total, std::to_string(to_balance)); });

    Game_Object* coin = Flying_Coin.Get();
    Text* earned = Earned_Coins.Get();
    Text* counter = Total_Coins.Get();
    // Without a coin to copy or either text there is no flight, but the count-up above is already
    // running.
    if (!coin || !earned || !counter)
        return;
    const Vec3 from = earned->Object().Get_Transform().Position();
    const Vec3 to = counter->Object().Get_Transform().Position();
    for (int i = 0; i < Flying_Coin_Count; ++i)
    {
        Game_Object* copy = Instantiate(*coin, coin->Parent());
        // The template is kept inactive, so its copy has to be switched on.
        copy->Set_Active(true);
        const float spread = 40.0f;
        // A fixed scatter without random numbers: the differing factors keep the coins off one
        // line, each at most 40 units from the text on either axis. Coin 0 starts at (0, 40), coin
        // 1 at about (27, -5).
        copy->Get_Transform().Set_Position(
            from + Vec3{spread * std::sin(i * 2.4f), spread * std::cos(i * 1.7f), 0.0f});
        Ref<Game_Object> flying(copy);
        Flying_Coins.push_back(flying);
        // Coins leave 0.06 seconds apart. The last, number 7, waits 0.42 and flies 0.55, landing
        // at 0.97 seconds, just within the one-second count-up. Changing the coin count or either
        // time shifts that match.
        Tweens()
            .Move_To(copy, to, 0.55f)
            .Set_Delay(0.06f * float(i))
            .Set_Ease(Ease::In_Cubic)
            .On_Complete(
                [flying]
                {
                    // Drop_Flying_Coins may have destroyed the coin already. The engine is reached
                    // through the coin, so the callback needs nothing from the screen.
                    if (Game_Object* c = flying.Get())
                        c->Get_Engine().Destroy(c);
                });
    }
}

void Level_Completed_Screen::Next_Clicked()
{
    // A copy: the callback closes this screen and may show it again.
    if (auto callback = Next_Callback)
        callback();
}
