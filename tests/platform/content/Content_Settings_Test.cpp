/*
 * Reads settings.json from a content directory and checks a good file, a missing one and a table
 * of broken ones. Read fills a value held by the caller, while Load makes the result the current
 * settings of the process, and only when reading succeeds. That current value outlives a test, so
 * the tests that touch it set the defaults before or after. A failure is a false result with an
 * error text made of file, JSON path and reason.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/Content_Settings.h"

namespace
{
TEST(Content_Settings_Test, Reads_Step_Layers_And_Ignored_Pairs)
{
    Content_Settings s;
    std::string error;
    ASSERT_TRUE(Content_Settings::Read(STOMP_TEST_CONTENT_DIR, s, error)) << error;
    EXPECT_FLOAT_EQ(s.Fixed_Step, 0.02f);
    EXPECT_EQ(s.Layers, (std::vector<std::string>{"Default", "Foot", "Crushable"}));
    // An index is the position in Layers, and an unknown name gives -1.
    const int foot = s.Layer_Index("Foot"), crushable = s.Layer_Index("Crushable");
    EXPECT_EQ(foot, 1);
    EXPECT_EQ(s.Layer_Index("Nope"), -1);
    EXPECT_EQ(crushable, 2);
    // Pairs are stored as indices, not names: Foot with itself becomes {1, 1}.
    EXPECT_EQ(s.Ignored_Pairs, (std::vector<std::pair<int, int>>{{foot, foot}}));
}

TEST(Content_Settings_Test, A_Missing_File_Gives_The_Defaults)
{
    Content_Settings s;
    // Starts away from the default, so the check below shows that Read resets the value and does
    // not just leave it alone.
    s.Fixed_Step = 1.0f;
    std::string error;
    ASSERT_TRUE(Content_Settings::Read("/nonexistent/stomp/content", s, error)) << error;
    EXPECT_FLOAT_EQ(s.Fixed_Step, 0.02f);
    EXPECT_EQ(s.Layers, (std::vector<std::string>{"Default"}));
    EXPECT_TRUE(s.Ignored_Pairs.empty());
}

TEST(Content_Settings_Test, Load_Makes_Settings_Current_Only_When_They_Read)
{
    std::string error;
    ASSERT_TRUE(Content_Settings::Load(STOMP_TEST_CONTENT_DIR, error)) << error;
    EXPECT_EQ(Content_Settings::Current().Layer_Index("Crushable"), 2);
    // Puts the defaults back for the tests that follow; they have no "Crushable" layer, hence -1.
    Content_Settings::Set_Current(Content_Settings{});
    EXPECT_EQ(Content_Settings::Current().Layer_Index("Crushable"), -1);
}

// One broken file and the complaint it must cause. The label becomes part of the test name, so it
// must be unique and hold only letters, digits and underscores. The path must match exactly, while
// what may stand anywhere in the error.
struct Bad_Settings
{
    const char* label;
    std::string text;
    const char* json_path;
    const char* what;
};

class Content_Settings_Error_Test : public ::testing::TestWithParam<Bad_Settings>
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's directory.
        // Cases within one process run in turn and share the name, so TearDown removes the
        // directory after each.
        dir = std::filesystem::temp_directory_path() / ("stomp_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(dir / "settings.json") << GetParam().text;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_P(Content_Settings_Error_Test, Names_The_File_And_What_Is_Wrong)
{
    Content_Settings::Set_Current(Content_Settings{});
    std::string error;
    EXPECT_FALSE(Content_Settings::Load(dir.string(), error));
    const std::string expected = (dir / "settings.json").string() + ": " + GetParam().json_path + ": ";
    // Searching backwards from position 0 can only match at the start, so this tests a prefix. For
    // Layer_Twice the prefix is the file path followed by ": /layers/1: ".
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().what), std::string::npos) << error;
    // A failed Load must leave the current settings untouched; had Layer_Twice been taken over in
    // part, "A" would show here.
    EXPECT_EQ(Content_Settings::Current().Layers, (std::vector<std::string>{"Default"}));
}

// List positions in a path count from 0: the second "A" is /layers/1, and /ignore_collisions/0/1
// is the second name of the first pair. A fault of the pair as a whole, such as a missing name, is
// reported at the pair itself. A very deep path is shortened in the middle with "...".
INSTANTIATE_TEST_SUITE_P(
    Cases, Content_Settings_Error_Test,
    ::testing::Values(
        Bad_Settings{"Malformed", "{\"layers\": [\"A\",]}", "/", "malformed JSON at line 1"},
        Bad_Settings{"Not_An_Object", "[]", "/", "expected an object"},
        Bad_Settings{"Zero_Step", "{\"fixed_step\": 0}", "/fixed_step", "from 0.001 to 0.1 seconds"},
        // A step this fine would never let a frame end.
        Bad_Settings{"Tiny_Step", "{\"fixed_step\": 1e-9}", "/fixed_step", "from 0.001 to 0.1 seconds"},
        Bad_Settings{"Huge_Step", "{\"fixed_step\": 0.5}", "/fixed_step", "from 0.001 to 0.1 seconds"},
        Bad_Settings{"Nested_Too_Deep", "{\"layers\": " + std::string(100000, '[') + "}",
                     "/layers/0/0/0/.../0/0/0/0", "nested deeper than 512 levels"},
        Bad_Settings{"Unknown_Setting", "{\"fixed_stp\": 0.02}", "/fixed_stp", "unknown field 'fixed_stp'"},
        Bad_Settings{"Layer_Twice", "{\"layers\": [\"A\", \"A\"]}", "/layers/1", "listed twice"},
        Bad_Settings{"Layer_Not_A_Name", "{\"layers\": [\"A\", 3]}", "/layers/1", "expected a text"},
        Bad_Settings{"No_Layers", "{\"layers\": []}", "/layers", "expected 1 to 32 layer names"},
        Bad_Settings{"Unknown_Layer_In_Pair",
                     "{\"layers\": [\"A\"], \"ignore_collisions\": [[\"A\", \"B\"]]}",
                     "/ignore_collisions/0/1", "unknown layer 'B'"},
        Bad_Settings{"Pair_Of_One", "{\"ignore_collisions\": [[\"Default\"]]}", "/ignore_collisions/0",
                     "pair of layer names"},
        Bad_Settings{"Token_Not_Six_Characters",
                     "{\"attribution_tokens\": {\"Level_10_Reached\": \"ABC123\"}}",
                     "/attribution_tokens/Level_10_Reached", "six lowercase letters or digits"},
        Bad_Settings{
            "Token_Twice",
            "{\"attribution_tokens\": {\"Played_8_Min\": \"abc123\", \"Played_10_Min\": \"abc123\"}}",
            "/attribution_tokens/Played_10_Min", "already the one of Played_8_Min"},
        Bad_Settings{"Unknown_Role", "{\"attribution_tokens\": {\"Level_11_Reached\": \"abc123\"}}",
                     "/attribution_tokens/Level_11_Reached", "unknown field"},
        Bad_Settings{"Check_Address_Not_Web", "{\"connectivity_check_url\": \"file:///etc/hosts\"}",
                     "/connectivity_check_url", "http:// or https://"}),
    [](const ::testing::TestParamInfo<Bad_Settings>& info) { return std::string(info.param.label); });
} // namespace
