/*
 * Checks text entry into a field: focus, the character limit, the label and placeholder, and who
 * is told about changes. SetUp builds a field with a label and placeholder, two end-edit callbacks
 * found by method name, and one value listener, which all write to a shared list. Text goes in
 * through Type_Text, which needs focus, and editing ends with a press elsewhere or with Submit,
 * which then runs the end-edit handlers.
 */
#include <string>
#include <vector>

#include "UI_Fixture.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Input_Field.h"
#include "platform/ui/Text.h"

namespace
{
// Keeps the order of notifications across both kinds of handler; cleared in SetUp because it
// outlives each test.
std::vector<std::string> g_Seen;

class Text_Receiver : public Component
{
public:
    static void Reflect(Reflector& r)
    {
        r.Method("Got", &Text_Receiver::Got).Method("Ping", &Text_Receiver::Ping);
    }
    // Its entry has an empty argument, yet it receives the field's final text, as in "got Zo".
    void Got(std::string text) { g_Seen.push_back("got " + text); }
    // Takes no parameter, so it shows that an end-edit callback may ignore the text.
    void Ping() { g_Seen.push_back("ping"); }
};

class Input_Field_Test : public UI_Fixture
{
protected:
    void SetUp() override
    {
        g_Seen.clear();
        canvas = Make_Canvas();
        Image* box =
            Make_Graphic(&canvas->Object(), "Name", {0, 0}, {400, 100}); // pixels 170..370 x 455..505
        field = box->Object().Add_Component<Input_Field>();
        label = Make_Graphic<Text>(&box->Object(), "Label", {0, 0}, {400, 100});
        placeholder = engine.Create_Object("Placeholder", &box->Object());
        field->Text_Component = label;
        field->Placeholder = placeholder;
        field->Character_Limit = 4;
        receiver = engine.Create_Object("Receiver")->Add_Component<Text_Receiver>();
        field->On_End_Edit.push_back({receiver, "Got", {}});
        field->On_End_Edit.push_back({receiver, "Ping", {}});
        field->Add_Value_Changed_Listener([](const std::string& t) { g_Seen.push_back("changed " + t); });
    }

    Canvas* canvas = nullptr;
    Input_Field* field = nullptr;
    Text* label = nullptr;
    Game_Object* placeholder = nullptr;
    Text_Receiver* receiver = nullptr;
};

TEST_F(Input_Field_Test, Typing_Needs_Focus_Respects_The_Limit_And_Ends_On_A_Press_Elsewhere)
{
    field->Type_Text("ignored"); // not focused yet
    EXPECT_EQ(field->Get_Text(), "");
    Tap({270, 480});
    ASSERT_TRUE(field->Is_Focused());
    // The limit of 4 counts characters, not bytes: the four kept take five bytes, and the "?" is
    // dropped.
    field->Type_Text("Zo\xC3\xAB!?"); // five characters, one of two bytes
    EXPECT_EQ(field->Get_Text(), "Zo\xC3\xAB!");
    EXPECT_EQ(label->Get_Text(), "Zo\xC3\xAB!");
    EXPECT_FALSE(placeholder->Active_Self());
    field->Backspace();
    // The second step back removes both bytes of the accented letter, leaving no broken UTF-8.
    field->Backspace();
    EXPECT_EQ(field->Get_Text(), "Zo");

    Tap({10, 10}); // nothing there: the focus leaves
    EXPECT_FALSE(field->Is_Focused());
    // Typing several characters in one call gives one change notice, and the end-edit callbacks
    // follow in list order.
    EXPECT_EQ(g_Seen, (std::vector<std::string>{"changed Zo\xC3\xAB!", "changed Zo\xC3\xAB", "changed Zo",
                                                "got Zo", "ping"}));
}

TEST_F(Input_Field_Test, Setting_The_Same_Text_Or_Without_Notify_Stays_Quiet)
{
    // The field is already empty, so this is no change and nobody is told.
    field->Set_Text("");
    field->Set_Text_Without_Notify("Ana");
    EXPECT_TRUE(g_Seen.empty());
    EXPECT_EQ(label->Get_Text(), "Ana");
    field->Set_Text("");
    EXPECT_TRUE(placeholder->Active_Self());
    EXPECT_EQ(g_Seen, (std::vector<std::string>{"changed "}));

    field->Interactable = false;
    field->Activate();
    EXPECT_FALSE(field->Is_Focused());
}
TEST_F(Input_Field_Test, Run_Time_Listeners_Hear_Their_Kind_Until_Removed)
{
    // Drops the scene callbacks; the value listener from SetUp stays but writes to g_Seen, not to
    // this test's list.
    field->On_End_Edit.clear();
    std::vector<std::string> heard;
    int value_id =
        field->Add_Value_Changed_Listener([&](const std::string& t) { heard.push_back("value " + t); });
    int end_id = field->Add_End_Edit_Listener([&](const std::string& t) { heard.push_back("end " + t); });
    Subscription end_sub =
        field->Subscribe_End_Edit([&](const std::string& t) { heard.push_back("sub " + t); });
    EXPECT_NE(value_id, end_id); // one id space: removing one kind never takes the other

    field->Activate();
    field->Type_Text("A");
    field->Submit();
    EXPECT_EQ(heard, (std::vector<std::string>{"value A", "end A", "sub A"}));

    heard.clear();
    field->Remove_Listener(value_id);
    end_sub.Cancel();
    field->Activate();
    field->Type_Text("B");
    field->Submit();
    // Submit left the first text in place, so "B" was appended to "A". Only the end-edit listener
    // that was not removed is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"end AB"}));
}
} // namespace
