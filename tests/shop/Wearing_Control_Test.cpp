/*
 * Checks that the pieces on a character follow the shop's items, and that shoes change the height
 * at which the giant and the preview stand. The first tests use a small catalogue and a bare
 * character whose pieces are matched to items by name; the later ones return to the shipped
 * catalogue and a running level. Item clicks and state changes reach the character through the
 * shop, while Wear_Temporary dresses it without touching the shop. The last two tests follow the
 * same pieces into the item icons.
 */
#include <gtest/gtest.h>

#include "core/UI_Control.h"
#include "gameplay/Character_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Wearing_Control.h"
#include "platform/render/Item_Icons.h"
#include "platform/render/Mesh_Renderer.h"
#include "shop/Shop_Character_View.h"
#include "shop/Shop_Fixture.h"
#include "shop/Shop_Screen_v02.h"

class Wearing_Control_Test : public Shop_Fixture
{
protected:
    void SetUp() override
    {
        Shop_Fixture::SetUp();
        Add_Item("Bob", {S::In_Use, {G::Hair}});
        Add_Item("Ponytail", {S::Owned, {G::Hair}});
        Add_Item("Tee", {S::In_Use, {G::Upper_Wear}});
        Add_Item("Skirt", {S::In_Use, {G::Lower_Wear}});
        Add_Item("Dress", {S::Owned, {G::Upper_Wear, G::Lower_Wear}});
        Add_Item("Heels", {S::In_Use, {G::Shoes}});
        Add_Item("Platforms", {S::Owned, {G::Shoes}});
        Use_Test_Catalogue();

        // Stands outside the catalogue root, so the pieces below it share names with the items
        // without being part of the catalogue.
        character = Get_Engine().Create_Object("Test_Character");
        Piece("Bob", {P::Hair});
        Piece("Ponytail", {P::Hair});
        Piece("Tee", {P::Upper_Wear});
        Piece("Skirt", {P::Lower_Wear});
        Piece("Dress", {P::Upper_Wear}); // a dress is a top piece and a skirt piece of one name
        // This piece covers both placements, the one above only the top; both must show or hide
        // together because they carry one name.
        Piece("Dress", {P::Upper_Wear, P::Lower_Wear});
        Piece("Heels", {P::Shoes});
        Piece("Heels", {P::Shoes}); // a pair
        Piece("Platforms", {P::Shoes});
        // Added after the pieces and given a frame, so that they are there when the control
        // gathers them and dresses the character.
        wearing = character->Add_Component<Wearing_Control>();
        Run_Frames(1);
    }

    using P = e_Wear_Placement;

    void Piece(const std::string& name, std::vector<P> placements)
    {
        Game_Object* o = Get_Engine().Create_Object(name, character);
        // Starts hidden, so whatever a test later sees was switched on by the control.
        o->Set_Active(false);
        o->Add_Component<Wear_Item>()->Wear_Placements = std::move(placements);
    }

    // "Name" per shown piece, in order.
    std::vector<std::string> Shown() const
    {
        // Follows the order of Wear_Items. A pair of shoes gives its name twice, so a missing half
        // shows up in the comparison.
        std::vector<std::string> out;
        for (auto& piece : wearing->Wear_Items)
            if (piece->Is_Shown())
                out.push_back(piece->Object().Name());
        return out;
    }

    // The shipped catalogue, on a level being played.
    void Play_In_The_Shipped_Catalogue()
    {
        // Unhooked first, so that the switch back to the shipped lists does not fill the recorder.
        shop->Remove_Item_Change_Listener(recorder, &Item_Change_Recorder::Item_Changed);
        // Undoes Use_Test_Catalogue: the saved lists return and the first is made current before
        // the level is awaited.
        shop->Shop_Lists = Shipped_Lists;
        shop->Use_Shop_List(0);
        ASSERT_TRUE(Run_Until("level_ready", 10));
    }

    Game_Object* character = nullptr;
    Wearing_Control* wearing = nullptr;
};

TEST_F(Wearing_Control_Test, Pieces_Show_Exactly_While_Their_Item_Is_Worn)
{
    // One for each Piece call in SetUp, with the two dress parts and the two heels counted singly.
    EXPECT_EQ(wearing->Wear_Items.size(), 9u) << "inactive pieces are found too";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bob", "Tee", "Skirt", "Heels", "Heels"}));
    EXPECT_TRUE(wearing->GetIsWearingShoes());

    // The dress fills both the upper and the lower slot, so Tee and Skirt go while hair and shoes
    // stay. No frame runs before the check, so the change must take effect within the click.
    shop->Get_Shop_Item_With_Name("Dress")->Item_Button_Clicked(nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bob", "Dress", "Dress", "Heels", "Heels"})) << "at once";

    // Nothing replaces the heels, which leaves the shoe slot empty.
    shop->Get_Shop_Item_With_Name("Heels")->Set_State(S::Owned);
    EXPECT_FALSE(wearing->GetIsWearingShoes());
}

TEST_F(Wearing_Control_Test, A_Temporary_Wear_Takes_The_Placements_Until_The_Shop_Changes)
{
    wearing->Wear_Temporary("Platforms");
    // Platforms share the shoe placement with Heels, so both heels make way for the one piece.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bob", "Tee", "Skirt", "Platforms"}));
    EXPECT_TRUE(wearing->GetIsWearingShoes());

    wearing->Wear_Temporary("Dress");
    // The platforms from the first call stay, because a temporary wear clears only the placements
    // it needs itself.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bob", "Dress", "Dress", "Platforms"}))
        << "top and bottom go";
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Dress")->State, S::Owned) << "the shop is not changed";
    // The recorder listens since SetUp, so an empty list proves that neither call changed an item.
    EXPECT_TRUE(Take_Heard().empty());

    std::vector<std::string> before = Shown();
    // A name without a piece must leave the outfit alone instead of clearing it.
    wearing->Wear_Temporary("Nowhere");
    EXPECT_EQ(Shown(), before);

    // The next list change (a new catalogue, a loaded save) dresses her as the shop says.
    shop->Call_Shop_List_Change_Listeners();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bob", "Tee", "Skirt", "Heels", "Heels"}));
}

TEST_F(Wearing_Control_Test, The_Preview_Stands_Higher_In_Shoes)
{
    Game_Object* view_object = Get_Engine().Create_Object("Preview");
    auto* view = view_object->Add_Component<Shop_Character_View>();
    view->Render_Texture_Name.clear();
    // Both links are set before the first frame, in which the view ties itself to the control.
    view->WearonControl = wearing;
    view->FemalTransform = character;
    Run_Frames(1);
    EXPECT_EQ(wearing->Shop_Character_View.Get(), view) << "the view links itself";
    // Heels are worn from SetUp, so she starts at shoe height, which is 0.
    EXPECT_FLOAT_EQ(character->Get_Transform().Position().y, 0.0f);

    shop->Get_Shop_Item_With_Name("Heels")->Set_State(S::Owned);
    shop->Get_Shop_Item_With_Name("Bob")->Set_State(S::Owned);
    shop->Get_Shop_Item_With_Name("Ponytail")->Item_Button_Clicked(nullptr); // a put-on re-seats her
    // Ponytail is no shoe: putting on any item sets her height again, and with the shoe slot empty
    // that is the barefoot -0.038.
    EXPECT_FLOAT_EQ(character->Get_Transform().Position().y, -0.038f);
    shop->Get_Shop_Item_With_Name("Platforms")->Item_Button_Clicked(nullptr);
    EXPECT_FLOAT_EQ(character->Get_Transform().Position().y, 0.0f);
}

// The shipped catalogue: every item has a piece on the walking giant and on the shop's preview,
// and her feet stand at shoe height exactly while shoes are worn.
TEST_F(Wearing_Control_Test, Every_Catalogue_Item_Is_Worn_By_The_Giant_And_The_Preview)
{
    // A fatal assertion inside a helper leaves only the helper, so this wrapper is needed to end
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(Play_In_The_Shipped_Catalogue());
    Wearing_Control* giant = GDG::Player_Control->Wearing_Control.Get();
    ASSERT_NE(giant, nullptr);
    Shop_Character_View* view = GDG::UI_Control->Shop_Screen_v02->Shop_Character_View.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Object().Active_Self()) << "hidden until the shop opens";
    ASSERT_NE(view, nullptr) << "the shop's preview";
    Wearing_Control* preview = view->WearonControl.Get();
    ASSERT_NE(preview, nullptr) << "the shop's preview character";
    EXPECT_EQ(preview->Shop_Character_View.Get(), view);
    // Goes through the lists one by one, since Shop_Items holds the items of the current list.
    for (size_t list = 0; list < shop->Shop_Lists.size(); ++list)
    {
        shop->Use_Shop_List(int(list));
        for (auto& item : shop->Shop_Items)
            for (Wearing_Control* w : {giant, preview})
            {
                // Item and piece are tied by name alone, so a renamed item without a renamed piece
                // fails here with both names in the message.
                bool found = false;
                for (auto& piece : w->Wear_Items)
                    found = found || piece->Object().Name() == item->Name();
                EXPECT_TRUE(found) << item->Name() << " has no piece on " << w->Object().Path();
            }
    }
    // The loop above ends on the last list; the shoe checks run on the first.
    shop->Use_Shop_List(0);
    Character_Control* body = GDG::Player_Control->Character_Control.Get();
    for (auto& item : shop->Shop_Items)
        if (item->Occupies(G::Shoes))
        {
            // Unlocks and puts on the pair whatever state it was in, so locked shoes can be tested
            // without coins or levels.
            item->Random_Unlock_Item();
            EXPECT_TRUE(giant->GetIsWearingShoes()) << item->Name();
            EXPECT_FLOAT_EQ(body->Foot_Min_Height, 0.09f) << item->Name();
            item->Set_State(S::Owned);
            // Set_State is followed by an explicit height update here. The next test takes shoes
            // off with a click and needs no such call.
            GDG::Player_Control->UpdateLegsPosOnGround();
            EXPECT_FLOAT_EQ(body->Foot_Min_Height, 0.06f) << item->Name();
        }
}

// Taking removable shoes off seats the giant and the preview barefoot again, as putting them on
// lifted them.
TEST_F(Wearing_Control_Test, Taking_Shoes_Off_Lowers_The_Giant_And_The_Preview_To_Barefoot)
{
    ASSERT_NO_FATAL_FAILURE(Play_In_The_Shipped_Catalogue());
    Character_Control* body = GDG::Player_Control->Character_Control.Get();
    Shop_Character_View* view = GDG::UI_Control->Shop_Screen_v02->Shop_Character_View.Get();
    ASSERT_NE(view, nullptr);
    Game_Object* preview = view->FemalTransform.Get();
    ASSERT_NE(preview, nullptr);
    struct Heights
    {
        float foot, pelvis, preview;
    };
    // In the order foot, pelvis, preview: shoes raise the foot by 0.03, the pelvis by 0.06 and the
    // preview by 0.038.
    const Heights barefoot{0.06f, 0.92f, -0.038f}, in_shoes{0.09f, 0.98f, 0.0f};
    // Checks giant and preview together, so a change that moves only one of them fails at the
    // named moment.
    auto expect = [&](const Heights& h, const char* when)
    {
        EXPECT_FLOAT_EQ(body->Foot_Min_Height, h.foot) << when;
        EXPECT_FLOAT_EQ(body->Pelvis_Default_Height, h.pelvis) << when;
        EXPECT_FLOAT_EQ(preview->Get_Transform().Position().y, h.preview) << when;
    };
    // Counted so that the test cannot pass by finding no shoes to try.
    int removable_shoes = 0;
    for (auto& item : shop->Shop_Items)
    {
        if (!item->Occupies(G::Shoes) || !item->Removable)
            continue;
        SCOPED_TRACE(item->Name());
        ++removable_shoes;
        // From the second pair on, this also shows that the pair before was taken off completely.
        expect(barefoot, "before");
        item->Random_Unlock_Item();
        expect(in_shoes, "put on");
        int callbacks = 0;
        // A click on a removable item that is worn takes it off, and the callback must run once
        // for it.
        item->Item_Button_Clicked([&callbacks] { ++callbacks; });
        EXPECT_EQ(item->State, S::Owned);
        EXPECT_EQ(callbacks, 1);
        expect(barefoot, "taken off");
    }
    EXPECT_GE(removable_shoes, 1) << "the shipped catalogue has removable shoes";
}

// A crushed object that dresses her: worn at once without the shop changing, feet at shoe height,
// and a new character (the next level, a revive) takes the shop's outfit again.
TEST_F(Wearing_Control_Test, A_Crushed_Object_Dresses_The_Giant_For_A_While)
{
    ASSERT_NO_FATAL_FAILURE(Play_In_The_Shipped_Catalogue());
    Wearing_Control* giant = GDG::Player_Control->Wearing_Control.Get();
    Character_Control* body = GDG::Player_Control->Character_Control.Get();
    // Barefoot at the start, so shoes seen after the crush can have come only from the crate.
    ASSERT_FALSE(giant->GetIsWearingShoes());
    Game_Object* level = &GDG::Player_Control->Object();
    auto* crate = Get_Engine().Create_Object("Shoe_Box", level->Parent())->Add_Component<Crush_Object>();
    // Must be the name of both an item and a piece: the giant finds the piece by it, and the shop
    // check below finds the item.
    crate->Wear_Item = "Shoes_Gold_Platforms";
    crate->Crush();
    EXPECT_TRUE(giant->GetIsWearingShoes());
    EXPECT_FLOAT_EQ(body->Foot_Min_Height, 0.09f);
    EXPECT_EQ(shop->Get_Shop_Item_With_Name("Shoes_Gold_Platforms")->State, S::Level_Locked) << "not given";
    // Dresses the giant from the shop's states again, called directly here in place of loading a
    // new level. No shoes are in use there, so the temporary ones go.
    giant->Configure_Items();
    EXPECT_FALSE(giant->GetIsWearingShoes());
}

namespace
{
std::vector<std::string> Names_Of(const std::vector<Ref<Game_Object>>& objects)
{
    std::vector<std::string> names;
    for (const Ref<Game_Object>& o : objects)
        names.push_back(o ? o->Name() : "(gone)");
    return names;
}
} // namespace

// An item's icon is drawn from the pieces the preview wears for it, on the bare figure: the
// view ties each item's picture (and its video clip) to exactly those pieces; an item with no
// piece keeps its drawn picture; the figure leaves out every piece and what is switched off.
TEST_F(Wearing_Control_Test, Item_Icons_Are_Tied_To_The_Items_Own_Pieces_On_The_Bare_Figure)
{
    // Pictures and clip are named before the view exists, because it ties the icons in its first
    // frame.
    shop->Get_Shop_Item_With_Name("Bob")->Image = "bob_icon";
    shop->Get_Shop_Item_With_Name("Heels")->Image = "heels_icon";
    shop->Get_Shop_Item_With_Name("Heels")->Video_Clip = {"heels_clip", 30, 30.0f};
    Add_Item("Hat", {S::Owned, {G::Hair}})->Image = "hat_icon"; // nothing on the character wears it
    // Two plain meshes that are not wear pieces: one stays on and must join the figure, the other
    // is switched off and must not.
    for (const char* name : {"Head_Mesh", "Hidden_Mesh"})
        Get_Engine().Create_Object(name, character)->Add_Component<Mesh_Renderer>();
    character->Find_Child("Hidden_Mesh")->Set_Active(false);
    // Bob is worn and visible and now has a mesh, so only his being a wear piece can keep him out
    // of the figure.
    character->Find_Child("Bob")->Add_Component<Mesh_Renderer>(); // a piece is never the figure

    Game_Object* view_object = Get_Engine().Create_Object("Preview");
    auto* view = view_object->Add_Component<Shop_Character_View>();
    view->Render_Texture_Name.clear();
    view->WearonControl = wearing;
    Item_Icons& icons = Item_Icons::Of(Get_Engine());
    Run_Frames(1);

    const Item_Icons::Entry* bob = icons.Find("bob_icon");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(Names_Of(bob->Pieces), (std::vector<std::string>{"Bob"}));
    const Item_Icons::Entry* heels = icons.Find("heels_icon");
    ASSERT_NE(heels, nullptr);
    EXPECT_EQ(Names_Of(heels->Pieces), (std::vector<std::string>{"Heels", "Heels"}))
        << "both shoes of the pair";
    EXPECT_GT(heels->Yaw_Degrees, 45.0f) << "shoes read from the side";
    ASSERT_NE(icons.Find("heels_clip"), nullptr) << "the in-level shop's video stand-in shows the item";
    // Picture and clip are separate entries under their own names but must list the same pieces.
    EXPECT_EQ(Names_Of(icons.Find("heels_clip")->Pieces), Names_Of(heels->Pieces));
    EXPECT_EQ(icons.Find("hat_icon"), nullptr) << "no pieces: the drawn picture stays";
    // Of the three meshes added above, only the visible one that is no piece remains.
    EXPECT_EQ(Names_Of(icons.Figure()), (std::vector<std::string>{"Head_Mesh"}));
}

// On the shipped content every item of every catalogue shows as itself: its picture is tied to
// pieces of its own name, so no two items share one picture, and the figure holds no piece.
TEST_F(Wearing_Control_Test, Every_Shipped_Item_Has_An_Icon_Of_Its_Own_Pieces)
{
    ASSERT_NO_FATAL_FAILURE(Play_In_The_Shipped_Catalogue());
    const Item_Icons& icons = Item_Icons::Of(Get_Engine());
    // An empty figure would let the loop below pass without checking anything.
    ASSERT_FALSE(icons.Figure().empty());
    // The search goes up through the parents, so a mesh nested inside a piece is caught as well.
    for (const Ref<Game_Object>& part : icons.Figure())
        EXPECT_EQ(part->Get_Component_In_Parent<Wear_Item>(), nullptr) << part->Path();
    // Reads the items from each list's objects, so the current list does not have to be switched.
    for (const Ref<Game_Object>& list : shop->Shop_Lists)
        for (const Shop_Item* item : list->Get_Components_In_Children<Shop_Item>(true))
        {
            const Item_Icons::Entry* icon = icons.Find(item->Image);
            ASSERT_NE(icon, nullptr) << item->Name() << " (" << item->Image << ")";
            // Without this an icon that has no pieces would slip through the name loop unchecked.
            ASSERT_FALSE(icon->Pieces.empty()) << item->Name();
            // If two items of different names shared a picture, its one entry could not match both
            // names, so at least one of them would fail here.
            for (const std::string& piece : Names_Of(icon->Pieces))
                EXPECT_EQ(piece, item->Name()) << "the picture " << item->Image << " shows another item";
        }
}
