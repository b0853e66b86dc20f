/*
 * Checks that misuse of the engine ends the program with a message naming the source file and line
 * of the failed check, and that the checks cost nothing when STOMP_ENABLE_ASSERTS is not defined.
 * With asserts on, two death tests stand alone and the other misuses are rows of a table: a row's
 * lambda commits the misuse, one parameterized test runs it as a death test, and the row's pattern
 * is matched against what the dying process wrote to stderr. With asserts off, a single test
 * replaces them all.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scene_Loader.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/util/Assert.h"
#include "platform/util/Instance_List.h"

// Misuse of the engine that can only be our own bug stops the program with file and line.
#if defined(STOMP_ENABLE_ASSERTS)
TEST(Engine_Assert_Test, A_Dead_Ref_Dereferenced_Stops_With_File_And_Line)
{
    // The threadsafe style starts the test binary again for the dying process instead of only
    // forking, so threads already running in the parent cannot disturb it. It must be set before
    // EXPECT_DEATH.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only if the process dies and its stderr matches the pattern. The line number is
    // matched as [0-9]+, so editing Ref.h does not break the test, while moving the check to
    // another file does.
    EXPECT_DEATH(
        {
            Engine engine;
            Scene* scene = engine.Create_Scene("Test");
            Ref<Game_Object> ref(engine.Create_Object("Doomed", nullptr, scene));
            engine.Destroy_Immediate(ref.Get());
            (void)ref->Name();
        },
        "Ref\\.h:[0-9]+: a Ref to nothing or to a destroyed target was dereferenced");
}

TEST(Engine_Assert_Test, A_Scene_Built_Twice_Stops_With_File_And_Line)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The process id in the name keeps test runs that share the temp directory from using one
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("stomp_twice_" + std::to_string(::getpid()) + ".json"))
            .string();
    std::ofstream(path) << R"({"objects": [{"name": "Only"}]})";
    // The abort guards the setup: if the first parse or build fails, the process still dies, but
    // without the expected message, so the test fails instead of passing for the wrong reason. The
    // second build gets a freshly parsed file, so the scene is the thing being reused.
    EXPECT_DEATH(
        {
            Engine engine;
            std::string error;
            auto file = Scene_Loader::Parse(path, error);
            Scene* scene = engine.Create_Scene("Twice");
            if (!file || !Scene_Loader::Build(engine, *file, *scene, error))
                std::abort();
            auto again = Scene_Loader::Parse(path, error);
            Scene_Loader::Build(engine, *again, *scene, error);
        },
        "Scene_Loader\\.cpp:[0-9]+: a scene was built twice");
    std::filesystem::remove(path);
}

// Preconditions the engine relies on without checking them in a release build: each misuse
// stops the program, naming the file of the check.
struct Misuse
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Builds what it needs inside the call, so no engine exists until the death test runs it.
    std::function<void()> misuse;
    // A regular expression, hence the doubled backslash before the dot in file names.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Misuse.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Misuse& m, std::ostream* os)
{
    *os << m.name;
}

class Engine_Misuse_Test : public ::testing::TestWithParam<Misuse>
{
};

TEST_P(Engine_Misuse_Test, Stops_With_File_And_Line)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A misuse that returns normally fails the case, since the process did not die.
    EXPECT_DEATH(GetParam().misuse(), GetParam().expected);
}

// A type of its own gives this case its own Instance_List instantiation, apart from the lists of
// real types.
struct Listed_Twice
{
};

namespace
{
class Routine_Owner : public Component
{
};
STOMP_REGISTER_LOCAL_COMPONENT(Routine_Owner);
} // namespace

// The trailing lambda names the cases, so the first one runs as
// Engine/Engine_Misuse_Test.Stops_With_File_And_Line/Instance_Listed_Twice and can be picked with
// a filter.
INSTANTIATE_TEST_SUITE_P(
    Engine, Engine_Misuse_Test,
    ::testing::Values(Misuse{"Instance_Listed_Twice",
                             []
                             {
                                 // Static, so the address stays valid after the lambda's scope,
                                 // whatever the list still holds.
                                 static Listed_Twice instance;
                                 Instance_List<Listed_Twice>::Add(&instance);
                                 Instance_List<Listed_Twice>::Add(&instance);
                             },
                             "Instance_List\\.h:[0-9]+: an instance was added to its list twice"},
                      Misuse{"Tween_In_Two_Sequences",
                             []
                             {
                                 Engine engine;
                                 Scene* scene = engine.Create_Scene("Test");
                                 Game_Object* object = engine.Create_Object("Moved", nullptr, scene);
                                 Tween_Manager& tweens = Tween_Manager::Of(engine);
                                 const Tween move = tweens.Move_To(object, {0.0f, 0.0f, 5.0f}, 1.0f);
                                 tweens.New_Sequence().Append(move);
                                 // The first Append is legal. This one passes the same tween to a
                                 // different sequence, which is what must stop.
                                 tweens.New_Sequence().Append(move);
                             },
                             "Tween_Core\\.cpp:[0-9]+: a tween was put into a second sequence"},
                      Misuse{"Module_Added_Twice",
                             []
                             {
                                 Engine engine;
                                 engine.Add_Module(std::make_unique<Tween_Manager>(engine));
                                 // A second, separate object of the same type, so comparing
                                 // addresses would not catch the duplicate.
                                 engine.Add_Module(std::make_unique<Tween_Manager>(engine));
                             },
                             "Engine\\.cpp:[0-9]+: an engine module was added twice"},
                      Misuse{"Child_Past_The_Last",
                             []
                             {
                                 Engine engine;
                                 Scene* scene = engine.Create_Scene("Test");
                                 Game_Object* parent = engine.Create_Object("Parent", nullptr, scene);
                                 // With one child the valid index is 0, so asking for
                                 // Child(Child_Count()), that is Child(1), is the nearest index
                                 // out of range.
                                 engine.Create_Object("Only", parent);
                                 (void)parent->Child(parent->Child_Count());
                             },
                             "Game_Object\\.h:[0-9]+: a child was asked for past the last one"},
                      Misuse{"Root_Past_The_Last",
                             []
                             {
                                 Engine engine;
                                 // Nothing is created in the scene, so even index 0 is past the
                                 // end.
                                 Scene* scene = engine.Create_Scene("Test");
                                 (void)scene->Root(0);
                             },
                             "Scene\\.h:[0-9]+: a scene root was asked for past the last one"},
                      Misuse{"Routine_For_A_Component_Of_Another_Object",
                             []
                             {
                                 Engine engine;
                                 Scene* scene = engine.Create_Scene("Test");
                                 Game_Object* one = engine.Create_Object("One", nullptr, scene);
                                 Game_Object* other = engine.Create_Object("Other", nullptr, scene);
                                 Component* c = other->Add_Component<Routine_Owner>();
                                 // The lambda captures nothing, so the coroutine does not depend
                                 // on the closure object staying alive.
                                 auto forever = []() -> Routine
                                 {
                                     for (;;)
                                         co_await Wait_Next_Frame{};
                                 };
                                 // The object is one, but c sits on other; both are valid by
                                 // themselves and only the pairing is wrong.
                                 engine.Start_Routine(forever(), one, c);
                             },
                             "Engine\\.cpp:[0-9]+: a routine was started for a component of another object"},
                      Misuse{"Component_Used_Before_It_Is_On_An_Object",
                             []
                             {
                                 // Constructed directly instead of through Add_Component, so it
                                 // belongs to no object.
                                 Component loose;
                                 (void)loose.Object().Name();
                             },
                             "Component\\.h:[0-9]+: a component was used before it was added to an object"}),
    [](const ::testing::TestParamInfo<Misuse>& info) { return std::string(info.param.name); });
#else
TEST(Engine_Assert_Test, Checks_Are_Off_In_This_Build)
{
    // A release build pays nothing for a check: its condition is not even evaluated.
    int evaluated = 0;
    // The condition would be false if it ran: ++evaluated gives 1, and 1 < 0 does not hold. An
    // active check would therefore stop here, and one that merely ignored the result would leave 1
    // for the next line to catch.
    STOMP_ASSERT(++evaluated < 0, "never checked");
    EXPECT_EQ(evaluated, 0);
}
#endif
