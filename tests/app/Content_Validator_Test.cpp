/*
 * Runs the content validator on the shipped content, which must pass, and on damaged copies, which
 * must not. A table drives the second part: each case damages its own fresh copy, the validator
 * reads that directory, and the joined problems must contain the case's expected text. Many edits
 * reach into the JSON by index and expect the same indices back in the reported path. Reordering
 * children or components in the content therefore means changing both the edit and the expected
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Content_Validator.h"
#include "platform/util/Log.h"
#include "support/Content_Copy.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
// Returns a reference into the level document, so a push_back by the caller changes the level
// itself. It throws when the list is absent, so a changed scene layout stops the test with a clear
// message.
json& Level_Objects(json& level)
{
    for (json& c : level["objects"][0]["children"])
        if (c.value("name", "") == "Objects")
            return c["children"];
    throw std::runtime_error("no Objects");
}

// Returns the first child of that name, again by reference, so that erasing or assigning through
// it edits the document being walked.
json& Child_Named(json& parent, const std::string& name)
{
    for (json& c : parent["children"])
        if (c.value("name", "") == name)
            return c;
    throw std::runtime_error("no " + name);
}

// Joins the problems one to a line, so that a single find can search them all and a failed check
// can print the whole list.
std::string All(const Content_Validator::Result& r)
{
    std::string text;
    for (const auto& p : r.Problems)
        text += p + "\n";
    return text;
}
} // namespace

TEST(Content_Validator_Test, The_Shipped_Content_Is_Sound)
{
    Log::Set_Quiet(true);
    Content_Validator::Result r = Content_Validator::Validate(STOMP_CONTENT_DIR);
    Log::Set_Quiet(false);
    EXPECT_TRUE(r.Ok()) << All(r);
    // The lower bounds catch a validator that reports no problems because it read little or
    // nothing. Exactly 50 scenes would fail; 51 pass.
    EXPECT_GT(r.Scenes, 50);
    EXPECT_GT(r.Prefabs, 30);
}

// Each case breaks one thing in a copy of the content (or names something nothing defines); the
// problem names the file and where in it.
TEST(Content_Validator_Test, A_Broken_Copy_Names_The_File_And_The_Json_Path)
{
    struct Case
    {
        const char* what;
        // Takes the whole copy instead of one JSON document, so a case can also write new files,
        // as the doubling prefabs do.
        std::function<void(const Content_Copy&)> breakage;
        const char* expected; // a part of one problem line
    };
    // Changes the first place where the key holds the old value, searching depth first and looking
    // at an object before its children. If nothing matches, the document stays as it was, and the
    // case then fails for want of its expected problem.
    auto replace_first = [](json& j, const std::string& key, const std::string& from, const std::string& to)
    {
        // Held in a std::function because the lambda has to call itself by name, which one
        // declared with auto cannot do.
        std::function<bool(json&)> walk = [&](json& o)
        {
            if (o.is_object())
            {
                // The contains test must come first: on a mutable object, operator[] would insert
                // a null under a missing key and so alter the content being searched.
                if (o.contains(key) && o[key] == from)
                {
                    o[key] = to;
                    return true;
                }
                for (auto& [k, v] : o.items())
                    if (walk(v))
                        return true;
            }
            else if (o.is_array())
                for (json& v : o)
                    if (walk(v))
                        return true;
            // A true result unwinds through all the callers and ends the search at one
            // replacement; false lets the caller go on to the next sibling.
            return false;
        };
        walk(j);
    };
    // A field of the level's Level_Control set to a name.
    auto set_level = [](std::string file, std::string field, std::string name)
    {
        // The outer lambda copies the three strings because it is stored in the table and runs
        // after set_level has returned, when the parameters are gone.
        return [=](const Content_Copy& c)
        { c.Edit(file, [&](json& l) { l["objects"][0]["components"][0][field] = name; }); };
    };
    const Case cases[] = {
        {"a list names a scene that does not exist",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Main.json",
                    [](json& m)
                    {
                        // Index 9 is the tenth entry of the second list, which is why the expected
                        // path ends in /children/1/components/0/Levels/9. The part before that is
                        // left out, since Level_Lists is found by name and its index among the
                        // objects is not fixed here.
                        for (json& o : m["objects"])
                            if (o["name"] == "Level_Lists")
                                o["children"][1]["components"][0]["Levels"][9] = "Level_Atlantis";
                    });
         },
         "/children/1/components/0/Levels/9: no level scene named \"Level_Atlantis\""},
        {"a bonus list for tickets costs nothing",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Main.json",
                    [](json& m)
                    {
                        for (json& o : m["objects"])
                            if (o["name"] == "Bonus_Levels")
                            {
                                // Both fields are set because the price rule concerns lists bought
                                // with tickets; a price of 0 alone would make the case depend on
                                // the state the shipped list has. Zero is the nearest whole number
                                // below the required minimum of 1.
                                o["children"][0]["components"][0]["State"] = "Buyable";
                                o["children"][0]["components"][0]["Price"] = 0;
                            }
                    });
         },
         "/Price: a list bought with tickets needs a price of at least 1"},
        {"a manhole with nothing safe beyond it",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Level_02.json",
                    [](json& l) {
                        // The new object goes at the end of the list, so its index depends on how
                        // many objects the level has. The expected path therefore stops at
                        // children/.
                        Level_Objects(l).push_back(
                            {{"prefab", "Manhole"}, {"name", "Last_Hole"}, {"position", {0, 0, 60}}});
                    });
         },
         "scenes/Level_02.json: /objects/0/children/1/children/"},
        {"failing objects wall the street off",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Level_03.json",
                    [](json& l)
                    {
                        // The four slicks lie one behind the other at 6.0, 6.3, 6.6 and 6.9 on the
                        // middle line, close enough together to act as one deep barrier instead of
                        // four separate hazards.
                        for (int i = 0; i < 4; ++i)
                            Level_Objects(l).push_back({{"prefab", "Oil_Slick"},
                                                        {"name", "Slick_Wall_" + std::to_string(i)},
                                                        {"position", {0, 0, 6.0 + 0.3 * i}}});
                    });
         },
         "the finish cannot be reached on foot"},
        {"a crushable beside the path",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Level_04.json",
                    [](json& l) {
                        // The car stands 0.7 to the side of the middle line, unlike most objects
                        // added in this table, which have 0 as their first coordinate. That
                        // sideways offset is what the case is about.
                        Level_Objects(l).push_back(
                            {{"prefab", "Car"}, {"name", "Parked"}, {"position", {0.7, 0, 9}}});
                    });
         },
         "the walker can never step on this crushable"},
        {"a fever star in the gold-rush level",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Level_Gold_Rush.json",
                    [](json& l) {
                        // The problem is expected at the level's own component, not at the added
                        // star, because the rule concerns the level as a whole.
                        Level_Objects(l).push_back(
                            {{"prefab", "Fever_Star"}, {"name", "Star"}, {"position", {0, 0, 4}}});
                    });
         },
         "scenes/Level_Gold_Rush.json: /objects/0/components/0: a gold-rush level must hold no "
         "fever-unlocking"},
        {"the slippery level lost its flag",
         [](const Content_Copy& c)
         {
             // Drops the whole overrides object of the player instance, so the flag falls back to
             // whatever the prefab gives, along with anything else that was overridden there.
             c.Edit("scenes/Level_Slippery_Ground.json",
                    [](json& l) { Child_Named(l["objects"][0], "Player").erase("overrides"); });
         },
         "the slippery-ground level's player needs isSlipperyGroundLevel"},
        {"a level without a finish",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Level_05.json",
                    [](json& l)
                    {
                        json& kids = l["objects"][0]["children"];
                        // The size is read again on each turn, so the index stays in range after
                        // an erase has shortened the list.
                        for (size_t i = 0; i < kids.size(); ++i)
                            if (kids[i].value("name", "") == "Finish")
                                kids.erase(i);
                    });
         },
         "scenes/Level_05.json: /objects/0/components/0: no finish block ahead of the player"},
        {"a finish line that lets her walk past its end",
         [](const Content_Copy& c)
         {
             c.Edit("prefabs/Finish_Ladder.json",
                    [](json& p)
                    {
                        // Only the third number of Size shrinks; the wall keeps its place and its
                        // other two dimensions. The edit is in the prefab, yet the expected text
                        // names the finish block by its object path in a level that uses it.
                        for (json& k : p["root"]["children"])
                            if (k.value("name", "") == "End_Wall")
                                k["components"][0]["Size"][2] = 0.2;
                    });
         },
         "(Level_Control/Finish/Finish_Block_x10): the last finish block lets her walk on"},
        {"a reference that leads nowhere",
         [](const Content_Copy& c)
         {
             // The text is a well-formed reference whose first part is kept and whose last name
             // matches no object, so the failure is in finding the target and not in reading the
             // field.
             c.Edit("scenes/Level_06.json", [](json& l)
                    { l["objects"][0]["components"][0]["Player_Control"]["ref"] = "Level_Control/Nobody"; });
         },
         "scenes/Level_06.json: /objects/0/components/0/Player_Control"},
        {"one cohort's catalogue lacks an item a stand sells",
         [](const Content_Copy& c)
         {
             c.Edit("prefabs/Shop_Lists.json",
                    [](json& p)
                    {
                        // Only this catalogue loses the item. The expected problem must name
                        // Catalogue_B, which shows that the stand's names are checked against each
                        // catalogue separately and that a match in another one does not cover the
                        // gap.
                        json& items = Child_Named(p["root"], "Catalogue_B")["children"];
                        for (size_t i = 0; i < items.size(); ++i)
                            if (items[i]["name"] == "Glasses_Round")
                                items.erase(i);
                    });
         },
         "Item_Names/2: no shop item named \"Glasses_Round\" in the catalogue Catalogue_B"},
        {"a mission gives an item no catalogue has",
         [](const Content_Copy& c)
         {
             c.Edit("prefabs/Mission_Lists.json",
                    [](json& p)
                    {
                        for (json& k : Child_Named(p["root"], "Daily_Missions")["children"])
                            if (k["name"] == "Visit_2_Cities")
                                k["components"][0]["Give_Shop_Item"] = "Hat_Nowhere";
                    });
         },
         "Give_Shop_Item: no shop item named \"Hat_Nowhere\" in the catalogue"},
        {"a prop's crush sound",
         [](const Content_Copy& c) {
             c.Edit("prefabs/Car.json",
                    [](json& p) { p["root"]["components"][1]["Sound_FX"] = "Crush_Jelly_01"; });
         },
         "prefabs/Car.json"
         ": /root/components/1/Sound_FX: no sound \"Crush_Jelly_01\" in sounds.json"},
        {"a level's music", set_level("scenes/Level_03.json", "Level_Music", "Music_Atlantis"),
         "scenes/Level_03.json"
         ": /objects/0/components/0/Level_Music: no music track \"Music_Atlantis\" in sounds.json"},
        {"a level's music that is an effect",
         set_level("scenes/Level_04.json", "Level_Music", "Crush_Car_01"),
         "scenes/Level_04.json"
         ": /objects/0/components/0/Level_Music: \"Crush_Car_01\" in sounds.json is no music"},
        {"a sky material", set_level("scenes/Level_05.json", "Sky_Material", "Sky_Plaid"),
         "scenes/Level_05.json"
         ": /objects/0/components/0/Sky_Material: no material \"Sky_Plaid\""},
        {"a mesh's material",
         [](const Content_Copy& c)
         {
             c.Edit("prefabs/Car.json",
                    [](json& p) {
                        // The chain of indices is the expected path step by step: second child,
                        // its second child, first component, first material.
                        p["root"]["children"][1]["children"][1]["components"][0]["Materials"][0] =
                            "Rubber_Duck";
                    });
         },
         "prefabs/Car.json"
         ": /root/children/1/children/1/components/0/Materials/0: no material \"Rubber_Duck\""},
        {"a shop item's sprite",
         [&](const Content_Copy& c) {
             // This case captures by reference because it calls replace_first, a local of the test
             // that outlives the table.
             c.Edit("prefabs/Shop_Lists.json",
                    [&](json& p) { replace_first(p, "Image", "hair_brown", "zqx_17"); });
         },
         "/Image: no sprite \"zqx_17\""},
        {"a prefab",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Level_07.json",
                    [](json& l) {
                        Level_Objects(l).push_back({{"prefab", "Unicorn"}, {"position", {0, 0, 5}}});
                    });
         },
         "/prefab: no prefab \"Unicorn\" in prefabs/"},
        {"a sound in a prefab's override",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Level_08.json",
                    [](json& l)
                    {
                        // The doubled braces matter: nlohmann turns a list of pairs that each
                        // start with a string into an object. With single braces, the sound field
                        // and its value would become an array of two strings.
                        Level_Objects(l).push_back(
                            {{"prefab", "Car"},
                             {"position", {0, 0, 5}},
                             {"overrides", {{"", {{"Crush_Object", {{"Sound_FX", "Honk_99"}}}}}}}});
                    });
         },
         "/overrides//Crush_Object/Sound_FX: no sound \"Honk_99\""},
        {"a sound the game plays itself",
         [](const Content_Copy& c) { c.Edit("sounds.json", [](json& s) { s.erase("Buy_Item"); }); },
         "sounds.json"
         ": /Buy_Item: no sound of this name, which the game plays itself"},
        {"a recipe with a voice the synthesizer lacks",
         [](const Content_Copy& c)
         { c.Edit("sounds.json", [](json& s) { s["Crush_Car_02"]["Voice"] = "Banjo"; }); },
         "sounds.json"
         ": /Crush_Car_02/Voice: expected one of Thump, Crush"},
        {"a track with a tempo out of range",
         [](const Content_Copy& c)
         { c.Edit("sounds.json", [](json& s) { s["Music_Suburb"]["Music"]["Tempo"] = 900; }); },
         "sounds.json"
         ": /Music_Suburb/Music/Tempo: expected a number from 40 to 240"},
        // Each would hold the bot up for ever, or the machine.
        {"a crushable far beyond any level",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Level_02.json",
                    [](json& l) {
                        // 1e20 still fits in a float, whose largest value is about 3.4e38, so the
                        // number itself is accepted and the distance limit has to catch it.
                        Level_Objects(l).push_back(
                            {{"prefab", "Car"}, {"name", "Far_Car"}, {"position", {0, 0, 1e20}}});
                    });
         },
         "more than 10000 m from the level's origin"},
        {"a position no float holds",
         [](const Content_Copy& c)
         {
             c.Edit("scenes/Level_02.json",
                    [](json& l) {
                        // 1e308 is a valid double but far beyond a float, so this must be reported
                        // at the number itself, before any distance is considered.
                        Level_Objects(l).push_back(
                            {{"prefab", "Car"}, {"name", "Lost_Car"}, {"position", {0, 0, 1e308}}});
                    });
         },
         "/position/2: a number beyond what a float holds"},
        {"prefabs that double at every level",
         [](const Content_Copy& c)
         {
             std::ofstream(fs::path(c.Dir) / "prefabs/Twin_0.json") << R"({"root": {"name": "Brick"}})";
             // Each pair holds two of the prefab below it, so Twin_k expands to 2^(k+1) - 1
             // objects: 1, 3, 7 and so on. Twin_16 has 131071 and stays under the limit. Twin_17
             // reaches 131072 with itself and its first child, and the second child would make
             // 262143, hence the expected problem at children/1. Twin_24 would come to over 33
             // million, so the count has to stop early.
             for (int k = 1; k <= 24; ++k)
             {
                 const std::string below = R"({"prefab": "Twin_)" + std::to_string(k - 1) + "\"}";
                 std::ofstream(fs::path(c.Dir) / ("prefabs/Twin_" + std::to_string(k) + ".json"))
                     << R"({"root": {"name": "Pair", "children": [)" + below + ", " + below + "]}}";
             }
         },
         "prefabs/Twin_17.json: /root/children/1/prefab: more than 200000 objects with prefab 'Twin_16'"},
        {"a prefab with a field no component has",
         [](const Content_Copy& c)
         { c.Edit("prefabs/Cone.json", [](json& p) { p["root"]["components"][1]["Bounciness"] = 3; }); },
         "prefabs/Cone.json: /root/components/1/Bounciness"},
    };
    Log::Set_Quiet(true);
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        // A new copy for each case keeps the damage from adding up, so a problem found here comes
        // from this case's edit.
        Content_Copy copy;
        k.breakage(copy);
        Content_Validator::Result r = Content_Validator::Validate(copy.Dir);
        // These are EXPECT checks, which carry on after a failure, so the remaining cases still
        // run and logging is turned back on at the end.
        EXPECT_FALSE(r.Ok());
        // The expected text need only appear somewhere: one fault may cause further problems, and
        // those are allowed.
        EXPECT_NE(All(r).find(k.expected), std::string::npos) << All(r);
        EXPECT_NE(All(r).find(copy.Dir), std::string::npos) << "problems name the file";
    }
    Log::Set_Quiet(false);
}
