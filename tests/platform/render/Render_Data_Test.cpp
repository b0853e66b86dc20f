/*
 * Checks the data that rendering reads, without drawing anything: renderer fields, the choice of
 * main camera, animation curves, materials, the sky, render textures and video playback. Scene
 * parts are built in an engine local to the test or fixture, while materials, the sky and render
 * textures live in static registries that the tests clear or release themselves. Loaders are fed
 * small files written to a temporary folder, and their complaints are compared with the captured
 * log. Video players link the two sides: they advance with engine frames and write into a texture
 * found by name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Animation_Curve.h"
#include "platform/render/Camera.h"
#include "platform/render/Material_Library.h"
#include "platform/render/Mesh_Renderer.h"
#include "platform/render/Render_Texture.h"
#include "platform/render/Skinned_Mesh_Renderer.h"
#include "platform/render/Sky.h"
#include "platform/render/Video_Player.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log_Capture.h"

namespace
{
// Returns the full path, which the tests need again because log lines begin with it. The stream is
// a temporary, so the text is flushed and the file closed before the path is handed back.
std::string Write_File(const std::string& name, const std::string& text)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("stomp_render_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
}

//-----------------------------------------------------------------------------
// Renderers
//-----------------------------------------------------------------------------

TEST(Render_Data_Test, Blend_Shape_Weights_Clamp_And_Ignore_Missing_Shapes)
{
    Engine engine;
    auto* model = engine.Create_Object("Car")->Add_Component<Skinned_Mesh_Renderer>();
    ASSERT_EQ(model->Blend_Shape_Count(), 1);
    struct Case
    {
        int index;
        float weight;
        float expected_0;
    };
    // Weights are held between 0 and 100: 150 becomes 100 and -5 becomes 0. The last two use
    // indexes that don't exist and must leave shape 0 alone.
    const Case cases[] = {
        {0, 42.0f, 42.0f}, {0, 150.0f, 100.0f}, {0, -5.0f, 0.0f}, {1, 50.0f, 0.0f}, {-1, 50.0f, 0.0f}};
    for (const Case& c : cases)
    {
        // Back to 0 before each case, so a write that is ignored reads as 0 and not as the last
        // case's weight.
        model->Set_Blend_Shape_Weight(0, 0.0f);
        model->Set_Blend_Shape_Weight(c.index, c.weight);
        EXPECT_EQ(model->Get_Blend_Shape_Weight(0), c.expected_0) << c.index << " " << c.weight;
        // A write past the end must not add a shape.
        EXPECT_EQ(model->Blend_Shape_Count(), 1);
    }
    model->Set_Blend_Shape_Weight(0, 100.0f);
    // Full weight brings the height down to the flattened value; with no shapes at all, below, the
    // factor stays 1.
    EXPECT_FLOAT_EQ(model->Height_Factor(), model->Flattened_Height);
    model->Blend_Shape_Weights.clear(); // a mesh without shapes
    model->Set_Blend_Shape_Weight(0, 100.0f);
    EXPECT_EQ(model->Height_Factor(), 1.0f);
}

TEST(Render_Data_Test, Renderers_Of_Both_Kinds_Are_Found_As_Renderers)
{
    Engine engine;
    Game_Object* house = engine.Create_Object("House");
    house->Add_Component<Mesh_Renderer>()->Set_First_Material("Brick");
    engine.Create_Object("Roof", house)->Add_Component<Skinned_Mesh_Renderer>()->Materials = {"Tile",
                                                                                              "Glass"};
    // Asking for the base type finds both kinds, the parent's renderer before the child's.
    const auto all = house->Get_Components_In_Children<Renderer>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->First_Material(), "Brick");
    EXPECT_EQ(all[1]->Materials.size(), 2u);
    EXPECT_TRUE(Renderer::Is_Primitive("rounded_box"));
    EXPECT_FALSE(Renderer::Is_Primitive("Car_Mesh"));
    // Materials is used above through the base type, and reflection must find it by way of the
    // derived type as well.
    EXPECT_NE(Component_Type_Of<Skinned_Mesh_Renderer>().Find_Field("Materials"), nullptr);
}

TEST(Render_Data_Test, Main_Camera_Is_The_First_Enabled_Main_One)
{
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* placement = engine.Create_Object("Placement")->Add_Component<Camera>();
    // Marked as main but disabled, while Preview is enabled but not main. Each fails one
    // condition, so only Game meets both.
    placement->Set_Enabled(false);
    placement->Is_Main = true;
    auto* preview = engine.Create_Object("Preview")->Add_Component<Camera>();
    auto* game = engine.Create_Object("Game")->Add_Component<Camera>();
    game->Is_Main = true;
    EXPECT_EQ(Camera::Main(), game);
    game->Object().Set_Active(false);
    // No fallback to another camera: Preview is still enabled, yet the answer is null.
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)preview;
}

// Main is asked for every frame and answered from the cameras that exist; it must answer what
// a walk over the loaded scenes would, whatever happens to them in between.
TEST(Render_Data_Test, Main_Camera_Follows_Scene_Order_Activity_And_Lifetime)
{
    Engine engine;
    // Lives on the stack and belongs to no object, so the lookup has to leave it out although its
    // flag is set.
    Camera loose; // never added to an object: no scene can reach it
    loose.Is_Main = true;
    EXPECT_EQ(Camera::Main(), nullptr);

    Game_Object* holder = engine.Create_Object("Holder"); // in the main scene, the first
    Scene* level = engine.Create_Scene("Level");
    Game_Object* rig = engine.Create_Object("Rig", nullptr, level);
    auto* late = engine.Create_Object("Late_Cam", rig)->Add_Component<Camera>();
    late->Is_Main = true;
    EXPECT_EQ(Camera::Main(), late);

    // Made later but in the first scene: the first in scene order wins, not the oldest.
    auto* first = engine.Create_Object("First_Cam", holder)->Add_Component<Camera>();
    first->Is_Main = true;
    EXPECT_EQ(Camera::Main(), first);

    holder->Set_Active(false); // an inactive parent hides it
    EXPECT_EQ(Camera::Main(), late);
    holder->Set_Active(true);
    first->Is_Main = false; // a field a script may set
    EXPECT_EQ(Camera::Main(), late);
    first->Is_Main = true;
    // Now the flag is set and the component is off, the reverse of the step before; either one
    // alone must rule the camera out.
    first->Set_Enabled(false);
    EXPECT_EQ(Camera::Main(), late);
    // Switched on again so that it is the winner when its parent is destroyed; otherwise the next
    // check could not show that it lasts until the frame ends.
    first->Set_Enabled(true);

    engine.Destroy(holder); // still there until the frame ends
    EXPECT_EQ(Camera::Main(), first);
    engine.Run_Frame(1.0 / 60.0);
    // The camera under the destroyed holder went with it, so first must not be used from here on.
    EXPECT_EQ(Camera::Main(), late);

    engine.Unload_Scene_Async(level); // an unloading scene is no longer looked at
    EXPECT_EQ(Camera::Main(), nullptr);
    {
        Engine other; // another engine's cameras are not this one's
        auto* own = other.Create_Object("Own")->Add_Component<Camera>();
        own->Is_Main = true;
        // Main takes no engine as argument, so with two engines in existence the answer has to
        // come from the right one.
        EXPECT_EQ(Camera::Main(), own);
    }
}

//-----------------------------------------------------------------------------
// Animation curve
//-----------------------------------------------------------------------------

TEST(Render_Data_Test, Animation_Curve_Evaluates_Between_And_Beyond_Its_Keys)
{
    Animation_Curve linear = Animation_Curve::Linear(0.0f, 0.0f, 1.0f, -30.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), -15.0f);
    // Outside its keys a curve holds the value of the nearest one and doesn't carry the slope on.
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(2.0f), -30.0f);

    // A lever: down and back up.
    Animation_Curve lever;
    // Added out of order on purpose; evaluation depends on the keys being sorted by time.
    lever.Add_Key(1.0f, 0.0f);
    lever.Add_Key(0.0f, 0.0f);
    lever.Add_Key(0.5f, -40.0f);
    ASSERT_EQ(lever.Keys.size(), 3u);
    EXPECT_EQ(lever.Keys[1].Time, 0.5f); // kept in time order
    EXPECT_FLOAT_EQ(lever.Evaluate(0.5f), -40.0f);
    EXPECT_FLOAT_EQ(lever.Evaluate(0.25f), -20.0f); // smooth, symmetric about the middle
    // Straight lines would already give -0.8 here, so the tolerance of 0.1 tells the smooth mode
    // from the linear one.
    EXPECT_NEAR(lever.Evaluate(0.01f), 0.0f, 0.1f); // flat at the ends
    EXPECT_LT(lever.Evaluate(0.1f), lever.Evaluate(0.05f));
    EXPECT_NEAR(lever.Evaluate(0.2f), lever.Evaluate(0.8f), 1e-4f);
    lever.Tangents = Animation_Curve::e_Tangent_Mode::Linear;
    // In linear mode 0.1 is a fifth of the way to the key at 0.5, and a fifth of -40 is -8.
    EXPECT_FLOAT_EQ(lever.Evaluate(0.1f), -8.0f);

    // A curve without keys gives 0 at any time.
    EXPECT_EQ(Animation_Curve().Evaluate(3.0f), 0.0f);
}

TEST(Render_Data_Test, Animation_Curve_Is_Reflected_As_A_List_Of_Time_And_Value)
{
    const Type_Info* t = Type_Of<Animation_Curve>();
    const Field_Info* keys = t->Find_Field("Keys");
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->type->kind, Value_Kind::List);
    EXPECT_NE(keys->type->element->Find_Field("Time"), nullptr);
    EXPECT_NE(keys->type->element->Find_Field("Value"), nullptr);
    // The names are looked up by number, so the order of the modes matters to this check: Linear
    // has to stay at 1.
    EXPECT_STREQ(t->Find_Field("Tangents")->type->Enum_Name(1), "Linear");
}

//-----------------------------------------------------------------------------
// Materials and sky
//-----------------------------------------------------------------------------

class Material_Library_Test : public ::testing::Test
{
protected:
    // Cleared before as well as after, since the library is static and other tests in the same
    // program may have filled it.
    void SetUp() override { Material_Library::Clear(); }
    void TearDown() override
    {
        Material_Library::Clear();
        Sky::Reset();
    }
};

TEST_F(Material_Library_Test, Loads_A_Map_Of_Materials_Skipping_Bad_Entries_With_Their_Path)
{
    const std::string path = Write_File("materials.json", R"({
        "Gold": {"Base_Colour": [1, 0.8, 0.2], "Emission": "#33220080", "Gold": true},
        "Brick": {"Base_Colour": "#FF0000", "Texture": "brick"},
        "Broken": {"Base_Colour": "red", "Texture": "ok"},
        "Odd": 3
    })");
    Log_Capture log;
    // Two of the entries have faults, but the load still succeeds; only a file that isn't an
    // object of materials makes it fail.
    ASSERT_TRUE(Material_Library::Load(path));
    const Material* gold = Material_Library::Get("Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->Gold);
    // Three numbers leave the alpha at 1, as does a colour text of six digits.
    EXPECT_EQ(gold->Base_Colour, (Colour{1, 0.8f, 0.2f, 1}));
    // The eight digits are red, green, blue and alpha in pairs: 33 is 51 / 255 = 0.2 and the final
    // 80 is 128 / 255, about 0.5.
    EXPECT_NEAR(gold->Emission.r, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(gold->Emission.a, 0x80 / 255.0f, 1e-6f);
    EXPECT_EQ(Material_Library::Get("Brick")->Base_Colour, (Colour{1, 0, 0, 1}));
    EXPECT_EQ(Material_Library::Get("Brick")->Texture, "brick");
    // A bad field keeps its default; the rest of the entry loads.
    ASSERT_NE(Material_Library::Get("Broken"), nullptr);
    EXPECT_EQ(Material_Library::Get("Broken")->Base_Colour, Colour::White());
    // An entry that is no object at all is left out whole, unlike Broken, which loses just one
    // field.
    EXPECT_EQ(Material_Library::Get("Odd"), nullptr);
    const auto lines = log.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], path + ": /Broken/Base_Colour: expected a colour");
    EXPECT_EQ(lines[1], path + ": /Odd: expected an object of material fields");
}

TEST_F(Material_Library_Test, Missing_Or_Malformed_Files)
{
    Log_Capture log;
    // A missing file is allowed and silent, whereas the malformed one below fails with one line in
    // the log.
    EXPECT_TRUE(Material_Library::Load_Content("/nonexistent/content")); // no file: nothing to load
    EXPECT_TRUE(log.Texts().empty());
    const std::string bad = Write_File("bad_materials.json", "{\"Gold\": ");
    EXPECT_FALSE(Material_Library::Load(bad));
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0], bad + ": expected a JSON object of materials by name");
    EXPECT_EQ(Material_Library::Count(), 0u);
}

TEST_F(Material_Library_Test, Create_Set_And_The_Stand_In_For_Missing_Names)
{
    // Create returns a reference into the library, so fields set through it are seen by the next
    // Get.
    Material_Library::Create("Gold").Gold = true;
    EXPECT_TRUE(Material_Library::Get("Gold")->Gold);
    Material paint;
    paint.Name = "Paint";
    paint.Base_Colour = Colour{0, 0, 1, 1};
    // Set files the material under its own Name, so that has to be filled in first.
    Material_Library::Set(paint);
    EXPECT_EQ(Material_Library::Get_Or_Default("Paint").Base_Colour, (Colour{0, 0, 1, 1}));
    // Get gives null for an unknown name; this one gives a white material instead, so callers can
    // use the result without a check.
    EXPECT_EQ(Material_Library::Get_Or_Default("Nothing").Base_Colour, Colour::White());
    Material_Library::Create("Gold"); // made anew
    EXPECT_FALSE(Material_Library::Get("Gold")->Gold);
}

TEST_F(Material_Library_Test, Sky_Takes_Its_Gradient_From_The_Level_Material)
{
    // The colour before any material is set, kept to compare with after the unknown name.
    const Colour top = Sky::Top();
    Material& night = Material_Library::Create("Night_Sky");
    night.Base_Colour = Colour{0, 0, 0.2f, 1};
    night.Secondary_Colour = Colour{0.1f, 0, 0.3f, 1};
    Sky::Set_Material("Night_Sky");
    EXPECT_EQ(Sky::Top(), (Colour{0, 0, 0.2f, 1}));
    EXPECT_EQ(Sky::Bottom(), (Colour{0.1f, 0, 0.3f, 1}));
    Sky::Set_Material("Not_A_Material");
    // An unknown name brings the default gradient back; the night colours must not linger from the
    // last level.
    EXPECT_EQ(Sky::Top(), top);
    Sky::Set_Gradient(Colour::White(), Colour::Black());
    EXPECT_EQ(Sky::Bottom(), Colour::Black());
}

//-----------------------------------------------------------------------------
// Render textures and video
//-----------------------------------------------------------------------------

TEST(Render_Data_Test, Render_Textures_Are_Named_Found_And_Released)
{
    Render_Texture& a = Render_Texture::Create(320, 320, 16);
    Render_Texture& b = Render_Texture::Create(320, 320);
    // Same size, yet different names: the name is the key for finding a texture, so two must not
    // share one.
    EXPECT_NE(a.Name(), b.Name());
    // Copied before the release, because the lookup afterwards must not go through a texture that
    // has been given up.
    const std::string name = a.Name();
    EXPECT_EQ(Render_Texture::Find(name), &a);
    EXPECT_EQ(a.Width(), 320);
    EXPECT_EQ(a.Depth_Bits(), 16);
    Render_Texture::Release(name);
    EXPECT_EQ(Render_Texture::Find(name), nullptr);
    Render_Texture::Release(b.Name());
}

class Video_Player_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        texture = Render_Texture::Create(320, 320).Name();
        Game_Object* o = engine.Create_Object("Item_Video");
        player = o->Add_Component<Video_Player>();
        // The player is given the texture's name and not a pointer, and the tests look it up by
        // that name too.
        player->Target_Texture = texture;
    }
    // Textures are registered statically and would outlive the fixture, so it gives its own back.
    void TearDown() override { Render_Texture::Release(texture); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Run_Frame(1.0 / 60);
    }

    Engine engine;
    std::string texture;
    Video_Player* player = nullptr;
};

TEST_F(Video_Player_Test, Frames_Follow_Game_Time_Into_The_Texture_And_Loop)
{
    // Ten frames at 10 a second make a clip of one second.
    player->Set_Clip(Video_Clip{"Hair_01_Preview", 10, 10.0f});
    player->Play();
    Render_Texture* t = Render_Texture::Find(texture);
    // Play writes the first picture at once, before any engine frame has run.
    EXPECT_EQ(t->Frame_Index(), 0);
    EXPECT_EQ(t->Frame_Clip(), "Hair_01_Preview");
    Frames(33); // 0.55 s
    // 0.55 s at 10 a second is 5.5, rounded down to 5. Stopping halfway through a picture keeps
    // rounding in the summed time from changing the result.
    EXPECT_EQ(player->Frame(), 5);
    EXPECT_EQ(t->Frame_Index(), 5);
    const uint64_t version = t->Version();
    Frames(30); // 1.05 s: wrapped
    EXPECT_EQ(player->Frame(), 0);
    // The version goes up as new pictures are written, so a reader can tell that the content
    // changed.
    EXPECT_GT(t->Version(), version);
    EXPECT_TRUE(player->Is_Playing());
}

TEST_F(Video_Player_Test, Without_Looping_The_Last_Frame_Holds)
{
    player->Looping = false;
    // Four pictures at 8 a second last 0.5 s; the 60 frames below run for twice that.
    player->Set_Clip(Video_Clip{"Shoes_Preview", 4, 8.0f});
    player->Play();
    Frames(60);
    EXPECT_FALSE(player->Is_Playing());
    // Pictures count from 0, so the last of four is 3. It stays in the texture too, instead of
    // wrapping to 0 or going blank.
    EXPECT_EQ(player->Frame(), 3);
    EXPECT_EQ(Render_Texture::Find(texture)->Frame_Index(), 3);
    player->Stop();
    player->Set_Clip(Video_Clip{});
    player->Play(); // no clip: nothing to play
    EXPECT_FALSE(player->Is_Playing());
}
} // namespace
