/*
 * Checks icons that are drawn in code from a name alone. Shape_For picks a shape from the words in
 * the name and Draw paints it as square RGBA pixels; the tests sample a few points or count pixels
 * by their alpha instead of comparing with stored pictures, so a drawing may change in detail as
 * long as it still reads as its shape.
 */
#include "platform/backend/common/Procedural_Icon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using Shape = Procedural_Icon::e_Shape;

struct Px
{
    int r, g, b, a;
};

// Takes fractions of the size so points hold at other resolutions: 0.6 of 128 is 76.8, cut to
// pixel 76. Both must stay under 1, as 1.0 would name the pixel past the edge.
Px At(const Icon_Image& img, float fx, float fy)
{
    const uint8_t* p = img.Pixel(static_cast<int>(fx * img.Width), static_cast<int>(fy * img.Height));
    return {p[0], p[1], p[2], p[3]};
}
} // namespace

TEST(Procedural_Icon, Coin_Is_A_Gold_Disc_With_A_Darker_Rim)
{
    Icon_Image img = Procedural_Icon::Draw("coin", 128);
    ASSERT_EQ(img.Width, 128);
    ASSERT_EQ(img.Rgba.size(), 128u * 128u * 4u);
    Px face = At(img, 0.6f, 0.6f), rim = At(img, 0.5f, 0.08f), corner = At(img, 0.02f, 0.02f);
    EXPECT_EQ(face.a, 255);
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.r, face.b + 120); // gold, not white or grey
    EXPECT_EQ(rim.a, 255);
    EXPECT_LT(rim.r + rim.g, face.r + face.g);
    EXPECT_EQ(corner.a, 0);
}

TEST(Procedural_Icon, Ticket_Is_A_Stub_With_Notches_In_Its_Short_Sides)
{
    Icon_Image img = Procedural_Icon::Draw("Ticket_Icon", 128);
    // At 128 pixels the notch is sampled in column 10 and the stub in column 12, so what parts
    // them is mostly the height, not the distance from the edge.
    EXPECT_EQ(At(img, 0.08f, 0.5f).a, 0); // the notch
    EXPECT_EQ(At(img, 0.92f, 0.5f).a, 0);
    EXPECT_EQ(At(img, 0.1f, 0.3f).a, 255); // the stub beside it
    EXPECT_EQ(At(img, 0.5f, 0.1f).a, 0);   // wider than tall
}

TEST(Procedural_Icon, Words_In_A_Name_Choose_The_Drawing)
{
    // Words count, not bare letters: the rv inside Curved_Road doesn't make it a video. One word
    // can also outweigh another, as Bar_Sprite is a bar but Progress_Bar is plain. Mystery_Item,
    // with no drawing of its own, gets a badge.
    const std::pair<const char*, Shape> cases[] = {
        {"coin", Shape::Coin},
        {"Coin_Big", Shape::Coin},
        {"ticket", Shape::Ticket},
        {"Heart_Sprite", Shape::Heart},
        {"Seven_Sprite", Shape::Seven},
        {"Cherry_Sprite", Shape::Cherry},
        {"Bar_Sprite", Shape::Bar},
        {"Progress_Bar", Shape::Plain},
        {"Panel", Shape::Plain},
        {"Button_BG", Shape::Plain},
        {"", Shape::Plain},
        {"Background", Shape::Plain},
        {"RV_Icon", Shape::Video},
        {"Curved_Road", Shape::Badge},
        {"Trip", Shape::Trip},
        {"Trip_Paris", Shape::City},
        {"Trip_New_York", Shape::City},
        {"Trip_Icon", Shape::Trip},
        {"Top_Gold_Jacket", Shape::Shirt}, // a jacket in gold, not a coin
        {"glasses_gold", Shape::Glasses},
        {"Gold_Coin", Shape::Coin},
        {"Lock", Shape::Lock},
        {"Shoes_Red_03", Shape::Shoe},
        {"Hair_Blond", Shape::Hair},
        {"Sunglasses_01", Shape::Glasses},
        {"Upper_Wear_02", Shape::Shirt},
        {"Lower_Jeans", Shape::Trousers},
        {"Tattoo_Rose", Shape::Tattoo},
        {"Foot_Effect_Fire", Shape::Foot_Effect},
        {"Settings", Shape::Gear},
        {"Close", Shape::Close},
        {"Mystery_Item", Shape::Badge},
    };
    for (auto& [name, shape] : cases)
        EXPECT_EQ(Procedural_Icon::Shape_For(name), shape) << '"' << name << '"';
}

TEST(Procedural_Icon, Every_Drawing_Has_Both_Ink_And_Background_And_Unknown_Items_Differ)
{
    for (const char* name :
         {"coin",  "ticket", "Heart",       "Seven", "Cherry", "Bar",  "Star",      "Lock",    "Video",
          "Trip",  "Gift",   "Check",       "Close", "Gear",   "Shoe", "Hair",      "Glasses", "Shirt",
          "Pants", "Tattoo", "Foot_Effect", "Arrow", "Item_A", "Dot",  "Trip_Paris"})
    {
        Icon_Image img = Procedural_Icon::Draw(name, 48);
        int opaque = 0, clear = 0;
        // Starts at 3 and steps by 4 to visit the alpha bytes. Soft edges between 1 and 200 count
        // as neither; of 2304 pixels more than 230 must be solid and more than 96 empty.
        for (size_t i = 3; i < img.Rgba.size(); i += 4)
            opaque += img.Rgba[i] > 200, clear += img.Rgba[i] == 0;
        EXPECT_GT(opaque, 48 * 48 / 10) << name;
        EXPECT_GT(clear, 48 * 2) << name;
    }
    std::set<std::vector<uint8_t>> looks;
    for (const char* name : {"Item_A", "Item_B", "Item_C"})
        looks.insert(Procedural_Icon::Draw(name, 32).Rgba);
    EXPECT_EQ(looks.size(), 3u);
    // Each trip card shows a city of its own.
    std::set<std::vector<uint8_t>> cities;
    for (const char* name : {"Trip_Paris", "Trip_Tokyo", "Trip_Rio", "Trip_Cairo", "Trip_London"})
        cities.insert(Procedural_Icon::Draw(name, 48).Rgba);
    EXPECT_EQ(cities.size(), 5u);
    // The same name must give the same pixels again, or an item would change its look between
    // draws.
    EXPECT_EQ(Procedural_Icon::Draw("Item_A", 32).Rgba, Procedural_Icon::Draw("Item_A", 32).Rgba);
}
