/*
 * Loads scenes and prefabs from JSON content files through an Engine and checks the objects built,
 * the references joined up, the frame on which things happen and the text of each expected error.
 * Probe components record what the loader did: their reflected fields hold the values read, while
 * two process-wide variables note the Awake order and the number of probes alive. A load or unload
 * is only requested by its call, so the tests run frames until the operation reports done before
 * they look at the result. Broken content must fail with one logged line and leave nothing behind.
 * The reload, link and nesting tests write their own temporary content folders instead of using
 * the shared one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/external/Listener_List.h"
#include "platform/math/Colour.h"
#include "platform/math/Vec3.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Async_Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scene_Loader.h"
#include "platform/util/Log_Capture.h"

enum class Loader_Mood
{
    Calm,
    Angry,
    Sleepy
};
// The names listed here are the spellings a scene file may use for a mood; the error case with
// 'Furious' expects a refusal.
STOMP_REFLECT_ENUM(Loader_Mood, Calm, Angry, Sleepy);

namespace
{
// The first loaded scene of that name, if any.
Scene* Loaded_Named(const Engine& engine, const std::string& name)
{
    for (Scene* s : engine.Loaded_Scenes())
        if (s->Name() == name)
            return s;
    return nullptr;
}

// Shared by the whole process, so the fixture clears it before each test. g_Alive is not reset,
// which is why tests compare it with a value taken before the load.
std::vector<std::string> g_Awake_Order;
int g_Alive = 0; // probes in existence, built or not

// A plain record nested in a component's fields. Its Anchor shows that references are resolved
// inside records as well as at the top level of a component.
struct Loader_Point
{
    float Weight = 0.0f;
    Ref<Game_Object> Anchor;
    static void Reflect(Reflector& r)
    {
        r.Field("Weight", &Loader_Point::Weight);
        r.Field("Anchor", &Loader_Point::Anchor);
    }
};

// Carries one field for each kind of value the tests read from content: text, numbers, vectors,
// enums, lists, references, a callback and a record. The keys given to Reflect are the ones scene
// files use, so renaming one here breaks the content files.
class Loader_Probe : public Component
{
public:
    std::string Label;
    float Speed = 0.0f;
    int Count = 0;
    bool Flag = false;
    Vec3 Offset;
    Colour Tint;
    Loader_Mood Mood = Loader_Mood::Calm;
    std::vector<int> Numbers;
    Ref<Game_Object> Target;
    // Refers to a component rather than an object, so the loader has to end at the probe on the
    // object named, not at the object itself.
    Ref<Loader_Probe> Partner;
    std::vector<Ref<Game_Object>> Targets;
    Scene_Callback On_Hit;
    Loader_Point Point;
    // Left out of Reflect, so it starts at 0 and changes only through Hit. A nonzero value
    // therefore shows that a callback really arrived.
    int Hits = 0;

    // Counts construction, not Awake, so a probe made during a load that later fails is noticed
    // even though its hooks did not run.
    Loader_Probe() { ++g_Alive; }
    ~Loader_Probe() override { --g_Alive; }

    static void Reflect(Reflector& r)
    {
        r.Field("Label", &Loader_Probe::Label);
        r.Field("Speed", &Loader_Probe::Speed);
        r.Field("Count", &Loader_Probe::Count);
        r.Field("Flag", &Loader_Probe::Flag);
        r.Field("Offset", &Loader_Probe::Offset);
        r.Field("Tint", &Loader_Probe::Tint);
        r.Field("Mood", &Loader_Probe::Mood);
        r.Field("Numbers", &Loader_Probe::Numbers);
        r.Field("Target", &Loader_Probe::Target);
        r.Field("Partner", &Loader_Probe::Partner);
        r.Field("Targets", &Loader_Probe::Targets);
        r.Field("On_Hit", &Loader_Probe::On_Hit);
        r.Field("Point", &Loader_Probe::Point);
        // Makes Hit reachable from a Scene_Callback such as On_Hit, which calls it on a probe
        // chosen in the scene file.
        r.Method("Hit", &Loader_Probe::Hit);
    }
    void Hit(int amount) { Hits += amount; }
    // Records the Label as it stands at this moment. The expected order lists labels from the
    // file, so fields must be filled before Awake runs.
    void Awake() override { g_Awake_Order.push_back(Label); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Loader_Probe);

class Loader_Controller : public Component
{
public:
    // Loader_Probe sets no order of its own, and the low value here puts the controller's Awake
    // ahead of the probes although its object is the last root.
    static void Reflect(Reflector& r) { r.Execution_Order(-100); }
    void Awake() override { g_Awake_Order.push_back("controller"); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Loader_Controller);

// Gives each test a new Engine with the shared test content and an empty scene called Main.
// Content_Settings is process-wide rather than part of the engine, so it is loaded in SetUp and
// put back to defaults in TearDown.
class Scene_Loader_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Awake_Order.clear();
        std::string error;
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with
        // settings that failed to load.
        ASSERT_TRUE(Content_Settings::Load(STOMP_TEST_CONTENT_DIR, error)) << error;
        engine.Set_Content_Dir(STOMP_TEST_CONTENT_DIR);
        engine.Create_Scene("Main");
    }
    void TearDown() override { Content_Settings::Set_Current(Content_Settings{}); }

    // Runs frames until the operation is done; false when it never finishes.
    bool Run_Until_Done(const std::shared_ptr<Async_Operation>& op, int max_frames = 200)
    {
        // Checks done before each frame, so a finished operation costs no frames. The default of
        // 200 frames is about 3.3 seconds of engine time and keeps a stuck load from hanging the
        // run.
        for (int i = 0; i < max_frames && !op->done; ++i)
            engine.Run_Frame(1.0 / 60.0);
        return op->done;
    }

    // Returns null both when the load fails and when it runs out of frames. The pointer returned
    // does not keep the scene alive and must not be used once the scene has been unloaded.
    Scene* Load(const std::string& name)
    {
        std::shared_ptr<Async_Operation> op;
        Ref<Scene> scene = engine.Load_Scene_Additive(name, &op);
        if (!Run_Until_Done(op) || op->failed)
            return nullptr;
        return scene.Get();
    }

    static Loader_Probe* Probe(Scene* scene, const char* path)
    {
        // Accepts a null scene or an unknown path and returns null for either. Paths name the root
        // first, as in "Walker/Foot".
        Game_Object* o = scene ? scene->Find(path) : nullptr;
        return o ? o->Get_Component<Loader_Probe>() : nullptr;
    }

    Engine engine;
};

TEST_F(Scene_Loader_Test, Loads_Objects_Fields_And_References)
{
    Scene* scene = Load("Loader_Level");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->Root_Count(), 3u);

    Game_Object* walker = scene->Find("Walker");
    EXPECT_EQ(walker->Tag(), "Player");
    EXPECT_EQ(walker->Layer(), Content_Settings::Current().Layer_Index("Foot"));
    EXPECT_EQ(walker->Get_Transform().Local_Position(), Vec3(1, 2, 3));
    EXPECT_NEAR(walker->Get_Transform().Local_Euler_Angles().y, 90.0f, 1e-3f);
    EXPECT_EQ(walker->Get_Transform().Local_Scale(), Vec3(2, 2, 2));
    EXPECT_EQ(scene->Find("Walker/Foot")->Layer(), 2);
    EXPECT_FALSE(scene->Find("Props/Crate")->Active_Self());
    // Static scenery: the flag covers the subtree and nothing else.
    EXPECT_TRUE(scene->Find("Props")->Is_Static_Self());
    EXPECT_TRUE(scene->Find("Props/Crate")->Is_Static());
    EXPECT_FALSE(scene->Find("Props/Crate")->Is_Static_Self());
    EXPECT_FALSE(walker->Is_Static());

    Loader_Probe* p = Probe(scene, "Walker");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Label, "walker");
    EXPECT_FLOAT_EQ(p->Speed, 2.5f);
    EXPECT_EQ(p->Count, 3);
    EXPECT_TRUE(p->Flag);
    EXPECT_EQ(p->Offset, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(p->Tint.r, 1.0f);
    EXPECT_FLOAT_EQ(p->Tint.g, 0.0f);
    // 128 of 255 is about 0.50196, which has no exact float form, hence the tolerance.
    EXPECT_NEAR(p->Tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p->Mood, Loader_Mood::Angry);
    EXPECT_EQ(p->Numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Probe(scene, "Walker/Foot")->Enabled());

    // References resolve to objects and components of the same file, inside lists and records too.
    Game_Object* crate = scene->Find("Props/Crate");
    EXPECT_EQ(p->Target.Get(), crate);
    EXPECT_EQ(p->Partner.Get(), crate->Get_Component<Loader_Probe>());
    ASSERT_EQ(p->Targets.size(), 3u);
    EXPECT_EQ(p->Targets[0].Get(), scene->Find("Walker/Foot"));
    // An empty entry keeps its place in the list: the size stays 3 and the entry after it is still
    // at index 2.
    EXPECT_FALSE(p->Targets[1].Is_Set());
    EXPECT_EQ(p->Targets[2].Get(), scene->Find("Props"));
    EXPECT_EQ(p->Point.Anchor.Get(), scene->Find("Walker/Foot"));
    EXPECT_FLOAT_EQ(p->Point.Weight, 0.5f);

    // Hits began at 0 on the crate's probe, so the 2 is the total that On_Hit passed to Hit, and
    // it landed on the other object, not on the walker.
    p->On_Hit.Invoke();
    EXPECT_EQ(crate->Get_Component<Loader_Probe>()->Hits, 2);
}

TEST_F(Scene_Loader_Test, Scene_Loaded_Notification_Comes_On_A_Later_Frame)
{
    std::vector<std::pair<std::string, int64_t>> loaded;
    // The listener stays in only while this Subscription lives. It is declared after the vector it
    // writes to, so it is destroyed first and cannot be called with a dead reference.
    Subscription listening =
        engine.Subscribe_Scene_Loaded([&](Scene& s) { loaded.emplace_back(s.Name(), engine.Frame_Count()); });
    std::shared_ptr<Async_Operation> op;
    const int64_t asked_at = engine.Frame_Count();
    Ref<Scene> scene = engine.Load_Scene_Additive("Loader_Level", &op);
    // The handle is usable at once, but the scene is still Loading and has no roots. Code that
    // needs its objects must wait for the operation or the notification.
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->Get_State(), Scene::State::Loading);
    EXPECT_EQ(scene->Root_Count(), 0u);
    EXPECT_TRUE(loaded.empty());

    ASSERT_TRUE(Run_Until_Done(op));
    EXPECT_FALSE(op->failed);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].first, "Loader_Level");
    EXPECT_GT(loaded[0].second, asked_at);
    EXPECT_TRUE(scene->Is_Loaded());
    EXPECT_EQ(Loaded_Named(engine, "Loader_Level"), scene.Get());

    // Unloading releases the scene's objects as a whole, again on a later frame.
    Ref<Game_Object> walker(scene->Find("Walker"));
    auto unload = engine.Unload_Scene_Async(scene.Get());
    // The request alone destroys nothing: the walker is still there until frames have run.
    EXPECT_TRUE(walker);
    ASSERT_TRUE(Run_Until_Done(unload));
    // The Ref outlives its object and can still tell that it once pointed at something now
    // destroyed.
    EXPECT_TRUE(walker.Is_Destroyed());
    EXPECT_FALSE(scene);
    EXPECT_EQ(Loaded_Named(engine, "Loader_Level"), nullptr);
}

TEST_F(Scene_Loader_Test, Root_Controller_Is_Created_Before_Everything_Else_In_Its_Scene)
{
    ASSERT_NE(Load("Loader_Level"), nullptr);
    // The controller sits on the last root; inactive Crate is not created at all.
    EXPECT_EQ(g_Awake_Order, (std::vector<std::string>{"controller", "walker", "foot"}));
}

TEST_F(Scene_Loader_Test, A_Fresh_Copy_Loads_While_The_Old_One_Unloads)
{
    Scene* first = Load("Loader_Level");
    ASSERT_NE(first, nullptr);
    // Copied now because first is a raw pointer, and the scene behind it goes away once frames
    // run.
    const int first_id = first->Id();
    Ref<Game_Object> old_walker(first->Find("Walker"));
    Ref<Component> old_probe(old_walker->Get_Component<Loader_Probe>());

    // As a retry does: unload through the old handle, then load the same file again.
    auto unload = engine.Unload_Scene_Async(first);
    std::shared_ptr<Async_Operation> load;
    Ref<Scene> second = engine.Load_Scene_Additive("Loader_Level", &load);
    ASSERT_TRUE(second);
    EXPECT_NE(second->Id(), first_id);
    // The last use of first: no frame has run since the unload was asked for, so the old scene
    // still exists beside the new one.
    EXPECT_EQ(first->Get_State(), Scene::State::Unloading);

    // Both operations advance with the same frames, so waiting for the load also moves the unload
    // on. The unload may already be done when its turn comes.
    ASSERT_TRUE(Run_Until_Done(load));
    ASSERT_TRUE(Run_Until_Done(unload));
    ASSERT_TRUE(second);
    EXPECT_EQ(Loaded_Named(engine, "Loader_Level"), second.Get());
    Game_Object* new_walker = second->Find_Root("Walker");
    ASSERT_NE(new_walker, nullptr);
    EXPECT_FALSE(new_walker->Is_Destroyed());
    EXPECT_NE(new_walker->Life(), old_walker.Life()); // the memory may be reused; the object is new
    EXPECT_EQ(Probe(second.Get(), "Walker")->Target.Get(), second->Find("Props/Crate"));
    EXPECT_TRUE(old_walker.Is_Destroyed());
    EXPECT_TRUE(old_probe.Is_Destroyed());
    EXPECT_EQ(engine.Loaded_Scenes().size(), 2u); // the main scene and the new copy
}

TEST_F(Scene_Loader_Test, Prefab_Instance_Takes_Its_Overrides)
{
    Scene* scene = Load("Loader_Prefab_Level");
    ASSERT_NE(scene, nullptr);
    Game_Object* hero = scene->Find_Root("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Get_Transform().Local_Position(), Vec3(0, 0, 3));
    Loader_Probe* p = hero->Get_Component<Loader_Probe>();
    EXPECT_FLOAT_EQ(p->Speed, 9.0f);
    EXPECT_EQ(p->Label, "walker"); // not overridden: the template's value
    EXPECT_FALSE(hero->Find_Child("Legs/L_Foot")->Active_Self());
    EXPECT_TRUE(hero->Find_Child("Legs/R_Foot")->Active_Self());

    // The template's own reference now points into this copy; overrides may refer to the scene.
    EXPECT_EQ(p->Target.Get(), hero->Find_Child("Legs/L_Foot"));
    EXPECT_EQ(p->Partner.Get(), Probe(scene, "Spawner"));
    // A reference from the scene into a prefab instance reaches the child of this copy, not the
    // same child of the template.
    EXPECT_EQ(Probe(scene, "Spawner")->Partner.Get(),
              hero->Find_Child("Legs/R_Foot")->Get_Component<Loader_Probe>());

    // A prefab reference is the template itself, which is never created.
    std::string error;
    Game_Object* bullet = engine.Get_Prefab("Loader_Bullet", &error);
    ASSERT_NE(bullet, nullptr) << error;
    EXPECT_EQ(Probe(scene, "Spawner")->Target.Get(), bullet);
    EXPECT_EQ(std::count(g_Awake_Order.begin(), g_Awake_Order.end(), "bullet"), 0);
    Game_Object* tmpl = engine.Get_Prefab("Loader_Walker");
    // The overrides changed only the copy: Hero has Speed 9 and an inactive L_Foot, while the
    // template keeps Speed 1 and an active one.
    EXPECT_FLOAT_EQ(tmpl->Get_Component<Loader_Probe>()->Speed, 1.0f);
    EXPECT_TRUE(tmpl->Find_Child("Legs/L_Foot")->Active_Self());
}

TEST_F(Scene_Loader_Test, Unused_Prefabs_Are_Released_And_Used_Ones_Kept)
{
    // A Ref held by test code does not count as use. This template is released below although the
    // Ref still points at it.
    Ref<Game_Object> unused(engine.Get_Prefab("Loader_Unused"));
    ASSERT_TRUE(unused);
    Scene* scene = Load("Loader_Prefab_Level");
    ASSERT_NE(scene, nullptr);
    Ref<Game_Object> walker(engine.Get_Prefab("Loader_Walker"));
    Ref<Game_Object> bullet(engine.Get_Prefab("Loader_Bullet"));

    // Hero is a copy of Loader_Walker and the Spawner's Target is Loader_Bullet, so the loaded
    // scene keeps both templates. Once it is unloaded, the second call releases them too.
    engine.Unload_Unused_Assets();
    EXPECT_TRUE(unused.Is_Destroyed());
    EXPECT_TRUE(walker);
    EXPECT_TRUE(bullet);
    EXPECT_EQ(Probe(scene, "Spawner")->Target.Get(), bullet.Get());

    ASSERT_TRUE(Run_Until_Done(engine.Unload_Scene_Async(scene)));
    engine.Unload_Unused_Assets();
    EXPECT_TRUE(walker.Is_Destroyed());
    EXPECT_TRUE(bullet.Is_Destroyed());
}

TEST_F(Scene_Loader_Test, A_Prefab_That_Another_Prefab_Refers_To_Stays_While_That_One_Is_Used)
{
    Scene* scene = Load("Loader_Gun_Level");
    ASSERT_NE(scene, nullptr);
    engine.Unload_Unused_Assets();
    Game_Object* bullet = engine.Get_Prefab("Loader_Bullet");
    // Released and loaded again, the template would be a new object the copy does not refer to.
    EXPECT_EQ(scene->Find("Gun")->Get_Component<Loader_Probe>()->Target.Get(), bullet);
}

struct Error_Case
{
    // Becomes part of the googletest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    const char* scene;
    const char* file_and_path; // what the error starts with, after the content folder
    const char* what;          // found in the rest
};

// Reuses the content folder and helpers of the base fixture and adds the parameter, so these cases
// run against the same settings as the others.
class Scene_Loader_Error_Test : public Scene_Loader_Test, public ::testing::WithParamInterface<Error_Case>
{
};

TEST_P(Scene_Loader_Error_Test, Fails_With_One_Error_Naming_File_And_Json_Path)
{
    const Error_Case& c = GetParam();
    const int alive_before = g_Alive;
    const size_t scenes_before = engine.All_Scenes().size();
    // Created just before the load, so the single line expected below can only come from that
    // load.
    Log_Capture log;
    std::string error;
    EXPECT_EQ(engine.Load_Scene_Now(c.scene, &error), nullptr);

    const std::string prefix = std::string(STOMP_TEST_CONTENT_DIR) + "/" + c.file_and_path;
    // rfind with position 0 can match only at the start, so this is a starts-with test: the result
    // is 0 or npos.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    // The search starts behind the prefix, so the path cannot satisfy it by itself. 'Sped', for
    // instance, appears in both the path and the message.
    EXPECT_NE(error.find(c.what, prefix.size()), std::string::npos) << error;
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "ERROR");
    EXPECT_EQ(lines[0].text, error);
    // Nothing is left: no scene, no objects, no hooks run.
    EXPECT_EQ(engine.All_Scenes().size(), scenes_before);
    EXPECT_EQ(g_Alive, alive_before);
    EXPECT_TRUE(g_Awake_Order.empty());
}

// The part between the file and the message is the place in the JSON, counted from 0:
// /objects/1/components/0/type is the type of the second object's first component. A bare / means
// the failure concerns the file as a whole. The last five rows are names refused as names, and
// their errors repeat the name as given, which is why "/etc/passwd" shows up as
// scenes//etc/passwd.json. The first of them has separators too, yet its error must mention '..'.
INSTANTIATE_TEST_SUITE_P(
    Content_Errors, Scene_Loader_Error_Test,
    ::testing::Values(
        Error_Case{"Missing_File", "Loader_Missing", "scenes/Loader_Missing.json: /: ", "no such file"},
        Error_Case{"Malformed_Json", "Bad_Malformed",
                   "scenes/Bad_Malformed.json: /: ", "malformed JSON at line 3"},
        Error_Case{"Unknown_Type", "Bad_Unknown_Type",
                   "scenes/Bad_Unknown_Type.json: /objects/1/components/0/type: ",
                   "unknown component type 'No_Such_Type'"},
        Error_Case{"Unknown_Field", "Bad_Unknown_Field",
                   "scenes/Bad_Unknown_Field.json: /objects/0/components/0/Sped: ",
                   "unknown field 'Sped' of Loader_Probe"},
        Error_Case{"Wrong_Type", "Bad_Wrong_Type",
                   "scenes/Bad_Wrong_Type.json: /objects/0/components/0/Speed: ", "expected a number"},
        Error_Case{"Unknown_Enum", "Bad_Unknown_Enum",
                   "scenes/Bad_Unknown_Enum.json: /objects/0/components/0/Mood: ",
                   "unknown Loader_Mood value 'Furious'"},
        Error_Case{"Dangling_Reference", "Bad_Dangling_Ref",
                   "scenes/Bad_Dangling_Ref.json: /objects/0/children/0/components/0/Target/ref: ",
                   "dangling reference: no object 'A/Nowhere'"},
        Error_Case{"Unknown_Prefab", "Bad_Unknown_Prefab",
                   "scenes/Bad_Unknown_Prefab.json: /objects/1/prefab: ", "unknown prefab 'No_Such_Prefab'"},
        Error_Case{"Prefab_Cycle", "Bad_Prefab_Cycle", "scenes/Bad_Prefab_Cycle.json: /objects/0/prefab: ",
                   "prefab 'Loader_Loop' contains itself"},
        Error_Case{"Parent_Folder", "../scenes/Loader_Level",
                   "scenes/../scenes/Loader_Level.json: /: ", "'..'"},
        Error_Case{"Absolute_Path", "/etc/passwd", "scenes//etc/passwd.json: /: ", "path separator"},
        Error_Case{"Sub_Folder", "a/b", "scenes/a/b.json: /: ", "path separator"},
        Error_Case{"Backslash", "a\\b", "scenes/a\\b.json: /: ", "path separator"},
        Error_Case{"Empty_Name", "", "scenes/.json: /: ", "no name"}),
    [](const ::testing::TestParamInfo<Error_Case>& info) { return std::string(info.param.label); });

TEST_F(Scene_Loader_Test, A_Failed_Additive_Load_Completes_As_Failed_And_Leaves_Nothing)
{
    int notified = 0;
    Subscription listening = engine.Subscribe_Scene_Loaded([&](Scene&) { ++notified; });
    const int alive_before = g_Alive;
    Log_Capture log;
    std::shared_ptr<Async_Operation> op;
    Ref<Scene> scene = engine.Load_Scene_Additive("Bad_Dangling_Ref", &op);
    ASSERT_TRUE(Run_Until_Done(op));
    EXPECT_TRUE(op->failed);
    // The handle returned by the call turns false once the load has failed, and listeners for
    // loaded scenes hear nothing of it.
    EXPECT_FALSE(scene);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(g_Alive, alive_before);
    EXPECT_TRUE(g_Awake_Order.empty());
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("Bad_Dangling_Ref.json: /objects/0/children/0/components/0/Target/ref: "),
              std::string::npos);
}

TEST_F(Scene_Loader_Test, A_Link_Out_Of_The_Folder_Is_Refused)
{
    // A name that looks plain but is a link leading out of scenes/.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("stomp_link_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    {
        // The stream is a temporary, so the file is written and closed by the end of the
        // statement, before the link to it is made.
        std::ofstream(dir / "outside.json") << "{}";
    }
    fs::create_symlink(dir / "outside.json", dir / "scenes" / "Level.json");
    std::string path, error;
    // "Level" has no separator and no '..', so checks on the name alone would let it pass. The
    // refusal has to come from where the link leads.
    const bool ok = Scene_Loader::Resolve_Path(dir.string(), "scenes", "Level", path, error);
    // Cleans up before the checks, when path and error already hold the outcome. remove_all
    // deletes the link itself and does not follow it.
    fs::remove_all(dir);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("leads outside scenes/"), std::string::npos) << error;
}
// A level loaded again is built from its file as it is now: the same bytes may give the last
// parse again, but a file rewritten in between, even to the same length, or broken, is read anew.
TEST(Scene_Loader_Reload, A_Level_Loaded_Again_Follows_Its_File)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("stomp_reload_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load reads it.
    auto write = [&](const std::string& text) { std::ofstream(dir / "scenes" / "Street.json") << text; };
    Engine engine;
    engine.Set_Content_Dir(dir.string());
    engine.Create_Scene("Main");
    // The name of the level's only root, or "failed".
    auto load = [&]() -> std::string
    {
        std::shared_ptr<Async_Operation> op;
        Ref<Scene> scene = engine.Load_Scene_Additive("Street", &op);
        for (int i = 0; i < 20 && !op->done; ++i)
            engine.Run_Frame(1.0 / 60.0);
        if (!op->done || op->failed || !scene || scene->Root_Count() != 1)
            return "failed";
        // Copies the name out first, because the root goes away with its scene. The unload and the
        // extra frame clear this copy before the next load of the same file.
        std::string name = scene->Root(0)->Name();
        engine.Unload_Scene_Async(scene.Get());
        engine.Run_Frame(1.0 / 60.0);
        return name;
    };
    Log_Capture log;
    write(R"({"objects": [{"name": "Kiosk_A"}]})");
    EXPECT_EQ(load(), "Kiosk_A");
    EXPECT_EQ(load(), "Kiosk_A");
    // Kiosk_A and Kiosk_B give files of equal length, so a loader that compared only sizes would
    // wrongly return Kiosk_A again.
    write(R"({"objects": [{"name": "Kiosk_B"}]})");
    EXPECT_EQ(load(), "Kiosk_B");
    // The closing "]}" is missing. The failure must show at once instead of being hidden by the
    // last good parse, and the next write shows that the level recovers from it.
    write(R"({"objects": [{"name": "Kiosk_B"})");
    EXPECT_EQ(load(), "failed");
    write(R"({"objects": [{"name": "Kiosk_A"}]})");
    EXPECT_EQ(load(), "Kiosk_A");
    fs::remove_all(dir);
    EXPECT_EQ(load(), "failed");
    // Two of the loads failed, the broken file and the deleted one, and each logged one line. The
    // first is the parse error.
    ASSERT_EQ(log.Texts().size(), 2u);
    EXPECT_NE(log.Texts()[0].find("malformed JSON"), std::string::npos) << log.Texts()[0];
}

// Nesting that would run the parser or the object build out of stack is a content error.
struct Deep_Case
{
    const char* label;
    // Fills the content folder for one case. It is called after scenes/ and prefabs/ exist and
    // before the engine is given the folder.
    std::function<void(const std::filesystem::path& content)> write;
    const char* file_and_path; // after the content folder
    const char* what;
};

std::string Repeat(const std::string& s, size_t n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// A chain of n objects, each the only child of the one before; inner is the last one's text.
std::string Chain(size_t n, const std::string& inner)
{
    // n must be at least 1, since n - 1 is unsigned. For n = 3 the text opens two Link objects,
    // places inner in the second one's children and closes both, giving three objects in a line.
    return Repeat("{\"name\": \"Link\", \"children\": [", n - 1) + inner + Repeat("]}", n - 1);
}

class Scene_Loader_Depth_Test : public ::testing::TestWithParam<Deep_Case>
{
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart. Cases within one process share the name, so
        // TearDown has to remove the folder before the next case fills it.
        dir = std::filesystem::temp_directory_path() / ("stomp_deep_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "prefabs");
        GetParam().write(dir);
        engine.Set_Content_Dir(dir.string());
        engine.Create_Scene("Main");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    Engine engine;
};

TEST_P(Scene_Loader_Depth_Test, Is_Refused_Naming_File_And_Path)
{
    Log_Capture log;
    std::shared_ptr<Async_Operation> op;
    Ref<Scene> scene = engine.Load_Scene_Additive("Deep", &op); // parsed on the loader's thread
    for (int i = 0; i < 10 && !op->done; ++i)
        engine.Run_Frame(1.0 / 60.0);
    ASSERT_TRUE(op->done);
    EXPECT_TRUE(op->failed);
    EXPECT_FALSE(scene);
    ASSERT_EQ(log.Texts().size(), 1u);
    const std::string error = log.Texts()[0];
    const std::string prefix = dir.string() + "/" + GetParam().file_and_path;
    // Prints at most 300 characters, as an error that failed to shorten its path could be
    // enormous.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error.substr(0, 300);
    EXPECT_NE(error.find(GetParam().what), std::string::npos) << error.substr(0, 300);
    // Written out in full, a path of 512 array levels would take over 1000 characters at two for
    // each "/0". The limit therefore holds only if the middle is cut to "...", as the expected
    // prefixes show.
    EXPECT_LT(error.size(), 400u); // one readable line, however deep the file
}

void Write(const std::filesystem::path& file, const std::string& text)
{
    // Binary mode writes the text byte for byte, with no newline translation.
    std::ofstream(file, std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, Scene_Loader_Depth_Test,
    ::testing::Values(
        Deep_Case{"Arrays_A_Million_Deep",
                  [](const std::filesystem::path& d)
                  {
                      Write(d / "scenes/Deep.json",
                            "{\"objects\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}");
                  },
                  "scenes/Deep.json: /objects/0/0/0/.../0/0/0/0: ", "JSON nested deeper than 512 levels"},
        Deep_Case{
            "Children_Thirty_Thousand_Deep",
            [](const std::filesystem::path& d) {
                // Each link opens an object and an array, so 30000 objects make about 60000 JSON
                // levels, far over the limit of 512.
                Write(d / "scenes/Deep.json", "{\"objects\": [" + Chain(30000, "{\"name\": \"End\"}") + "]}");
            },
            "scenes/Deep.json: /objects/0/children/0/.../children/0/children/0: ", "nested deeper than 512"},
        // Each file is shallow enough; a prefab deep inside a deep scene is not.
        Deep_Case{"Prefab_Stacked_Under_Objects",
                  [](const std::filesystem::path& d)
                  {
                      // 200 objects come to about 400 JSON levels, so this file passes the limit
                      // of 512 when parsed alone.
                      Write(d / "prefabs/Tower.json",
                            "{\"root\": " + Chain(200, "{\"name\": \"Top\"}") + "}");
                      // 99 links stand above the instance, which takes the place of Tower's first
                      // object: 99 + 200 = 299 levels of objects, over the limit of 256. Only the
                      // combined depth shows this, so it has to be counted across prefabs.
                      Write(d / "scenes/Deep.json",
                            "{\"objects\": [" + Chain(100, "{\"prefab\": \"Tower\"}") + "]}");
                  },
                  "scenes/Deep.json: /objects/0/children/0/",
                  "objects nested deeper than 256 levels with prefab 'Tower'"},
        // Small files, each prefab two copies of the one before: 2^25 objects unless capped.
        Deep_Case{"Prefabs_Doubling_Twenty_Four_Times",
                  [](const std::filesystem::path& d)
                  {
                      Write(d / "prefabs/P0.json", "{\"root\": {\"name\": \"Brick\"}}");
                      for (int k = 1; k <= 24; ++k)
                      {
                          // Each prefab holds one object more than twice the one below: 1, 3, 7
                          // and so on, or 2^(k+1) - 1 for Pk. P16 has 131071 and fits under
                          // 200000. P17 would have 262143, so its second copy of P16 is the one
                          // refused, which is why the expected error names /root/children/1.
                          const std::string below = "{\"prefab\": \"P" + std::to_string(k - 1) + "\"}";
                          Write(d / ("prefabs/P" + std::to_string(k) + ".json"),
                                "{\"root\": {\"name\": \"Pair\", \"children\": [" + below + ", " + below +
                                    "]}}");
                      }
                      // The scene asks only for P24, so the error starts at this reference and
                      // then names the place further down where the count ran over.
                      Write(d / "scenes/Deep.json", "{\"objects\": [{\"prefab\": \"P24\"}]}");
                  },
                  "scenes/Deep.json: /objects/0/prefab: ",
                  "P17.json: /root/children/1/prefab: more than 200000 objects with prefab 'P16'"}),
    [](const ::testing::TestParamInfo<Deep_Case>& info) { return std::string(info.param.label); });
} // namespace
