/*
 * Checks how a wheel's rotation becomes an icon index, and how three stopped wheels become coins
 * and pictures on the panel. The angle reading is tested through plain static calls, while the
 * other tests use a machine assembled inside the running main scene. There a stopped unit reads
 * its angle, snaps to the nearest icon and reports to the machine, which fills the next panel
 * image and settles the payout at the third stop. The game has to be started before the fixture
 * can fetch the game control whose coins it zeroes.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/SlotMachine.h"
#include "gameplay/SlotMachineUI.h"
#include "gameplay/SlotUnit.h"
#include "platform/physics/Box_Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Image.h"
#include "progression/Game_Control.h"
#include "support/Main_Scene_Fixture.h"

TEST(SlotUnit_Reading, The_Angle_Gives_The_Nearest_Position_Halves_To_Even_And_The_Last_Wraps)
{
    struct Case
    {
        float angle;
        int div;
        int index;
    };
    // The angle is divided by the width of one position and rounded, with halves going to the even
    // number. With four positions of 90 degrees, 45 gives 0.5 and reads 0, 135 gives 1.5 and reads
    // 2, and 225 gives 2.5 and also reads 2. At 315 the result is 3.5, which rounds to 4 and wraps
    // to 0. A division count of zero reads 0.
    const Case cases[] = {
        {0, 4, 0},   {44, 4, 0}, {45, 4, 0}, {46, 4, 1}, {135, 4, 2}, {225, 4, 2}, {314, 4, 3}, {315, 4, 0},
        {359, 4, 0}, {90, 4, 1}, {60, 6, 1}, {30, 6, 0}, {90, 6, 2},  {330, 6, 0}, {10, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotUnit::Icon_Index_For_Angle(c.angle, c.div), c.index) << c.angle << " / " << c.div;
    EXPECT_EQ(SlotMachine::GetTypeByIndex(0), ESlotIconType::HEART);
    EXPECT_EQ(SlotMachine::GetTypeByIndex(2), ESlotIconType::CHERRY);
    // Indexes past either end of the icon list give NONE, so a caller needs no range check of its
    // own.
    EXPECT_EQ(SlotMachine::GetTypeByIndex(4), ESlotIconType::NONE);
    EXPECT_EQ(SlotMachine::GetTypeByIndex(-1), ESlotIconType::NONE);
}

// A machine of three wheels built into the running main scene, wheels turning about the world
// depth axis as the level prefab has them (their parent faces them along it).
class SlotMachine_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        Run_Frames(1);
        Engine& engine = Get_Engine();
        Game_Object* root = engine.Create_Object("Slot_Machine");
        for (int i = 0; i < 3; ++i)
        {
            Game_Object* unit_object = engine.Create_Object("Unit_" + std::to_string(i), root);
            Game_Object* axle = engine.Create_Object("Axle", unit_object);
            // The wheel turns about its own x axis; this quarter turn about y points that axis
            // along world depth.
            axle->Get_Transform().Set_Local_Euler_Angles({0, -90, 0});
            Game_Object* wheel = engine.Create_Object("Wheel", axle);
            Game_Object* button = engine.Create_Object("Button", unit_object);
            units[i] = unit_object->Add_Component<SlotUnit>();
            units[i]->SlotWheelTrans = wheel;
            units[i]->SlotButton = button;
        }
        machine = root->Add_Component<SlotMachine>();
        // The order of this list is the wheel order that the payout compares, whichever wheel
        // stops first.
        for (auto* unit : units)
            machine->SlotUnitsList.emplace_back(unit);
        Run_Frames(1);
        game = GDG::Game_Control.Get();
        // Both totals start from zero so that tests can compare them directly with a payout.
        game->Coins = 0;
        game->Current_Level_Coins = 0;
    }

    // Turns the wheel physically (about the world depth axis) by degrees and stops it.
    int Stop_After(int wheel, float degrees)
    {
        SlotUnit* unit = units[wheel];
        // The speed is in degrees per second and a frame lasts a sixtieth of a second, so one
        // frame turns the wheel by the wanted amount: 90 becomes 5400 a second, which is 90 in
        // that frame.
        unit->SlotWheelRotSpeed = degrees * 60.0f;
        Run_Frames(1);
        unit->StopSpinning();
        return unit->SlotIconIndex;
    }

    SlotUnit* units[3] = {};
    SlotMachine* machine = nullptr;
    Game_Control* game = nullptr;
};

TEST(SlotUnit_Reading, A_Wheel_Reads_How_Far_It_Turned_About_Its_Axle)
{
    struct Case
    {
        float turn, read;
    };
    // Readings lie between 0 and 360, so a turn of -90 reads 270. Turns beyond 90 matter because a
    // pitch taken from Euler angles folds back there.
    const Case cases[] = {{0, 0},     {44, 44},   {90, 90},   {120, 120}, {180, 180},
                          {200, 200}, {270, 270}, {300, 300}, {359, 359}, {-90, 270}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.turn);
        EXPECT_NEAR(SlotUnit::Axle_Angle(Quat::Angle_Axis(c.turn, Vec3::Right())), c.read, 0.01f);
        EXPECT_NEAR(SlotUnit::Axle_Angle(Quat::Euler(c.turn, 0, 0)), c.read, 0.01f) << "as the snap sets it";
    }
    // Rounding can leave a full turn on either side of the wrap, so a reading just above 0 and one
    // just below 360 are both right.
    const float full = SlotUnit::Axle_Angle(Quat::Angle_Axis(360, Vec3::Right()));
    EXPECT_TRUE(full < 0.01f || full > 359.99f) << full;
}

TEST_F(SlotMachine_Test, Each_Quarter_Turn_Reads_The_Next_Icon)
{
    EXPECT_EQ(Stop_After(0, 0), 0);
    int reads[4] = {};
    for (int& read : reads)
    {
        // Stopping clears this flag, so it has to be set again before each further turn.
        units[0]->IsSpinning = true;
        read = Stop_After(0, 90);
    }
    // Each turn starts from where the last one snapped: 90, 180 and 270 read 1, 2 and 3, and the
    // fourth quarter wraps to 0.
    EXPECT_EQ(std::vector<int>(std::begin(reads), std::end(reads)), (std::vector<int>{1, 2, 3, 0}));

    // 46 degrees is just past the halfway point of 45, so it reads 1 and snaps to 90; 170 is
    // nearest to 180 and reads 2.
    EXPECT_EQ(Stop_After(1, 46), 1);
    EXPECT_EQ(Stop_After(2, 170), 2) << "cherry comes up";
    EXPECT_FALSE(units[0]->IsSpinning);
    EXPECT_NEAR(SlotUnit::Axle_Angle(units[1]->SlotWheelTrans->Get_Transform().Local_Rotation()), 90.0f,
                0.01f)
        << "snapped";
    EXPECT_NEAR(SlotUnit::Axle_Angle(units[2]->SlotWheelTrans->Get_Transform().Local_Rotation()), 180.0f,
                0.01f);
    EXPECT_NEAR(units[1]->SlotButton->Get_Transform().Local_Position().y, -0.06f, 1e-6f) << "pressed";
    // A stopped wheel turns no further.
    const Quat stopped = units[0]->SlotWheelTrans->Get_Transform().Local_Rotation();
    Run_Frames(30);
    EXPECT_EQ(units[0]->SlotWheelTrans->Get_Transform().Local_Rotation(), stopped);
}

TEST_F(SlotMachine_Test, The_Shipped_Wheel_Pays_The_Icon_Under_Its_Pointer)
{
    std::string error;
    Game_Object* templ = Get_Engine().Get_Prefab("Slot_Machine", &error);
    ASSERT_NE(templ, nullptr) << error;
    Game_Object* shipped = Get_Engine().Instantiate(*templ, {0, 0, 40}, Quat{}, nullptr);
    Run_Frames(1);
    auto* unit = shipped->Find_Child("Unit_0")->Get_Component<SlotUnit>();
    ASSERT_NE(unit, nullptr);
    Game_Object* wheel = unit->SlotWheelTrans.Get();
    const Vec3 pointer = shipped->Find_Child("Pointer_0")->Get_Transform().Position();
    const char* icon_names[] = {"Heart", "Seven", "Cherry", "Bar"};
    // The icon nearest the pointer is the one the player sees.
    auto under_pointer = [&]
    {
        std::string nearest;
        float best = 1e9f;
        for (const char* name : icon_names)
        {
            const float d = Vec3::Distance(wheel->Find_Child(name)->Get_Transform().Position(), pointer);
            if (d < best)
                best = d, nearest = name;
        }
        return nearest;
    };
    // The angles keep clear of 45, 135, 225 and 315, where two icons would be equally near the
    // pointer and the answer would hang on rounding.
    for (float turn : {0.0f, 30.0f, 100.0f, 170.0f, 190.0f, 250.0f, 300.0f, 340.0f})
    {
        SCOPED_TRACE(turn);
        // Starting again from rest makes each turn an absolute angle instead of adding to the
        // previous snap.
        wheel->Get_Transform().Set_Local_Rotation(Quat{});
        unit->IsSpinning = true;
        unit->SlotWheelRotSpeed = turn * 60.0f;
        Run_Frames(1);
        // Noted before the stop, because stopping moves the wheel to its snapped position.
        const std::string seen = under_pointer();
        const Quat before = wheel->Get_Transform().Local_Rotation();
        unit->StopSpinning();
        const int paid = unit->SlotIconIndex;
        ASSERT_GE(paid, 0);
        ASSERT_LT(paid, 4);
        EXPECT_EQ(icon_names[paid], seen) << "paid as seen";
        EXPECT_EQ(under_pointer(), seen) << "the snap keeps the picture";
        // With four icons the nearest position is at most 45 degrees away; the extra hundredth
        // allows for rounding.
        EXPECT_LE(Quat::Angle(before, wheel->Get_Transform().Local_Rotation()), 45.01f);
    }
}

TEST_F(SlotMachine_Test, Three_Equal_Symbols_Pay_By_Symbol_And_Bars_Pay_Nothing)
{
    struct Case
    {
        int a, b, c;
        int coins;
    };
    // Two equal symbols out of three pay nothing, and 4 lies outside the icon list, so three of
    // them count as no symbol and not as a match.
    const Case cases[] = {
        {0, 0, 0, 100}, {2, 2, 2, 500}, {1, 1, 1, 1000}, {3, 3, 3, 0}, {1, 1, 0, 0}, {4, 4, 4, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + std::to_string(c.b) + std::to_string(c.c));
        // A round is played once per machine; clearing the flag and the counter lets one machine
        // go through the whole table.
        machine->IsAllSlotPlayed = false;
        machine->SlotUnitCounter = 0;
        game->Coins = 0;
        game->Current_Level_Coins = 0;
        const int idx[] = {c.a, c.b, c.c};
        for (int i = 0; i < 3; ++i)
        {
            // The unit gets its index before the machine is told, so both agree when the third
            // AddSlot settles the round.
            units[i]->SlotIconIndex = idx[i];
            machine->AddSlot(idx[i]);
        }
        EXPECT_TRUE(machine->IsAllSlotPlayed);
        EXPECT_EQ(game->Coins, c.coins);
        EXPECT_EQ(game->Current_Level_Coins, c.coins) << "counted for the level";
    }
}

TEST_F(SlotMachine_Test, Stops_Fill_The_Panel_In_Order_And_A_Fourth_Is_Ignored)
{
    SlotMachineUI* panel = GDG::UI_Control->Slot_Machine_UI.Get();
    EXPECT_FALSE(panel->Object().Active_Self()) << "hidden until a foot enters";
    Game_Object* foot = Get_Engine().Create_Object("R_Foot");
    Game_Object* other_foot = Get_Engine().Create_Object("L_Foot");
    Game_Object* car = Get_Engine().Create_Object("Car");
    auto* foot_collider = foot->Add_Component<Box_Collider>();
    auto* other_collider = other_foot->Add_Component<Box_Collider>();
    auto* car_collider = car->Add_Component<Box_Collider>();
    machine->On_Trigger_Enter(*car_collider);
    EXPECT_FALSE(panel->Object().Active_Self());
    machine->On_Trigger_Enter(*foot_collider);
    machine->On_Trigger_Enter(*other_collider);
    EXPECT_TRUE(panel->Object().Active_Self());

    Stop_After(0, 0);  // heart
    Stop_After(2, 46); // seven
    Stop_After(1, 0);  // heart
    EXPECT_EQ(panel->Icon_Image_1->Get_Sprite(), machine->Heart_Sprite);
    EXPECT_EQ(panel->Icon_Image_2->Get_Sprite(), machine->Seven_Sprite) << "in the order of stopping";
    EXPECT_EQ(panel->Icon_Image_3->Get_Sprite(), machine->Heart_Sprite);
    EXPECT_EQ(game->Coins, 0) << "the wheels compare in list order: heart, heart, seven";
    // The machine already holds three stops, so the counter must stay at 3 and the first image
    // must stay a heart although this call brings a seven.
    machine->AddSlot(1);
    EXPECT_EQ(machine->SlotUnitCounter, 3);
    EXPECT_EQ(panel->Icon_Image_1->Get_Sprite(), machine->Heart_Sprite);

    // A lifted foot's trigger is off and reports an exit; one that lands inside again touches
    // the zone anew and the panel stays.
    foot_collider->Set_Enabled(false);
    machine->On_Trigger_Exit(*foot_collider);
    // The exit came while the collider was disabled, which stands for a lifted foot, so the panel
    // must survive these frames.
    Run_Frames(3);
    EXPECT_TRUE(panel->Object().Active_Self());
    foot_collider->Set_Enabled(true);
    machine->On_Trigger_Enter(*foot_collider);
    Run_Frames(3);
    EXPECT_TRUE(panel->Object().Active_Self());
    // Landing outside does not touch it again: the foot has left.
    foot_collider->Set_Enabled(false);
    machine->On_Trigger_Exit(*foot_collider);
    foot_collider->Set_Enabled(true);
    // The collider is on again but no new enter has been reported, so the foot is down elsewhere
    // and the panel closes within these frames.
    Run_Frames(3);
    EXPECT_FALSE(panel->Object().Active_Self());
    machine->On_Trigger_Enter(*foot_collider);
    EXPECT_FALSE(panel->Object().Active_Self()) << "once per machine";
}
