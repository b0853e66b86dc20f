/*
 * Turns the content folder's settings.json into checked settings and holds the one current copy
 * the program reads. The text is first read into a plain mirror of the file, then each value is
 * checked and copied into a fresh settings object, with layer names turned into indices. That
 * object is handed over only once every check has passed. Errors are returned as text with the
 * file and the JSON path of the bad value. Load puts the result in a shared instance, which
 * Current exposes and Set_Current replaces.
 */
#include "platform/scene/Content_Settings.h"

#include "platform/backend/Host.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/external/Attribution_Service.h"
#include "platform/external/Web_Request.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Scene_Loader.h"

namespace
{
// "attribution_tokens" as written: one member per role.
struct Attribution_Tokens_File
{
    std::string Level_10_Reached, Level_20_Reached, Level_50_Reached, Ad_Value_Reached, Shop_Item_Bought,
        Played_8_Min, Played_10_Min, Played_15_Min, Played_20_Min;

    static void Reflect(Reflector& r)
    {
        r.Field("Level_10_Reached", &Attribution_Tokens_File::Level_10_Reached);
        r.Field("Level_20_Reached", &Attribution_Tokens_File::Level_20_Reached);
        r.Field("Level_50_Reached", &Attribution_Tokens_File::Level_50_Reached);
        r.Field("Ad_Value_Reached", &Attribution_Tokens_File::Ad_Value_Reached);
        r.Field("Shop_Item_Bought", &Attribution_Tokens_File::Shop_Item_Bought);
        r.Field("Played_8_Min", &Attribution_Tokens_File::Played_8_Min);
        r.Field("Played_10_Min", &Attribution_Tokens_File::Played_10_Min);
        r.Field("Played_15_Min", &Attribution_Tokens_File::Played_15_Min);
        r.Field("Played_20_Min", &Attribution_Tokens_File::Played_20_Min);
    }

    // In the order of Content_Settings::Attribution_Roles.
    std::vector<const std::string*> In_Role_Order() const
    {
        // Read pairs this list with Attribution_Roles by index, so a role added or moved in one
        // must be added or moved in the other. The pointers refer to members of this object and
        // last only as long as it does.
        return {&Level_10_Reached, &Level_20_Reached, &Level_50_Reached, &Ad_Value_Reached, &Shop_Item_Bought,
                &Played_8_Min,     &Played_10_Min,    &Played_15_Min,    &Played_20_Min};
    }
};

// settings.json as written; checked and turned into indices once read.
struct Settings_File
{
    double fixed_step = 0.02;
    std::string connectivity_check_url;
    std::vector<std::string> layers{"Default"};
    std::vector<std::vector<std::string>> ignore_collisions;
    Attribution_Tokens_File attribution_tokens;

    static void Reflect(Reflector& r)
    {
        r.Field("fixed_step", &Settings_File::fixed_step);
        r.Field("connectivity_check_url", &Settings_File::connectivity_check_url);
        r.Field("layers", &Settings_File::layers);
        r.Field("ignore_collisions", &Settings_File::ignore_collisions);
        r.Field("attribution_tokens", &Settings_File::attribution_tokens);
    }
};

// Built with the defaults on the first call, so Current has something to return even before any
// Load.
Content_Settings& Current_Instance()
{
    static Content_Settings settings;
    return settings;
}

// Returns false so that a check can report and leave in one statement. A bad third layer name
// gives "<dir>/settings.json: /layers/2: expected a layer name".
bool Fail(std::string& error, const std::string& file, const std::string& json_path, const std::string& what)
{
    error = file + ": " + json_path + ": " + what;
    return false;
}
} // namespace

const std::vector<std::string>& Content_Settings::Attribution_Roles()
{
    static const std::vector<std::string> roles = {"Level_10_Reached", "Level_20_Reached", "Level_50_Reached",
                                                   "Ad_Value_Reached", "Shop_Item_Bought", "Played_8_Min",
                                                   "Played_10_Min",    "Played_15_Min",    "Played_20_Min"};
    return roles;
}

namespace
{
// The other half of the first (role, token) pair whose token (or role) is `text`.
const std::string& Other_Half(const std::vector<std::pair<std::string, std::string>>& pairs,
                              std::string_view text, bool match_token)
{
    // Callers get a reference, so the "nothing found" answer needs a string that outlives the
    // call.
    static const std::string none;
    for (const auto& [role, token] : pairs)
        if ((match_token ? token : role) == text)
            return match_token ? role : token;
    return none;
}
} // namespace

// The reference may point into Attribution_Tokens, so it must not be kept across a change to these
// settings.
const std::string& Content_Settings::Attribution_Token(std::string_view role) const
{
    return Other_Half(Attribution_Tokens, role, false);
}

const std::string& Content_Settings::Attribution_Role(std::string_view token) const
{
    return Other_Half(Attribution_Tokens, token, true);
}

int Content_Settings::Layer_Index(std::string_view name) const
{
    for (size_t i = 0; i < Layers.size(); ++i)
        if (Layers[i] == name)
            return int(i);
    return -1;
}

bool Content_Settings::Read(const std::string& content_dir, Content_Settings& out, std::string& error)
{
    const std::string file = content_dir + "/settings.json";
    // Reset before anything can fail: after an error, out holds the defaults and not its earlier
    // values.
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
    // The range test above is written as a negation so that a NaN, which fails both comparisons,
    // is refused too.
    s.Fixed_Step = float(f.fixed_step);
    if (!f.connectivity_check_url.empty() && !Web_Request::Is_Http_Url(f.connectivity_check_url))
        return Fail(error, file, "/connectivity_check_url", "expected an http:// or https:// address");
    // Host is asked even when the file gives no address, and its answer is what gets stored.
    s.Connectivity_Check_Url = Host::Connectivity_Check_Url(f.connectivity_check_url);
    if (f.layers.empty() || f.layers.size() > size_t(Max_Layers))
        return Fail(error, file, "/layers", "expected 1 to " + std::to_string(Max_Layers) + " layer names");
    // Drops the built-in "Default" entry. Left in, it would shift every index by one and make a
    // file that lists "Default" fail as a duplicate.
    s.Layers.clear();
    for (size_t i = 0; i < f.layers.size(); ++i)
    {
        const std::string at = "/layers/" + std::to_string(i);
        if (f.layers[i].empty())
            return Fail(error, file, at, "expected a layer name");
        // Only the names before this one are in s.Layers yet, so a match means a repeat. For
        // Default, Feet, Default the error names /layers/2.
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
            // Needs the complete layer list, hence after the loop above. With layers Default, Feet
            // the pair [Feet, Default] becomes (1, 0).
            index[k] = s.Layer_Index(pair[k]);
            if (index[k] < 0)
                return Fail(error, file, at + "/" + std::to_string(k), "unknown layer '" + pair[k] + "'");
        }
        // Kept as listed: order is not normalised, and repeats or a layer paired with itself are
        // accepted.
        s.Ignored_Pairs.emplace_back(index[0], index[1]);
    }
    const auto tokens = f.attribution_tokens.In_Role_Order();
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        const std::string& role = Attribution_Roles()[i];
        const std::string& token = *tokens[i];
        // A role without a token gets no entry, so looking it up later gives an empty string.
        if (token.empty())
            continue;
        if (!Attribution_Service::Is_Valid_Token(token))
            return Fail(error, file, "/attribution_tokens/" + role,
                        "expected six lowercase letters or digits");
        // Tokens must be unique because the lookup from token to role returns the first match
        // only. The error falls on the later role and names the earlier one.
        if (!s.Attribution_Role(token).empty())
            return Fail(error, file, "/attribution_tokens/" + role,
                        "the token is already the one of " + s.Attribution_Role(token));
        s.Attribution_Tokens.emplace_back(role, token);
    }
    out = std::move(s);
    return true;
}

bool Content_Settings::Load(const std::string& content_dir, std::string& error)
{
    // Read resets its output even when it fails, so it works on a local copy and the current
    // settings stay untouched.
    Content_Settings s;
    if (!Read(content_dir, s, error))
        return false;
    // Assigns into the same object, so a reference from Current stays valid and sees the new
    // values, but references to strings or elements inside it may not survive.
    Current_Instance() = std::move(s);
    return true;
}

const Content_Settings& Content_Settings::Current()
{
    return Current_Instance();
}

void Content_Settings::Set_Current(Content_Settings settings)
{
    // Takes the values as given: the checks made in Read are not repeated here.
    Current_Instance() = std::move(settings);
}
