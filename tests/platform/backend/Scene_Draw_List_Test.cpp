/*
 * Builds small scenes in a real Engine and checks the Scene_Draw_List made from them: the camera's
 * matrices, visible meshes, blob shadows, particles and merged static scenery. The fixture
 * supplies a camera at z -10, Prop adds renderers and Build makes a fresh list from the current
 * scene, so a change to an object shows up at the next Build. Positions are checked by pushing
 * points through the listed matrices, with Ndc for the view and Apply for a model. Materials and
 * the sky are shared state outside the engine, which the fixture resets around a test.
 */
#include "platform/backend/common/Scene_Draw_List.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material_Library.h"
#include "platform/render/Mesh_Renderer.h"
#include "platform/render/Particle_Effect.h"
#include "platform/render/Render_Texture.h"
#include "platform/render/Skinned_Mesh_Renderer.h"
#include "platform/render/Sky.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Screen.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace
{
// A camera 10 units behind the origin looking along +z (the walking direction), and a helper
// to place props.
class Scene_Draw_List_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Material_Library::Clear();
        Sky::Reset();
        Game_Object* o = engine.Create_Object("Camera");
        o->Get_Transform().Set_Position({0, 0, -10});
        camera = o->Add_Component<Camera>();
        camera->Field_Of_View = 60.0f;
    }
    void TearDown() override
    {
        Material_Library::Clear();
        Sky::Reset();
    }

    // Position and scale are relative to the parent, or to the world without one. Returns the
    // renderer so a test can go on to set its materials, shadow or enabled state.
    template <class R = Mesh_Renderer>
    R* Prop(const std::string& name, Vec3 position, Vec3 scale = Vec3::One(), std::string mesh = "box",
            Game_Object* parent = nullptr)
    {
        Game_Object* o = engine.Create_Object(name, parent);
        o->Get_Transform().Set_Local_Position(position);
        o->Get_Transform().Set_Local_Scale(scale);
        R* r = o->Add_Component<R>();
        r->Mesh = std::move(mesh);
        return r;
    }

    Scene_Draw_List Build(float aspect = 1.0f)
    {
        Scene_Draw_List list;
        list.Build(engine, *camera, aspect);
        return list;
    }

    // Divides by w to get the range from -1 to 1 across the view. A negative w means behind the
    // camera, where the division would mirror the point back into view, so that is reported.
    static glm::vec3 Ndc(const Scene_Draw_List& list, glm::vec3 world)
    {
        glm::vec4 clip = list.Camera_View.Projection * list.Camera_View.View_Matrix * glm::vec4(world, 1.0f);
        EXPECT_GT(clip.w, 0.0f) << "behind the camera";
        return glm::vec3(clip) / clip.w;
    }

    static glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

    Engine engine;
    Camera* camera = nullptr;
};
} // namespace

TEST_F(Scene_Draw_List_Test, The_View_Keeps_Right_Right_Up_Up_And_Spans_The_Field_Of_View)
{
    Scene_Draw_List list = Build(0.5f);
    EXPECT_NEAR(Ndc(list, {0, 0, 0}).x, 0.0f, 1e-5f);
    EXPECT_GT(Ndc(list, {1, 0, 0}).x, 0.0f);
    EXPECT_GT(Ndc(list, {0, 1, 0}).y, 0.0f);
    // Nearer is smaller depth.
    EXPECT_LT(Ndc(list, {0, 0, 0}).z, Ndc(list, {0, 0, 20}).z);
    // The top edge of a 60° view, 10 units away, is tan(30°) × 10 up.
    EXPECT_NEAR(Ndc(list, {0, 10.0f * std::tan(glm::radians(30.0f)), 0}).y, 1.0f, 1e-4f);
    // The field of view is the vertical one: the edge sits at y = 1 for an aspect of 0.5 above and
    // of 1 here, where half the angle, 15°, gives about 2.68 units.
    camera->Field_Of_View = 30.0f;
    EXPECT_NEAR(Ndc(Build(), {0, 10.0f * std::tan(glm::radians(15.0f)), 0}).y, 1.0f, 1e-4f);

    // Turned to look along +x, the camera sees +x ahead and -z on its right.
    camera->Get_Transform().Set_Euler_Angles({0, 90, 0});
    // The camera is still at (0, 0, -10), so (10, 0, -10) is straight ahead and (5, 0, -11) lies
    // one unit to its right.
    list = Build();
    EXPECT_NEAR(Ndc(list, {10, 0, -10}).x, 0.0f, 1e-4f);
    EXPECT_GT(Ndc(list, {5, 0, -11}).x, 0.0f);
}

// Scripts find a scene object on a screenshot by the camera's Screen_Point: it must land where
// the view draws that point, in the window and in a render texture of another shape.
TEST_F(Scene_Draw_List_Test, Screen_Point_Is_Where_The_View_Draws_The_Object)
{
    Screen::Set_Size(540, 960);
    Render_Texture::Create("Screen_Point_Target", 300, 100);
    struct Case
    {
        Vec3 camera_euler;
        Vec3 point;
        const char* target;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, ""},
        {{0, 0, 0}, {2, 3, 5}, ""},
        {{10, 30, 0}, {-1, 2, 4}, ""},
        {{0, 90, 0}, {10, 1, -11}, ""},
        {{0, 0, 0}, {4, -1, 0}, "Screen_Point_Target"},
        {{-20, 0, 5}, {1, 1, 3}, "Screen_Point_Target"},
    };
    Game_Object* thing = engine.Create_Object("Thing");
    for (const Case& c : cases)
    {
        camera->Get_Transform().Set_Euler_Angles(c.camera_euler);
        camera->Target_Texture = c.target;
        thing->Get_Transform().Set_Position(c.point);
        // The view must be built for the shape Screen_Point works from: 300 / 100 = 3 for the
        // texture, 540 / 960 = 0.5625 for the window.
        const float aspect = *c.target ? 3.0f : 540.0f / 960.0f;
        const glm::vec3 ndc = Ndc(Build(aspect), {c.point.x, c.point.y, c.point.z});
        const Vec3 at = camera->Screen_Point(thing);
        // From -1..1 to 0..1. y is turned over as well, because it grows upwards in the view but
        // downwards on the screen: an ndc.y of 1 is the top edge, 0.
        EXPECT_NEAR(at.x, (ndc.x + 1.0f) * 0.5f, 1e-4f) << c.point.x << " " << c.target;
        EXPECT_NEAR(at.y, (1.0f - ndc.y) * 0.5f, 1e-4f) << c.point.y << " " << c.target;
        EXPECT_GT(at.z, 0.0f);
    }
    // Behind the camera the distance says so.
    camera->Get_Transform().Set_Euler_Angles({0, 0, 0});
    thing->Get_Transform().Set_Position({0, 0, -20});
    EXPECT_LT(camera->Screen_Point(thing).z, 0.0f);
    // The fixture doesn't reset render textures, so the test gives back its own.
    Render_Texture::Release("Screen_Point_Target");
}

TEST_F(Scene_Draw_List_Test, Lists_Only_Visible_Renderers_With_World_Matrices_And_Materials)
{
    auto& red = Material_Library::Create("Red");
    red.Base_Colour = {1, 0, 0, 1};
    auto& gold = Material_Library::Create("Gold");
    gold.Gold = true;
    gold.Emission = {0.2f, 0.1f, 0, 1};
    Material_Library::Create("Glass").Base_Colour = {1, 1, 1, 0.5f};
    Material_Library::Create("Invisible").Base_Colour = {1, 1, 1, 0};

    Game_Object* parent = engine.Create_Object("Parent");
    parent->Get_Transform().Set_Position({3, 0, 0});
    parent->Get_Transform().Set_Local_Scale({2, 2, 2});
    parent->Get_Transform().Set_Euler_Angles({0, 90, 0});
    Prop("Child", {1, 0, 0}, Vec3::One(), "sphere", parent)->Materials = {"Red", "Gold"};
    Prop("Gilded", {0, 0, 5})->Materials = {"Gold"};
    Prop("Unknown_Material", {0, 0, 6})->Materials = {"Nope"};
    Prop("Glass", {0, 0, 7})->Materials = {"Glass"};
    Prop("Invisible", {0, 0, 8})->Materials = {"Invisible"};
    Prop("Disabled", {0, 0, 9})->Set_Enabled(false);
    Prop("Inactive", {0, 0, 9})->Object().Set_Active(false);
    Game_Object* hidden_parent = engine.Create_Object("Hidden");
    hidden_parent->Set_Active(false);
    Prop("Under_Hidden", {0, 0, 9}, Vec3::One(), "box", hidden_parent);

    Scene_Draw_List list = Build();
    // Child, Gilded, Unknown_Material and Glass remain, in the order they were made; the indices
    // below rely on that. An alpha of 0 drops a renderer, while 0.5 keeps it as transparent.
    ASSERT_EQ(list.Meshes.size(), 4u);
    const auto& child = list.Meshes[0];
    EXPECT_EQ(child.Mesh, "sphere");
    // Local x of a parent turned 90° about y points along world -z; the parent's scale doubles it.
    glm::vec3 centre = Apply(child.Model, {0, 0, 0});
    // Twice the local offset of 1 is (2, 0, 0), which the turn makes (0, 0, -2), and the parent's
    // position moves it to (3, 0, -2).
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(centre.z, -2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(Apply(child.Model, {0.5f, 0, 0}) - centre), 1.0f, 1e-4f);
    // The first slot's material.
    EXPECT_EQ(child.Base_Colour, Colour(1, 0, 0, 1));
    EXPECT_FALSE(child.Gold);

    EXPECT_TRUE(list.Meshes[1].Gold);
    EXPECT_EQ(list.Meshes[1].Emission, Colour(0.2f, 0.1f, 0, 1));
    EXPECT_EQ(list.Meshes[2].Base_Colour, Colour::White());
    EXPECT_TRUE(list.Meshes[3].Transparent);
    EXPECT_FALSE(list.Meshes[2].Transparent);
}

TEST_F(Scene_Draw_List_Test, Flattened_Meshes_Squash_Towards_Their_Base_By_The_Shape_Weight)
{
    // Centred at y 2 and 4 high, the box stands from 0 to 4.
    auto* r = Prop<Skinned_Mesh_Renderer>("Car", {0, 2, 0}, {1, 4, 1});
    // These build the list anew when called, so they see the weight set just before.
    auto top = [&] { return Apply(Build().Meshes[0].Model, {0, 0.5f, 0}).y; };
    auto bottom = [&] { return Apply(Build().Meshes[0].Model, {0, -0.5f, 0}).y; };
    EXPECT_NEAR(top(), 4.0f, 1e-4f);
    r->Set_Blend_Shape_Weight(0, 100.0f);
    EXPECT_NEAR(bottom(), 0.0f, 1e-4f);
    EXPECT_NEAR(top(), 4.0f * r->Flattened_Height, 1e-4f);
    // Weights run from 0 to 100 and blend evenly: with a Flattened_Height of 0.2, half weight
    // would give 4 × 1.2 × 0.5 = 2.4.
    r->Set_Blend_Shape_Weight(0, 50.0f);
    EXPECT_NEAR(top(), 4.0f * (1.0f + r->Flattened_Height) * 0.5f, 1e-4f);
    // Widths stay.
    EXPECT_NEAR(Apply(Build().Meshes[0].Model, {0.5f, 0, 0}).x, 0.5f, 1e-4f);
}

TEST_F(Scene_Draw_List_Test, Blob_Shadows_Fall_Under_What_Stands_On_The_Ground_And_Fade_With_Height)
{
    // The undersides of the first three are 0, 1.5 and 3.5 above y 0, and the expected results are
    // strengths of 1 and 0.5 and no shadow. The others stand for flat ground, a road whose top is
    // at 0, something very large, and a shadow switched off; none of them casts a blob.
    Prop("Standing", {0, 0.5f, 0}, {2, 1, 1});
    Prop("Lifted_Foot", {5, 0.5f + 1.5f, 0});
    Prop("High", {-5, 0.5f + 3.5f, 0});
    Prop("Ground", {0, 0, 0}, {4, 1, 4}, "plane");
    Prop("Road", {0, -0.5f, 0}, {10, 1, 10});
    Prop("Lot", {0, 5, 0}, {30, 10, 30});
    Prop("No_Shadow", {8, 0.5f, 0})->Cast_Shadow = false;

    Scene_Draw_List list = Build();
    ASSERT_EQ(list.Shadows.size(), 2u);
    const auto& standing = list.Shadows[0];
    EXPECT_NEAR(standing.Centre.x, 0.0f, 1e-4f);
    EXPECT_EQ(standing.Centre.y, Scene_Draw_List::Ground_Height);
    EXPECT_NEAR(standing.Strength, 1.0f, 1e-4f);
    EXPECT_GT(standing.Radius_X, 1.0f); // covers the footprint
    EXPECT_GT(standing.Radius_X, standing.Radius_Z * 1.5f);
    EXPECT_NEAR(list.Shadows[1].Centre.x, 5.0f, 1e-4f);
    EXPECT_NEAR(list.Shadows[1].Strength, 0.5f, 1e-4f);

    // The scene's light can switch them off.
    engine.Create_Object("Sun")->Add_Component<Light>()->Shadows = false;
    EXPECT_TRUE(Build().Shadows.empty());
}

TEST_F(Scene_Draw_List_Test, The_Scene_Light_And_The_Sky_Reach_The_View)
{
    Sky::Set_Gradient({0, 0, 1, 1}, {1, 1, 0, 1});
    Scene_Draw_List list = Build();
    EXPECT_EQ(list.Camera_View.Sky_Top, Colour(0, 0, 1, 1));
    EXPECT_EQ(list.Camera_View.Sky_Bottom, Colour(1, 1, 0, 1));
    EXPECT_LT(list.Camera_View.Light_Direction.y, 0.0f); // a default sun shines down

    Game_Object* sun = engine.Create_Object("Sun");
    sun->Get_Transform().Set_Euler_Angles({90, 0, 0}); // forward turned to point straight down
    Light* light = sun->Add_Component<Light>();
    light->Intensity = 2.0f;
    light->Light_Colour = {1, 0.5f, 0.25f, 1};
    list = Build();
    EXPECT_NEAR(list.Camera_View.Light_Direction.y, -1.0f, 1e-4f);
    // Green of 0.5 times an intensity of 2 gives 1.
    EXPECT_NEAR(list.Camera_View.Light_Colour.y, 1.0f, 1e-4f);
}

TEST_F(Scene_Draw_List_Test, Particles_Are_Listed_Far_To_Near_Fading_As_They_Age)
{
    // Made out of order, at 12, 40 and 20 from the camera, so the list has to sort them.
    for (float z : {2.0f, 30.0f, 10.0f})
    {
        Game_Object* o = engine.Create_Object("Fx");
        o->Get_Transform().Set_Position({0, 0, z});
        auto* fx = o->Add_Component<Particle_Effect>();
        // A single burst with no later emission, speed or gravity fixes the count at 5 and keeps
        // the particles where they start.
        fx->Burst_Count = 5;
        fx->Emission_Rate = 0.0f;
        fx->Start_Speed = 0.0f;
        fx->Gravity = 0.0f;
        fx->Start_Lifetime = 2.0f;
        fx->Start_Colour = {1, 1, 1, 1};
        fx->Play();
    }
    Scene_Draw_List young = Build();
    ASSERT_EQ(young.Particles.size(), 15u);
    for (size_t i = 1; i < young.Particles.size(); ++i)
        EXPECT_GE(young.Particles[i - 1].Camera_Distance, young.Particles[i].Camera_Distance);
    EXPECT_NEAR(young.Particles.front().Position.z, 30.0f, 1e-3f);

    // Six sixths make one second of a two-second life: nothing has died, and the alpha has faded
    // by half.
    for (int i = 0; i < 6; ++i)
        engine.Run_Frame(1.0 / 6.0);
    Scene_Draw_List old = Build();
    ASSERT_EQ(old.Particles.size(), 15u);
    EXPECT_NEAR(old.Particles[0].Tint.a, 0.5f, 0.05f);
    EXPECT_LT(old.Particles[0].Size, young.Particles[0].Size);
}

TEST_F(Scene_Draw_List_Test, Leaves_Out_What_The_View_Cannot_See_And_Far_Blobs)
{
    Prop("Ahead", {0, 0, 5});
    // The camera is at z -10, so this is 10 behind it. Ten units ahead the view reaches about 5.8
    // to a side, which puts Far_Aside at 60 well out.
    Prop("Behind", {0, 0, -20});
    Prop("Far_Aside", {60, 0, 0});
    Prop("Past_The_Far_Clip", {0, 0, 2000});
    // Out of the view itself, but its blob reaches in.
    Prop("Wide_Low", {0, 0.5f, 4}, {30, 1, 1});
    Prop("Distant", {0, 0, 80});

    Scene_Draw_List list = Build();
    std::vector<glm::vec3> centres;
    for (const auto& m : list.Meshes)
        centres.push_back(Apply(m.Model, {0, 0, 0}));
    ASSERT_EQ(list.Meshes.size(), 3u); // Ahead, Wide_Low, Distant
    EXPECT_EQ(list.Culled_Renderers, 3);
    EXPECT_NEAR(centres[0].z, 5.0f, 1e-4f);
    EXPECT_NEAR(centres[2].z, 80.0f, 1e-4f);
    // Blobs of Ahead only: Wide_Low is wider than a blob is cast for, Distant is too far.
    ASSERT_EQ(list.Shadows.size(), 1u);
    EXPECT_NEAR(list.Shadows[0].Centre.z, 5.0f, 1e-4f);
    EXPECT_GE(list.Culled_Shadows, 2);

    // The corners of this box lie outside the view on both sides while its middle crosses it, so a
    // test of corners alone would lose it.
    EXPECT_TRUE(Scene_Draw_List::Box_In_View(list.Camera_View.Projection * list.Camera_View.View_Matrix,
                                             {-100, -1, 0}, {100, 1, 1}));
}

TEST_F(Scene_Draw_List_Test, Static_Scenery_Merges_Per_Material_In_World_Space_And_Follows_Changes)
{
    Material_Library::Create("Brick").Base_Colour = {0.8f, 0.3f, 0.2f, 1};
    Material_Library::Create("Roof").Base_Colour = {0.3f, 0.3f, 0.3f, 1};
    Game_Object* street = engine.Create_Object("Street");
    // Setting the parent is enough: the walls and roofs made below it are batched as well.
    street->Set_Static(true);
    for (int i = 0; i < 4; ++i)
    {
        Game_Object* house = engine.Create_Object("House", street);
        // z runs 2, 4, 6, 8, so boxes one deep reach from 1.5 to 8.5.
        house->Get_Transform().Set_Position({-3.0f, 0.5f, 2.0f + i * 2.0f});
        Prop("Walls", {0, 0, 0}, Vec3::One(), "box", house)->Materials = {"Brick"};
        Prop("Roof", {0, 0.6f, 0}, {1, 0.2f, 1}, "box", house)->Materials = {"Roof"};
    }
    // Shares the walls' material but isn't static, so it must stay out of their batch.
    Prop("Moving_Car", {1, 0.5f, 3})->Materials = {"Brick"};

    // One list is kept through the test, because the merge lives in it and the Build helper would
    // start from an empty one.
    Scene_Draw_List list;
    list.Build(engine, *camera, 1.0f);
    // The car draws on its own; the eight static boxes as one batch per material.
    ASSERT_EQ(list.Meshes.size(), 1u);
    ASSERT_EQ(list.Static_Batches.size(), 2u);
    size_t vertices = 0;
    for (const auto& b : list.Static_Batches)
    {
        EXPECT_EQ(b.Renderer_Count, 4);
        ASSERT_NE(b.Geometry, nullptr);
        vertices += b.Geometry->Vertices.size();
        // In world space: the batch spans the four houses.
        EXPECT_NEAR(b.Min.z, 1.5f, 1e-4f);
        EXPECT_NEAR(b.Max.z, 8.5f, 1e-4f);
    }
    EXPECT_GT(vertices, 0u);
    EXPECT_EQ(list.Shadows.size(), 9u); // every static box and the car
    const auto first_ids = list.Static_Live_Ids;
    const auto generation = list.Static_Generation;

    // An unchanged scene keeps its merge; a house switched off is merged out.
    list.Build(engine, *camera, 1.0f);
    EXPECT_EQ(list.Static_Generation, generation);
    street->Child(0)->Set_Active(false);
    list.Build(engine, *camera, 1.0f);
    EXPECT_NE(list.Static_Generation, generation);
    EXPECT_NE(list.Static_Live_Ids, first_ids);
    // The house had a box in the brick batch and one in the roof batch, so both go from 4 to 3.
    for (const auto& b : list.Static_Batches)
        EXPECT_EQ(b.Renderer_Count, 3);
}
