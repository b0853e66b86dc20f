/*
 * Plays the game unattended, walking with a single simulated press and clicking buttons when a
 * screen is open. Frame runs once ahead of each game frame: it deals with screens first and drives
 * the feet only when none is open and the level is playing. Game events start attempts and mark
 * them completed, while button choices or the next level_ready end them. The event callback works
 * through m_App, which Frame sets and Stop clears, so events are ignored in between. The bot's own
 * random choices all draw from one seeded generator, so adding or reordering a draw changes every
 * later decision.
 */
#include "app/Autoplay_Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/Back_Button.h"
#include "app/Game_App.h"
#include "app/Scenario_Input.h"
#include "core/GDG.h"
#include "core/Game_Events.h"
#include "core/UI_Control.h"
#include "gameplay/Character_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"
#include "shop/Achievement_Show_Screen.h"
#include "shop/Bonus_Level_Screen.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Item.h"
#include "shop/Shop_Screen_v02.h"

namespace
{
bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Active, interactable buttons below an object, depth-first.
std::vector<Button*> Buttons_Of(Game_Object& o)
{
    std::vector<Button*> out;
    for (Button* b : o.Get_Components_In_Children<Button>(false))
        if (b->Is_Interactable())
            out.push_back(b);
    return out;
}

// Whether Buttons_Of(o) would find any, stopping at the first (asked of every window each frame).
bool Has_Buttons(const Game_Object& o)
{
    return o.Find_Component_In_Children<Button>([](const Button& b) { return b.Is_Interactable(); }) !=
           nullptr;
}

// Returns the first button, in the order given, whose name contains any of the parts. The order of
// the parts gives no priority: with {"Next", "Claim"}, a claim button that comes earlier wins over
// a later next button.
Button* Named(const std::vector<Button*>& buttons, std::initializer_list<std::string_view> parts)
{
    for (Button* b : buttons)
        for (std::string_view p : parts)
            if (Contains(b->Object().Name(), p))
                return b;
    return nullptr;
}

// What a foot landing on a failing object would meet.
struct Danger
{
    float min_x, max_x, min_z, max_z;
};

// Collects the x and z ranges in which a landing foot would hit an active, uncrushed object that
// fails the level. The ranges are widened by the foot's own size, so callers can test the foot's
// position as a single point. Objects that end more than 0.5 behind from_z are left out.
std::vector<Danger> Failing_Ahead(float from_z)
{
    std::vector<Danger> out;
    Level_Control* level = GDG::Level_Control.Get();
    if (!level)
        return out;
    // The foot's box reaches 0.15 ahead of its position and 0.09 behind it, and a hold lands up
    // to 0.06 further than planned.
    constexpr float k_Foot_Ahead = 0.23f;
    constexpr float k_Foot_Behind = 0.11f;
    constexpr float k_Foot_Half_Width = 0.1f;
    for (auto& ref : level->Crush_Objects)
    {
        Crush_Object* c = ref.Get();
        if (!c || !c->Fail || c->Crushed || !c->Object().Active_In_Hierarchy())
            continue;
        Bounds b{};
        if (!Collider::Bounds_Of(c->Object(), false, b) || b.Max.z < from_z - 0.5f)
            continue;
        // An object from z 5.0 to 6.0 rules out landings from 4.77 to 6.11. In front that covers
        // the foot's 0.15 and the 0.06 overshoot, behind it the foot's 0.09, with 0.02 to spare on
        // both sides.
        out.push_back({b.Min.x - k_Foot_Half_Width, b.Max.x + k_Foot_Half_Width, b.Min.z - k_Foot_Ahead,
                       b.Max.z + k_Foot_Behind});
    }
    return out;
}
} // namespace

Autoplay_Bot::Autoplay_Bot(Scenario_Input& input, uint32_t seed)
    : m_Input(input), m_Rng(0x9E3779B97F4A7C15ull ^ (uint64_t(seed) * 0xBF58476D1CE4E5B9ull))
{
    // A xorshift state of zero would stay zero and return the same number forever.
    if (m_Rng == 0)
        m_Rng = 1;
    m_Events = Game_Events::Subscribe(
        [this](std::string_view e)
        {
            if (m_App)
                On_Event(std::string(e), *m_App);
        });
}

Autoplay_Bot::~Autoplay_Bot() = default;

float Autoplay_Bot::Next_Float()
{
    // xorshift64*: small, fast and the same everywhere.
    m_Rng ^= m_Rng >> 12;
    m_Rng ^= m_Rng << 25;
    m_Rng ^= m_Rng >> 27;
    uint64_t r = m_Rng * 0x2545F4914F6CDD1Dull;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and always
    // below 1.
    return float(r >> 40) / float(1u << 24);
}

void Autoplay_Bot::On_Event(const std::string& event, Game_App& app)
{
    if (event == "level_ready")
    {
        // An attempt is still open here if no button choice ended it, for example when the
        // completed screen was left through its video.
        if (m_In_Attempt && m_Completed)
            End_Attempt(app, "completed");
        else if (m_In_Attempt) // the level was left for a trip at its airport
            End_Attempt(app, "travelled");
        Begin_Attempt(app);
        m_Next_Action_At = m_Time + 0.2 + 0.3 * Next_Float();
    }
    else if (event == "step" && m_In_Attempt)
        ++m_Attempt.steps;
    else if (event == "level_completed" && m_In_Attempt)
        m_Completed = true;
}

// Starts a fresh record for the level now loaded and may shop before the first step. Without a
// game controller no attempt begins, and later step and completion events are not counted.
void Autoplay_Bot::Begin_Attempt(Game_App& app)
{
    Game_Control* gc = GDG::Game_Control.Get();
    if (!gc)
        return;
    m_In_Attempt = true;
    m_Completed = false;
    m_Attempt = Attempt{};
    m_Attempt.index = gc->Current_Level_Index;
    m_Attempt.scene = gc->Current_Scene_Name;
    // The validity check must come before the list index is used below.
    if (gc->Is_Bonus_Level_Playing() && gc->Bonus_Levels_Control &&
        gc->Bonus_Levels_Control->Is_Bonus_Level_Info_Valid(gc->Current_Bonus_Level_List_Index,
                                                            gc->Current_Bonus_Level_Index))
    {
        m_Attempt.trip =
            gc->Bonus_Levels_Control->Bonus_Level_Lists[size_t(gc->Current_Bonus_Level_List_Index)]->Name();
        m_Attempt.trip_level = gc->Current_Bonus_Level_Index;
    }
    // Attempt length is measured in game time, whereas the bot's own waits run on unscaled time.
    m_Attempt_Start = app.Get_Engine().Game_Time();
    Shop();
}

// Shops at about 35% of level starts. If something is affordable, 70% of those visits buy an item
// directly, about 24.5% of all starts; the others try the random unlock.
void Autoplay_Bot::Shop()
{
    Game_Control* gc = GDG::Game_Control.Get();
    Shop_Control* shop = GDG::Shop_Control.Get();
    if (!gc || !shop || Next_Float() >= 0.35f)
        return;
    std::vector<Shop_Item*> affordable;
    for (const auto& ref : shop->Shop_Items)
        if (Shop_Item* item = ref.Get();
            item && item->State == Shop_Item::e_Item_State::Buyable && item->Price <= gc->Coins)
            affordable.push_back(item);
    // Now and then the tiered shop's random unlock instead, when it can pay for one.
    if (affordable.empty() || Next_Float() < 0.3f)
    {
        Random_Unlock();
        return;
    }
    // The draw is scaled to an index: with 4 items, 0.6 gives 2.4 and picks index 2. The remainder
    // keeps the index within the list.
    Shop_Item* item = affordable[size_t(Next_Float() * float(affordable.size())) % affordable.size()];
    item->Item_Button_Clicked(nullptr); // bought and worn, as a tap on it in the shop does
    if (item->State == Shop_Item::e_Item_State::In_Use)
        ++m_Items_Bought;
}

void Autoplay_Bot::Random_Unlock()
{
    Shop_Screen_v02* screen = GDG::UI_Control ? GDG::UI_Control->Shop_Screen_v02.Get() : nullptr;
    Game_Control* gc = GDG::Game_Control.Get();
    if (!screen || !gc || screen->Category_Groups.empty())
        return;
    // As a player looking through the shop: the tabs (category and tier) that still have a
    // locked piece and whose unlock it can pay for, then one of them.
    screen->Show();
    std::vector<std::pair<int, int>> tabs;
    for (int c = 0; c < int(screen->Category_Groups.size()); ++c)
    {
        // Cost and remaining pieces are read from the selected tab, so each category and tier is
        // clicked before it is tested.
        screen->Category_Button_Clicked(c);
        for (int t = 0; t < 3; ++t)
        {
            screen->Tier_Button_Clicked(t);
            if (screen->Current_Coins_Only_Cost <= gc->Coins && screen->Unlock_Random_Item(false))
                tabs.emplace_back(c, t);
        }
    }
    if (!tabs.empty())
    {
        const auto [c, t] = tabs[size_t(Next_Float() * float(tabs.size())) % tabs.size()];
        // The search leaves the last tab selected, so the chosen one has to be selected again
        // before paying.
        screen->Category_Button_Clicked(c);
        screen->Tier_Button_Clicked(t);
        const int before = gc->Coins;
        screen->Unlock_With_Coins_Clicked();
        // A drop in coins is the proof of a purchase; an unlock that did not go through is not
        // counted.
        if (gc->Coins < before)
            ++m_Items_Bought;
    }
    screen->Hide();
}

// Names the first buyable trip, in list order, that the tickets can pay for and that has levels.
// Trips without a price are passed over, and an empty result means there is none.
std::string Autoplay_Bot::Affordable_Trip()
{
    Game_Control* gc = GDG::Game_Control.Get();
    if (!gc || !gc->Bonus_Levels_Control)
        return {};
    for (const auto& list : gc->Bonus_Levels_Control->Bonus_Level_Lists)
        if (list && list->State == Bonus_Level_List::e_Item_State::Buyable && list->Price > 0 &&
            list->Price <= gc->Tickets && !list->Bonus_Levels.empty())
            return list->Name();
    return {};
}

// Completes the record from the controllers and hands it to On_Attempt_End. A call without an open
// attempt does nothing, so an attempt is counted once even if a click and a later event both try
// to end it. The count is raised before the callback, which may therefore read Attempts_Ended with
// this attempt included.
void Autoplay_Bot::End_Attempt(Game_App& app, const char* outcome)
{
    if (!m_In_Attempt)
        return;
    Game_Control* gc = GDG::Game_Control.Get();
    m_Attempt.outcome = outcome;
    m_Attempt.coins = gc ? gc->Current_Level_Coins : 0;
    m_Attempt.tickets = gc ? gc->Current_Level_Tickets : 0;
    Player_Control* player = GDG::Player_Control.Get();
    m_Attempt.multiplier = player ? player->Multiply_Amount : 1;
    m_Attempt.game_seconds = app.Get_Engine().Game_Time() - m_Attempt_Start;
    m_In_Attempt = false;
    m_Completed = false;
    ++m_Attempts_Ended;
    if (On_Attempt_End)
        On_Attempt_End(m_Attempt);
}

// Lets go of a held press and detaches the bot from events until the next Frame. An open attempt
// stays open, so play can resume in it. Frame and Handle_Screens use it too, to drop a press when
// play is interrupted.
void Autoplay_Bot::Stop(Game_App& app)
{
    std::string error;
    if (m_Input.Is_Pressed())
        m_Input.Release(app, error);
    m_Holding = false;
    // Between its turns the game is the script's: a level loaded meanwhile is no attempt of
    // the bot's, and it must not go shopping for it.
    m_App = nullptr;
}

void Autoplay_Bot::Frame(Game_App& app)
{
    m_App = &app;
    double now = app.Get_Engine().Unscaled_Time();
    if (now + 1e-9 < m_Time) // a restart began a new clock
    {
        // Deadlines from the old clock could lie far ahead: one set at 300 s would leave the bot
        // idle until the new clock got there.
        m_Next_Action_At = m_Release_At = now;
        m_Holding = false;
    }
    m_Time = now;
    if (Handle_Screens(app))
        return;
    Game_Control* gc = GDG::Game_Control.Get();
    if (!gc || !gc->Playing)
    {
        if (m_Holding)
            Stop(app);
        return;
    }
    // Fever can be over before the attempt is, so having seen it in one frame is enough to keep
    // the flag.
    if (Player_Control* player = GDG::Player_Control.Get(); player && m_In_Attempt)
        m_Attempt.fever |= player->Fever_Mode == Player_Control::e_Fever_Mode::Fever_Active;
    Play_Step(app);
}

// Finds the open screen and clicks one of its buttons after a pause. The completed screen comes
// before the failed one, and both before other windows, which count only while they have a usable
// button. Returns true as long as a screen is open, also while waiting, so that no step is started
// behind it.
bool Autoplay_Bot::Handle_Screens(Game_App& app)
{
    Scene* main = app.Get_Engine().Main_Scene();
    if (!main)
        return false;
    // The end screens are the first children of that name under the interface root.
    Game_Object* ui = main->Find_Root("UI");
    Game_Object* completed = nullptr;
    Game_Object* failed = nullptr;
    for (size_t i = 0; ui && i < ui->Child_Count() && !(completed && failed); ++i)
    {
        Game_Object* c = ui->Child(i);
        const std::string_view name = c->Name();
        if (!completed && name == "Level_Completed_Screen")
            completed = c;
        else if (!failed && name == "Level_Failed_Screen")
            failed = c;
    }
    Game_Object* screen = nullptr;
    if (completed && completed->Active_In_Hierarchy())
        screen = completed;
    else if (failed && failed->Active_In_Hierarchy())
        screen = failed;
    else if (ui)
        for (size_t i = 0; i < ui->Child_Count() && !screen; ++i)
        {
            Game_Object* c = ui->Child(i);
            if (c->Active_In_Hierarchy() && Is_Window(i, *c) && Has_Buttons(*c))
                screen = c;
        }
    // Each choice is forgotten once another screen is in front, so the next showing gets a new
    // draw.
    if (screen != failed)
        m_Fail_Choice = e_Fail_Choice::Undecided;
    if (screen != completed)
        m_Video_Choice = e_Video_Choice::Undecided;
    if (!screen)
    {
        m_Screen_Seen_At = -1.0;
        return false;
    }
    if (m_Holding)
        Stop(app);
    if (m_Screen_Seen_At < 0.0)
        m_Screen_Seen_At = m_Time + 0.5 + Next_Float(); // a player reads the screen first
    if (m_Time < m_Screen_Seen_At)
        return true;

    std::vector<Button*> buttons = Buttons_Of(*screen);
    Button* choice = nullptr;
    bool ends_attempt = false;
    const char* outcome = "completed";
    if (screen == completed)
    {
        Button* video = Named(buttons, {"RV", "Video", "Multipl", "Claim_X"});
        // Decided once per showing: the way on without the video comes some seconds later.
        if (m_Video_Choice == e_Video_Choice::Undecided)
            m_Video_Choice = Next_Float() < 0.25f ? e_Video_Choice::Watch : e_Video_Choice::Decline;
        // If the bot wants the video but no such button is offered, it takes the way on instead of
        // waiting.
        if (video && m_Video_Choice == e_Video_Choice::Watch)
            choice = video;
        else
        {
            // The way on without the video (the video's own button is named "Claim_X").
            std::erase(buttons, video);
            choice = Named(buttons, {"Next", "Continue", "No_Thanks", "Claim"});
            // Only the way on ends the attempt. After the video the attempt stays open, and the
            // next level_ready closes it as completed.
            ends_attempt = choice != nullptr;
        }
    }
    else if (screen == failed)
    {
        Button* revive = Named(buttons, {"Revive"});
        Button* retry = Named(buttons, {"Retry", "Next", "No_Thanks", "Skip"});
        // Decided once per failure: the retry button may come some seconds after the revive.
        if (m_Fail_Choice == e_Fail_Choice::Undecided)
            m_Fail_Choice = revive && Next_Float() < 0.5f ? e_Fail_Choice::Revive : e_Fail_Choice::Retry;
        if (revive && m_Fail_Choice == e_Fail_Choice::Revive)
        {
            choice = revive;
            // A revive continues the same attempt, so it is counted in the record and ends
            // nothing.
            ++m_Attempt.revives;
        }
        else if (retry)
        {
            choice = retry;
            ends_attempt = true;
            outcome = "failed";
        }
    }
    else if (auto* travel = screen->Get_Component<Bonus_Level_Screen>())
    {
        // At an airport: the first trip it can pay for, else on with the street.
        const std::string wanted = Affordable_Trip();
        Game_Object* card = travel->Menu_Content && !wanted.empty()
                                ? travel->Menu_Content->Find_Child(wanted + "/Go_Button")
                                : nullptr;
        Button* go = card ? card->Get_Component<Button>() : nullptr;
        if (go && go->Is_Interactable())
        {
            // The attempt is closed before the click, so that the record holds the figures of the
            // level being left.
            End_Attempt(app, "travelled");
            go->Click();
            if (travel->Object().Active_Self()) // it did not start: play on here
            {
                travel->Hide();
                Begin_Attempt(app);
            }
            m_Screen_Seen_At = m_Time + 0.4 + 0.6 * Next_Float();
            return true;
        }
        choice = Named(buttons, {"Close"});
    }
    else if (screen->Name() == "Achievement_Show_Screen")
    {
        // It takes what it is offered: the video, the free item, or the buy when it can pay.
        const Shop_Item* offered = nullptr;
        if (auto* unlock = screen->Get_Component<Achievement_Show_Screen>())
            offered = unlock->Unlocked_Shop_Item.Get();
        const Game_Control* gc = GDG::Game_Control.Get();
        const bool can_pay = offered && gc && gc->Coins >= offered->Price;
        choice = Named(buttons, {"Watch_Ad", "Claim"});
        if (!choice && can_pay)
            choice = Named(buttons, {"Buy_Now"});
        if (!choice)
            choice = Named(buttons, {"No_Thanks", "Later", "Skip"});
    }
    else
        choice = Named(buttons, {"GotIt", "Got_It", "Close", "OK", "Later", "No"});
    // Any button will do to get past an unfamiliar window. The end screens are excluded, because
    // there it could press a video or revive the bot has just decided against.
    if (!choice && !buttons.empty() && screen != completed && screen != failed)
        choice = buttons.front();
    if (!choice)
        return true; // e.g. the retry button is not shown yet
    // As with a trip, the record is filled before the click can change the level.
    if (ends_attempt)
        End_Attempt(app, outcome);
    choice->Click();
    m_Screen_Seen_At = m_Time + 0.4 + 0.6 * Next_Float();
    return true;
}

bool Autoplay_Bot::Is_Window(size_t index, const Game_Object& o)
{
    // Whether a name is a window's depends on the name alone: remembered per place under the
    // root while the name there stays the same.
    if (index >= m_Window_Names.size())
        m_Window_Names.resize(index + 1);
    // Bound by reference, so the new name and answer below are stored for later frames.
    auto& [name, is_window] = m_Window_Names[index];
    if (name == o.Name())
        return is_window;
    name = o.Name();
    is_window = Back_Button::Is_Window(o);
    return is_window;
}

// Returns how many seconds to hold the press so that the next foot lands on a chosen spot. With a
// start at z 9.0 and a furthest landing at 10.0, the reach is 1.0; a stride of 0.6 at speed 2
// gives 0.3 s, plus 0.02 to 0.05 s of added delay. If the character or a foot is missing, it falls
// back to a plain duration.
float Autoplay_Bot::Choose_Hold(Game_App& app)
{
    Player_Control* player = GDG::Player_Control.Get();
    Character_Control* cc = player ? player->Character_Control.Get() : nullptr;
    if (!cc || cc->Foot_List.size() < 2)
        return 0.5f + Next_Float();
    // The foot about to move is the one after the selected foot, and the selected foot limits how
    // far it can go.
    const int moving = (cc->Selected_Foot_Index + 1) % int(cc->Foot_List.size());
    Game_Object* foot = cc->Foot_List[moving].Get();
    Game_Object* other = cc->Foot_List[cc->Selected_Foot_Index].Get();
    if (!foot || !other)
        return 0.8f;
    const Vec3 start = foot->Get_Transform().Position();
    const float max_land = other->Get_Transform().Position().z + cc->Foot_Max_Forward + 0.03f;
    // The lower limits on speed and reach prevent a division by zero and a negative hold.
    const float speed = std::max(cc->Foot_Move_Forward_Speed, 0.1f);
    const float reach = std::max(max_land - start.z, 0.05f);

    // Candidate landings from a short to the longest stride.
    std::vector<float> safe;
    std::vector<Danger> dangers = Failing_Ahead(start.z);
    // Fourteen strides from 0.35 to 1.0 of the reach, in rising order, so the last safe one is the
    // longest. Only the landing point is tested, at the foot's starting x, not what it passes
    // over.
    for (int k = 0; k <= 13; ++k)
    {
        float t = 0.35f + 0.05f * float(k);
        float land = start.z + reach * t;
        bool ok = true;
        for (const Danger& d : dangers)
            if (land >= d.min_z && land <= d.max_z && start.x >= d.min_x && start.x <= d.max_x)
                ok = false;
        if (ok)
            safe.push_back(t);
    }
    float t;
    // In 8% of steps the dangers are ignored, and also when no stride is safe. Otherwise the
    // longest safe stride is taken 70% of the time and a random safe one in the rest.
    if (Next_Float() < 0.08f || safe.empty())
        t = 0.35f + 0.65f * Next_Float(); // a careless step
    else if (Next_Float() < 0.7f)
        t = safe.back();
    else
        t = safe[size_t(Next_Float() * float(safe.size())) % safe.size()];
    return reach * t / speed + 0.02f + 0.03f * Next_Float();
}

// Alternates between holding and waiting. While holding it does nothing but watch for the release
// time; otherwise it starts a press once the pause is over, the character is not a ragdoll, and
// the feet are at rest or sliding on ice.
void Autoplay_Bot::Play_Step(Game_App& app)
{
    std::string error;
    if (m_Holding)
    {
        // The small tolerance keeps rounding in the summed frame times from delaying the release
        // by a whole frame.
        if (m_Time + 1e-9 >= m_Release_At)
        {
            m_Input.Release(app, error);
            m_Holding = false;
            m_Next_Action_At = m_Time + 0.05 + 0.3 * Next_Float();
        }
        return;
    }
    Player_Control* player = GDG::Player_Control.Get();
    Character_Control* cc = player ? player->Character_Control.Get() : nullptr;
    if (!cc || cc->Ragdoll || m_Time < m_Next_Action_At)
        return;
    using S = Character_Control::e_Foot_State;
    if ((cc->Foot_State != S::Wait && cc->Foot_State != S::Ice_Slide) || cc->Foot_Active)
        return;
    float hold = Choose_Hold(app);
    // A refused press changes nothing here, so the next frame tries again with a newly chosen
    // hold.
    if (!m_Input.Press(app, error))
        return;
    m_Holding = true;
    m_Release_At = m_Time + hold;
}

// Formats an attempt as one line of name=value fields. The stored trip level counts from zero and
// is printed from one, so index 2 appears as ":3" after the trip's name; an attempt without a trip
// shows "-". Text beyond 511 characters is cut off.
std::string Autoplay_Bot::Attempt_Line(int number, const Attempt& a)
{
    const std::string trip = a.trip.empty() ? "-" : a.trip + ":" + std::to_string(a.trip_level + 1);
    char line[512];
    std::snprintf(line, sizeof line,
                  "attempt %d: index=%d scene=%s trip=%s outcome=%s multiplier=%d coins=%d steps=%d "
                  "game_seconds=%.2f fever=%d",
                  number, a.index, a.scene.c_str(), trip.c_str(), a.outcome.c_str(), a.multiplier, a.coins,
                  a.steps, a.game_seconds, int(a.fever));
    return line;
}
