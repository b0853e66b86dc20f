#pragma once

#include <cstdint>
#include <string>

// A sound of the content by name: how long it plays and which file holds it. The registry is
// filled from content/sounds.json at start-up; a name it lacks plays for no time at all.
// Main thread only.
//
// sounds.json maps names to a duration in seconds or to {"Duration": s, "File": "path"}:
//     {"Foot_Step": 0.35, "FeverMode_Music": {"Duration": 12.0, "File": "sounds/fever.ogg"}}
struct Audio_Clip
{
    std::string Name;
    float Duration = 0.0f;
    std::string File; // relative to the content folder; empty: no sound to play

    // Null for an unknown name.
    static const Audio_Clip* Find(const std::string& name);
    // Seconds, 0 for an unknown name.
    static float Duration_Of(const std::string& name);
    static void Add(const Audio_Clip& clip);
    static void Clear();
    static size_t Count();
    // Changes whenever a clip is added or the registry cleared: what was looked up under an
    // older value may be stale. Never 0.
    static uint64_t Generation();
    // Adds every clip of the file; bad entries log one error naming the file and JSON path and
    // are skipped. False when the file is unreadable or not a JSON object.
    static bool Load(const std::string& path);
    // Loads <content_dir>/sounds.json when there is one; true when there is none.
    static bool Load_Content(const std::string& content_dir);
};
