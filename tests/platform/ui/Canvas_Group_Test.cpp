#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas_Group.h"

namespace
{
// Random trees with groups in random states, fewer and more than the few matched against
// each parent: the answers must be those of looking through every parent's components.
TEST(Canvas_Group_Test, Answers_Match_A_Walk_Over_The_Components)
{
    std::mt19937 rng(12345);
    auto coin = [&](int percent) { return int(rng() % 100) < percent; };
    for (int round = 0; round < 60; ++round)
    {
        Engine engine;
        std::vector<Game_Object*> objects{engine.Create_Object("Root")};
        for (int i = 0; i < 40; ++i)
            objects.push_back(engine.Create_Object("O" + std::to_string(i), objects[rng() % objects.size()]));
        std::vector<Canvas_Group*> groups;
        const int group_count = int(rng() % 14);
        for (int i = 0; i < group_count; ++i)
        {
            auto* g = objects[rng() % objects.size()]->Add_Component<Canvas_Group>();
            g->Interactable = coin(60);
            g->Blocks_Raycasts = coin(60);
            g->Ignore_Parent_Groups = coin(25);
            g->Set_Enabled(coin(80));
            groups.push_back(g);
        }
        // One made but never put on an object.
        auto loose = std::make_unique<Canvas_Group>();
        loose->Interactable = false;
        auto check = [&](const char* when)
        {
            for (Game_Object* o : objects)
            {
                SCOPED_TRACE(std::string(when) + ", round " + std::to_string(round) + ", " + o->Name());
                EXPECT_EQ(Canvas_Group::Group_Interactable(*o), Canvas_Group::Group_Interactable_By_Walk(*o));
                EXPECT_EQ(Canvas_Group::Group_Blocks_Raycasts(*o),
                          Canvas_Group::Group_Blocks_Raycasts_By_Walk(*o));
            }
        };
        check("made");
        if (!groups.empty())
        {
            // The destroyed group is freed by the frame: it leaves the list first.
            const size_t gone = rng() % groups.size();
            engine.Destroy(groups[gone]);
            groups.erase(groups.begin() + long(gone));
            engine.Run_Frame(0.0);
            for (Canvas_Group* g : groups)
                g->Interactable = !g->Interactable;
            check("one destroyed, the others flipped");
        }
    }
}

// The usual cases by name: a locked parent locks its children unless a group between them
// ignores its parents; a switched-off group says nothing.
TEST(Canvas_Group_Test, Locks_Follow_The_Parents_Until_A_Group_Ignores_Them)
{
    Engine engine;
    Game_Object* top = engine.Create_Object("Top");
    Game_Object* mid = engine.Create_Object("Mid", top);
    Game_Object* leaf = engine.Create_Object("Leaf", mid);
    EXPECT_TRUE(Canvas_Group::Group_Interactable(*leaf)) << "no groups";
    auto* locked = top->Add_Component<Canvas_Group>();
    locked->Interactable = false;
    EXPECT_FALSE(Canvas_Group::Group_Interactable(*leaf));
    auto* own = mid->Add_Component<Canvas_Group>();
    own->Ignore_Parent_Groups = true;
    EXPECT_TRUE(Canvas_Group::Group_Interactable(*leaf));
    EXPECT_FALSE(Canvas_Group::Group_Interactable(*top));
    own->Set_Enabled(false);
    EXPECT_FALSE(Canvas_Group::Group_Interactable(*leaf));
    locked->Set_Enabled(false);
    EXPECT_TRUE(Canvas_Group::Group_Interactable(*leaf));
}
} // namespace
