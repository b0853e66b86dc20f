#pragma once

#include "platform/backend/common/Icon_Image.h"

#include <string_view>

// Sprites the game names but ships no picture for, drawn from the name: "coin" is a gold disc
// with a rim, "ticket" a notched stub, slot symbols, shop categories, locks, videos, trips.
// A word anywhere in the name picks the drawing ("Coin_Icon", "shoe_red_03"); any other name
// gets a badge in a colour of its own, so different items still look different. Names of widget
// backgrounds ("Panel", "Button_BG", "Progress_Fill") are Plain: the UI draws those as shapes.
class Procedural_Icon
{
public:
    enum class e_Shape
    {
        Plain, // widget backgrounds: a white rounded square the image's colour tints
        Disc,
        Coin,
        Ticket,
        Heart,
        Seven,
        Cherry,
        Bar,
        Star,
        Lock,
        Video,
        Trip,
        City, // a trip named after its city: that city's own skyline
        Gift,
        Check,
        Close,
        Gear,
        Shoe,
        Hair,
        Glasses,
        Shirt,
        Trousers,
        Tattoo,
        Foot_Effect,
        Arrow,
        Badge
    };

    static e_Shape Shape_For(std::string_view name);
    // A square picture `size` pixels wide.
    static Icon_Image Draw(std::string_view name, int size = 128);
};
