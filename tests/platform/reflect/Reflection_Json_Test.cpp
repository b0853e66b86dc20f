/*
 * Checks that components can be read, written and called through text alone: a dotted path picks a
 * field or method, and JSON carries the value, the arguments or the result. The probe components
 * publish members through Reflect, and the fixture builds a small scene and joins path lookup with
 * conversion in Dump and Set. Both start at the same probe component, and a path may go on through
 * records, lists, maps and references. Objects are written as scene paths, so the names chosen in
 * SetUp are part of the expected strings. Failures come back as text, which the tests match by
 * fragment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/math/Colour.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/Reflection_Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

enum class Json_Probe_State
{
    Locked,
    Buyable,
    Owned
};
// The names listed here are the JSON spelling of the values: "Owned" is read and written as text,
// and an unlisted name such as "Sold" is refused.
STOMP_REFLECT_ENUM(Json_Probe_State, Locked, Buyable, Owned);

namespace
{
// A plain record, not a component. It serves as a list element, a single field, a method argument
// and a return value, and the tests fill it by position, so Name must stay ahead of Count.
struct Json_Probe_Entry
{
    std::string Name;
    int Count = 0;
    static void Reflect(Reflector& r)
    {
        // Dumps are compared as whole strings with Name first, so adding or reordering fields here
        // changes the text expected for Entries, Best and Best_Entry.
        r.Field("Name", &Json_Probe_Entry::Name);
        r.Field("Count", &Json_Probe_Entry::Count);
    }
};

class Json_Popup : public Component
{
public:
    bool Music_On = true;
    // Left out of Reflect; the tests read it straight from the object to count the calls that
    // reached Show.
    int Shown = 0;
    static void Reflect(Reflector& r)
    {
        r.Field("Music_On", &Json_Popup::Music_On);
        r.Method("Show", &Json_Popup::Show);
    }
    void Show() { ++Shown; }
};
STOMP_REGISTER_LOCAL_COMPONENT(Json_Popup);

class Json_Probe : public Component
{
public:
    bool Flag = false;
    int Count = 0;
    // Tested with 9000000000, which is past the 32-bit limit of 2147483647, so a conversion that
    // narrows to int would show.
    int64_t Big = 0;
    float Speed = 0.0f;
    double Time = 0.0;
    std::string Label;
    Vec2 Size;
    Vec3 Offset;
    Quat Turn;
    Colour Tint;
    Json_Probe_State State = Json_Probe_State::Locked;
    std::vector<std::string> Names;
    std::vector<Json_Probe_Entry> Entries;
    Json_Probe_Entry Best;
    Ref<Game_Object> Target;
    Ref<Json_Popup> Popup;
    Scene_Callback On_Click;
    std::map<std::string, int> Prices;
    std::vector<std::pair<std::string, int>> Config_Values; // keeps its order
    int Clicks = 0;
    // Starts true so that false after a call proves that Click_Then ran and received an empty
    // function.
    bool Had_Callback = true;

    static void Reflect(Reflector& r)
    {
        r.Field("Flag", &Json_Probe::Flag);
        r.Field("Count", &Json_Probe::Count);
        r.Field("Big", &Json_Probe::Big);
        r.Field("Speed", &Json_Probe::Speed);
        r.Field("Time", &Json_Probe::Time);
        r.Field("Label", &Json_Probe::Label);
        r.Field("Size", &Json_Probe::Size);
        r.Field("Offset", &Json_Probe::Offset);
        r.Field("Turn", &Json_Probe::Turn);
        r.Field("Tint", &Json_Probe::Tint);
        r.Field("State", &Json_Probe::State);
        r.Field("Names", &Json_Probe::Names);
        r.Field("Entries", &Json_Probe::Entries);
        r.Field("Best", &Json_Probe::Best);
        r.Field("Target", &Json_Probe::Target);
        r.Field("Popup", &Json_Probe::Popup);
        r.Field("On_Click", &Json_Probe::On_Click);
        r.Field("Prices", &Json_Probe::Prices);
        // This list of pairs is written as a JSON object, as a map is, not as an array.
        r.Field("Config_Values", &Json_Probe::Config_Values);
        r.Method("Click", &Json_Probe::Click);
        r.Method("Click_Then", &Json_Probe::Click_Then);
    }
    void Click(int n) { Clicks += n; }
    void Click_Then(std::function<void()> done)
    {
        ++Clicks;
        Had_Callback = bool(done);
        // Calling an empty std::function throws, and null is a permitted argument, so the call is
        // guarded.
        if (done)
            done();
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Json_Probe);

// Queries and operations of several forms, as a script calls them.
class Json_Query : public Component
{
public:
    int Base = 40;
    std::string Last;

    static void Reflect(Reflector& r)
    {
        r.Method("Sum", &Json_Query::Sum);
        r.Method("Label", &Json_Query::Label);
        r.Method("Popup_Of", &Json_Query::Popup_Of);
        r.Method("Objects", &Json_Query::Objects);
        r.Method("Best_Entry", &Json_Query::Best_Entry);
        r.Method("Count_Entries", &Json_Query::Count_Entries);
        r.Method("Twice", &Json_Query::Twice);
        // Note is overloaded, so its bare address would be ambiguous; each cast picks one form.
        // Both go under the same name, and the number of arguments tells them apart at lookup.
        r.Method("Note", static_cast<void (Json_Query::*)()>(&Json_Query::Note));
        r.Method("Note", static_cast<void (Json_Query::*)(const std::string&)>(&Json_Query::Note));
        r.Method("Tick_Twice", &Json_Query::Tick_Twice);
    }
    int Sum(int more) const { return Base + more; }
    const std::string& Label() const { return Last; }
    // A null result is a valid answer here: the UI object has no popup, and the call then returns
    // null instead of failing.
    Json_Popup* Popup_Of(Game_Object* o) const { return o ? o->Get_Component<Json_Popup>() : nullptr; }
    // popup must not be null, as it is dereferenced at once. Naming an object without that
    // component fails while the argument is converted, before this body runs.
    std::vector<Game_Object*> Objects(Json_Popup* popup) const { return {&popup->Object(), &Object()}; }
    Json_Probe_Entry Best_Entry(const std::vector<Json_Probe_Entry>& entries) const
    {
        // The search starts from a count of 0 and replaces only on a strictly larger one. Counts 1
        // and 5 give the second entry, equal counts keep the earlier one, and an empty list gives
        // a default entry.
        Json_Probe_Entry best;
        for (auto& e : entries)
            if (e.Count > best.Count)
                best = e;
        return best;
    }
    int Count_Entries(std::vector<Json_Probe_State> states) const { return int(states.size()); }
    // Static, yet registered and called through a component like the others; the component plays
    // no part in the result.
    static int Twice(int n) { return 2 * n; }
    void Note() { Last = "plain"; }
    void Note(const std::string& text) { Last = text; }
    int Ticks = 0;
    // A coroutine: the first increment happens when the call starts it, the second after the next
    // frame resumes it, so Ticks reads 1 and then 2.
    Routine Tick_Twice()
    {
        ++Ticks;
        co_await Wait_Next_Frame{};
        ++Ticks;
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Json_Query);

class Reflection_Json_Test : public ::testing::Test
{
protected:
    // UI is made before Settings_Popup because it is the parent, which gives the popup the path
    // UI/Settings_Popup. Control has no parent, so its path is its name alone.
    void SetUp() override
    {
        engine.Create_Scene("Main");
        ui = engine.Create_Object("UI");
        popup_object = engine.Create_Object("Settings_Popup", ui);
        popup = popup_object->Add_Component<Json_Popup>();
        probe = engine.Create_Object("Control")->Add_Component<Json_Probe>();
    }

    // Reads the field at path as JSON. A failed lookup is returned in the same string behind
    // "error: ", so tests can search the result for the message.
    std::string Dump(const char* path)
    {
        const Type_Info* type = nullptr;
        void* address = nullptr;
        std::string error;
        if (!Resolve_Field_Path(probe, path, type, address, error))
            return "error: " + error;
        return Value_To_Json(type, address);
    }

    // Writes JSON to the field at path and returns the error, or an empty string on success.
    std::string Set(const char* path, const char* json)
    {
        const Type_Info* type = nullptr;
        void* address = nullptr;
        std::string error;
        // The lookup must come first, as it fills in type and address; when it fails, the || skips
        // the conversion, which would otherwise get null pointers.
        if (!Resolve_Field_Path(probe, path, type, address, error) ||
            !Value_From_Json(type, address, json, error))
            return error;
        return "";
    }

    Engine engine;
    // Plain pointers are not cleared when an object is destroyed, unlike the Ref fields of the
    // probe, so a test that destroys the popup must not use these two afterwards.
    Game_Object* ui = nullptr;
    Game_Object* popup_object = nullptr;
    Json_Popup* popup = nullptr;
    Json_Probe* probe = nullptr;
};

TEST_F(Reflection_Json_Test, Values_Read_And_Write_Back_The_Same_Json)
{
    // Each text has the exact form a dump writes, without spaces, and the float 0.1 must come back
    // as 0.1, not as 0.100000001. Target appears twice so that null has to clear the reference set
    // by the earlier row.
    const std::pair<const char*, const char*> cases[] = {
        {"Flag", "true"},
        {"Count", "-3"},
        {"Big", "9000000000"},
        {"Speed", "0.1"},
        {"Time", "2.5"},
        {"Label", "\"Stomp \\\"it\\\"\""},
        {"Size", "[1,2]"},
        {"Offset", "[1,-2.5,3]"},
        {"Turn", "[0,0,0,1]"},
        {"Tint", "[1,0.5,0,1]"},
        {"State", "\"Owned\""},
        {"Names", "[\"a\",\"b\"]"},
        {"Entries", "[{\"Name\":\"x\",\"Count\":2}]"},
        {"Best", "{\"Name\":\"y\",\"Count\":7}"},
        {"Target", "\"UI/Settings_Popup\""},
        {"Popup", "\"UI/Settings_Popup\""},
        {"On_Click", "{\"target\":\"Control\",\"method\":\"Click\",\"arg\":2}"},
        {"Target", "null"},
        {"Prices", "{\"Cap\":250,\"Boots\":100}"}, // a map reads back in key order
        {"Config_Values", "{\"t11_level_list\":0,\"bonus_levels\":1}"},
    };
    for (auto& [path, json] : cases)
    {
        EXPECT_EQ(Set(path, json), "") << path;
        // Prices goes in with Cap first and comes out with Boots first, so it cannot match its own
        // input and is compared after the loop.
        if (std::string(path) != "Prices")
        {
            EXPECT_EQ(Dump(path), json) << path;
        }
    }
    EXPECT_EQ(Dump("Prices"), "{\"Boots\":100,\"Cap\":250}");
    EXPECT_EQ(probe->State, Json_Probe_State::Owned);
    // On_Click was filled from JSON in the loop. Invoking it must find Control, this probe's own
    // object, and pass the stored argument 2 to Click, taking Clicks from 0 to 2.
    probe->On_Click.Invoke();
    EXPECT_EQ(probe->Clicks, 2);
}

TEST_F(Reflection_Json_Test, A_Reference_To_A_Destroyed_Object_Dumps_As_Null)
{
    // A reference may also be given as an object with a "ref" key, besides the bare path string.
    ASSERT_EQ(Set("Popup", "{\"ref\": \"UI/Settings_Popup\"}"), "");
    EXPECT_EQ(probe->Popup.Get(), popup);
    engine.Destroy(popup_object);
    // A frame runs between the destroy and the dump, so the test makes no promise that the
    // reference reads as null at once.
    engine.Run_Frame(0.0);
    EXPECT_EQ(Dump("Popup"), "null");
}

TEST_F(Reflection_Json_Test, Bad_Values_Say_What_Is_Wrong)
{
    struct Bad
    {
        const char* path;
        const char* json;
        const char* what;
    };
    // The last column is a fragment of the message. Errors inside a value give their place in it:
    // item 0 of the list, then its Name, is /0/Name. A fraction for an int is refused, not
    // rounded.
    const Bad cases[] = {
        {"Speed", "\"fast\"", "expected a number"},
        {"Count", "1.5", "expected a whole number"},
        {"State", "\"Sold\"", "unknown Json_Probe_State value 'Sold'"},
        {"Offset", "[1, 2]", "expected [x, y, z]"},
        {"Entries", "[{\"Name\": 3}]", "/0/Name: expected a text"},
        {"Best", "{\"Nam\": \"x\"}", "/Nam: unknown field 'Nam'"},
        {"Target", "\"UI/Nowhere\"", "no object 'UI/Nowhere'"},
        {"Popup", "\"UI\"", "'UI' has no Json_Popup"},
        {"Flag", "tru", "malformed JSON"},
    };
    for (auto& c : cases)
    {
        const std::string error = Set(c.path, c.json);
        EXPECT_NE(error.find(c.what), std::string::npos) << c.path << ": " << error;
    }
}

TEST_F(Reflection_Json_Test, Field_Paths_Go_Through_Records_Lists_And_References)
{
    probe->Entries = {{"a", 1}, {"b", 2}};
    probe->Best = {"best", 9};
    probe->Target = popup_object;
    probe->Popup = popup;
    popup->Music_On = false;

    EXPECT_EQ(Dump("Entries.1.Count"), "2");
    EXPECT_EQ(Dump("Best.Name"), "\"best\"");
    EXPECT_EQ(Dump("Popup.Music_On"), "false");
    // Target refers to an object, not a component, so the next part may be a field found among its
    // components, or a component name that settles which one is meant.
    EXPECT_EQ(Dump("Target.Music_On"), "false");
    EXPECT_EQ(Dump("Target.Json_Popup.Music_On"), "false");
    // Writing through a reference changes the popup itself, not a copy held by the probe.
    EXPECT_EQ(Set("Popup.Music_On", "true"), "");
    EXPECT_TRUE(popup->Music_On);
    probe->Prices = {{"Cap", 250}};
    EXPECT_EQ(Dump("Prices.Cap"), "250");
    // A map key works as a path part when the key exists; a missing one such as Hat is an error
    // and is not added.
    EXPECT_EQ(Set("Prices.Cap", "300"), "");
    EXPECT_EQ(probe->Prices["Cap"], 300);

    // With two entries the valid indexes are 0 and 1. Target.Json_Popup fails because it stops at
    // a component, which is not a value that can be dumped.
    const std::pair<const char*, const char*> errors[] = {
        {"Nope", "Json_Probe has no field 'Nope'"},
        {"Entries.5", "has 2 entries"},
        {"Entries.2", "has 2 entries"}, // one past the end
        {"Entries.-1", "expected an index"},
        {"Entries.x", "expected an index"},
        {"Best.Nope", "no field 'Nope'"},
        {"Count.Sub", "has no part 'Sub'"},
        {"Target.Volume", "no component of 'UI/Settings_Popup' has a field 'Volume'"},
        {"Target.Json_Popup", "names a component"},
        {"Entries..Count", "empty name"},
        {"Prices.Hat", "'Prices' has no key 'Hat'"},
    };
    for (auto& [path, what] : errors)
        EXPECT_NE(Dump(path).find(what), std::string::npos) << path << ": " << Dump(path);

    probe->Popup = nullptr;
    EXPECT_NE(Dump("Popup.Music_On").find("'Popup' refers to nothing"), std::string::npos);
}

TEST_F(Reflection_Json_Test, Method_Paths_Follow_References_Like_Fields)
{
    probe->Popup = popup;
    probe->Target = popup_object;
    struct Case
    {
        const char* path;
        Component* target;
    };
    // Click stays on the probe, while the other three paths reach the same popup by different
    // routes.
    const Case found[] = {
        {"Click", probe}, {"Popup.Show", popup}, {"Target.Show", popup}, {"Target.Json_Popup.Show", popup}};
    for (auto& c : found)
    {
        Component* target = nullptr;
        const Method_Info* method = nullptr;
        std::string error;
        ASSERT_TRUE(Resolve_Method_Path(probe, c.path, target, method, error)) << c.path << ": " << error;
        EXPECT_EQ(target, c.target) << c.path;
        std::string call_error;
        // Click needs an int and gets no arguments here, so its failure is excused by name; the
        // Show paths must succeed, which makes Shown 3.
        EXPECT_TRUE(method->invoke(target, {}, call_error) || std::string(c.path) == "Click") << c.path;
    }
    EXPECT_EQ(popup->Shown, 3);

    // The last part names the method and the parts before it must lead to a component, so a plain
    // number such as Count cannot be passed through.
    const std::pair<const char*, const char*> errors[] = {
        {"Nope", "Json_Probe has no callable method \"Nope\""},
        {"Popup.Nope", "Json_Popup has no callable method \"Nope\""},
        {"Count.Show", "'Count' is no reference"},
        {"Target.Nope", "no component of 'UI/Settings_Popup' has a method \"Nope\""},
        {"Target.Json_Probe.Show", "'UI/Settings_Popup' has no Json_Probe"},
        {"Missing.Show", "Json_Probe has no field 'Missing'"},
    };
    for (auto& [path, what] : errors)
    {
        Component* target = nullptr;
        const Method_Info* method = nullptr;
        std::string error;
        EXPECT_FALSE(Resolve_Method_Path(probe, path, target, method, error)) << path;
        EXPECT_NE(error.find(what), std::string::npos) << path << ": " << error;
    }
    probe->Popup = nullptr;
    Component* target = nullptr;
    const Method_Info* method = nullptr;
    std::string error;
    EXPECT_FALSE(Resolve_Method_Path(probe, "Popup.Show", target, method, error));
    EXPECT_NE(error.find("refers to nothing"), std::string::npos) << error;
}

TEST_F(Reflection_Json_Test, A_Callback_Argument_May_Be_Null_And_Nothing_Else)
{
    const Method_Info* method = probe->Type().Find_Method("Click_Then");
    ASSERT_NE(method, nullptr);
    std::string error;
    // One null argument, not an empty argument list: it becomes an empty function, and the method
    // still runs.
    EXPECT_TRUE(method->invoke(probe, {Variant{}}, error)) << error;
    EXPECT_EQ(probe->Clicks, 1);
    EXPECT_FALSE(probe->Had_Callback);
    EXPECT_FALSE(method->invoke(probe, {Variant::From_Int(1)}, error));
    EXPECT_NE(error.find("expected null (no callback)"), std::string::npos) << error;
    // Still 1, so the refused argument stopped the call before the method body.
    EXPECT_EQ(probe->Clicks, 1);
}

TEST_F(Reflection_Json_Test, Call_Arguments_Come_From_A_Json_Array)
{
    std::string error;
    // The way a number is written decides its kind: 1 is an Int and 2.5 a Float. The "ref" form is
    // resolved during parsing, so the argument already holds the object.
    auto args = Variants_From_Json("[1, 2.5, \"x\", true, null, {\"ref\": \"UI/Settings_Popup\"}]", error);
    ASSERT_EQ(args.size(), 6u) << error;
    EXPECT_EQ(args[0].kind, Variant::Kind::Int);
    EXPECT_EQ(args[0].i, 1);
    EXPECT_EQ(args[1].kind, Variant::Kind::Float);
    EXPECT_DOUBLE_EQ(args[1].f, 2.5);
    EXPECT_EQ(args[2].s, "x");
    EXPECT_EQ(args[3].kind, Variant::Kind::Bool);
    EXPECT_TRUE(args[4].Is_Null());
    EXPECT_EQ(args[5].object, popup_object);

    // A single bad item empties the whole result. Arguments are counted from 1 in messages, so the
    // nested list in [1, [2]] is argument 2.
    const std::pair<const char*, const char*> errors[] = {
        {"{\"a\": 1}", "expected an array"},
        {"[1,", "malformed JSON"},
        {"[1, [2]]", "argument 2"},
        {"[{\"ref\": \"Nowhere\"}]", "no object 'Nowhere'"},
    };
    for (auto& [json, what] : errors)
    {
        // Cleared so that a message left by the previous row cannot satisfy this one.
        error.clear();
        EXPECT_TRUE(Variants_From_Json(json, error).empty()) << json;
        EXPECT_NE(error.find(what), std::string::npos) << json << ": " << error;
    }
}
TEST_F(Reflection_Json_Test, A_Call_Returns_What_The_Method_Returned_As_A_Dump_Writes_It)
{
    auto* query = engine.Create_Object("Query")->Add_Component<Json_Query>();
    struct Case
    {
        const char* method;
        std::vector<Variant> args;
        const char* returned;
    };
    // Strings become object or component pointers where the parameter asks for one, and From_Json
    // carries lists and records. Label must stay ahead of Note, which changes the text Label
    // returns. A void method returns null.
    const Case cases[] = {
        {"Sum", {Variant::From_Int(2)}, "42"},
        {"Label", {}, "\"\""},
        {"Popup_Of", {Variant::From_String("UI/Settings_Popup")}, "\"UI/Settings_Popup\""},
        {"Popup_Of", {Variant::From_String("UI")}, "null"},
        {"Objects", {Variant::From_String("UI/Settings_Popup")}, "[\"UI/Settings_Popup\",\"Query\"]"},
        {"Best_Entry",
         {Variant::From_Json(R"([{"Name": "a", "Count": 1}, {"Name": "b", "Count": 5}])")},
         "{\"Name\":\"b\",\"Count\":5}"},
        {"Count_Entries", {Variant::From_Json(R"(["Owned", "Locked"])")}, "2"},
        {"Twice", {Variant::From_Int(21)}, "42"},
        {"Note", {}, "null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method);
        const Method_Info* method = query->Type().Find_Method(c.method, c.args.size());
        ASSERT_NE(method, nullptr);
        std::string error, returned;
        ASSERT_TRUE(method->call(query, c.args, error, &returned)) << error;
        EXPECT_EQ(returned, c.returned);
    }

    // Forms that differ by their arguments are told apart by how many are given.
    std::string error;
    // The table's last call left "plain" in Last, so "hi" and then "plain" each prove a real
    // change.
    ASSERT_TRUE(query->Type().Find_Method("Note", 1)->invoke(query, {Variant::From_String("hi")}, error))
        << error;
    EXPECT_EQ(query->Last, "hi");
    ASSERT_TRUE(query->Type().Find_Method("Note", 0)->invoke(query, {}, error)) << error;
    EXPECT_EQ(query->Last, "plain");

    // An operation that is a routine is started on its component, as the code starts it.
    std::string returned;
    ASSERT_TRUE(query->Type().Find_Method("Tick_Twice")->call(query, {}, error, &returned)) << error;
    // The routine object itself is not a result; the caller sees null, as for a void method.
    EXPECT_EQ(returned, "null");
    EXPECT_EQ(query->Ticks, 1) << "ran to its first wait";
    engine.Run_Frame(1.0 / 60.0);
    EXPECT_EQ(query->Ticks, 2);

    // The third member of each Case is not read here, since these calls have to fail.
    const std::pair<Case, const char*> errors[] = {
        {{"Popup_Of", {Variant::From_String("Nowhere")}, ""}, "no object at 'Nowhere'"},
        {{"Objects", {Variant::From_String("UI")}, ""}, "'UI' has no Json_Popup"},
        {{"Best_Entry", {Variant::From_Int(3)}, ""}, "as JSON"},
        {{"Count_Entries", {Variant::From_Json(R"(["Sold"])")}, ""}, "Sold"},
        {{"Sum", {}, ""}, "Sum takes 1 argument(s), got 0"},
    };
    for (const auto& [c, what] : errors)
    {
        SCOPED_TRACE(c.method);
        std::string returned;
        error.clear();
        EXPECT_FALSE(
            query->Type().Find_Method(c.method, c.args.size())->call(query, c.args, error, &returned));
        EXPECT_NE(error.find(what), std::string::npos) << error;
    }
}
} // namespace
