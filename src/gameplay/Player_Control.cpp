/*
 * Turns steps, crushed objects and finish blocks into a won or lost level, and runs the fever
 * meter alongside. Init_Player has to come first, because it stores the callbacks that announce
 * the result. Object_Crushed then sends each hit to Handle_Crush, Handle_Fail or
 * Finish_With_Multiplier, depending on Finished, Multiplier_Reached and Fever_Mode. Crushes fill
 * the meter, Update_Player_Control drains it or counts fever down, and both endings of a level
 * switch fever off. Screen parts and services are looked up at each use and may be absent.
 */
#include "gameplay/Player_Control.h"
#include "gameplay/Level_Object_Effects.h"

#include <algorithm>
#include <cstdint>

#include "core/GDG.h"
#include "core/Game_Elements.h"
#include "core/Main_Game_Control.h"
#include "core/UI_Control.h"
#include "gameplay/Action_Words.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Character_Control.h"
#include "gameplay/Confetti_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Game_Screen.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Progress_Bar.h"
#include "gameplay/Step_Listener.h"
#include "gameplay/Wearing_Control.h"
#include "missions/Daily_Mission_Control.h"
#include "platform/render/Particle_Effect.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "progression/Game_Control.h"
#include "services/Audio_Control.h"

void Player_Control::Reflect(Reflector& r)
{
    r.Field("Character_Control", &Player_Control::Character_Control);
    r.Field("Wearing_Control", &Player_Control::Wearing_Control);
    r.Field("Camera_Target", &Player_Control::Camera_Target);
    r.Field("Fever_Gold_Particles", &Player_Control::Fever_Gold_Particles);
    r.Field("Gold_Rain_Particles", &Player_Control::Gold_Rain_Particles);
    r.Field("isGoldRushLevel", &Player_Control::isGoldRushLevel);
    r.Field("isSlipperyGroundLevel", &Player_Control::isSlipperyGroundLevel);
    // Run-time state, readable by tools.
    r.Field("Last_Crush_Object", &Player_Control::Last_Crush_Object);
    r.Field("Failed_On", &Player_Control::Failed_On);
    r.Field("Multiply_Amount", &Player_Control::Multiply_Amount);
    r.Field("Fever_Mode", &Player_Control::Fever_Mode);
    r.Field("Fever_Progress", &Player_Control::Fever_Progress);
    r.Field("Fever_Countdown", &Player_Control::Fever_Countdown);
    r.Field("Crush_Fever_Addition", &Player_Control::Crush_Fever_Addition);
    r.Field("Fever_Duration", &Player_Control::Fever_Duration);
    r.Field("Fever_Decrease_Speed", &Player_Control::Fever_Decrease_Speed);
    r.Field("Fever_Step_Coins", &Player_Control::Fever_Step_Coins);
    r.Field("Pelvis_Start_Z", &Player_Control::Pelvis_Start_Z);
    r.Field("Last_Walk_Distance", &Player_Control::Last_Walk_Distance);
    r.Field("Finished", &Player_Control::Finished);
    r.Field("Multiplier_Reached", &Player_Control::Multiplier_Reached);
    r.Method("Level_Completed", &Player_Control::Level_Completed);
    r.Method("Level_Failed", &Player_Control::Level_Failed);
    r.Method("UpdateLegsPosOnGround", &Player_Control::UpdateLegsPosOnGround);
    r.Method("Finish_Reached", &Player_Control::Finish_Reached);
    r.Method("Stepped", &Player_Control::Stepped);
    r.Method("Activate_Fever_Mode", &Player_Control::Activate_Fever_Mode);
    r.Method("Deactivate_Fever_Mode", &Player_Control::Deactivate_Fever_Mode);
    // Queries and steps a script may call as well.
    r.Method("Init_Player", &Player_Control::Init_Player);
    r.Method("On_Pointer_Down", &Player_Control::On_Pointer_Down);
    r.Method("On_Pointer_Up", &Player_Control::On_Pointer_Up);
    r.Method("On_Drag", &Player_Control::On_Drag);
    r.Method("Update_Player_Control", &Player_Control::Update_Player_Control);
    r.Method("Fixed_Update_Player_Control", &Player_Control::Fixed_Update_Player_Control);
    r.Method("Object_Crushed", &Player_Control::Object_Crushed);
    r.Method("Handle_Fail", &Player_Control::Handle_Fail);
    r.Method("Handle_Crush", &Player_Control::Handle_Crush);
    r.Method("Handle_Fever_Update", &Player_Control::Handle_Fever_Update);
    r.Method("Handle_Fever_Progress", &Player_Control::Handle_Fever_Progress);
    r.Method("Handle_Fever_Countdown", &Player_Control::Handle_Fever_Countdown);
    r.Method("Start_Player", &Player_Control::Start_Player);
    r.Method("Finish_With_Multiplier", &Player_Control::Finish_With_Multiplier);
    r.Method("Activate_Fever_Progress", &Player_Control::Activate_Fever_Progress);
    r.Method("Deactivate_Fever_Progress", &Player_Control::Deactivate_Fever_Progress);
}
STOMP_REGISTER_COMPONENT(Player_Control);

namespace
{
// Looked up afresh on each call and not kept, so a screen that is replaced or gone is noticed.
// Words, Fever_Bar and Show_Fever_Indicator build on it, and a null here just means nothing is
// shown.
Game_Screen* Screen()
{
    return GDG::UI_Control ? GDG::UI_Control->Game_Screen.Get() : nullptr;
}

Action_Words* Words()
{
    Game_Screen* screen = Screen();
    return screen ? screen->Action_Words.Get() : nullptr;
}

Progress_Bar* Fever_Bar()
{
    Game_Screen* screen = Screen();
    return screen ? screen->Fever_Progress_Bar.Get() : nullptr;
}

void Show_Fever_Indicator(bool show)
{
    if (Game_Screen* screen = Screen(); screen && screen->Fever_Mode_Indicator)
        screen->Fever_Mode_Indicator->Set_Active(show);
}
} // namespace

//-----------------------------------------------------------------------------
// Level start
//-----------------------------------------------------------------------------

void Player_Control::Init_Player(std::function<void()> level_complete, std::function<void()> level_failed)
{
    // Stored before anything else starts, so a result reported during the start already has a
    // receiver.
    Level_Completed_Callback = std::move(level_complete);
    Level_Failed_Callback = std::move(level_failed);
    if (Character_Control)
        Character_Control->Init(this);
    if (Action_Words* words = Words())
        words->Hide_All_Words();
    Start_Player();
    // A gold rush level skips the meter and begins in fever. This comes after Hide_All_Words,
    // since fever also disables the words, and after Start_Player, so the walk is already measured
    // from its start.
    if (isGoldRushLevel)
        Activate_Fever_Mode();
}

// Marks where the walk begins; Stepped measures the distance from here.
void Player_Control::Start_Player()
{
    Pelvis_Start_Z = Pelvis_Depth();
}

// Depth is world z, the axis the level runs along. Without a character or pelvis it is 0, so a
// player lacking them from the start reports no distance.
float Player_Control::Pelvis_Depth() const
{
    const ::Character_Control* character = Character_Control.Get();
    const Game_Object* pelvis = character ? character->Pelvis.Get() : nullptr;
    return pelvis ? pelvis->Get_Transform().Position().z : 0.0f;
}

void Player_Control::UpdateLegsPosOnGround()
{
    // Without a Wearing_Control the feet are placed as barefoot.
    const bool shoes = Wearing_Control && Wearing_Control->GetIsWearingShoes();
    if (Character_Control)
        Character_Control->UpdateLegsPosOnGround(shoes);
}

//-----------------------------------------------------------------------------
// Input and steps
//-----------------------------------------------------------------------------

void Player_Control::On_Pointer_Down(Vec2 pos)
{
    if (Character_Control)
        Character_Control->On_Pointer_Down(pos);
}

void Player_Control::On_Pointer_Up(Vec2 pos)
{
    if (Character_Control)
        Character_Control->On_Pointer_Up(pos);
}

void Player_Control::Add_Step_Listener(Step_Listener* listener)
{
    // Bind makes the key that Remove_Step_Listener builds again from the same pointer, so a
    // listener is found without keeping the lambda. The cast finds the Component side of the
    // listener and gives null for one that has none.
    if (listener)
        Step_Listeners.Add_Unique(dynamic_cast<Component*>(listener),
                                  Component_Listener_List<int>::Bind(listener),
                                  [listener](int foot_index) { listener->Stepped(foot_index); });
}

void Player_Control::Remove_Step_Listener(Step_Listener* listener)
{
    Step_Listeners.Remove_First(Component_Listener_List<int>::Bind(listener));
}

void Player_Control::Stepped(int foot_index)
{
    Step_Listeners.Call(foot_index);

    // Measured from the start each time, with only the new part reported. With a start at 2 and
    // the pelvis now at 5, walked is 3; if 1.8 was reported before, the mission gets 1.2. The
    // parts add up to the total, and a step back counts as negative.
    const float walked = Pelvis_Depth() - Pelvis_Start_Z;
    if (GDG::Daily_Mission_Control)
        GDG::Daily_Mission_Control->Walked(walked - Last_Walk_Distance);
    Last_Walk_Distance = walked;
}

//-----------------------------------------------------------------------------
// Crushes and failures
//-----------------------------------------------------------------------------

void Player_Control::Object_Crushed(Crush_Object* crush_obj)
{
    if (!crush_obj)
        return;
    // Counted before the outcome is decided, so an obstacle that fails the level, or one hit after
    // the finish, still counts for the missions.
    if (GDG::Daily_Mission_Control)
        GDG::Daily_Mission_Control->Crushed(crush_obj->Object().Name());
    Last_Crush_Object = crush_obj;
    // The order of these tests matters. A finished level ignores the obstacle, a reached
    // multiplier turns it into a win, and only then does fever decide between smashing it and
    // failing on it.
    if (crush_obj->Fail)
    {
        // A level already won is not lost any more.
        if (Finished)
            return;
        // Past a multiplier block the line is reached: the first obstacle ends the level well.
        if (Multiplier_Reached)
        {
            Finish_With_Multiplier();
            return;
        }
        // In fever the obstacle is treated like any other crush and falls through to Handle_Crush.
        if (Fever_Mode != e_Fever_Mode::Fever_Active)
        {
            Handle_Fail(crush_obj);
            return;
        }
    }
    Handle_Crush(crush_obj);
}

// The rewards of a good crush: word, haptics, coins in fever, camera shake and meter.
// Object_Crushed calls it only with a non-null object, which it uses untested.
void Player_Control::Handle_Crush(Crush_Object* crush_obj)
{
    if (Action_Words* words = Words())
        words->Show_Word();
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play_Haptic_Step();
    // This is how a level unlocks the meter, whatever it was doing.
    if (crush_obj->Enable_Fever)
        Fever_Mode = e_Fever_Mode::Idle;
    // Only reached in fever: the obstacle is smashed out of the way.
    if (crush_obj->Fail)
        Destroy(&crush_obj->Object());
    if (Fever_Mode == e_Fever_Mode::Fever_Active)
    {
        // Taken from the object itself, so the burst appears where it stood and, having no parent,
        // stays there when the object goes.
        const Vec3 at = crush_obj->Get_Transform().Position();
        if (Game_Object* burst = Fever_Gold_Particles.Get())
            Instantiate(*burst, at, Quat::Identity(), nullptr);
        // Only direct children are searched, and the first one with this name ends the search
        // whether or not it carries an effect.
        for (size_t i = 0; i < crush_obj->Object().Child_Count(); ++i)
        {
            Game_Object* child = crush_obj->Object().Child(i);
            if (child->Name() != "Plus1_Particule")
                continue;
            if (auto* plus = child->Get_Component<Particle_Effect>())
                plus->Set_Emission_Rate(2.0f);
            break;
        }
        // The wallet and the mission get the same amount, so a change to the reward has to reach
        // both calls.
        if (GDG::Game_Control)
            GDG::Game_Control->Earn_Coins(Fever_Step_Coins, true);
        if (GDG::Daily_Mission_Control)
            GDG::Daily_Mission_Control->Gold_Collected(Fever_Step_Coins);
    }
    if (crush_obj->Camera_Shake && GDG::Camera_Control)
        GDG::Camera_Control->Camera_Shake_Scaled(Level_Object_Effects::Shake_Scale_For(crush_obj->Object()));
    // Does nothing while the meter is locked or fever runs. An object that unlocks the meter has
    // already set Idle above, so its own crush is the first to fill it.
    Handle_Fever_Progress(Crush_Fever_Addition);
}

void Player_Control::Handle_Fail(Crush_Object* crush_obj)
{
    Failed_On = crush_obj;
    // Slide wins over Ragdoll when an object has both. With neither, the level fails without a
    // special fall.
    if (crush_obj && crush_obj->Slide)
    {
        if (Character_Control)
            Character_Control->Fail_Slide_Foot(crush_obj);
        // On a later frame, so the object rides along from where the slide began.
        if (GDG::MGC)
            GDG::MGC->Call_Delay(
                [character = Character_Control, object = Ref<Crush_Object>(crush_obj)]
                {
                    if (character && object)
                        character->Attach_Object(&object->Object());
                },
                0.0f);
    }
    else if (crush_obj && crush_obj->Ragdoll)
    {
        if (Character_Control)
            Character_Control->Enable_Ragdoll();
    }
    // A sliding foot can meet a second obstacle: it slides on, but the level fails once.
    if (Failed)
        return;
    // Set before Level_Failed, so an obstacle reported from inside the callbacks finds the level
    // already failed.
    Failed = true;
    Level_Failed();
}

void Player_Control::Level_Failed()
{
    // First, so play stops before anything else reacts.
    if (Level_Failed_Callback)
        Level_Failed_Callback();
    // Runs whether or not fever was on; it also empties and locks the meter, so nothing fills it
    // after the failure.
    Deactivate_Fever_Mode();
    if (GDG::Camera_Control)
        GDG::Camera_Control->Camera_Shake();
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play_Haptic_Failure();
    if (GDG::Daily_Mission_Control)
        GDG::Daily_Mission_Control->Failed();
}

//-----------------------------------------------------------------------------
// Finish line
//-----------------------------------------------------------------------------

void Player_Control::Finish_Reached(int multiply, bool finish_now)
{
    // A foot sliding on after a failure may reach the line; a failed level stays failed.
    if (Finished || Failed)
        return;
    // Overwritten by each block reached before the end, so the last one decides the factor.
    Multiply_Amount = multiply;
    if (finish_now)
    {
        Finish_With_Multiplier();
        return;
    }
    // The player walks on with the multiplier in hand; Object_Crushed ends the level at the next
    // failing object, or a later block with finish_now does.
    Multiplier_Reached = true;
    if (Action_Words* words = Words())
        words->Show_Word();
}

void Player_Control::Finish_With_Multiplier()
{
    if (Finished)
        return;
    // Set before the coins are paid and the callback runs, so a second finish cannot multiply them
    // again.
    Finished = true;
    if (Game_Control* game = GDG::Game_Control.Get())
    {
        // Straight into the wallet: multiplied coins are no gold collected for the missions.
        const int32_t level_coins = game->Current_Level_Coins;
        // With 50 level coins and a factor of 3 the total is 150. The wallet gains only 100, as
        // the first 50 are taken to be in it already, while the level's count becomes 150. The
        // product is formed in 64 bits, because 1,000,000,000 times 3 would overflow 32.
        const int64_t total = int64_t(level_coins) * Multiply_Amount;
        game->Coins = Game_Control::Saturating_Add(game->Coins, total - level_coins);
        game->Current_Level_Coins = Game_Control::Saturating_Add(0, total);
    }
    // After the coins are changed, so the screen shows the multiplied amounts.
    if (Game_Screen* screen = Screen())
        screen->Update_Screen();
    Level_Completed();
}

void Player_Control::Level_Completed()
{
    // The receiver hears of the win while fever may still be running; the gold look and the fever
    // sound are only ended after it returns.
    if (Level_Completed_Callback)
        Level_Completed_Callback();
    Deactivate_Fever_Mode();
    if (GDG::Game_Elements && GDG::Game_Elements->Confetti_Control)
        GDG::Game_Elements->Confetti_Control->Play_Confetti();
    if (GDG::Audio_Control)
    {
        GDG::Audio_Control->Play_Success();
        GDG::Audio_Control->Play_Haptic_Success();
    }
}

//-----------------------------------------------------------------------------
// Fever
//-----------------------------------------------------------------------------

void Player_Control::Update_Player_Control()
{
    Handle_Fever_Update(Time::Delta_Time());
}

// The frame time is passed in negative, since the handlers take a signed change: crushes add to
// the meter and time takes away. Locked is the one mode in which time does nothing.
void Player_Control::Handle_Fever_Update(float dt)
{
    switch (Fever_Mode)
    {
    case e_Fever_Mode::Idle:
    case e_Fever_Mode::Progress_Active:
        Handle_Fever_Progress(-Fever_Decrease_Speed * dt);
        break;
    case e_Fever_Mode::Fever_Active:
        Handle_Fever_Countdown(-dt);
        break;
    case e_Fever_Mode::Locked:
        break;
    }
}

// Both crushes and the frame drain come through here. From 0.9 an addition of 0.2 gives 1.1 and
// starts fever; from 0.05 a drain of 0.08 gives -0.03 and hides the bar. The first gain from 0
// shows the bar.
void Player_Control::Handle_Fever_Progress(float amount)
{
    if (Fever_Mode != e_Fever_Mode::Idle && Fever_Mode != e_Fever_Mode::Progress_Active)
        return;
    const float old = Fever_Progress;
    Fever_Progress = old + amount;
    if (Fever_Progress >= 1.0f)
        Activate_Fever_Mode();
    else if (Fever_Progress <= 0.0f)
        Deactivate_Fever_Progress();
    else if (amount > 0.0f && old == 0.0f)
        Activate_Fever_Progress();
    // Clamped after the tests, which need the overshoot. It also brings an emptied meter to
    // exactly 0, which the comparison with old relies on to notice the next first gain.
    Fever_Progress = std::clamp(Fever_Progress, 0.0f, 1.0f);
    Set_Fever_Fill(Fever_Progress);
}

void Player_Control::Handle_Fever_Countdown(float amount)
{
    if (Fever_Mode != e_Fever_Mode::Fever_Active)
        return;
    Fever_Countdown += amount;
    // On a gold rush level the countdown may run below zero without effect; there fever lasts
    // until the level ends.
    if (Fever_Countdown <= 0.0f && !isGoldRushLevel)
        Deactivate_Fever_Mode();
}

void Player_Control::Activate_Fever_Progress()
{
    Fever_Mode = e_Fever_Mode::Progress_Active;
    if (Progress_Bar* bar = Fever_Bar())
        bar->Show();
}

// Also runs every frame while the meter is idle at 0, since the drain takes it below zero each
// time, so it must stay cheap and repeatable.
void Player_Control::Deactivate_Fever_Progress()
{
    Fever_Mode = e_Fever_Mode::Idle;
    if (Progress_Bar* bar = Fever_Bar())
        bar->Hide();
}

// Each switch made here is undone in Deactivate_Fever_Mode, so an effect added to one belongs in
// the other too. The countdown is not set here: Deactivate_Fever_Mode refills it for the next
// fever.
void Player_Control::Activate_Fever_Mode()
{
    Fever_Mode = e_Fever_Mode::Fever_Active;
    if (Progress_Bar* bar = Fever_Bar())
        bar->Hide();
    Show_Fever_Indicator(true);
    if (Action_Words* words = Words())
        words->Disable_Words();
    if (GDG::Audio_Control)
        GDG::Audio_Control->Play_Fever_Mode();
    if (GDG::Level_Control)
        GDG::Level_Control->Convert_All_Object_To_Gold();
    if (Gold_Rain_Particles)
        Gold_Rain_Particles->Set_Active(true);
}

void Player_Control::Deactivate_Fever_Mode()
{
    // Tested before the mode is overwritten below. Both level endings call this without looking at
    // the mode, and only a fever that was really running may count for the missions.
    if (Fever_Mode == e_Fever_Mode::Fever_Active && GDG::Daily_Mission_Control)
        GDG::Daily_Mission_Control->Fevered();
    // Locked, not Idle: crushes no longer fill the meter until an object with Enable_Fever is
    // crushed.
    Fever_Mode = e_Fever_Mode::Locked;
    Fever_Progress = 0.0f;
    Fever_Countdown = Fever_Duration;
    Set_Fever_Fill(0.0f);
    if (Progress_Bar* bar = Fever_Bar())
        bar->Hide();
    Show_Fever_Indicator(false);
    if (Action_Words* words = Words())
        words->Enable_Words();
    if (GDG::Audio_Control)
        GDG::Audio_Control->Stop_Fever_Mode();
    if (GDG::Level_Control)
        GDG::Level_Control->Restore_All_Object_To_Original();
    if (Gold_Rain_Particles)
        Gold_Rain_Particles->Set_Active(false);
}

void Player_Control::Set_Fever_Fill(float fill)
{
    // The meter's fill is set on the image itself, as the bar's own setter does.
    if (Progress_Bar* bar = Fever_Bar(); bar && bar->Progress_Fill)
        bar->Progress_Fill->Set_Fill_Amount(fill);
}
