#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

class Game_Object;

// Pictures of items drawn from the items themselves. The game names, for a sprite, the scene
// objects an item is made of (hidden ones too: the pieces a character carries for every item)
// and the side it reads best from; a windowed backend draws those pieces off screen and shows
// that picture wherever the sprite is used. Headless nothing is drawn, so the sprite keeps its
// drawn stand-in. Main thread only.
class Item_Icons
{
public:
    struct Entry
    {
        std::vector<Ref<Game_Object>> Pieces;
        // Turn of the view around the item's up axis, from straight in front (degrees).
        float Yaw_Degrees = 0.0f;
    };

    // Ties the sprite to the pieces, replacing what it had; no pieces forgets it.
    static void Set(const std::string& sprite, std::vector<Ref<Game_Object>> pieces,
                    float yaw_degrees = 0.0f);
    static const Entry* Find(const std::string& sprite);
    // The figure items are shown on: objects whose meshes are drawn in one plain colour around
    // and behind the pieces, so a top reads as a top on a body and glasses sit on a face.
    static void Set_Figure(std::vector<Ref<Game_Object>> parts);
    static const std::vector<Ref<Game_Object>>& Figure();
    // Every sprite that has pieces, in the order they were first set.
    static const std::vector<std::string>& Names();
    // Grows with every change of the ties.
    static uint64_t Generation();
    static void Clear();
};
