/*
 * Checks four small components. Cohort displays run in the started game: each switches its
 * objects, or itself when it has none, by whether the value of t11_level_list is among its
 * cohorts, first with the default 0 and then with the delivered value. The event target, the link
 * opener and the cheat panel need only a bare engine, and are judged by the calls, opened
 * addresses and log lines they leave behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/external/Url_Opener.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log_Capture.h"
#include "progression/CheatUI.h"
#include "progression/Event_Target.h"
#include "progression/Link_Opener.h"
#include "progression/Show_On_Cohort.h"
#include "support/Main_Scene_Fixture.h"

class Show_On_Cohort_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        Run_Frames(1);
    }

    // A display over two objects of its own, as a scene would set it up.
    Show_On_Cohort* Make(std::vector<int> cohorts, bool own_object)
    {
        Engine& engine = Get_Engine();
        Game_Object* o = engine.Create_Object("Cohort_Display");
        // Cohorts and objects are filled in while the object is inactive, so the display has them
        // when activation starts it.
        o->Set_Active(false);
        auto* display = o->Add_Component<Show_On_Cohort>();
        display->Cohorts = std::move(cohorts);
        if (!own_object)
            for (const char* name : {"A", "B"})
            {
                Game_Object* shown = engine.Create_Object(name);
                shown->Set_Active(false);
                display->Objects.emplace_back(shown);
            }
        o->Set_Active(true);
        return display;
    }

    // Not the opposite of Hidden: with one of the two objects active both return false, so a
    // half-switched display fails either check. The fixed indices 0 and 1 rely on Make adding
    // exactly two objects.
    static bool Shown(const Show_On_Cohort* d)
    {
        if (d->Objects.empty())
            return d->Object().Active_Self();
        return d->Objects[0]->Active_Self() && d->Objects[1]->Active_Self();
    }
    static bool Hidden(const Show_On_Cohort* d)
    {
        if (d->Objects.empty())
            return !d->Object().Active_Self();
        return !d->Objects[0]->Active_Self() && !d->Objects[1]->Active_Self();
    }
};

TEST_F(Show_On_Cohort_Test, Displays_Follow_The_Default_Variant_Then_The_Remote_One)
{
    Show_On_Cohort* zero = Make({0}, false);
    Show_On_Cohort* later = Make({1, 2}, false);
    Show_On_Cohort* own = Make({1, 2}, true);
    // A display of its own object switches itself off here, and must still hear the later delivery
    // while inactive to come back for 3.
    Show_On_Cohort* three = Make({3}, true);
    Run_Frames(1);
    EXPECT_TRUE(Shown(zero)) << "the default value 0 from the first frame";
    EXPECT_TRUE(Hidden(later));
    EXPECT_TRUE(Hidden(own)) << "no objects: its own object";
    EXPECT_TRUE(Hidden(three));

    Deliver_Remote({{"t11_level_list", "3"}});
    Run_Frames(2);
    EXPECT_TRUE(Hidden(zero));
    EXPECT_TRUE(Hidden(later)) << "[1, 2] with the value 3";
    EXPECT_TRUE(Hidden(own));
    EXPECT_TRUE(Shown(three));

    // A destroyed display is no longer told.
    Get_Engine().Destroy(&three->Object());
    Run_Frames(1);
    // Made after the delivery, it goes by the current value 3 and not by the default 0.
    Show_On_Cohort* stays = Make({0}, false);
    Run_Frames(1);
    EXPECT_TRUE(Hidden(stays));
}

TEST_F(Show_On_Cohort_Test, A_Display_For_0_Stays_Shown_When_The_Remote_Value_Is_0)
{
    Show_On_Cohort* zero = Make({0}, false);
    Run_Frames(1);
    // The delivered value equals the default, so the update must leave the objects shown.
    Deliver_Remote({{"t11_level_list", "0"}});
    Run_Frames(2);
    EXPECT_TRUE(Shown(zero));
}

namespace
{
// Both enumerations have an Opened with the value 0, so a key made of the number alone would mix
// their events.
enum class e_Ui_Event
{
    Opened,
    Closed
};
enum class e_Shop_Event
{
    Opened
};
} // namespace

TEST(Event_Target_Test, Events_Are_Keyed_By_Enumeration_Value_And_Type_With_Separate_Payload_Forms)
{
    Engine engine;
    auto* target = engine.Create_Object("Events")->Add_Component<Event_Target>();
    // Emitting and removing without listeners must not create the dictionary.
    target->Emit_Event(e_Ui_Event::Opened);
    target->Emit_Event(e_Ui_Event::Opened, Event_Payload(3));
    target->Off_Event(e_Ui_Event::Closed, Event_Target::Plain_Listener{});
    EXPECT_FALSE(target->eventDictionary) << "nobody registered: nothing made";

    std::vector<std::string> heard;
    // On_Event returns what Off_Event needs to remove this listener. Listeners with a payload and
    // those without are kept apart, and an event reaches only the form it was emitted in.
    auto with = target->On_Event(e_Ui_Event::Opened,
                                 std::function<void(const Event_Payload&)>(
                                     [&](const Event_Payload& p)
                                     { heard.push_back("payload " + std::to_string(p.i1) + " " + p.s1); }));
    auto plain =
        target->On_Event(e_Ui_Event::Opened, std::function<void()>([&] { heard.push_back("plain"); }));
    target->On_Event(e_Shop_Event::Opened, std::function<void()>([&] { heard.push_back("shop"); }));

    target->Emit_Event(e_Ui_Event::Opened, Event_Payload(2, "tokyo"));
    target->Emit_Event(e_Ui_Event::Opened);
    target->Emit_Event(e_Shop_Event::Opened);
    target->Emit_Event(e_Ui_Event::Closed);
    // Built from text alone, the payload keeps 0 as its number, heard as "payload 0 rio".
    target->Emit_Event(e_Ui_Event::Opened, Event_Payload("rio"));
    EXPECT_EQ(heard, (std::vector<std::string>{"payload 2 tokyo", "plain", "shop", "payload 0 rio"}));

    heard.clear();
    target->Off_Event(e_Ui_Event::Opened, with);
    target->Off_Event(e_Shop_Event::Opened, plain); // another event's listener: nothing
    target->Emit_Event(e_Ui_Event::Opened, Event_Payload(1));
    target->Emit_Event(e_Ui_Event::Opened);
    target->Emit_Event(e_Shop_Event::Opened);
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "shop"}));
}

TEST(Link_Opener_Test, Only_Web_Links_Are_Opened)
{
    Engine engine;
    Url_Opener::Set_Record_Mode(true);
    Url_Opener::Take_Opened();
    auto* link = engine.Create_Object("Link")->Add_Component<Link_Opener>();
    // The scheme alone does not decide: the last https address contains spaces and is refused as
    // well.
    for (const char* address :
         {"https://example.com/privacy", "http://example.com/terms", "file:///etc/passwd",
          "javascript:alert(1)", "https://example.com/a b; rm -rf ~", ""})
    {
        link->Link = address;
        link->Open_Link();
    }
    EXPECT_EQ(Url_Opener::Take_Opened(),
              (std::vector<std::string>{"https://example.com/privacy", "http://example.com/terms"}));
}

TEST(CheatUI_Test, The_Development_Panel_Removes_Itself_At_Once)
{
    Log_Capture log;
    Engine engine;
    // The Ref turns false once its object is destroyed, where a plain pointer would dangle.
    Ref<Game_Object> panel(engine.Create_Object("CheatUI"));
    panel->Add_Component<CheatUI>();
    engine.Run_Frame(1.0 / 60.0);
    EXPECT_FALSE(panel);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"CheatUI > Chect ui is not enabled"}));
}
