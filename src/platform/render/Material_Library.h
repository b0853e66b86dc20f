#pragma once

#include <string>

#include "platform/render/Material.h"

// The materials of the game by name. Filled from content/materials.json at start-up and by
// code (the gold material can be made in code when the content has none). Main thread only.
//
// materials.json is a plain map of name to fields, every field optional:
//     {"Gold": {"Base_Colour": [1, 0.8, 0.2], "Emission": "#332200", "Gold": true},
//      "Sky_Day": {"Base_Colour": "#7EC8FF", "Secondary_Colour": "#FFFFFF", "Texture": ""}}
// Colours are [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
class Material_Library
{
public:
    // Null when there is no material of that name.
    static const Material* Get(const std::string& name);
    // The named material, or a plain white one that stands in for missing names.
    static const Material& Get_Or_Default(const std::string& name);
    static bool Has(const std::string& name);
    // A new white material of that name, replacing any earlier one; returned for filling in.
    static Material& Create(const std::string& name);
    // Adds or replaces the material of material.Name.
    static void Set(const Material& material);
    static void Remove(const std::string& name);
    static void Clear();
    static size_t Count();

    // Adds every material of the file. A bad entry or field logs one error naming the file and
    // its JSON path and is skipped; the rest still load. False when the file is unreadable or
    // not a JSON object.
    static bool Load(const std::string& path);
    // Loads <content_dir>/materials.json when there is one; true when there is none.
    static bool Load_Content(const std::string& content_dir);
};
