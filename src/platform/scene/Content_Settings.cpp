#include "platform/scene/Content_Settings.h"

#include "platform/backend/Host.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Scene_Loader.h"

namespace
{
// settings.json as written; checked and turned into indices once read.
struct Settings_File
{
    double fixed_step = 0.02;
    std::vector<std::string> layers{"Default"};
    std::vector<std::vector<std::string>> ignore_collisions;

    static void Reflect(Reflector& r)
    {
        r.Field("fixed_step", &Settings_File::fixed_step);
        r.Field("layers", &Settings_File::layers);
        r.Field("ignore_collisions", &Settings_File::ignore_collisions);
    }
};

Content_Settings& Current_Instance()
{
    static Content_Settings settings;
    return settings;
}

bool Fail(std::string& error, const std::string& file, const std::string& json_path, const std::string& what)
{
    error = file + ": " + json_path + ": " + what;
    return false;
}
} // namespace
int Content_Settings::Layer_Index(std::string_view name) const
{
    for (size_t i = 0; i < Layers.size(); ++i)
        if (Layers[i] == name)
            return int(i);
    return -1;
}

bool Content_Settings::Collides(int a, int b) const
{
    for (auto& p : Ignored_Pairs)
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a))
            return false;
    return true;
}

uint32_t Content_Settings::Collision_Mask(int layer) const
{
    uint32_t mask = 0;
    for (int b = 0; b < Max_Layers; ++b)
        if (Collides(layer, b))
            mask |= 1u << b;
    return mask;
}

bool Content_Settings::Read(const std::string& content_dir, Content_Settings& out, std::string& error)
{
    const std::string file = content_dir + "/settings.json";
    out = Content_Settings{};
    std::string text, problem;
    if (!Host::Read_File(file, text, problem))
    {
        if (problem == Host::No_Such_File)
            return true; // no settings: the defaults
        return Fail(error, file, "/", problem);
    }

    Settings_File f;
    std::string what;
    if (!Scene_Loader::Read_Value(Type_Of<Settings_File>(), &f, text, what))
    {
        // Read_Value says "<json path>: <what>", or only what for the whole text.
        if (what.empty() || what[0] != '/')
            return Fail(error, file, "/", what);
        error = file + ": " + what;
        return false;
    }

    Content_Settings s;
    // Finer steps cost more than a frame can pay for; coarser ones let feet pass through objects.
    if (!(f.fixed_step >= Min_Fixed_Step && f.fixed_step <= Max_Fixed_Step))
        return Fail(error, file, "/fixed_step", "expected a step from 0.001 to 0.1 seconds");
    s.Fixed_Step = float(f.fixed_step);
    if (f.layers.empty() || f.layers.size() > size_t(Max_Layers))
        return Fail(error, file, "/layers", "expected 1 to " + std::to_string(Max_Layers) + " layer names");
    s.Layers.clear();
    for (size_t i = 0; i < f.layers.size(); ++i)
    {
        const std::string at = "/layers/" + std::to_string(i);
        if (f.layers[i].empty())
            return Fail(error, file, at, "expected a layer name");
        if (s.Layer_Index(f.layers[i]) >= 0)
            return Fail(error, file, at, "layer '" + f.layers[i] + "' is listed twice");
        s.Layers.push_back(f.layers[i]);
    }
    for (size_t i = 0; i < f.ignore_collisions.size(); ++i)
    {
        const std::string at = "/ignore_collisions/" + std::to_string(i);
        const auto& pair = f.ignore_collisions[i];
        if (pair.size() != 2)
            return Fail(error, file, at, "expected a pair of layer names");
        int index[2];
        for (size_t k = 0; k < 2; ++k)
        {
            index[k] = s.Layer_Index(pair[k]);
            if (index[k] < 0)
                return Fail(error, file, at + "/" + std::to_string(k), "unknown layer '" + pair[k] + "'");
        }
        s.Ignored_Pairs.emplace_back(index[0], index[1]);
    }
    out = std::move(s);
    return true;
}

bool Content_Settings::Load(const std::string& content_dir, std::string& error)
{
    Content_Settings s;
    if (!Read(content_dir, s, error))
        return false;
    Current_Instance() = std::move(s);
    return true;
}

const Content_Settings& Content_Settings::Current()
{
    return Current_Instance();
}

void Content_Settings::Set_Current(Content_Settings settings)
{
    Current_Instance() = std::move(settings);
}
