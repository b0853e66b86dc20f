/*
 * Holds the registry of clips by name and fills it from JSON. Load and Load_Content give Read_Clip
 * to the asset reader as the handler for an entry; it checks the fields with Known, Read_Number,
 * Read_Name and Read_Music and adds the clip only if all of them passed. Find returns pointers
 * into the registry, and the generation counter, raised by Add and Clear, tells callers when a
 * remembered result has to be looked up again.
 */
#include "platform/audio/Audio_Clip.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/render/Asset_File.h"
#include "platform/util/Log.h"

namespace
{
// Built on first use, so it exists even if a static initializer elsewhere adds a clip. Map nodes
// stay in place, so a pointer from Find outlives the adding of other names, but not Clear. The
// map's order is also what sorts Names.
std::map<std::string, Audio_Clip>& Clips()
{
    static std::map<std::string, Audio_Clip> s_Clips;
    return s_Clips;
}

// Starts at 1, so a cache that begins with generation 0 counts as stale on its first look.
uint64_t s_Generation = 1;
} // namespace

const Audio_Clip* Audio_Clip::Find(const std::string& name)
{
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : &it->second;
}

float Audio_Clip::Duration_Of(const std::string& name)
{
    const Audio_Clip* clip = Find(name);
    return clip ? clip->Duration : 0.0f;
}

void Audio_Clip::Add(const Audio_Clip& clip)
{
    // A name already present is overwritten in place: pointers handed out earlier now show the new
    // values, while copied values such as a duration need the new generation to be noticed.
    Clips()[clip.Name] = clip;
    ++s_Generation;
}

void Audio_Clip::Clear()
{
    Clips().clear();
    ++s_Generation;
}

uint64_t Audio_Clip::Generation()
{
    return s_Generation;
}

size_t Audio_Clip::Count()
{
    return Clips().size();
}

std::vector<std::string> Audio_Clip::Names()
{
    std::vector<std::string> names;
    names.reserve(Clips().size());
    for (const auto& [name, clip] : Clips())
        names.push_back(name);
    return names;
}

namespace
{
// Fields of an entry and of its music; anything else is a typo worth a line.
bool Known(const nlohmann::json& entry, std::initializer_list<const char*> fields, const std::string& where)
{
    // The loop goes on after a bad field, so one load reports all the unknown fields of an entry.
    bool ok = true;
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::none_of(fields.begin(), fields.end(), [&](const char* f) { return it.key() == f; }))
        {
            Log::Error(where + "/" + it.key() + ": unknown field (known: " +
                       [&]
                       {
                           std::string all;
                           for (const char* f : fields)
                               all += (all.empty() ? "" : ", ") + std::string(f);
                           return all;
                       }() +
                       ")");
            ok = false;
        }
    return ok;
}

std::string Number_Text(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A missing field is a success and leaves out alone, so the caller's default stands. Both bounds
// are allowed; a wrong type or a value outside them is logged and also leaves out alone.
bool Read_Number(const nlohmann::json& entry, const char* field, double lo, double hi, double& out,
                 const std::string& where)
{
    auto it = entry.find(field);
    if (it == entry.end())
        return true;
    if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi)
    {
        Log::Error(where + "/" + field + ": expected a number from " + Number_Text(lo) + " to " +
                   Number_Text(hi));
        return false;
    }
    out = it->get<double>();
    return true;
}

// Like Read_Number, accepts a missing field and keeps the default. The named function does the
// matching; names serves just for the error text.
template <class E>
bool Read_Name(const nlohmann::json& entry, const char* field, bool (*named)(std::string_view, E&),
               const std::string& names, E& out, const std::string& where)
{
    auto it = entry.find(field);
    if (it == entry.end())
        return true;
    if (!it->is_string() || !named(it->get<std::string>(), out))
    {
        Log::Error(where + "/" + field + ": expected one of " + names);
        return false;
    }
    return true;
}

bool Read_Music(const nlohmann::json& j, Sound_Synth::Music_Track& m, const std::string& where)
{
    if (!j.is_object())
    {
        Log::Error(where + ": expected an object of Tempo, Key, Scale, Groove, Lead, Bars and Seed");
        return false;
    }
    bool ok = Known(j, {"Tempo", "Key", "Scale", "Groove", "Lead", "Bars", "Seed"}, where);
    // Read as doubles, which hold every 32-bit seed exactly, so the range is checked before the
    // value is narrowed. Bars loses its fraction in the cast: 8.7 becomes 8.
    double tempo = m.Tempo, bars = m.Bars, seed = m.Seed;
    // The reader stands left of && so that it runs even after an earlier failure; the other way
    // round, the first bad field would hide the errors of the later ones.
    ok = Read_Number(j, "Tempo", 40, 240, tempo, where) && ok;
    ok = Read_Number(j, "Bars", 1, 32, bars, where) && ok;
    ok = Read_Number(j, "Seed", 0, 4294967295.0, seed, where) && ok;
    m.Tempo = static_cast<float>(tempo);
    m.Bars = static_cast<int>(bars);
    m.Seed = static_cast<uint32_t>(seed);
    ok = Read_Name(j, "Key", &Sound_Synth::Key_Named, std::string("C, C#, Db, D, ... B"), m.Key, where) && ok;
    ok = Read_Name(j, "Groove", &Sound_Synth::Groove_Named, Sound_Synth::Groove_Names(), m.Groove, where) &&
         ok;
    ok = Read_Name(j, "Lead", &Sound_Synth::Lead_Named, Sound_Synth::Lead_Names(), m.Lead, where) && ok;
    if (auto s = j.find("Scale"); s != j.end())
    {
        if (!s->is_string() || (*s != "Major" && *s != "Minor"))
        {
            Log::Error(where + "/Scale: expected Major or Minor");
            ok = false;
        }
        else
            m.Minor = *s == "Minor";
    }
    return ok;
}

void Read_Clip(const std::string& name, const nlohmann::json& entry, const std::string& where)
{
    Audio_Clip clip;
    clip.Name = name;
    if (!entry.is_object())
    {
        // A bare entry is a duration.
        if (!entry.is_number() || entry.get<double>() < 0.0)
        {
            Log::Error(where + ": expected a duration of 0 seconds or more");
            return;
        }
        // An entry such as "Foot_Step": 0.4 ends here as a clip of 0.4 seconds with neither recipe
        // nor file.
        clip.Duration = entry.get<float>();
        Audio_Clip::Add(clip);
        return;
    }
    bool ok = Known(entry, {"Voice", "Seed", "Pitch", "Music", "Duration", "File"}, where);
    auto file = entry.find("File");
    if (file != entry.end() && !file->is_string())
    {
        Log::Error(where + "/File: expected a text");
        return;
    }
    if (file != entry.end())
        clip.File = file->get<std::string>();
    Sound_Synth::Recipe& r = clip.Recipe;
    r.Seed = Sound_Synth::Hash(name);
    const bool has_voice = entry.contains("Voice"), has_music = entry.contains("Music");
    // Seed or Pitch alone does not make a recipe; it takes Voice or Music.
    clip.Has_Recipe = has_voice || has_music;
    if (has_music)
    {
        r.Voice = Sound_Synth::e_Voice::Music;
        // Copied before the entry's own Seed is read below, so that field changes r.Seed but not
        // the track's seed. The track keeps the one from the name unless Music has a Seed of its
        // own.
        r.Music.Seed = r.Seed;
        ok = Read_Music(entry["Music"], r.Music, where + "/Music") && ok;
    }
    // Read after Music has set its default voice, so an entry with a track can still choose
    // Fever_Music.
    ok = Read_Name(entry, "Voice", &Sound_Synth::Voice_Named, Sound_Synth::Voice_Names(), r.Voice, where) &&
         ok;
    if (has_music && !Sound_Synth::Is_Music(r.Voice))
    {
        Log::Error(where + "/Voice: a clip with Music needs the voice Music or Fever_Music");
        ok = false;
    }
    // The accepted range starts at 0, so -1 can only mean that Duration was not given. An explicit
    // 0 is kept and not replaced by the recipe's length.
    double seed = r.Seed, pitch = r.Pitch, duration = -1.0;
    ok = Read_Number(entry, "Seed", 0, 4294967295.0, seed, where) && ok;
    ok = Read_Number(entry, "Pitch", 0.25, 4.0, pitch, where) && ok;
    ok = Read_Number(entry, "Duration", 0.0, 3600.0, duration, where) && ok;
    if (!ok)
        return; // a half-read recipe would play as something nobody asked for
    r.Seed = static_cast<uint32_t>(seed);
    r.Pitch = static_cast<float>(pitch);
    // Seed and pitch are stored by now, as Seconds works from the finished recipe. With neither
    // Duration nor a recipe, as in an entry with just a File, the length stays 0.
    if (duration >= 0.0)
        clip.Duration = static_cast<float>(duration);
    else if (clip.Has_Recipe)
        clip.Duration = static_cast<float>(Sound_Synth::Seconds(r));
    Audio_Clip::Add(clip);
}
} // namespace

bool Audio_Clip::Load(const std::string& path)
{
    return Asset_File::Read_Map(path, "sounds", Read_Clip);
}

bool Audio_Clip::Load_Content(const std::string& content_dir)
{
    return Asset_File::Read_Map_If_Present(content_dir, "sounds.json", "sounds", Read_Clip);
}
