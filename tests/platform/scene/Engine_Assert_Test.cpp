#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scene_Loader.h"
#include "platform/util/Assert.h"

// Misuse of the engine that can only be our own bug stops the program with file and line.
#if defined(STOMP_ENABLE_ASSERTS)
TEST(Engine_Assert_Test, A_Dead_Ref_Dereferenced_Stops_With_File_And_Line)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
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
    const std::string path =
        (std::filesystem::temp_directory_path() / ("stomp_twice_" + std::to_string(::getpid()) + ".json"))
            .string();
    std::ofstream(path) << R"({"objects": [{"name": "Only"}]})";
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
#else
TEST(Engine_Assert_Test, Checks_Are_Off_In_This_Build)
{
    // A release build pays nothing for a check: its condition is not even evaluated.
    int evaluated = 0;
    STOMP_ASSERT(++evaluated < 0, "never checked");
    EXPECT_EQ(evaluated, 0);
}
#endif
