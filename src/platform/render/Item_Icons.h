#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Engine_Module.h"
#include "platform/scene/Ref.h"

class Engine;
class Game_Object;

// Pictures of items drawn from the items themselves. The game names, for a sprite, the scene
// objects an item is made of (hidden ones too: the pieces a character carries for every item)
// and the side it reads best from; a windowed backend draws those pieces off screen and shows
// that picture wherever the sprite is used. Headless nothing is drawn, so the sprite keeps its
// drawn stand-in. One set per engine; main thread only.
class Item_Icons : public Engine_Module
{
public:
    struct Entry
    {
        std::vector<Ref<Game_Object>> Pieces;
        // Turn of the view around the item's up axis, from straight in front (degrees).
        float Yaw_Degrees = 0.0f;
    };

    // The engine's set, made on first use.
    static Item_Icons& Of(Engine& engine);
    // The set of the engine being run; null when there is none or nothing was ever tied.
    static const Item_Icons* Current();

    // Ties the sprite to the pieces, replacing what it had; no pieces forgets it.
    void Set(const std::string& sprite, std::vector<Ref<Game_Object>> pieces, float yaw_degrees = 0.0f);
    const Entry* Find(const std::string& sprite) const;
    // Every sprite that has pieces, in the order they were first set.
    const std::vector<std::string>& Names() const { return m_Names; }
    // The figure items are shown on: objects whose meshes are drawn in one plain colour around
    // and behind the pieces, so a top reads as a top on a body and glasses sit on a face.
    void Set_Figure(std::vector<Ref<Game_Object>> parts);
    const std::vector<Ref<Game_Object>>& Figure() const { return m_Figure; }
    // Changes with every change of the ties, and differs between the sets of two engines.
    uint64_t Generation() const { return m_Generation; }

private:
    void Changed();

    std::unordered_map<std::string, Entry> m_Entries;
    std::vector<std::string> m_Names;
    std::vector<Ref<Game_Object>> m_Figure;
    uint64_t m_Generation = 0;
};
