/*
 * Keeps the materials in one map by name, filled by code or from JSON. Both load functions give
 * Asset_File the callback Read_Material, which builds a material field by field and stores it
 * through Set. Errors in an entry are logged there and do not change the result of the load.
 */
#include "platform/render/Material_Library.h"

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/render/Asset_File.h"
#include "platform/util/Log.h"

namespace
{
std::map<std::string, Material>& Materials()
{
    // Built on first use, so it is ready even for calls made during static initialisation.
    static std::map<std::string, Material> s_Materials;
    return s_Materials;
}

std::optional<Colour> Read_Colour(const nlohmann::json& j)
{
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
    {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i)
        {
            if (!j[i].is_number())
                return std::nullopt;
            c[i] = j[i].get<float>();
        }
        return Colour{c[0], c[1], c[2], c[3]};
    }
    if (j.is_string())
    {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return std::nullopt;
        float c[4] = {1, 1, 1, 1};
        // Each pass takes two hex digits: "#332200" runs three times, giving 0.2 for the first
        // channel (51 / 255) and leaving alpha at 1.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
        {
            const std::string byte = s.substr(1 + i * 2, 2);
            char* end = nullptr;
            const long v = std::strtol(byte.c_str(), &end, 16);
            // Both characters must be consumed; "1G" fails because strtol stops after the 1.
            if (end != byte.c_str() + 2)
                return std::nullopt;
            c[i] = float(v) / 255.0f;
        }
        return Colour{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

// Reads one field into out; logs and leaves out as it was when the value does not fit.
template <class T>
void Read_Field(const nlohmann::json& entry, const char* field, T& out, const std::string& where)
{
    auto it = entry.find(field);
    // An absent field is no error; out keeps its default.
    if (it == entry.end())
        return;
    bool ok = false;
    if constexpr (std::is_same_v<T, Colour>)
    {
        if (auto c = Read_Colour(*it))
        {
            out = *c;
            ok = true;
        }
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        // The assignment inside the condition is intended: ok also decides whether the error below
        // is logged.
        if ((ok = it->is_boolean()))
            out = it->get<bool>();
    }
    else
    {
        if ((ok = it->is_string()))
            out = it->get<std::string>();
    }
    if (!ok)
        Log::Error(where + "/" + field + ": expected " +
                   (std::is_same_v<T, Colour> ? "a colour"
                    : std::is_same_v<T, bool> ? "a flag"
                                              : "a text"));
}
} // namespace

const Material* Material_Library::Get(const std::string& name)
{
    // Map entries do not move, so the pointer outlasts changes to other materials and ends with
    // Remove or Clear of this one. Create and Set assign in place, so a held pointer sees the new
    // values.
    auto it = Materials().find(name);
    return it == Materials().end() ? nullptr : &it->second;
}

const Material& Material_Library::Get_Or_Default(const std::string& name)
{
    static const Material s_Default{};
    const Material* m = Get(name);
    return m ? *m : s_Default;
}

bool Material_Library::Has(const std::string& name)
{
    return Get(name) != nullptr;
}

Material& Material_Library::Create(const std::string& name)
{
    Material& m = Materials()[name];
    // The name may already exist, so the reset drops its earlier values.
    m = Material{};
    m.Name = name;
    return m;
}

void Material_Library::Set(const Material& material)
{
    Materials()[material.Name] = material;
}

void Material_Library::Remove(const std::string& name)
{
    Materials().erase(name);
}

void Material_Library::Clear()
{
    Materials().clear();
}

size_t Material_Library::Count()
{
    return Materials().size();
}

namespace
{
void Read_Material(const std::string& name, const nlohmann::json& entry, const std::string& where)
{
    if (!entry.is_object())
    {
        Log::Error(where + ": expected an object of material fields");
        return;
    }
    // Starts from defaults, not from a stored material of the same name: when a later file repeats
    // a name, the fields it omits go back to their defaults.
    Material m;
    m.Name = name;
    Read_Field(entry, "Base_Colour", m.Base_Colour, where);
    Read_Field(entry, "Texture", m.Texture, where);
    Read_Field(entry, "Emission", m.Emission, where);
    Read_Field(entry, "Secondary_Colour", m.Secondary_Colour, where);
    Read_Field(entry, "Gold", m.Gold, where);
    // Stored even when a field was rejected; that field has its default.
    Material_Library::Set(m);
}
} // namespace

bool Material_Library::Load(const std::string& path)
{
    return Asset_File::Read_Map(path, "materials", Read_Material);
}

bool Material_Library::Load_Content(const std::string& content_dir)
{
    return Asset_File::Read_Map_If_Present(content_dir, "materials.json", "materials", Read_Material);
}
