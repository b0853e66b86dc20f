/*
 * Tests several small components: displays shown or hidden by a cohort number, an event hub used
 * from code and from scripts, a link opener, and a development panel that removes itself. The
 * cohort tests need the running game, because the number comes from a default that a remote value
 * can replace. The others build a bare Engine, add the component and call it directly. The script
 * tests go through the reflected method table and check that both routes meet at the same
 * listeners.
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
    // Starts the game and runs a frame before a test makes its displays, so they meet a game that
    // is already running.
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        Run_Frames(1);
    }

    // A display over two objects of its own, as a scene would set it up.
    Show_On_Cohort* Make(std::vector<int> cohorts, bool own_object)
    {
        // The display is created inactive, filled in and only then switched on, so that it never
        // becomes active with an empty cohort list or without its objects.
        Engine& engine = Get_Engine();
        Game_Object* o = engine.Create_Object("Cohort_Display");
        o->Set_Active(false);
        auto* display = o->Add_Component<Show_On_Cohort>();
        display->Cohorts = std::move(cohorts);
        // With own_object the list of objects stays empty, and the display is expected to show or
        // hide the object it sits on.
        if (!own_object)
            for (const char* name : {"A", "B"})
            {
                Game_Object* shown = engine.Create_Object(name);
                // These start hidden, so when they are found active it is the display that
                // switched them on.
                shown->Set_Active(false);
                display->Objects.emplace_back(shown);
            }
        o->Set_Active(true);
        return display;
    }

    // Expects a display from Make, with either no objects or two; a single object would be read
    // past the end of the list.
    static bool Shown(const Show_On_Cohort* d)
    {
        if (d->Objects.empty())
            return d->Object().Active_Self();
        return d->Objects[0]->Active_Self() && d->Objects[1]->Active_Self();
    }
    // Not simply the opposite of Shown: with one object active and the other not, both functions
    // return false, so a half switched pair fails either check.
    static bool Hidden(const Show_On_Cohort* d)
    {
        if (d->Objects.empty())
            return !d->Object().Active_Self();
        return !d->Objects[0]->Active_Self() && !d->Objects[1]->Active_Self();
    }
};

TEST_F(Show_On_Cohort_Test, Displays_Follow_The_Default_Variant_Then_The_Remote_One)
{
    // Covers a cohort of 0 alone, a list of two with objects, the same list on the display's own
    // object, and a cohort that matches only after the remote value arrives.
    Show_On_Cohort* zero = Make({0}, false);
    Show_On_Cohort* later = Make({1, 2}, false);
    Show_On_Cohort* own = Make({1, 2}, true);
    Show_On_Cohort* three = Make({3}, true);
    Run_Frames(1);
    EXPECT_TRUE(Shown(zero)) << "the default value 0 from the first frame";
    EXPECT_TRUE(Hidden(later));
    EXPECT_TRUE(Hidden(own)) << "no objects: its own object";
    EXPECT_TRUE(Hidden(three));

    // The remote value comes as text and replaces the default 0. Displays that have already been
    // decided must change: zero goes dark and three, hidden until now, appears.
    Deliver_Remote({{"t11_level_list", "3"}});
    Run_Frames(2);
    EXPECT_TRUE(Hidden(zero));
    EXPECT_TRUE(Hidden(later)) << "[1, 2] with the value 3";
    EXPECT_TRUE(Hidden(own));
    EXPECT_TRUE(Shown(three));

    // A destroyed display is no longer told.
    Get_Engine().Destroy(&three->Object());
    Run_Frames(1);
    // Made after the delivery, so it must go by the value 3 and not by the default 0, which would
    // have shown it.
    Show_On_Cohort* stays = Make({0}, false);
    Run_Frames(1);
    EXPECT_TRUE(Hidden(stays));
}

TEST_F(Show_On_Cohort_Test, A_Display_For_0_Stays_Shown_When_The_Remote_Value_Is_0)
{
    // The remote value equals the default, so its arrival must not hide a display that is already
    // right.
    Show_On_Cohort* zero = Make({0}, false);
    Run_Frames(1);
    Deliver_Remote({{"t11_level_list", "0"}});
    Run_Frames(2);
    EXPECT_TRUE(Shown(zero));
}

namespace
{
// Opened has the value 0 here and in the shop enumeration below. A key made of the number alone
// would mix up the two events, which is what the tests look for.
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
// These descriptions supply the names that scripts spell out, such as e_Ui_Event::Opened.
STOMP_REFLECT_ENUM(e_Ui_Event, Opened, Closed);
STOMP_REFLECT_ENUM(e_Shop_Event, Opened);

namespace
{
// What a script's callbacks reach; its fields describe both enumerations, as a component's
// fields describe the game's.
class Event_Listener_Probe : public Component
{
public:
    e_Ui_Event Ui = e_Ui_Event::Opened;
    e_Shop_Event Shop = e_Shop_Event::Opened;
    // Grows by one with each call and is never reset, so the script test compares running totals.
    int Heard = 0;
    static void Reflect(Reflector& r)
    {
        r.Field("Ui", &Event_Listener_Probe::Ui).Field("Shop", &Event_Listener_Probe::Shop);
        // The name under which the scene callback in the script test finds the method.
        r.Method("Hear", &Event_Listener_Probe::Hear);
    }
    void Hear() { ++Heard; }
};
STOMP_REGISTER_LOCAL_COMPONENT(Event_Listener_Probe);
} // namespace

TEST(Event_Target_Test, Events_Are_Keyed_By_Enumeration_Value_And_Type_With_Separate_Payload_Forms)
{
    Engine engine;
    auto* target = engine.Create_Object("Events")->Add_Component<Event_Target>();
    // Emitting and removing before anybody has registered must work without creating the
    // dictionary.
    target->Emit_Event(e_Ui_Event::Opened);
    target->Emit_Event(e_Ui_Event::Opened, Event_Payload(3));
    target->Off_Event(e_Ui_Event::Closed, Event_Target::Plain_Listener{});
    EXPECT_FALSE(target->eventDictionary) << "nobody registered: nothing made";

    std::vector<std::string> heard;
    // Listeners with and without a payload are kept apart even for the same event: an emit reaches
    // only the form it was made with. The returned handles are what Off_Event needs later.
    auto with = target->On_Event(e_Ui_Event::Opened,
                                 std::function<void(const Event_Payload&)>(
                                     [&](const Event_Payload& p)
                                     { heard.push_back("payload " + std::to_string(p.i1) + " " + p.s1); }));
    auto plain =
        target->On_Event(e_Ui_Event::Opened, std::function<void()>([&] { heard.push_back("plain"); }));
    target->On_Event(e_Shop_Event::Opened, std::function<void()>([&] { heard.push_back("shop"); }));

    // Five emits give four entries. Closed has no listener, and a payload made from text alone
    // leaves its number at 0, hence "payload 0 rio".
    target->Emit_Event(e_Ui_Event::Opened, Event_Payload(2, "tokyo"));
    target->Emit_Event(e_Ui_Event::Opened);
    target->Emit_Event(e_Shop_Event::Opened);
    target->Emit_Event(e_Ui_Event::Closed);
    target->Emit_Event(e_Ui_Event::Opened, Event_Payload("rio"));
    EXPECT_EQ(heard, (std::vector<std::string>{"payload 2 tokyo", "plain", "shop", "payload 0 rio"}));

    heard.clear();
    // Takes away the payload listener only. Of the three emits that follow, the first is then
    // heard by nobody, while the plain and the shop listener still answer.
    target->Off_Event(e_Ui_Event::Opened, with);
    target->Off_Event(e_Shop_Event::Opened, plain); // another event's listener: nothing
    target->Emit_Event(e_Ui_Event::Opened, Event_Payload(1));
    target->Emit_Event(e_Ui_Event::Opened);
    target->Emit_Event(e_Shop_Event::Opened);
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "shop"}));
}

// A script names events "Enum_Type::Value" and listens with a scene callback; the keys are the
// code's own, so a script's emit reaches listeners added in code and the other way round.
TEST(Event_Target_Test, Scripts_Reach_Every_Member_By_Name_On_The_Same_Keys_As_The_Code)
{
    // Captures from the start, so that the correct calls can be shown to log nothing before the
    // wrong names are tried.
    Log_Capture log;
    Engine engine;
    auto* target = engine.Create_Object("Events")->Add_Component<Event_Target>();
    auto* probe = engine.Create_Object("Probe")->Add_Component<Event_Listener_Probe>();
    // Calls a method the way a script does: it is looked up by name and number of arguments, so
    // On_Event with two arguments and with three can be different entries. The result comes back
    // as text.
    auto call = [&](const char* name, std::vector<Variant> args)
    {
        std::string error, returned;
        const Method_Info* m = target->Type().Find_Method(name, args.size());
        EXPECT_TRUE(m && m->call(target, args, error, &returned)) << name << ": " << error;
        return returned;
    };
    const Variant hear = Variant::From_Json(R"({"target": "Probe", "method": "Hear"})");
    // Passed as an extra last argument, this selects the payload form of On_Event and Off_Event.
    const Variant payload = Variant::From_Bool(true);

    // The id comes back as text and is turned into a number again for Off_Event further down.
    const std::string plain_id = call("On_Event", {Variant::From_String("e_Ui_Event::Opened"), hear});
    const std::string payload_id =
        call("On_Event", {Variant::From_String("e_Ui_Event::Opened"), hear, payload});
    std::vector<std::string> code_heard;
    target->On_Event(e_Shop_Event::Opened, std::function<void()>([&] { code_heard.push_back("shop"); }));

    call("Emit_Event", {Variant::From_String("e_Ui_Event::Opened")});
    EXPECT_EQ(probe->Heard, 1) << "the argument-free event only";
    call("Emit_Event",
         {Variant::From_String("e_Ui_Event::Opened"), Variant::From_Json(R"({"i1": 7, "s1": "rio"})")});
    EXPECT_EQ(probe->Heard, 2);
    // Hear takes no arguments, so a script's callback finds the payload on the target instead.
    EXPECT_EQ(target->Last_Payload.i1, 7);
    EXPECT_EQ(target->Last_Payload.s1, "rio");
    target->Emit_Event(e_Ui_Event::Opened);
    EXPECT_EQ(probe->Heard, 3) << "the code's emit reaches the script's listener";
    call("Emit_Event", {Variant::From_String("e_Shop_Event::Opened")});
    EXPECT_EQ(code_heard, (std::vector<std::string>{"shop"}))
        << "the script's emit reaches the code's listener";
    call("Emit_Event", {Variant::From_String("e_Ui_Event::Closed")});
    EXPECT_EQ(probe->Heard, 3) << "nobody listens to Closed";

    call("Off_Event", {Variant::From_String("e_Ui_Event::Opened"), Variant::From_Int(std::stoi(plain_id))});
    call("Emit_Event", {Variant::From_String("e_Ui_Event::Opened")});
    EXPECT_EQ(probe->Heard, 3);
    // The flag is needed here too, because this listener was registered in the payload form.
    call("Off_Event",
         {Variant::From_String("e_Ui_Event::Opened"), Variant::From_Int(std::stoi(payload_id)), payload});
    call("Emit_Event",
         {Variant::From_String("e_Ui_Event::Opened"), Variant::From_Json(R"({"i1": 1, "s1": ""})")});
    EXPECT_EQ(probe->Heard, 3);
    EXPECT_TRUE(log.Texts().empty());

    // A name that is no value of a described enumeration is logged and changes nothing.
    for (const char* bad : {"e_Ui_Event::Shut", "Opened", "No_Such_Enum::Opened"})
    {
        // The names fail in different ways: an unknown value, a missing type and an unknown type.
        // Each registration answers -1 in place of an id.
        EXPECT_EQ(call("On_Event", {Variant::From_String(bad), hear}), "-1") << bad;
        call("Emit_Event", {Variant::From_String(bad)});
    }
    // Three bad names, each used once to listen and once to emit, make six lines.
    EXPECT_EQ(log.Texts().size(), 6u);
    EXPECT_EQ(probe->Heard, 3);
}

TEST(Link_Opener_Test, Only_Web_Links_Are_Opened)
{
    Engine engine;
    // In record mode the addresses are collected for Take_Opened, and the call after it discards
    // anything recorded earlier.
    Url_Opener::Set_Record_Mode(true);
    Url_Opener::Take_Opened();
    auto* link = engine.Create_Object("Link")->Add_Component<Link_Opener>();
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
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<Game_Object> panel(engine.Create_Object("CheatUI"));
    panel->Add_Component<CheatUI>();
    engine.Run_Frame(1.0 / 60.0);
    EXPECT_FALSE(panel);
    // The line is compared letter for letter, and it must be the only one logged.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"CheatUI > Chect ui is not enabled"}));
}
