/*
 * Starts the main scene for a test and gives it the shop, an empty catalogue root and a change
 * recorder. The shipped lists stay in place until a test calls Use_Test_Catalogue, which points
 * the shop at root and then registers the recorder. A catalogue test adds its items under root,
 * makes that call, acts on the shop, and reads the changes with Take_Heard.
 */
#pragma once

// The real game with a small catalogue of the test's own in place of the shipped one, and a
// listener that records every item change the shop tells.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/GDG.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "progression/Game_Control.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Item.h"
#include "support/Main_Scene_Fixture.h"

class Item_Change_Recorder : public Component
{
public:
    std::vector<std::string> Heard; // "Name:State"
    void Item_Changed(const std::string& name, Shop_Item::e_Item_State state)
    {
        // Readers cut an entry at its first colon to get the name back, so a test item's name must
        // not contain one.
        Heard.push_back(name + ":" + Type_Of<Shop_Item::e_Item_State>()->Enum_Name(int(state)));
    }
    // Gives a second member pointer of the same signature on the same object; its entries in Heard
    // look just like those of Item_Changed.
    void Other_Method(const std::string& name, Shop_Item::e_Item_State state) { Item_Changed(name, state); }
};

class Shop_Fixture : public Main_Scene_Fixture
{
protected:
    using S = Shop_Item::e_Item_State;
    using G = Shop_Item::e_Shop_Toggle_Group;
    using T = Shop_Item::e_Item_Tear;

    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        Run_Frames(1);
        shop = GDG::Shop_Control.Get();
        ASSERT_NE(shop, nullptr);
        // Copied before Use_Test_Catalogue overwrites Shop_Lists, so that a test can put the
        // shipped lists back.
        Shipped_Lists = shop->Shop_Lists;
        root = Get_Engine().Create_Object("Test_Catalogue");
        recorder = Get_Engine().Create_Object("Recorder")->Add_Component<Item_Change_Recorder>();
    }

    // Built from its leading fields in this order ({state, slots, price}); the rest keep their
    // defaults.
    struct Item_Setup
    {
        // Tests pass braced lists that convert through this constructor, so the parameter order is
        // part of its use: {S::Owned, {G::Hair}, 0, false, true} makes an owned, free, removable
        // hair item. A new setting belongs at the end.
        Item_Setup(S state_ = S::Owned, std::vector<G> slots_ = {}, int price_ = 0, bool watch_ads_ = false,
                   bool removable_ = false, std::vector<std::string> sub_items_ = {}, T tier_ = T::Stylish,
                   int unlock_level_ = 0)
            : state(state_), slots(std::move(slots_)), price(price_), watch_ads(watch_ads_),
              removable(removable_), sub_items(std::move(sub_items_)), tier(tier_),
              unlock_level(unlock_level_)
        {
        }
        S state;
        std::vector<G> slots;
        int price;
        bool watch_ads;
        bool removable;
        std::vector<std::string> sub_items;
        T tier;
        int unlock_level;
    };

    Shop_Item* Add_Item(const std::string& name, Item_Setup setup, Game_Object* parent = nullptr)
    {
        auto* item = Get_Engine().Create_Object(name, parent ? parent : root)->Add_Component<Shop_Item>();
        // The state is written straight to the field, not through Set_State.
        item->State = setup.state;
        item->Toggle_Groups = setup.slots;
        item->Price = setup.price;
        item->Watch_Ads = setup.watch_ads;
        item->Removable = setup.removable;
        item->Sub_Items = setup.sub_items;
        item->Item_Tier = setup.tier;
        item->Unlock_Level = setup.unlock_level;
        return item;
    }

    // Makes the test catalogue the shop's and starts listening.
    void Use_Test_Catalogue()
    {
        // The list is replaced first because index 0 below refers to it. The listener comes last,
        // so changes made while the list is being switched are not recorded.
        shop->Shop_Lists = {root};
        ASSERT_TRUE(shop->Use_Shop_List(0));
        shop->Add_Item_Change_Listener(recorder, &Item_Change_Recorder::Item_Changed);
    }

    void Set_Rewarded(Stand_In_Ad_Service::e_Rewarded_Outcome outcome)
    {
        Services::Stand_In_Ads().Set_Rewarded_Outcome(outcome);
    }

    // Leaves Heard empty, so the next call returns just the changes made after this one.
    std::vector<std::string> Take_Heard() { return std::exchange(recorder->Heard, {}); }

    Shop_Control* shop = nullptr;
    std::vector<Ref<Game_Object>> Shipped_Lists; // the catalogues of the main scene
    Game_Object* root = nullptr;
    Item_Change_Recorder* recorder = nullptr;
};
