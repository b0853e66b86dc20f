#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/common/Sound_Synth.h"

// A sound of the content by name: how it is made, how long it plays and which file holds it, if
// any. The registry is filled from content/sounds.json at start-up; a name it lacks plays for no
// time at all (and, in the window, as a sound guessed from its name). Main thread only.
//
// sounds.json maps names to a duration in seconds or to an entry of these fields, all optional:
//     "Voice"    how the synthesizer makes it: Car, House, Metal, Wood, Glass, Fall, Coin, ... Music
//     "Seed"     varies the sound within its voice (default: from the name)
//     "Pitch"    above 1 smaller and higher, below 1 bigger and lower
//     "Music"    a looping track: {"Tempo": 112, "Key": "D", "Scale": "Major" | "Minor",
//                "Groove": "Pop", "Lead": "Square", "Bars": 8, "Seed": 3}; implies Voice Music
//     "Duration" seconds; by default the length of what the recipe makes
//     "File"     a sound file of the content, played instead of the synthesized one
//     {"Foot_Step": {"Voice": "Thump"}, "Music_Downtown": {"Music": {"Tempo": 116, "Key": "C"}}}
struct Audio_Clip
{
    std::string Name;
    float Duration = 0.0f;
    std::string File; // relative to the content folder; empty: no sound to play
    bool Has_Recipe = false;
    Sound_Synth::Recipe Recipe;

    Audio_Clip() = default;
    Audio_Clip(std::string name, float duration, std::string file)
        : Name(std::move(name)), Duration(duration), File(std::move(file))
    {
    }

    bool Is_Music() const { return Has_Recipe && Sound_Synth::Is_Music(Recipe.Voice); }

    // Null for an unknown name.
    static const Audio_Clip* Find(const std::string& name);
    // Seconds, 0 for an unknown name.
    static float Duration_Of(const std::string& name);
    static void Add(const Audio_Clip& clip);
    static void Clear();
    static size_t Count();
    // Every clip's name, sorted.
    static std::vector<std::string> Names();
    // Changes whenever a clip is added or the registry cleared: what was looked up under an
    // older value may be stale. Never 0.
    static uint64_t Generation();
    // Adds every clip of the file; bad entries log one error naming the file and JSON path and
    // are skipped. False when the file is unreadable or not a JSON object.
    static bool Load(const std::string& path);
    // Loads <content_dir>/sounds.json when there is one; true when there is none.
    static bool Load_Content(const std::string& content_dir);
};
