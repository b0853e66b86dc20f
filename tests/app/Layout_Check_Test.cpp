/*
 * Runs the layout check on the shipped content, which must come out without problems, and on
 * copies with one fault each. A case edits one JSON file, and the joined problem lines must
 * contain its expected pieces. The file edited and the file reported can differ: the canvas case
 * changes the main scene, but the problem names the popup prefab whose window ends up misplaced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Layout_Check.h"
#include "platform/util/Log.h"
#include "support/Content_Copy.h"

using nlohmann::json;

namespace
{
// The object at a path of names in a scene file ("objects") or a prefab ("root").
json& Object_At(json& doc, const std::string& path)
{
    // A prefab starts at its root, so the first name of the path is skipped without being
    // compared; a path of one name gives the root itself. A scene starts with no object, and its
    // first name is looked up in the top-level list, so a scene path must not be empty.
    json* level = doc.contains("root") ? &doc["root"] : nullptr;
    size_t start = 0;
    if (level)
        start = path.find('/') == std::string::npos ? path.size() : path.find('/') + 1;
    while (start < path.size())
    {
        // The last name has no slash after it, so the minimum turns npos into the path's length.
        // For "UI/Game_Screen", 14 characters long, the ends are 2 and 14; start then becomes 15
        // and the loop stops.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        json& list = level ? (*level)["children"] : doc["objects"];
        json* next = nullptr;
        // An object without a name of its own is matched by its prefab's name. There is no break,
        // so among siblings with the same name the last one is taken.
        for (json& o : list)
            if (o.value("name", o.value("prefab", "")) == name)
                next = &o;
        if (!next)
            throw std::runtime_error("no " + name + " in " + path);
        level = next;
        start = end + 1;
    }
    return *level;
}

// Returns the first component of that type by reference, so that assigning to a field of the
// result edits the document.
json& Component(json& object, const std::string& type)
{
    for (json& c : object["components"])
        if (c.value("type", "") == type)
            return c;
    throw std::runtime_error("no " + type);
}

std::vector<std::string> Check(const std::string& dir)
{
    Log::Set_Quiet(true);
    Layout_Check::Result r = Layout_Check::Check(dir);
    Log::Set_Quiet(false);
    return r.Problems;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}
} // namespace

TEST(Layout_Check, Shipped_Content_Lays_Out_Every_Screen_Cleanly_On_Every_Shape)
{
    Log::Set_Quiet(true);
    Layout_Check::Result r = Layout_Check::Check(STOMP_CONTENT_DIR);
    Log::Set_Quiet(false);
    EXPECT_TRUE(r.Ok()) << Joined(r.Problems);
    // Asks for at least 60 views, which also keeps the test from passing when hardly anything was
    // laid out.
    EXPECT_GE(r.Views, 3 * 20); // every screen on each of the three shapes
}

// Each way a layout goes wrong, put back into a copy of the shipped content: the check names
// the file that holds the object, its path, what is wrong and where it was seen.
TEST(Layout_Check, Names_File_Path_And_Fault_For_Each_Way_A_Copy_Is_Broken)
{
    struct Case
    {
        const char* name;
        const char* file;
        std::function<void(json&)> edit;
        std::vector<std::string> expected;
        // Text that must be absent from the problems; null means there is nothing to rule out. The
        // canvas case uses it to show that the fault appears on the landscape window and not at
        // 540x960.
        const char* not_expected = nullptr;
    };
    const std::vector<Case> cases = {
        {"a button laid over the settings gear",
         "scenes/Main.json",
         [](json& j)
         {
             Component(Object_At(j, "UI/Game_Screen/Spooky_Button"), "Rect_Transform")["Anchored_Position"] =
                 json::array({36, -170});
         },
         {"scenes/Main.json: UI/Game_Screen/Settings_Button: button covered by UI/Game_Screen/Spooky_Button",
          "(view \"play\" at 540x960)"}},
        {"a balance box too narrow for six digits",
         "scenes/Main.json",
         [](json& j)
         {
             // The check fills the box with the six digits 123456, so the width of 190 is judged
             // against a large balance and not against the text stored in the scene.
             Component(Object_At(j, "UI/Game_Screen/Coins_Group/Coins_Text"),
                       "Rect_Transform")["Size_Delta"] = json::array({190, 80});
         },
         {"scenes/Main.json: UI/Game_Screen/Coins_Group/Coins_Text: text \"123456\" has a word wider than "
          "its box"}},
        {"a title that needs two lines in a box of one",
         "prefabs/Rate_Review_Popup.json",
         [](json& j)
         { Component(Object_At(j, "Rate_Review_Popup/Popup_Content/Card/Title"), "Text")["Font_Size"] = 60; },
         {"prefabs/Rate_Review_Popup.json: UI/Rate_Review_Popup/Popup_Content/Card/Title: text \"ENJOYING "
          "STOMP "
          "CITY?\" does not fit its box (2 lines"}},
        {"a close button over the end of a title",
         "prefabs/Not_Enough_Coins_Popup.json",
         [](json& j)
         {
             json& title = Object_At(j, "Not_Enough_Coins_Popup/Window/Title");
             Component(title, "Rect_Transform")["Size_Delta"] = json::array({700, 90});
             Component(title, "Text")["Font_Size"] = 58;
         },
         {"prefabs/Not_Enough_Coins_Popup.json: UI/Not_Enough_Coins_Popup/Window/Title: text \"NOT ENOUGH "
          "COINS\" "
          "hidden by UI/Not_Enough_Coins_Popup/Window/Close_Button"}},
        {"a canvas that keeps matching width and height on a landscape window",
         "scenes/Main.json",
         [](json& j) { Component(Object_At(j, "UI"), "Canvas").erase("Screen_Match_Mode"); },
         {"prefabs/Daily_Mission_Popup.json: UI/Daily_Mission_Popup/Window: drawn outside the safe area",
          "(view \"missions\" at 1280x720)"},
         "at 540x960)"},
        {"a screen left out of every view",
         "layout_views.json",
         [](json& j)
         {
             json kept = json::array();
             // Searching the scenario's serialized text finds the call wherever it is nested. The
             // others are collected in a new array, which avoids erasing from the list while
             // looping over it.
             for (const json& s : j["scenarios"])
                 if (s.dump().find("Bonus_Level_Screen.Show") == std::string::npos)
                     kept.push_back(s);
             j["scenarios"] = kept;
         },
         {"layout_views.json: UI/Bonus_Level_Screen: no view shows this screen"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Content_Copy copy("stomp_layout_");
        copy.Edit(c.file, c.edit);
        const std::string problems = Joined(Check(copy.Dir));
        // Each piece is looked for on its own in the joined text, so the path and the view can be
        // checked without spelling out the words between them.
        for (const std::string& e : c.expected)
            EXPECT_NE(problems.find(e), std::string::npos) << e << "\nin:\n" << problems;
        if (c.not_expected)
        {
            EXPECT_EQ(problems.find(c.not_expected), std::string::npos) << problems;
        }
    }
}

TEST(Layout_Check, A_Views_File_That_Is_No_List_Of_Scenarios_Is_One_Problem_Naming_It)
{
    Content_Copy copy("stomp_layout_bad_");
    // An array of numbers is valid JSON, so it gets past parsing and tests the check of the file's
    // shape.
    copy.Write("layout_views.json", json::array({1, 2}));
    const std::vector<std::string> problems = Check(copy.Dir);
    // ASSERT ends the test here on a wrong count, so problems[0] is not read from an empty list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("layout_views.json: expected an object with a \"scenarios\" list"),
              std::string::npos);
}
