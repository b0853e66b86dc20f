/*
 * Holds the clip registry, one map from name to clip, and fills it from JSON. Both loaders hand
 * Read_Clip to Asset_File, and each entry that passes its checks goes in through Add. Adding and
 * clearing move the generation on, which tells holders of a looked-up duration, such as
 * Audio_Source, to look again.
 */
#include "platform/audio/Audio_Clip.h"

#include <map>

#include "platform/render/Asset_File.h"
#include "platform/util/Log.h"

namespace
{
std::map<std::string, Audio_Clip>& Clips()
{
    // Built on first use, so a call made during static initialisation finds it ready.
    static std::map<std::string, Audio_Clip> s_Clips;
    return s_Clips;
}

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
    // A clip of the same name is overwritten in place: pointers from Find stay valid and show the
    // new data. Clear ends them.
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

namespace
{
void Read_Clip(const std::string& name, const nlohmann::json& entry, const std::string& where)
{
    Audio_Clip clip;
    clip.Name = name;
    // A bare 0.35 is its own duration; for an object the pointer moves to its Duration, or to null
    // when it has none, and the clip then loads with 0 seconds.
    const nlohmann::json* duration = &entry;
    if (entry.is_object())
    {
        auto file = entry.find("File");
        if (file != entry.end() && !file->is_string())
        {
            Log::Error(where + "/File: expected a text");
            return;
        }
        if (file != entry.end())
            clip.File = file->get<std::string>();
        auto d = entry.find("Duration");
        duration = d == entry.end() ? nullptr : &*d;
    }
    if (duration && (!duration->is_number() || duration->get<double>() < 0.0))
    {
        Log::Error(where + (entry.is_object() ? "/Duration" : "") +
                   ": expected a duration of 0 seconds or more");
        return;
    }
    clip.Duration = duration ? duration->get<float>() : 0.0f;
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
