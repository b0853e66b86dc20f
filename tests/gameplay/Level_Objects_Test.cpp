/*
 * Checks what happens to things underfoot: crushables, tickets, finish blocks, foot splashes and
 * finish layouts. Some tests take real steps so that physics makes the contact; others call Crush,
 * Stepped or On_Trigger_Enter directly to look at one effect alone. Payment is read from the coin
 * and ticket totals of the game, effects from the parts themselves. A crushable gathers its parts
 * in Awake, so tests that hang parts on an existing one call Awake again before relying on its
 * lists. The finish line tests add a level with three blocks, which the foot searches through
 * GDG::Level_Control.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Walker_Fixture.h"
#include "core/Settings.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Data_Container.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Foot_Splash_Control.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Level_Finish_Configurator.h"
#include "gameplay/Ticket_Object.h"
#include "platform/render/Animation_Controller.h"
#include "platform/render/Mesh_Renderer.h"
#include "platform/render/Particle_Effect.h"
#include "platform/render/Skinned_Mesh_Renderer.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Game_Object.h"

namespace
{
// Counts the scene-bound callback a crush runs first.
class Crush_Probe : public Component
{
public:
    int Calls = 0;
    // The callback finds Pushed by this string, so it must stay the same as the method name set in
    // Probe_On.
    static void Reflect(Reflector& r) { r.Method("Pushed", &Crush_Probe::Pushed); }
    void Pushed() { ++Calls; }
};
STOMP_REGISTER_LOCAL_COMPONENT(Crush_Probe);

class Level_Objects_Test : public Walker_Fixture
{
protected:
    // The crush component is added last, while the object has no children, so parts created
    // afterwards are found only by another Awake.
    Crush_Object* Crushable(const char* name, Vec3 position, Vec3 size, int coins = 0)
    {
        Game_Object* o = engine.Create_Object(name);
        o->Get_Transform().Set_Position(position);
        o->Add_Component<Box_Collider>()->Size = size;
        auto* c = o->Add_Component<Crush_Object>();
        c->Coins = coins;
        return c;
    }
    Crush_Probe* Probe_On(Crush_Object* c)
    {
        auto* probe = c->Object().Add_Component<Crush_Probe>();
        Scene_Callback callback;
        callback.target = probe;
        callback.method = "Pushed";
        // Appended to the list the crushable already has, in the form a scene binding takes: a
        // target component and a method name.
        c->OnButtonPushed.push_back(callback);
        return probe;
    }
    // Counts whole frames at 60 a second, rounded to the nearest: 0.4 seconds is 24 frames and
    // 0.15 is 9.
    void Run_Seconds(float seconds)
    {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i)
            engine.Run_Frame(1.0 / 60.0);
    }
};

TEST_F(Level_Objects_Test, Feet_Crush_What_They_Land_On_Once_And_Pass_Over_What_They_Carry_Across)
{
    // The hydrant at z 0.7 lies on the way to the car at z 1.0. Its 5 coins differ from the car's
    // 40, so crushing it by mistake would show as a total of 45.
    Crush_Object* hydrant = Crushable("Hydrant", {0.0f, 0.15f, 0.7f}, {0.2f, 0.4f, 0.1f}, 5);
    Crush_Object* car = Crushable("Car", {0.0f, 0.05f, 1.0f}, {0.4f, 0.1f, 0.4f}, 40);
    Crush_Probe* probe = Probe_On(car);

    Take_Step(1.6f);
    Physics_Steps(2);
    EXPECT_TRUE(car->Crushed);
    EXPECT_FALSE(hydrant->Crushed); // the carried foot is blind
    EXPECT_EQ(probe->Calls, 1);
    EXPECT_EQ(game->Coins, 40);
    EXPECT_EQ(game->Current_Level_Coins, 40);

    // The next press switches the right foot's volume off and the release back on while it
    // still stands on the car: a second contact, but no second crush.
    Take_Step(0.3f);
    Physics_Steps(2);
    EXPECT_EQ(probe->Calls, 1);
    EXPECT_EQ(game->Coins, 40);
}

TEST_F(Level_Objects_Test, An_Object_Removed_This_Frame_Is_Gone_For_The_Feet)
{
    // A revive removes the failed object while the new player already stands on it.
    Crush_Object* car = Crushable("Car", {0.0f, 0.05f, 0.0f}, {0.4f, 0.1f, 0.4f}, 40);
    // No frame runs after Destroy, so the collider can still be reached and handed to the foot by
    // hand. The foot itself has to notice that the object is on its way out.
    engine.Destroy(&car->Object());
    right->Get_Component<Foot_Trigger>()->On_Trigger_Enter(*car->Get_Component<Box_Collider>());
    EXPECT_FALSE(car->Crushed);
    EXPECT_EQ(game->Coins, 0);
}

TEST_F(Level_Objects_Test, A_Crush_Pays_Its_Coins_Only_When_It_Has_Some)
{
    for (int coins : {51, 50, 0})
    {
        SCOPED_TRACE(coins);
        // Both totals add up from crush to crush. Without the reset the second case would read 101
        // instead of 50.
        game->Coins = 0;
        game->Current_Level_Coins = 0;
        Crush_Object* c = Crushable("Prop", {}, {1, 1, 1}, coins);
        c->Crush();
        EXPECT_EQ(game->Coins, coins);
        EXPECT_EQ(game->Current_Level_Coins, coins);
    }
}

TEST_F(Level_Objects_Test, A_Crush_Flattens_Shows_Hides_And_Plays_Its_Effects)
{
    Crush_Object* house = Crushable("House", {}, {1, 1, 1});
    Game_Object& o = house->Object();
    Game_Object* intact = engine.Create_Object("Intact", &o);
    auto* body = intact->Add_Component<Skinned_Mesh_Renderer>();
    Game_Object* shapeless = engine.Create_Object("Chimney", &o);
    auto* chimney = shapeless->Add_Component<Skinned_Mesh_Renderer>();
    // A model without blend shapes: the crush has no weight 0 to set here and must leave the list
    // empty.
    chimney->Blend_Shape_Weights.clear();
    Game_Object* debris = engine.Create_Object("Debris", &o);
    debris->Set_Active(false);
    auto* dust = engine.Create_Object("Dust", &o)->Add_Component<Particle_Effect>();
    auto* bounce = engine.Create_Object("Bounce", &o)->Add_Component<Animation_Controller>();
    // Switched off first, so finding it enabled later proves that the crush did it.
    bounce->Set_Enabled(false);
    // Found again on creation, as a level load would.
    house->Awake();
    // The null stands for a list slot left unfilled, which the crush has to pass over. The body
    // sits on the intact part, so it is flattened even though that part is hidden in the same
    // crush.
    house->Show_Objects = {debris, nullptr};
    house->Hide_Objects = {intact};

    house->Crush();
    EXPECT_FLOAT_EQ(body->Get_Blend_Shape_Weight(0), 100.0f);
    EXPECT_EQ(chimney->Blend_Shape_Count(), 0);
    EXPECT_TRUE(debris->Active_Self());
    EXPECT_FALSE(intact->Active_Self());
    EXPECT_TRUE(dust->Is_Playing());
    EXPECT_TRUE(bounce->Enabled());
}

TEST_F(Level_Objects_Test, Delayed_Parts_Appear_Even_When_The_Crushed_Object_Is_Gone)
{
    Crush_Object* tower = Crushable("Tower", {}, {1, 1, 1});
    tower->Fail = true;
    // Rubble and crane are not children of the tower, so they survive its destruction and can
    // still be switched when the delay runs out.
    Game_Object* rubble = engine.Create_Object("Rubble");
    rubble->Set_Active(false);
    Game_Object* crane = engine.Create_Object("Crane");
    tower->Delay_Amount = 0.5f;
    tower->Delay_Show_Objects = {rubble};
    tower->Delay_Hide_Objects = {crane};

    tower->Crush();
    engine.Destroy(&tower->Object()); // failed and removed meanwhile
    // 24 frames reach 0.4 seconds, short of the 0.5 delay; the 9 frames that follow bring the time
    // to 0.55, just past it.
    Run_Seconds(0.4f);
    EXPECT_FALSE(rubble->Active_Self());
    EXPECT_TRUE(crane->Active_Self());
    Run_Seconds(0.15f);
    EXPECT_TRUE(rubble->Active_Self());
    EXPECT_FALSE(crane->Active_Self());
}

TEST_F(Level_Objects_Test, Gold_Fevers_Paint_Every_Model_And_Restore_The_Look_From_Before_The_First)
{
    auto* settings = engine.Create_Object("Settings")->Add_Component<Settings>();
    settings->Gold_Material = "Gold";
    GDG::Settings = settings;

    Crush_Object* bus = Crushable("Bus", {}, {1, 1, 1});
    Game_Object& o = bus->Object();
    o.Add_Component<Mesh_Renderer>()->Materials = {"Red", "Glass"};
    Game_Object* sign = engine.Create_Object("Sign", &o);
    sign->Add_Component<Mesh_Renderer>()->Materials = {"Wood"};
    sign->Set_Active(false); // the flattened version turns gold too
    engine.Create_Object("Body", &o)->Add_Component<Skinned_Mesh_Renderer>()->Materials = {"Blue"};
    bus->Awake();
    ASSERT_EQ(bus->All_Models.size(), 3u);
    // In the order of All_Models: rigid models first in tree order, the bus and its sign, then the
    // skinned body.
    const std::vector<std::vector<std::string>> own = {{"Red", "Glass"}, {"Wood"}, {"Blue"}};

    // The second round matters because painting runs again on a model that already carries saved
    // looks; restoring must still give its own materials and not gold.
    for (int fever = 0; fever < 2; ++fever)
    {
        SCOPED_TRACE(fever);
        bus->Convert_To_Gold_Materials();
        for (size_t i = 0; i < own.size(); ++i)
            EXPECT_EQ(bus->All_Models[i]->Materials, std::vector<std::string>(own[i].size(), "Gold"));
        bus->Restore_Original_Materials();
        for (size_t i = 0; i < own.size(); ++i)
            EXPECT_EQ(bus->All_Models[i]->Materials, own[i]);
    }
    // Each fever leaves one more container on a model it paints, so two rounds make two, however
    // many materials the model has.
    EXPECT_EQ(o.Get_Components<Data_Container>().size(), 2u);

    // A part removed during play ends the painting there; the rest keep their look.
    engine.Destroy(sign);
    Physics_Steps();
    bus->Convert_To_Gold_Materials();
    bus->Restore_Original_Materials();
    EXPECT_EQ(bus->All_Models[0]->Materials, own[0]);
    EXPECT_EQ(bus->All_Models[2]->Materials, own[2]);
    // Still two after a third fever: the painting ended at the missing sign, which comes before
    // the body in All_Models, so no container was added here.
    EXPECT_EQ(bus->All_Models[2]->Object().Get_Components<Data_Container>().size(), 2u);
}

TEST_F(Level_Objects_Test, Crushables_And_Their_Parts_Go_On_The_Layer_The_Feet_Meet)
{
    // These settings are shared by the whole program, so they are copied and put back. That can
    // happen before the checks because the layers were assigned when the components were added.
    Content_Settings saved = Content_Settings::Current();
    Content_Settings layered;
    layered.Layers = {"Default", "Foot", "Crush_Object"};
    Content_Settings::Set_Current(layered);

    Game_Object* car = engine.Create_Object("Car");
    Game_Object* wheel = engine.Create_Object("Wheel", engine.Create_Object("Axle", car));
    car->Add_Component<Crush_Object>();
    Game_Object* ticket = engine.Create_Object("Ticket");
    ticket->Add_Component<Ticket_Object>();
    Content_Settings::Set_Current(saved);

    // 2 is the index of Crush_Object in the list above. The wheel gets it as a grandchild, through
    // an axle that has no crush component of its own.
    EXPECT_EQ(car->Layer(), 2);
    EXPECT_EQ(wheel->Layer(), 2);
    EXPECT_EQ(ticket->Layer(), 2);
}

// The lists an awake crushable keeps are the ones the tree lookups give, in the same order:
// skinned models, effects and animators on active parts, rigid models on every part.
TEST_F(Level_Objects_Test, A_Crushable_Finds_Its_Parts_In_Tree_Order_Active_Or_Not_As_Each_List_Wants)
{
    Content_Settings saved = Content_Settings::Current();
    Content_Settings layered;
    layered.Layers = {"Default", "Foot", "Crush_Object"};
    Content_Settings::Set_Current(layered);

    Crush_Object* truck = Crushable("Truck", {}, {1, 1, 1});
    Game_Object& root = truck->Object();
    // Two rigid models with other kinds between them, so the order within one object is tested as
    // well as the order across the tree.
    auto add_all = [](Game_Object* o)
    {
        o->Add_Component<Mesh_Renderer>();
        o->Add_Component<Skinned_Mesh_Renderer>();
        o->Add_Component<Particle_Effect>();
        o->Add_Component<Animation_Controller>();
        o->Add_Component<Mesh_Renderer>();
    };
    add_all(&root);
    Game_Object* cab = engine.Create_Object("Cab", &root);
    add_all(cab);
    Game_Object* flat = engine.Create_Object("Flat", &root);
    add_all(flat);
    Game_Object* under_flat = engine.Create_Object("Under_Flat", flat);
    add_all(under_flat);
    // Made after Flat and Under_Flat but hung under the cab, so tree order and creation order
    // differ and a list kept in creation order would fail.
    Game_Object* wheel = engine.Create_Object("Wheel", cab);
    add_all(wheel);
    add_all(engine.Create_Object("Hub", wheel));
    flat->Set_Active(false);
    under_flat->Set_Active(false);
    truck->Awake();
    Content_Settings::Set_Current(saved);

    // Compares held references with plain pointers, place by place. A failed size check leaves
    // just this lambda, which keeps the loop in bounds and lets the other lists still be compared.
    auto same = [](const auto& refs, const auto& raws)
    {
        ASSERT_EQ(refs.size(), raws.size());
        for (size_t i = 0; i < raws.size(); ++i)
            EXPECT_EQ(refs[i].Get(), raws[i]) << i;
    };
    same(truck->Crush_Models, root.Get_Components_In_Children<Skinned_Mesh_Renderer>(false));
    std::vector<Renderer*> models;
    for (auto* m : root.Get_Components_In_Children<Mesh_Renderer>(true))
        models.push_back(m);
    for (auto* m : root.Get_Components_In_Children<Skinned_Mesh_Renderer>(false))
        models.push_back(m);
    // Six objects with two rigid models each give 12, and the four active ones, root, cab, wheel
    // and hub, add one skinned model each.
    EXPECT_EQ(models.size(), 16u);
    same(truck->All_Models, models);
    same(truck->Particles, root.Get_Components_In_Children<Particle_Effect>(false));
    same(truck->Animators, root.Get_Components_In_Children<Animation_Controller>(false));
    EXPECT_EQ(truck->Particles.size(), 4u);
    // The layer reaches switched-off parts too. Under_Flat was made after the crushable, so it was
    // the second Awake that set it.
    EXPECT_EQ(under_flat->Layer(), 2);

    // Under a switched-off parent only the rigid models count.
    Game_Object* depot = engine.Create_Object("Depot");
    depot->Set_Active(false);
    Crush_Object* parked = Crushable("Parked", {}, {1, 1, 1});
    parked->Object().Set_Parent(depot, false);
    add_all(&parked->Object());
    parked->Awake();
    EXPECT_TRUE(parked->Crush_Models.empty());
    EXPECT_TRUE(parked->Particles.empty());
    EXPECT_TRUE(parked->Animators.empty());
    // The truck is on but its parent is off, so it counts as inactive; what remains are the two
    // rigid models add_all put on it.
    EXPECT_EQ(parked->All_Models.size(), 2u);
}

TEST_F(Level_Objects_Test, A_Ticket_Object_Pays_One_Ticket_Once)
{
    Game_Object* o = engine.Create_Object("Ticket");
    Game_Object* glow = engine.Create_Object("Glow", o);
    auto* ticket = o->Add_Component<Ticket_Object>();
    ticket->Hide_Objects = {glow};
    ticket->Crush();
    // The second crush must change nothing, or both ticket counts would read 2.
    ticket->Crush();
    EXPECT_EQ(game->Tickets, 1);
    EXPECT_EQ(game->Current_Level_Tickets, 1);
    EXPECT_EQ(game->Coins, 0);
    EXPECT_FALSE(glow->Active_Self());
}

// Puts three blocks 0.6 apart in depth under a moving line, two of them with the same multiplier
// so that a result has to be told apart by block and not by value. The level must be in GDG before
// a foot looks for blocks.
class Finish_Line_Test : public Level_Objects_Test
{
protected:
    void SetUp() override
    {
        Level_Objects_Test::SetUp();
        Game_Object* level_root = engine.Create_Object("Level_Control");
        GDG::Level_Control = level_root->Add_Component<Level_Control>();
        Game_Object* line = engine.Create_Object("Finish_Line", level_root);
        line_mover = line->Add_Component<Animation_Controller>();
        x2 = Block(line, 2, 10.0f);
        x3 = Block(line, 3, 10.6f);
        x3b = Block(line, 3, 11.2f);
    }
    Finish_Block* Block(Game_Object* line, int multiply, float z)
    {
        Game_Object* o = engine.Create_Object("x" + std::to_string(multiply), line);
        o->Get_Transform().Set_Position({0.0f, 0.0f, z});
        o->Add_Component<Box_Collider>();
        auto* b = o->Add_Component<Finish_Block>();
        b->Multiply = multiply;
        return b;
    }
    // A block that has been played switches its collider off, which serves here as the sign that
    // it was reached.
    static bool Stepped_On(const Finish_Block* b) { return !b->Get_Component<Box_Collider>()->Enabled(); }

    Animation_Controller* line_mover = nullptr;
    Finish_Block *x2 = nullptr, *x3 = nullptr, *x3b = nullptr;
};

TEST_F(Finish_Line_Test, The_Block_Nearest_The_Foot_In_Depth_Is_The_One_Reached)
{
    auto* foot = right->Get_Component<Foot_Trigger>();
    // With blocks at 10.0, 10.6 and 11.2, a foot at 10.5 is 0.5 from x2 and 0.1 from x3. At 10.9
    // both x3 and x3b are 0.3 away, and at 500 the closest is 488.8 away, beyond the limit.
    struct Case
    {
        float foot_z;
        Finish_Block* touched;
        Finish_Block* chosen;
    } cases[] = {
        {10.5f, x2, x3},    // touched x2, x3 nearer
        {10.1f, x3, x2},    // and the other way
        {10.9f, x2, x3},    // equal distance: the first listed
        {500.0f, x3b, x3b}, // none within 100: the touched one
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.foot_z);
        right->Get_Transform().Set_Position({0.0f, 0.06f, c.foot_z});
        EXPECT_EQ(&foot->Nearest_Finish_Block(*c.touched), c.chosen);
    }
}

// Only the level's blocks that are switched on count, however they came and went; at equal
// distance the one first in the level's order wins, whenever it was made.
TEST_F(Finish_Line_Test, The_Nearest_Block_Is_Looked_For_Only_Among_The_Level_s_Live_Blocks)
{
    auto* foot = right->Get_Component<Foot_Trigger>();
    Game_Object* line = x2->Object().Parent();
    right->Get_Transform().Set_Position({0.0f, 0.06f, 10.5f});
    // Each decoy sits right under the foot, nearer than x3, and must be passed over.
    struct Case
    {
        const char* what;
        // Run inside the loop, one case at a time. Decoys are not removed between cases, so later
        // cases are checked with the earlier ones still around.
        std::function<void()> add_decoy;
    } cases[] = {
        {"switched off", [&] { Block(line, 9, 10.5f)->Object().Set_Active(false); }},
        {"under a part switched off",
         [&]
         {
             Game_Object* spare = engine.Create_Object("Spare", line);
             Block(spare, 9, 10.5f);
             spare->Set_Active(false);
         }},
        {"outside the level", [&] { Block(engine.Create_Object("Elsewhere"), 9, 10.5f); }},
        {"destroyed",
         [&]
         {
             engine.Destroy(&Block(line, 9, 10.5f)->Object());
             // The frame completes the removal, so this case is about a block that is really gone
             // and not one still waiting to go.
             engine.Run_Frame(1.0 / 60.0);
         }},
    };
    for (const Case& c : cases)
    {
        c.add_decoy();
        right->Get_Transform().Set_Position({0.0f, 0.06f, 10.5f});
        // x3 is 0.1 away, while the touched x2 is 0.5 away and the decoy 0. The answer x3
        // therefore rules out both picking the decoy and falling back to the touched block.
        EXPECT_EQ(&foot->Nearest_Finish_Block(*x2), x3) << c.what;
    }

    // A block made last but moved to the front of the line wins the tie with x3.
    Finish_Block* front = Block(line, 5, 10.6f);
    // Index 0 puts it ahead of x3 in the tree; both lie at 10.6, level with the foot, so only the
    // order can decide.
    front->Object().Set_Sibling_Index(0);
    right->Get_Transform().Set_Position({0.0f, 0.06f, 10.6f});
    EXPECT_EQ(&foot->Nearest_Finish_Block(*x2), front);
    // The whole level switched off: the touched block.
    GDG::Level_Control->Object().Set_Active(false);
    EXPECT_EQ(&foot->Nearest_Finish_Block(*x2), x2);
}

TEST_F(Finish_Line_Test, Touching_A_Block_Plays_The_Nearest_And_Stops_The_Line)
{
    auto* foot = right->Get_Component<Foot_Trigger>();
    auto* sparkle = engine.Create_Object("Sparkle", &x3->Object())->Add_Component<Particle_Effect>();
    // The sparkle was added after the block existed, so the block has to look for its effects
    // again.
    x3->Awake();
    right->Get_Transform().Set_Position({0.0f, 0.06f, 10.5f});

    // The contact is with x2 but the foot at 10.5 is nearer to x3, so x3 is played and x2 keeps
    // its collider.
    foot->On_Trigger_Enter(*x2->Get_Component<Box_Collider>());
    EXPECT_TRUE(Stepped_On(x3));
    EXPECT_FALSE(Stepped_On(x2));
    EXPECT_TRUE(sparkle->Is_Playing());
    EXPECT_FALSE(line_mover->Enabled());
}

TEST_F(Level_Objects_Test, The_Finish_Configurator_Shows_One_Layout)
{
    Game_Object* a = engine.Create_Object("Finish_A");
    Game_Object* b = engine.Create_Object("Finish_B");
    auto* config = engine.Create_Object("Finish")->Add_Component<Level_Finish_Configurator>();
    config->Finish_Sets = {a, b};
    // No layout has been asked for yet; the configurator shows the first set by itself once it has
    // been run.
    Physics_Steps();
    EXPECT_TRUE(a->Active_Self());
    EXPECT_FALSE(b->Active_Self());

    // The indexes just outside the valid 0 and 1; either one must leave the first layout showing
    // and not reach past the list.
    for (int unknown : {-1, 2})
    {
        config->Activate_Finish_Type(unknown);
        EXPECT_TRUE(a->Active_Self());
        EXPECT_FALSE(b->Active_Self());
    }
    config->Activate_Finish_Type(1);
    EXPECT_FALSE(a->Active_Self());
    EXPECT_TRUE(b->Active_Self());
}

TEST_F(Level_Objects_Test, A_Splash_Replays_Only_For_Its_Own_Foot)
{
    Game_Object* o = engine.Create_Object("Splash_R");
    // Created before the splash component is added, so the effect is already in place when the
    // component arrives.
    auto* drops = engine.Create_Object("Drops", o)->Add_Component<Particle_Effect>();
    auto* splash = o->Add_Component<Foot_Splash_Control>();
    splash->Step_Index = Foot_Splash_Control::e_Step::Right;

    // The foot index must match Step_Index: 0 is the other foot and starts nothing, 1 is the right
    // foot and plays the drops.
    splash->Stepped(0);
    EXPECT_FALSE(drops->Is_Playing());
    splash->Stepped(1);
    EXPECT_TRUE(drops->Is_Playing());
}
} // namespace
