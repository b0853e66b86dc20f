/*
 * Builds the scenes and prefabs of a content folder, measures the objects that result and collects
 * one text line per problem. Validate registers the types, runs a Checker and appends the lines of
 * the name check; Run wraps that for the command line and turns it into an exit code. The order
 * inside the Checker matters: the scene names come before any list is read, the main scene before
 * the levels, and the checks that compare collected names and flags come last. A failed check adds
 * its line and the run goes on, leaving out only what depends on the failed part.
 */
#include "app/Content_Validator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Content_Name_Check.h"
#include "app/Game_App.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Stomp_Shop_Trigger.h"
#include "missions/Daily_Mission.h"
#include "platform/backend/Host.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Type_Registry.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scene_Loader.h"
#include "platform/util/Log.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"
#include "progression/Level_List.h"
#include "shop/Shop_Control.h"

namespace fs = std::filesystem;

namespace
{
// The walker keeps to the line x = 0: a landed foot covers x within this of it.
constexpr float k_Foot_Strip = 0.06f;
// Half the length of a foot, and the furthest a lifted foot can lead the other one.
constexpr float k_Foot_Half_Length = 0.12f;
// Compared with stretches already widened by half a foot at both ends, so a lone failing object
// blocks the way from a depth of about 0.76.
constexpr float k_Max_Stride = 1.0f;
// A foot on the ground reaches down to about this height.
constexpr float k_Foot_Bottom = 0.02f;
// No level reaches this far from its origin (the longest are a few hundred metres).
constexpr float k_Level_Reach = 10000.0f;

// Compared with the stems of scene files; a level with one of these two names must have the
// matching flag on its player.
const char* const k_Gold_Rush = "Level_Gold_Rush";
const char* const k_Slippery = "Level_Slippery_Ground";

// Puts the name of each parent in front until the root is reached. The result must have the same
// form as the paths Json_Paths::Walk builds, because the two are matched as map keys.
std::string Name_Path(const Game_Object& o)
{
    std::string path = o.Name();
    for (const Game_Object* p = o.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

// Where each object of a scene file stands in its JSON: "Root/Child" -> "/objects/0/children/3".
// Objects that come from a prefab are reported at the instance that brought them.
class Json_Paths
{
public:
    // Reads the file again as plain JSON. With "root" as top, the tree hangs under that one key;
    // any other value means the "objects" array. If reading or parsing fails the maps stay empty,
    // and Of then answers "/" for every object.
    Json_Paths(const std::string& file, const char* top)
    {
        std::string text, problem;
        if (!Host::Read_File(file, text, problem))
            return; // the loader has said what is wrong with the file
        // The last argument turns exceptions off: broken JSON gives a discarded value, tested
        // below.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded())
            return;
        if (std::string(top) == "root")
        {
            if (doc.contains("root") && doc["root"].is_object())
                Walk(doc["root"], "", "/root");
            return;
        }
        // contains is false for a document that is no JSON object, so the indexing is never tried
        // on an array or a number.
        if (!doc.contains("objects") || !doc["objects"].is_array())
            return;
        for (size_t i = 0; i < doc["objects"].size(); ++i)
            Walk(doc["objects"][i], "", "/objects/" + std::to_string(i));
    }

    // The JSON path of the object, or of its nearest ancestor the file names.
    std::string Of(const Game_Object& o) const
    {
        // Climbs until a path is found that the file spells out. If the file names Level/Crate at
        // /objects/0/children/3 and a prefab brought Lid inside it, Lid is reported as
        // "/objects/0/children/3 (Level/Crate/Lid)".
        for (const Game_Object* p = &o; p; p = p->Parent())
        {
            auto it = m_Paths.find(Name_Path(*p));
            if (it != m_Paths.end())
                return p == &o ? it->second : it->second + " (" + Name_Path(o) + ")";
        }
        return "/";
    }
    // A component that came with a prefab is not written in this file, so the path falls back to
    // that of its object. An empty field gives the path of the component itself, to which callers
    // append their own field.
    std::string Of_Component(const Game_Object& o, const std::string& type, const std::string& field) const
    {
        std::string base = Of(o);
        auto it = m_Components.find(Name_Path(o) + "#" + type);
        if (it != m_Components.end())
            base = it->second;
        return field.empty() ? base : base + "/" + field;
    }

private:
    void Walk(const nlohmann::json& j, const std::string& parent, const std::string& pointer)
    {
        if (!j.is_object())
            return;
        // A prefab instance may leave out its name and then goes by the name of its prefab, so
        // that name is the one looked up.
        std::string name = j.value("name", j.value("prefab", std::string()));
        std::string path = parent.empty() ? name : parent + "/" + name;
        // emplace keeps the first entry: siblings with the same name share one path and are all
        // reported at the first of them.
        m_Paths.emplace(path, pointer);
        // The key joins object path and type with "#", as Of_Component does. The index counts
        // every array entry, even one that is no object, so the pointer stays true to the file.
        if (j.contains("components") && j["components"].is_array())
            for (size_t i = 0; i < j["components"].size(); ++i)
                if (j["components"][i].is_object())
                    m_Components.emplace(path + "#" + j["components"][i].value("type", std::string()),
                                         pointer + "/components/" + std::to_string(i));
        if (j.contains("children") && j["children"].is_array())
            for (size_t i = 0; i < j["children"].size(); ++i)
                Walk(j["children"][i], path, pointer + "/children/" + std::to_string(i));
    }

    std::map<std::string, std::string> m_Paths;
    std::map<std::string, std::string> m_Components;
};

// One file built into an engine of its own: its objects exist but run no hooks.
struct Built_File
{
    // The scene below was created by this engine, so the struct must live as long as the scene is
    // in use.
    std::unique_ptr<Engine> engine;
    // Stays null unless every step of the build succeeded; callers test this alone.
    Scene* scene = nullptr;
};

// Holds the state of one run. The checks fill the lists and later checks read them, and nothing is
// reset, so an object serves for a single call of Run.
class Checker
{
public:
    explicit Checker(std::string content) : m_Content(std::move(content)) {}

    Content_Validator::Result Run()
    {
        std::string error;
        // A wrong folder ends the run with one line instead of a line for everything that would be
        // missing in it.
        if (!fs::is_directory(m_Content))
        {
            Problem(m_Content + ": content folder not found");
            return m_Result;
        }
        // Settings that fail to load are reported, but the scenes and prefabs are still checked.
        if (!Content_Settings::Load(m_Content, error))
            Problem(error);
        Check_Prefabs();
        for (const auto& entry : Sorted_Files("scenes"))
            m_Scene_Names.insert(entry.stem().string());
        // The main scene first, so the lists are known when each level is looked at.
        std::vector<fs::path> scenes = Sorted_Files("scenes");
        // The stable form leaves the other scenes in their sorted order, so the problems come out
        // in the same order on every run.
        std::stable_partition(scenes.begin(), scenes.end(),
                              [](const fs::path& p) { return p.stem() == "Main"; });
        for (const auto& entry : scenes)
        {
            const std::string name = entry.stem().string();
            // Counted before the build, so the summary includes scenes that fail to load.
            ++m_Result.Scenes;
            // Each scene gets a fresh engine, released at the end of the pass, so no objects of
            // one scene are left when the next is built.
            Built_File built = Build(name, error);
            if (!built.scene)
            {
                Problem(error);
                m_Broken_Scenes.insert(name);
                continue;
            }
            if (name == "Main")
                Check_Main(*built.scene, entry.string());
            else
                Check_Level(name, *built.scene, entry.string());
        }
        if (!m_Scene_Names.count("Main"))
            Problem(m_Content + "/scenes/Main.json: the main scene is missing");
        // Needs the flags of all levels, which are complete only after the loop.
        Check_Specials();
        // Also has to wait for the loop: shop stands and crates in the levels add the item names
        // compared here.
        Check_Catalogue_Names();
        return m_Result;
    }

private:
    std::vector<fs::path> Sorted_Files(const char* folder) const
    {
        std::vector<fs::path> out;
        for (const std::string& f : Content_Name_Check::Json_Files(m_Content, folder))
            out.emplace_back(f);
        return out;
    }

    void Problem(std::string line) { m_Result.Problems.push_back(std::move(line)); }

    // Resolves the name to a path, parses the file, then builds it into a new scene. The first
    // step that fails returns at once with the scene still null and the reason in error.
    Built_File Build(const std::string& name, std::string& error)
    {
        Built_File b;
        b.engine = std::make_unique<Engine>();
        b.engine->Set_Content_Dir(m_Content);
        std::string path;
        if (!Scene_Loader::Resolve_Path(m_Content, "scenes", name, path, error))
            return b;
        auto parsed = Scene_Loader::Parse(path, error);
        if (!parsed)
            return b;
        Scene* scene = b.engine->Create_Scene("Validate_" + name);
        if (!Scene_Loader::Build(*b.engine, *parsed, *scene, error))
            return b;
        b.scene = scene;
        return b;
    }

    void Check_Prefabs()
    {
        // Unlike the scenes, all prefabs are loaded through one engine.
        Engine engine;
        engine.Set_Content_Dir(m_Content);
        for (const auto& entry : Sorted_Files("prefabs"))
        {
            ++m_Result.Prefabs;
            std::string error;
            if (!engine.Get_Prefab(entry.stem().string(), &error))
                Problem(error);
        }
    }

    // [SECTION] The main scene: lists, bonus lists

    void Check_Main(Scene& main, const std::string& file)
    {
        Json_Paths paths(file, "objects");
        Collect_Catalogue(main, file, paths);
        // Gathered from the whole scene, so a level list is checked even when Game_Control does
        // not refer to it. Its valid names also go into m_Listed, which Check_Level reads.
        std::vector<Level_List*> lists;
        for (size_t i = 0; i < main.Root_Count(); ++i)
            for (Level_List* l : main.Root(i)->Get_Components_In_Children<Level_List>(true))
                lists.push_back(l);
        for (Level_List* l : lists)
            Check_Names(l->Levels, file, paths.Of_Component(l->Object(), "Level_List", "Levels"));

        Game_Control* gc = nullptr;
        // Stops at the first root that has one; a further Game_Control would not be looked at.
        for (size_t i = 0; i < main.Root_Count() && !gc; ++i)
            gc = main.Root(i)->Get_Component_In_Children<Game_Control>(true);
        if (gc)
        {
            const std::string where =
                file + ": " + paths.Of_Component(gc->Object(), "Game_Control", "Level_Lists");
            // A negative number counts as zero; converted directly, -1 would become a huge size
            // and every list would seem too short.
            const size_t tut = size_t(std::max(0, gc->TutLevelNum));
            if (gc->Level_Lists.size() < 2)
                Problem(where + ": needs at least two level lists, has " +
                        std::to_string(gc->Level_Lists.size()));
            std::vector<std::string> head;
            for (size_t k = 0; k < gc->Level_Lists.size(); ++k)
            {
                Level_List* l = gc->Level_Lists[k].Get();
                if (!l)
                    continue;
                const std::string at = file + ": " + paths.Of_Component(l->Object(), "Level_List", "Levels");
                // Equal is too short as well: with 3 tutorial levels a list of 3 is reported and
                // one of 4 passes. This also keeps the iterator range below inside the list.
                if (l->Levels.size() <= tut)
                {
                    Problem(at + ": a level list needs more than the " + std::to_string(tut) +
                            " tutorial levels");
                    continue;
                }
                // Order counts in the comparison. With two tutorial levels, A B C and A B D agree,
                // while B A C is reported against either.
                std::vector<std::string> h(l->Levels.begin(), l->Levels.begin() + long(tut));
                if (k == 0)
                    head = h;
                else if (h != head)
                    Problem(at + ": does not begin with the same " + std::to_string(tut) +
                            " tutorial levels as the first list");
            }
            // An empty reference is passed over without a line.
            for (size_t k = 0; k < gc->Bonus_Levels.size(); ++k)
                if (Bonus_Levels_Control* bc = gc->Bonus_Levels[k].Get())
                    Check_Bonus_Lists(*bc, file, paths);
        }
        else
            Problem(file + ": /objects: no Game_Control");
    }

    // Shop items are objects of the main scene; an item is known everywhere by its object's name.
    // Each cohort plays with one catalogue (a root of Shop_Control.Shop_Lists): what a stand sells
    // or a mission gives must be in every one of them, or that cohort's players never see it.
    void Collect_Catalogue(Scene& main, const std::string& file, const Json_Paths& paths)
    {
        // Looked up by name at run time. If the type is not registered there is no catalogue to
        // compare with, and the item names are not checked at all.
        const Component_Type* item = Type_Registry::Find("Shop_Item");
        if (!item)
            return;
        m_Has_Catalogue = true;
        auto items_under = [item](Game_Object* root, std::set<std::string>& names)
        {
            // Walks the tree with its own stack instead of recursion. The root itself counts too,
            // and items of the same name become one entry in the set.
            std::vector<Game_Object*> todo{root};
            while (!todo.empty())
            {
                Game_Object* o = todo.back();
                todo.pop_back();
                if (o->Get_Component(*item))
                    names.insert(o->Name());
                for (size_t i = 0; i < o->Child_Count(); ++i)
                    todo.push_back(o->Child(i));
            }
        };
        for (Game_Object* root : main.Root_Objects())
        {
            // The whole catalogue is the union over all roots, whether or not a cohort's list
            // holds the item.
            items_under(root, m_Catalogue);
            for (Shop_Control* shop : root->Get_Components_In_Children<Shop_Control>(true))
                for (const Ref<Game_Object>& list : shop->Shop_Lists)
                    if (Game_Object* o = list.Get())
                    {
                        // The entry goes in with an empty set, which is then filled in place
                        // through back().
                        m_Cohort_Catalogues.push_back({o->Name(), {}});
                        items_under(o, m_Cohort_Catalogues.back().second);
                    }
            // Only missions that reward a shop item have a name worth checking. It is just noted
            // here and compared once everything is loaded.
            for (Daily_Mission* m : root->Get_Components_In_Children<Daily_Mission>(true))
                if (m->Reward_Type == Daily_Mission::e_Reward_Type::Shop_Item)
                    m_Sold_Items.push_back(
                        {m->Give_Shop_Item,
                         file + ": " + paths.Of_Component(m->Object(), "Daily_Mission", "Give_Shop_Item")});
        }
    }

    void Check_Catalogue_Names()
    {
        if (!m_Has_Catalogue)
            return;
        for (auto& [item, where] : m_Sold_Items)
        {
            // An item missing everywhere gets this one line; without the continue it would be
            // repeated for each cohort. An item present in two of three catalogues gets one line,
            // for the third.
            if (!m_Catalogue.count(item))
            {
                Problem(where + ": no shop item named \"" + item + "\" in the catalogue");
                continue;
            }
            for (const auto& [name, items] : m_Cohort_Catalogues)
                if (!items.count(item))
                    Problem(where + ": no shop item named \"" + item + "\" in the catalogue " + name);
        }
        // Worn items need to exist only somewhere in the catalogue, not in every cohort's part of
        // it.
        for (auto& [item, where] : m_Wear_Items)
            if (!m_Catalogue.count(item))
                Problem(where + ": Wear_Item \"" + item + "\" is no shop item of the catalogue");
    }

    void Check_Names(const std::vector<std::string>& names, const std::string& file,
                     const std::string& pointer)
    {
        // The main scene exists but is no level, so listing it is reported like an unknown name.
        // The index is part of the path: a bad third entry ends in "/2".
        for (size_t i = 0; i < names.size(); ++i)
            if (!m_Scene_Names.count(names[i]) || names[i] == "Main")
                Problem(file + ": " + pointer + "/" + std::to_string(i) + ": no level scene named \"" +
                        names[i] + "\"");
            else
                m_Listed.insert(names[i]);
    }

    void Check_Bonus_Lists(Bonus_Levels_Control& bc, const std::string& file, const Json_Paths& paths)
    {
        // Starts empty for each control, so names have to be unique within one control. Referring
        // to the same list twice is reported as well.
        std::set<std::string> seen;
        for (size_t i = 0; i < bc.Bonus_Level_Lists.size(); ++i)
        {
            Bonus_Level_List* list = bc.Bonus_Level_Lists[i].Get();
            if (!list)
                continue;
            const std::string& name = list->Object().Name();
            const std::string at = file + ": " + paths.Of_Component(list->Object(), "Bonus_Level_List", "");
            if (!seen.insert(name).second)
                Problem(at + ": a second bonus list named \"" + name + "\" (the name is its identity)");
            if (list->Bonus_Levels.empty())
                Problem(at + "/Bonus_Levels: a bonus list needs at least one level");
            Check_Names(list->Bonus_Levels, file,
                        paths.Of_Component(list->Object(), "Bonus_Level_List", "Bonus_Levels"));
            if (list->Price < 0 || list->Price > 1000)
                Problem(at + "/Price: " + std::to_string(list->Price) +
                        " tickets is out of range (0 to 1000)");
            // Stricter than the range above: a price of 0 passes there but is reported here for a
            // Buyable list. A negative price on such a list gives two lines.
            if (list->State == Bonus_Level_List::e_Item_State::Buyable && list->Price < 1)
                Problem(at + "/Price: a list bought with tickets needs a price of at least 1");
        }
    }

    // [SECTION] Level scenes

    struct Piece
    {
        // The object together with its collider box, measured once and then used by all path
        // checks.
        Crush_Object* crush;
        Bounds box;
    };

    // On false there is no box to use, and callers skip the object.
    static bool Box_Of(const Game_Object& o, Bounds& out) { return Collider::Bounds_Of(o, true, out); }

    // Works in stages: player, crushables, finish, then the path between them. Without a
    // Level_Control, a player or a finish ahead the level's remaining checks are left out, since
    // they have nothing to measure from.
    void Check_Level(const std::string& name, Scene& scene, const std::string& file)
    {
        Json_Paths paths(file, "objects");
        Game_Object* root = scene.Find_Root("Level_Control");
        Level_Control* level = root ? root->Get_Component<Level_Control>() : nullptr;
        if (!level)
        {
            // Scenes nobody lists may be anything (a benchmark's scene, a test's).
            if (m_Listed.count(name) || name.rfind("Level_", 0) == 0)
                Problem(file + ": /objects: no root object \"Level_Control\" with a Level_Control");
            return;
        }
        const std::string lc = paths.Of_Component(*root, "Level_Control", "");
        Player_Control* player = level->Player_Control.Get();
        if (!player)
        {
            Problem(file + ": " + lc + "/Player_Control: the level has no player");
            return;
        }
        // Only levels with a player get an entry, so Check_Specials judges only those. The third
        // flag starts false and is raised when a fever-unlocking crushable turns up below.
        m_Levels[name] = {player->isGoldRushLevel, player->isSlipperyGroundLevel, false, file, lc};
        const float start_z = player->Get_Transform().Position().z;

        std::vector<Piece> pieces;
        for (Crush_Object* c : root->Get_Components_In_Children<Crush_Object>(true))
        {
            Bounds b{};
            const std::string at = file + ": " + paths.Of(c->Object());
            if (!Box_Of(c->Object(), b))
            {
                Problem(at + ": a crushable object without a collider can never be stepped on");
                continue;
            }
            // Far beyond any level the walker would walk for ever to reach it (or never stop
            // the crush list sorting it last).
            if (!(std::fabs(b.Min.x) <= k_Level_Reach && std::fabs(b.Max.x) <= k_Level_Reach &&
                  std::fabs(b.Min.y) <= k_Level_Reach && std::fabs(b.Max.y) <= k_Level_Reach &&
                  std::fabs(b.Min.z) <= k_Level_Reach && std::fabs(b.Max.z) <= k_Level_Reach))
            {
                // NaN coordinates end up here too: every comparison with NaN is false and the test
                // is negated. They must not reach the sort, whose ordering needs comparable
                // numbers.
                char where[96];
                std::snprintf(where, sizeof where, "(%g, %g, %g)", double(b.Center().x), double(b.Center().y),
                              double(b.Center().z));
                Problem(at + ": lies at " + where + ", more than " + std::to_string(int(k_Level_Reach)) +
                        " m from the level's origin");
                continue;
            }
            pieces.push_back({c, b});
            if (c->Coins < 0 || c->Coins > 10000)
                Problem(at + ": Coins " + std::to_string(c->Coins) + " is out of range (0 to 10000)");
            // Both limits are excluded, so 0 and 5 are reported. The amount is ignored on objects
            // that do not slide.
            if (c->Slide && !(c->Slide_Amount > 0.0f && c->Slide_Amount < 5.0f))
                Problem(at + ": a sliding failing object needs a Slide_Amount between 0 and 5");
            if (c->Enable_Fever)
                m_Levels[name].has_fever_unlock = true;
            if (!c->Wear_Item.empty())
                m_Wear_Items.push_back({c->Wear_Item, at});
            // True when the box overlaps the strip from -0.06 to 0.06. A box from -0.5 to -0.05 is
            // on the path; one from 0.1 to 0.5 lies beside it.
            const bool on_path = b.Min.x <= k_Foot_Strip && b.Max.x >= -k_Foot_Strip;
            // Failing objects are exempt, as leaving them out of reach does no harm to the player.
            // For the others the top must also reach at least 0.02, or a landed foot passes above
            // it.
            if (!c->Fail && (!on_path || b.Max.y < k_Foot_Bottom))
                Problem(at +
                        ": the walker can never step on this crushable (it lies beside her path or under "
                        "her feet); make it scenery or move it onto the path");
        }
        // Two later steps rely on this order: joining failing objects into stretches, and taking
        // the pieces after an index as those further along.
        std::sort(pieces.begin(), pieces.end(),
                  [](const Piece& a, const Piece& b) { return a.box.Center().z < b.box.Center().z; });

        // The finish: its nearest block lies ahead of the player, across the path.
        float finish_z = 1e30f;
        for (Finish_Block* f : root->Get_Components_In_Children<Finish_Block>(true))
        {
            const std::string at = file + ": " + paths.Of(f->Object());
            if (f->Multiply < 1 || f->Multiply > 100)
                Problem(at + ": Multiply " + std::to_string(f->Multiply) + " is out of range (1 to 100)");
            Bounds b{};
            if (!Box_Of(f->Object(), b))
            {
                Problem(at + ": a finish block without a collider cannot be stepped on");
                continue;
            }
            // A block counts when its far edge is beyond the start, and the smallest near edge
            // wins. With a start at 0, blocks from 40 to 41 and 41 to 42 give a finish at 40.
            if (f->Object().Active_In_Hierarchy() || Active_In_Tree(f->Object()))
                if (b.Min.x <= k_Foot_Strip && b.Max.x >= -k_Foot_Strip && b.Max.z > start_z)
                    finish_z = std::min(finish_z, b.Min.z);
        }
        // The starting value is still there, so no block qualified.
        if (finish_z > 1e29f)
        {
            Problem(file + ": " + lc + ": no finish block ahead of the player on her path");
            return;
        }
        Check_Finish_End(*root, pieces, file, paths);

        // Failing objects on the path up to the finish: every run of them must be narrower than
        // a stride, or the finish cannot be reached on foot.
        struct Span
        {
            // A stretch along z where no foot can land without touching a failing object, and the
            // piece the problem is reported at. The pointer stays valid because pieces is not
            // changed after the sort.
            float a, b;
            const Piece* first;
        };
        std::vector<Span> spans;
        for (const Piece& p : pieces)
        {
            if (!p.crush->Fail || p.box.Min.x > k_Foot_Strip || p.box.Max.x < -k_Foot_Strip)
                continue;
            // What begins at or behind the front of the finish cannot keep her from reaching it.
            if (p.box.Min.z >= finish_z)
                continue;
            // Half a foot is added at both ends because a foot centred just outside the box still
            // touches it. Boxes from 10.0 to 10.4 and 10.5 to 10.9 become 9.88 to 10.52 and 10.38
            // to 11.02; they overlap and join to 1.14, more than a stride, though each alone could
            // be crossed.
            const float a = p.box.Min.z - k_Foot_Half_Length, b = p.box.Max.z + k_Foot_Half_Length;
            // The pieces are sorted by centre, so a short box may end before the long one it lies
            // in; max keeps the stretch from shrinking.
            if (!spans.empty() && a <= spans.back().b)
                spans.back().b = std::max(spans.back().b, b);
            else
                spans.push_back({a, b, &p});
        }
        for (const Span& s : spans)
            if (s.b - s.a >= k_Max_Stride)
                Problem(file + ": " + paths.Of(s.first->crush->Object()) +
                        ": the finish cannot be reached on foot: failing objects cover the path from z " +
                        Fixed(s.a) + " to " + Fixed(s.b) + ", longer than a stride");

        // A revive on a failing object under the ground places her at the next safe crushable.
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            const Piece& p = pieces[i];
            // Only failing objects whose own position is lower than 5 cm under the ground need the
            // check; the collider box plays no part here.
            if (!p.crush->Fail || p.crush->Get_Transform().Position().y >= -0.05f)
                continue;
            bool safe = false;
            // Any later piece that does not fail will do, at whatever distance, and the search
            // stops at the first.
            for (size_t k = i + 1; k < pieces.size() && !safe; ++k)
                safe = !pieces[k].crush->Fail;
            if (!safe)
                Problem(file + ": " + paths.Of(p.crush->Object()) +
                        ": a failing object under the ground needs a crushable that does not fail beyond it");
        }

        // The names are only noted, each with its index in the path, because they are judged
        // against the full catalogue at the end of the run.
        for (Stomp_Shop_Trigger* s : root->Get_Components_In_Children<Stomp_Shop_Trigger>(true))
            for (size_t i = 0; i < s->Item_Names.size(); ++i)
                m_Sold_Items.push_back(
                    {s->Item_Names[i], file + ": " +
                                           paths.Of_Component(s->Object(), "Stomp_Shop_Trigger",
                                                              "Item_Names/" + std::to_string(i))});
    }

    // A line whose last block lets her walk on needs a failing object behind it that no stride
    // can carry her over; otherwise she walks past the finish for ever.
    void Check_Finish_End(Game_Object& root, const std::vector<Piece>& pieces, const std::string& file,
                          const Json_Paths& paths)
    {
        // The last block is the active one whose far edge reaches furthest, whatever its place in
        // the hierarchy.
        Finish_Block* last = nullptr;
        float last_z = -1e30f;
        for (Finish_Block* f : root.Get_Components_In_Children<Finish_Block>(true))
        {
            Bounds b{};
            if (Active_In_Tree(f->Object()) && Box_Of(f->Object(), b) && b.Max.z > last_z)
                last = f, last_z = b.Max.z;
        }
        // If stepping on the last block ends the level, nothing is needed behind it.
        if (!last || last->Finish_On_Step)
            return;
        // One object has to do it alone; neighbours are not added up. It must begin no more than
        // half a foot behind the block and reach a stride plus a whole foot past it: for a block
        // ending at 50, begin by 50.12 and end at 51.24 or later.
        for (const Piece& p : pieces)
            if (p.crush->Fail && p.box.Min.z <= last_z + k_Foot_Half_Length && p.box.Min.x <= k_Foot_Strip &&
                p.box.Max.x >= -k_Foot_Strip && p.box.Max.z - last_z >= k_Max_Stride + 2 * k_Foot_Half_Length)
                return;
        Problem(file + ": " + paths.Of(last->Object()) +
                ": the last finish block lets her walk on, but no failing object behind it is deeper than a "
                "stride to end the level");
    }

    // Works from the own flag of each object up to the root, so one ancestor switched off is
    // enough to make the object inactive.
    static bool Active_In_Tree(const Game_Object& o)
    {
        for (const Game_Object* p = &o; p; p = p->Parent())
            if (!p->Active_Self())
                return false;
        return true;
    }

    static std::string Fixed(float v)
    {
        // Large enough because Check_Level has already dropped boxes beyond 10000 m; snprintf
        // would cut anything longer.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", double(v));
        return buf;
    }

    // The two named levels must have their flag, but other levels may have it too, and the fever
    // rule holds for every level with the gold-rush flag.
    void Check_Specials()
    {
        for (auto& [name, info] : m_Levels)
        {
            if (name == k_Gold_Rush && !info.gold_rush)
                Problem(info.file + ": " + info.where +
                        "/Player_Control: the gold-rush level's player needs "
                        "isGoldRushLevel");
            if (name == k_Slippery && !info.slippery)
                Problem(info.file + ": " + info.where +
                        "/Player_Control: the slippery-ground level's player needs "
                        "isSlipperyGroundLevel");
            if (info.gold_rush && info.has_fever_unlock)
                Problem(info.file + ": " + info.where +
                        ": a gold-rush level must hold no fever-unlocking crushable (crushing one ends its "
                        "fever)");
        }
        // Looks only for the file name, so a special level that exists but fails to load is not
        // reported as missing as well.
        for (const char* special : {k_Gold_Rush, k_Slippery, "Level_ASMR"})
            if (!m_Scene_Names.count(special))
                Problem(m_Content + "/scenes/" + special + ".json: the special level is missing");
    }

    struct Level_Info
    {
        // The first two are copied from the player; the third is gathered from the crushables.
        bool gold_rush = false, slippery = false, has_fever_unlock = false;
        std::string file, where;
    };

    std::string m_Content;
    Content_Validator::Result m_Result;
    // The scene names are file stems, the main scene included. The listed ones are the valid names
    // found in level and bonus lists; such a scene must have a Level_Control whatever it is
    // called.
    std::set<std::string> m_Scene_Names, m_Broken_Scenes, m_Listed;
    std::map<std::string, Level_Info> m_Levels;
    // Items a stand sells or a mission gives, and items crates put on her, with where they are named.
    std::vector<std::pair<std::string, std::string>> m_Sold_Items, m_Wear_Items;
    // One entry per shop list, with the name of its root for the message and the items found under
    // it.
    std::vector<std::pair<std::string, std::set<std::string>>> m_Cohort_Catalogues;
    std::set<std::string> m_Catalogue;
    bool m_Has_Catalogue = false;
};
} // namespace

Content_Validator::Result Content_Validator::Validate(const std::string& content_dir)
{
    // Has to come before the first file is built, and Collect_Catalogue finds Shop_Item by its
    // registered name.
    Game_App::Register_Types();
    Result r = Checker(content_dir).Run();
    // Moves the strings out of the returned list, which is thrown away after the loop. These lines
    // follow those of the Checker.
    for (std::string& p : Content_Name_Check::Check(content_dir))
        r.Problems.push_back(std::move(p));
    return r;
}

int Content_Validator::Run(const std::string& content_dir)
{
    // Remembered so that the caller's setting is put back afterwards, whichever it was.
    const bool quiet = Log::Is_Quiet();
    Log::Set_Quiet(true); // the loader's own error lines are the problems below
    Result r = Validate(content_dir);
    Log::Set_Quiet(quiet);
    for (const std::string& p : r.Problems)
        std::fprintf(stderr, "%s\n", p.c_str());
    // The summary goes to stdout and the problems to stderr, so a script can redirect them
    // separately.
    std::printf("%s: %d scenes, %d prefabs, %zu problem%s\n", content_dir.c_str(), r.Scenes, r.Prefabs,
                r.Problems.size(), r.Problems.size() == 1 ? "" : "s");
    return r.Ok() ? 0 : 1;
}
