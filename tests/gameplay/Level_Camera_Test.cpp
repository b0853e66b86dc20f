#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/GDG.h"
#include "core/Game_Section.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Camera_Solid.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Game_Camera_Control.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Screen_Touch.h"
#include "gameplay/SlotMachineSwitcher.h"
#include "platform/backend/common/Scene_Draw_List.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Box_Collider.h"
#include "platform/physics/Physics_World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Screen.h"
#include "progression/Game_Control.h"
#include "services/Level_Failed_Screen.h"
#include "support/Main_Scene_Fixture.h"

namespace
{
// Portrait phones at two densities and a landscape window.
const struct Shape
{
    int w, h;
} Shapes[] = {{540, 960}, {1080, 1920}, {1280, 720}};

// Where world boxes fall on the screen, as fractions from the top left.
struct Screen_Box
{
    float Left = 1e9f, Top = 1e9f, Right = -1e9f, Bottom = -1e9f;
    bool Behind = false; // a corner at or behind the near plane

    void Add(const Screen_Box& b)
    {
        Left = std::min(Left, b.Left);
        Top = std::min(Top, b.Top);
        Right = std::max(Right, b.Right);
        Bottom = std::max(Bottom, b.Bottom);
        Behind = Behind || b.Behind;
    }
};

Screen_Box Project(const std::vector<Scene_Draw_List::Placement>& boxes, const Camera& camera, float aspect)
{
    glm::mat4 view, projection;
    Scene_Draw_List::View_Matrices(camera, aspect, view, projection);
    const glm::mat4 m = projection * view;
    Screen_Box s;
    for (const auto& b : boxes)
        for (int i = 0; i < 8; ++i)
        {
            const glm::vec4 c = m * glm::vec4(i & 1 ? b.Max.x : b.Min.x, i & 2 ? b.Max.y : b.Min.y,
                                              i & 4 ? b.Max.z : b.Min.z, 1.0f);
            if (c.w <= camera.Near_Clip)
            {
                s.Behind = true;
                continue;
            }
            const float x = (c.x / c.w + 1.0f) * 0.5f, y = (1.0f - c.y / c.w) * 0.5f;
            s.Left = std::min(s.Left, x);
            s.Right = std::max(s.Right, x);
            s.Top = std::min(s.Top, y);
            s.Bottom = std::max(s.Bottom, y);
        }
    return s;
}

// Every drawn part of her: legs, body, head and what she wears.
std::vector<Scene_Draw_List::Placement> Giant_Boxes()
{
    std::vector<Scene_Draw_List::Placement> boxes;
    for (Renderer* r : GDG::Player_Control->Object().Get_Components_In_Children<Renderer>(false))
        if (r->Enabled())
            boxes.push_back(Scene_Draw_List::Place(*r));
    return boxes;
}

std::vector<std::string> Shipped_Levels()
{
    std::vector<std::string> names;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(STOMP_CONTENT_DIR) / "scenes"))
        if (const std::string stem = e.path().stem().string(); stem.rfind("Level_", 0) == 0)
            names.push_back(stem);
    std::sort(names.begin(), names.end());
    return names;
}

bool Inside(Vec3 p, const Scene_Draw_List::Placement& b)
{
    return p.x > b.Min.x && p.x < b.Max.x && p.y > b.Min.y && p.y < b.Max.y && p.z > b.Min.z && p.z < b.Max.z;
}

// Whether the segment from a to b passes through the box.
bool Crosses(Vec3 a, Vec3 b, const Scene_Draw_List::Placement& box)
{
    const Bounds world{{box.Min.x, box.Min.y, box.Min.z}, {box.Max.x, box.Max.y, box.Max.z}};
    return world.Segment_Entry(a, b) <= 1.0f;
}

class Level_Camera_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        ASSERT_TRUE(Run_Until("level_ready"));
    }

    // Loads the scene as the level being played and lets the camera settle on it.
    void Play(const std::string& scene)
    {
        GDG::Game_Control->Levels->at(0) = scene;
        const int ready = Count("level_ready");
        static_cast<Game_Section*>(GDG::Section_Control->Game_Section.Get())->Load_Level(0);
        ASSERT_TRUE(Run_Until("level_ready", 5.0, ready + 1)) << scene;
        ASSERT_EQ(GDG::Game_Control->Current_Scene_Name, scene);
        Run_Seconds(0.5);
        ASSERT_FALSE(GDG::Camera_Control->Smooth_Animate) << scene << ": the camera has settled";
    }

    static Camera& Drawn() { return *GDG::Camera_Control->Camera; }
    static Transform& Head()
    {
        return GDG::Player_Control->Object().Find_Child("Pelvis/Torso/Head")->Get_Transform();
    }
};

// She stands at the start and takes her first step: through all of it, legs, body and head
// stay clear of every edge of the picture, on tall phones and on a landscape window.
TEST_F(Level_Camera_Test, Every_Level_Starts_With_The_Whole_Giant_On_Screen_At_Every_Shape)
{
    // Boxes are a little larger than the meshes; a box this close to an edge is a cut limb.
    constexpr float margin = 0.05f;
    for (const std::string& scene : Shipped_Levels())
    {
        Play(scene);
        Screen_Box seen[std::size(Shapes)];
        auto look = [&]
        {
            const auto giant = Giant_Boxes();
            for (size_t i = 0; i < std::size(Shapes); ++i)
                seen[i].Add(Project(giant, Drawn(), float(Shapes[i].w) / float(Shapes[i].h)));
        };
        look();
        const int steps = Count("step");
        Touch(true);
        for (int f = 0; f < 40; ++f)
        {
            Run_Frames(1);
            look();
        }
        Touch(false);
        for (int f = 0; f < 90 && Count("step") == steps; ++f)
        {
            Run_Frames(1);
            look();
        }
        ASSERT_GT(Count("step"), steps) << scene << ": her first step landed";
        for (size_t i = 0; i < std::size(Shapes); ++i)
        {
            const Screen_Box& s = seen[i];
            SCOPED_TRACE(scene + " at " + std::to_string(Shapes[i].w) + "x" + std::to_string(Shapes[i].h) +
                         " through " + GDG::Camera_Control->Target_Cam->Object().Name());
            EXPECT_FALSE(s.Behind);
            EXPECT_GE(s.Left, margin);
            EXPECT_LE(s.Right, 1.0f - margin);
            EXPECT_GE(s.Top, margin);
            EXPECT_LE(s.Bottom, 1.0f - margin);
        }
    }
}

// Revived where the placement would put the lens in the slot machine's arch or behind it,
// under each of the three placements: the camera stands outside every piece of the arch and
// nothing of it is between the lens and her, pelvis or head, until she steps again.
TEST_F(Level_Camera_Test, After_A_Revive_Beside_The_Slot_Machine_The_Camera_Is_Outside_Its_Arch_And_Sees_Her)
{
    Play("Level_01");
    auto* switcher = GDG::Level_Control->Object().Get_Component_In_Children<SlotMachineSwitcher>(true);
    ASSERT_NE(switcher, nullptr);
    switcher->SetSlotMachineVisibility(true);
    Run_Frames(2);

    // The arch's solid pieces: boxes the camera keeps out of, which nothing of the game meets.
    Physics_World& physics = Physics_World::Of(Get_Engine());
    std::vector<Scene_Draw_List::Placement> arch;
    for (Camera_Solid* solid : switcher->SlotMachineParent->Get_Components_In_Children<Camera_Solid>(false))
    {
        SCOPED_TRACE(solid->Object().Name());
        const Box_Collider* c = solid->Object().Get_Component<Box_Collider>();
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->Is_Trigger);
        for (const char* other : {"Default", "Foot", "Crush_Object", "Ragdoll"})
            EXPECT_FALSE(physics.Layers_Collide(c->Object().Layer(), physics.Layer_Index(other))) << other;
        const Bounds b = c->Bounds();
        Scene_Draw_List::Placement piece;
        piece.Min = {b.Min.x, b.Min.y, b.Min.z};
        piece.Max = {b.Max.x, b.Max.y, b.Max.z};
        arch.push_back(piece);
    }
    ASSERT_EQ(arch.size(), 4u) << "two pillars, the beam and the crown";
    std::pair<float, float> arch_z{1e9f, -1e9f};
    for (const auto& piece : arch)
        arch_z = {std::min(arch_z.first, piece.Min.z), std::max(arch_z.second, piece.Max.z)};

    // Objects to fail on, moved where each revive is to be; nothing else fails her, so every
    // revive stands.
    std::vector<Crush_Object*> spare;
    for (auto& crush : GDG::Level_Control->Crush_Objects)
        if (crush && !crush->Crushed && crush->Object().Active_In_Hierarchy())
        {
            crush->Fail = false;
            spare.push_back(crush.Get());
        }

    int revives = 0;
    for (int placement = 0; placement < 3; ++placement)
    {
        GDG::Camera_Control->Set_Level_Game_Camera(placement);
        Run_Seconds(0.3);
        // The placement's reach over her camera target, which rides above where she stands.
        const Vec3 target = GDG::Player_Control->Camera_Target->Get_Transform().Position();
        const Vec3 offset = GDG::Camera_Control->Game_Camera->Get_Transform().Position() -
                            GDG::Camera_Control->Game_Camera_Control->Get_Transform().Position();
        const float lift = target.z - GDG::Player_Control->Object().Get_Transform().Position().z;
        const Vec3 head_over = Head().Position() - target;
        auto blocked = [&](Vec3 eye, Vec3 her, Vec3 head)
        {
            for (const auto& piece : arch)
                if (Inside(eye, piece) || Crosses(eye, her, piece) || Crosses(eye, head, piece))
                    return true;
            return false;
        };
        // Where along the walk the placement alone puts the lens in the arch or the arch
        // between the lens and her: its first, middle and last such spots.
        std::vector<float> spots;
        for (float z = arch_z.first - 4.0f; z < arch_z.second + 1.0f; z += 0.05f)
            if (const Vec3 her{target.x, target.y, z - offset.z};
                blocked({target.x + offset.x, offset.y, z}, her, her + head_over))
                spots.push_back(z - offset.z - lift);
        if (spots.empty())
            continue; // a placement that passes over the arch
        for (const float spot : {spots.front(), spots[spots.size() / 2], spots.back()})
        {
            SCOPED_TRACE("Cam_0" + std::to_string(placement) + ", revived at z " + std::to_string(spot));
            ASSERT_FALSE(spare.empty());
            Crush_Object* obstacle = spare.back();
            spare.pop_back();
            obstacle->Fail = true;
            obstacle->Slide = false;
            obstacle->Ragdoll = false;
            const Vec3 at = obstacle->Get_Transform().Position();
            obstacle->Get_Transform().Set_Position({at.x, std::max(at.y, 0.0f), spot});

            const int failed = Count("level_failed"), revived = Count("section:Revive_Game_Section");
            GDG::Player_Control->Handle_Fail(obstacle);
            ASSERT_EQ(Count("level_failed"), failed + 1);
            GDG::UI_Control->Level_Failed_Screen->Revive_Clicked();
            ASSERT_TRUE(Run_Until("section:Revive_Game_Section", 1.0, revived + 1));
            Run_Seconds(1.0);
            ++revives;

            const Vec3 eye = Drawn().Get_Transform().Position();
            const Vec3 her = GDG::Player_Control->Camera_Target->Get_Transform().Position();
            const Vec3 head = Head().Position();
            const Vec3 placed = GDG::Camera_Control->Target_Cam->Get_Transform().Position();
            EXPECT_TRUE(blocked(placed, her, head)) << "the placement alone is in the arch or behind it";
            for (const auto& piece : arch)
            {
                EXPECT_FALSE(Inside(eye, piece)) << "the camera stands in the arch";
                EXPECT_FALSE(Crosses(eye, her, piece)) << "the arch hides her";
                EXPECT_FALSE(Crosses(eye, head, piece)) << "the arch hides her head";
            }
        }
    }
    EXPECT_GE(revives, 3) << "at least one placement meets the arch";
}
} // namespace
