/*
 * Reads the scenes and prefabs of a content folder as plain JSON and lists the names in them that
 * nothing defines, one line of text per problem. Run loads the sounds, materials and prefab names
 * first, because the later lookups depend on them. It then walks each file through its objects,
 * components, overrides and children, and ends with the defaults held in code. The table k_Fields
 * decides which fields hold names and of what kind, while prefab references are found by their key
 * wherever they occur.
 */
#include "app/Content_Name_Check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio_Clip.h"
#include "platform/backend/common/Procedural_Icon.h"
#include "platform/reflect/Component_Type.h"
#include "platform/reflect/Reflection_Json.h"
#include "platform/reflect/Type_Registry.h"
#include "platform/render/Material_Library.h"
#include "platform/scene/Component.h"
#include "platform/util/Log_Capture.h"
#include "services/Audio_Control.h"

namespace fs = std::filesystem;

namespace
{
// Selects the lookup that Missing makes. Sound and Music share the table of clips, but Music also
// demands that the clip is a music track.
enum class e_Kind
{
    Sound,
    Music,
    Material,
    Sprite
};

// Both texts are compared exactly with the JSON and with the type registry. A row that matches
// nothing is skipped without a message, so a renamed component or field needs its row renamed too.
struct Name_Field
{
    const char* type;
    const char* field;
    e_Kind kind;
};

// Every field whose text (or list of texts) names a thing defined elsewhere.
const Name_Field k_Fields[] = {
    {"Crush_Object", "Sound_FX", e_Kind::Sound},
    {"Crush_Object", "Sound_FX_02", e_Kind::Sound},
    {"Ticket_Object", "Sound_FX", e_Kind::Sound},
    {"Finish_Block", "Sound_FX", e_Kind::Sound},
    {"Foot_Splash_Control", "Sound_FX", e_Kind::Sound},
    {"Stomp_Shop_Trigger", "Sound_FX", e_Kind::Sound},
    {"Stomp_Airport_Trigger", "Sound_FX", e_Kind::Sound},
    {"Audio_Source", "Clip", e_Kind::Sound},
    {"SlotMachine", "JackpotAudio", e_Kind::Sound},
    {"SlotMachine", "JackpotAudio_OnlyCoins", e_Kind::Sound},
    {"Level_Control", "Level_Music", e_Kind::Music},
    {"Level_Control", "Sky_Material", e_Kind::Material},
    {"Mesh_Renderer", "Materials", e_Kind::Material},
    {"Skinned_Mesh_Renderer", "Materials", e_Kind::Material},
    {"Landing_Marker", "Carry_Material", e_Kind::Material},
    {"Landing_Marker", "Full_Stride_Material", e_Kind::Material},
    {"Landing_Marker", "Fail_Material", e_Kind::Material},
    {"Settings", "Gold_Material", e_Kind::Material},
    {"Image", "Sprite", e_Kind::Sprite},
    {"Shop_Item", "Image", e_Kind::Sprite},
    {"Bonus_Level_List", "Image", e_Kind::Sprite},
    {"SlotMachine", "Heart_Sprite", e_Kind::Sprite},
    {"SlotMachine", "Seven_Sprite", e_Kind::Sprite},
    {"SlotMachine", "Cherry_Sprite", e_Kind::Sprite},
    {"SlotMachine", "Bar_Sprite", e_Kind::Sprite},
    {"SlotMachine", "None_Sprite", e_Kind::Sprite},
};

// A key as a JSON pointer writes it.
std::string Pointer_Key(const std::string& key)
{
    std::string out;
    // A slash separates the steps of a pointer and a tilde starts an escape, so "Body/Arm" becomes
    // "Body~1Arm". Going once over the source characters keeps the tilde of a new escape from
    // being escaped again.
    for (char c : key)
        out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

// Holds the state of one run. The "where" text passed down the walk is the file's name plus a JSON
// pointer that grows by a step at each level, so a problem names its exact place.
class Checker
{
public:
    explicit Checker(std::string content) : m_Content(std::move(content)) {}

    std::vector<std::string> Run()
    {
        Load_Definitions();
        for (const char* folder : {"scenes", "prefabs"})
            for (const fs::path& file : Files(folder))
                Check_File(file);
        Check_Defaults();
        // The list is a member, so a plain return would copy it. Moving it out means an instance
        // serves for one run.
        return std::move(m_Problems);
    }

private:
    std::vector<fs::path> Files(const char* folder) const
    {
        std::vector<fs::path> out;
        for (const std::string& f : Content_Name_Check::Json_Files(m_Content, folder))
            out.emplace_back(f);
        return out;
    }

    // What the content defines, as the game loads it; the loaders' own error lines are problems.
    void Load_Definitions()
    {
        // The capture has to exist before the loaders run, or their error lines would not be
        // collected.
        Log_Capture log;
        // Both tables are cleared before loading, so that names from content loaded earlier do not
        // count as defined here.
        Audio_Clip::Clear();
        Audio_Clip::Load_Content(m_Content);
        Material_Library::Clear();
        Material_Library::Load_Content(m_Content);
        for (const std::string& line : log.Texts())
            m_Problems.push_back(line);
        // A prefab goes by its file name without the extension: prefabs/Car.json is referred to as
        // "Car".
        for (const fs::path& p : Files("prefabs"))
            m_Prefabs.insert(p.stem().string());
    }

    bool Sound_Defined(const std::string& name) const { return Audio_Clip::Find(name) != nullptr; }

    bool Sprite_Defined(const std::string& name) const
    {
        // A picture of the content, or a name the game has a drawing for.
        std::error_code ec;
        // Either extension will do: "Coin" is satisfied by textures/Coin.png or textures/Coin.jpg.
        for (const char* ext : {".png", ".jpg"})
            if (fs::is_regular_file(fs::path(m_Content) / "textures" / (name + ext), ec))
                return true;
        // Badge is treated as the shape of a name that has no drawing of its own, so a name that
        // gets it counts as missing.
        return Procedural_Icon::Shape_For(name) != Procedural_Icon::e_Shape::Badge;
    }

    // Empty when the name is defined; else what is missing.
    std::string Missing(e_Kind kind, const std::string& name) const
    {
        if (name.empty())
            return {}; // nothing named: nothing plays or draws
        switch (kind)
        {
        case e_Kind::Sound:
            return Sound_Defined(name) ? "" : "no sound \"" + name + "\" in sounds.json";
        case e_Kind::Music:
            // Two failures are told apart: a clip that exists but is no music, and no clip at all.
            if (const Audio_Clip* clip = Audio_Clip::Find(name))
                return clip->Is_Music()
                           ? ""
                           : "\"" + name + "\" in sounds.json is no music track (it has no Music)";
            return "no music track \"" + name + "\" in sounds.json";
        case e_Kind::Material:
            return Material_Library::Has(name) ? "" : "no material \"" + name + "\" in materials.json";
        case e_Kind::Sprite:
            return Sprite_Defined(name)
                       ? ""
                       : "no sprite \"" + name +
                             "\": no picture in textures/ and no drawing the game makes for it";
        }
        return {};
    }

    // Takes one name or a list of them, calling itself for each entry with the index added, so the
    // second of a renderer's materials is reported at ".../Materials/1". A value that is neither
    // text nor a list is passed over.
    void Check_Value(e_Kind kind, const nlohmann::json& value, const std::string& where)
    {
        if (value.is_string())
        {
            const std::string what = Missing(kind, value.get<std::string>());
            if (!what.empty())
                m_Problems.push_back(where + ": " + what);
        }
        else if (value.is_array())
            for (size_t i = 0; i < value.size(); ++i)
                Check_Value(kind, value[i], where + "/" + std::to_string(i));
    }

    // Serves both components and overrides, since each maps field names to values. A type without
    // a row in k_Fields still gets its prefab references checked.
    void Check_Fields(const std::string& type, const nlohmann::json& fields, const std::string& where)
    {
        if (!fields.is_object())
            return;
        for (const Name_Field& f : k_Fields)
            if (type == f.type)
                if (auto it = fields.find(f.field); it != fields.end())
                    Check_Value(f.kind, *it, where + "/" + f.field);
        Check_Prefab_Refs(fields, where);
    }

    // {"prefab": "Name"} anywhere in a component's fields refers to a template.
    void Check_Prefab_Refs(const nlohmann::json& j, const std::string& where)
    {
        if (j.is_object())
        {
            if (auto p = j.find("prefab");
                p != j.end() && p->is_string() && !m_Prefabs.count(p->get<std::string>()))
                m_Problems.push_back(where + "/prefab: no prefab \"" + p->get<std::string>() +
                                     "\" in prefabs/");
            // The value under "prefab" is not entered, but its sibling keys are, since they may
            // hold further references deeper down.
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "prefab")
                    Check_Prefab_Refs(*it, where + "/" + Pointer_Key(it.key()));
        }
        else if (j.is_array())
            for (size_t i = 0; i < j.size(); ++i)
                Check_Prefab_Refs(j[i], where + "/" + std::to_string(i));
    }

    // Checks one object and, by recursion, its children. Each of the four entries may be absent,
    // and one of another JSON type than expected is skipped. An override's path stays a single
    // pointer step, as in "/overrides/Body~1Arm/Mesh_Renderer/Materials/0".
    void Check_Object(const nlohmann::json& o, const std::string& where)
    {
        if (!o.is_object())
            return;
        if (auto p = o.find("prefab");
            p != o.end() && p->is_string() && !m_Prefabs.count(p->get<std::string>()))
            m_Problems.push_back(where + "/prefab: no prefab \"" + p->get<std::string>() + "\" in prefabs/");
        // The index stands in the path because an object can carry several components of one type.
        // A component without a "type" gets empty text, which matches no row.
        if (auto c = o.find("components"); c != o.end() && c->is_array())
            for (size_t i = 0; i < c->size(); ++i)
                if ((*c)[i].is_object())
                    Check_Fields((*c)[i].value("type", std::string()), (*c)[i],
                                 where + "/components/" + std::to_string(i));
        // Overrides: {"Path/In/Prefab": {"Type": {field: value}}}
        if (auto ov = o.find("overrides"); ov != o.end() && ov->is_object())
            for (auto path = ov->begin(); path != ov->end(); ++path)
                if (path->is_object())
                    for (auto type = path->begin(); type != path->end(); ++type)
                        Check_Fields(type.key(), *type,
                                     where + "/overrides/" + Pointer_Key(path.key()) + "/" +
                                         Pointer_Key(type.key()));
        if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
            for (size_t i = 0; i < ch->size(); ++i)
                Check_Object((*ch)[i], where + "/children/" + std::to_string(i));
    }

    void Check_File(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        // The last argument turns parse exceptions off, so broken text and a file that cannot be
        // opened both come back as a discarded value.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object())
            return; // the loader reports it
        const std::string label = file.string() + ": ";
        // Both layouts are looked for in each file, whichever folder it came from: a single "root"
        // object, or a list of "objects".
        if (auto root = doc.find("root"); root != doc.end())
            Check_Object(*root, label + "/root");
        if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
            for (size_t i = 0; i < objects->size(); ++i)
                Check_Object((*objects)[i], label + "/objects/" + std::to_string(i));
    }

    // A field the content leaves out keeps its default, and the code plays some sounds by name.
    void Check_Defaults()
    {
        for (const Name_Field& f : k_Fields)
        {
            const Component_Type* type = Type_Registry::Find(f.type);
            const Field_Info* field = type ? type->Find_Field(f.field) : nullptr;
            // Without a registered type, a known field and a create function there is no default
            // to read, so the row is skipped.
            if (!field || !type->create)
                continue;
            // A newly made component, attached to no object, still holds its defaults. The field's
            // value is turned into JSON so that Check_Value can treat it like a value from a file,
            // lists included. An empty default names nothing and passes.
            std::unique_ptr<Component> c = type->create();
            const nlohmann::json value = nlohmann::json::parse(
                Value_To_Json(field->type, field->Address(type->Field_Base(c.get()))), nullptr, false);
            Check_Value(f.kind, value, m_Content + ": " + f.type + "." + f.field + " (its default)");
        }
        // These names stand in no field, so neither the files nor the defaults above would bring
        // them up.
        for (const std::string& name : Audio_Control::Named_Sounds())
            if (!Sound_Defined(name))
                m_Problems.push_back(m_Content + "/sounds.json: /" + Pointer_Key(name) +
                                     ": no sound of this name, which the game plays itself");
    }

    std::string m_Content;
    std::set<std::string> m_Prefabs;
    std::vector<std::string> m_Problems;
};
} // namespace

std::vector<std::string> Content_Name_Check::Json_Files(const std::string& content_dir, const char* folder)
{
    std::vector<std::string> out;
    std::error_code ec;
    // Looks only at the folder itself, not at subfolders. With the error code, a folder that is
    // absent gives an empty range and so an empty list, not an exception.
    for (const auto& e : fs::directory_iterator(fs::path(content_dir) / folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(e.path().string());
    // Directory order is unspecified; sorting makes the problems come out in the same order on
    // each run.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Content_Name_Check::Check(const std::string& content_dir)
{
    // Each call has its own Checker, so problems do not carry over. The clips and materials loaded
    // for the check stay in their shared tables afterwards.
    return Checker(content_dir).Run();
}
