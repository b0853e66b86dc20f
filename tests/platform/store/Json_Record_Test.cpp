/*
 * Checks how records are turned into JSON text and back by way of the member lists given to the
 * STOMP_JSON_RECORD macros. Reading has three outcomes: a full record, a record with defaults
 * where a member is missing or its number does not fit, or nullopt for bad text or a wrong type.
 * The captured log is part of the result: each refused value must give exactly one warning that
 * names its place, and good input none.
 */
#include "platform/store/Json_Record.h"
#include "platform/util/Log_Capture.h"

#include <gtest/gtest.h>

namespace
{
// Declared B before A: the text must keep that order, not sort it.
struct Test_Entry
{
    int B = 1;
    std::string A = "x";
    bool operator==(const Test_Entry&) const = default;
};
STOMP_JSON_RECORD(Test_Entry, B, A)

enum class Test_State
{
    Locked,
    Owned,
    In_Use
};

struct Test_List
{
    std::vector<Test_Entry> Entries;
    std::string Name = "none";
    float Walked = 0.25f;
    Test_State State = Test_State::Locked;
    std::vector<std::string> Tags;
    bool operator==(const Test_List&) const = default;
};
STOMP_JSON_RECORD(Test_List, Entries, Name, Walked, State, Tags)

class Private_Record
{
public:
    // Reading starts from a default-built record, so the three zeros below are what an empty
    // object leaves.
    Private_Record() = default;
    explicit Private_Record(int counts) : Unlock_Counts{counts, 0, counts} {}
    const std::vector<int>& Counts() const { return Unlock_Counts; }

private:
    std::vector<int> Unlock_Counts{0, 0, 0};
    // Placed inside the class because the list names a private member, which code outside could
    // not reach.
    STOMP_JSON_RECORD_INTRUSIVE(Private_Record, Unlock_Counts)
};

class Json_Record_Test : public ::testing::Test
{
protected:
    void SetUp() override { Log::Set_Quiet(true); }
    void TearDown() override { Log::Set_Quiet(false); }
    // Starts empty for each test, as the fixture is built anew; lines gather until Take_Lines
    // hands them out.
    Log_Capture Capture;
};
} // namespace

TEST_F(Json_Record_Test, Members_Are_Written_In_Declared_Order)
{
    EXPECT_EQ(To_Json(Test_Entry{}), R"({"B":1,"A":"x"})");

    Test_List list;
    list.Entries = {{7, "first"}, {-2, "sec\"ond"}};
    list.Name = "Paris";
    // 12.1f is not exactly 12.1 and would show as 12.10000038 if widened to a double; the text
    // must carry the short form that reads back to the same float.
    list.Walked = 12.1f;
    // Enums are stored by number, so In_Use becomes 2. Reordering the enum would change the
    // meaning of stored texts.
    list.State = Test_State::In_Use;
    list.Tags = {"a", "b"};
    const std::string text = To_Json(list);
    EXPECT_EQ(text,
              R"({"Entries":[{"B":7,"A":"first"},{"B":-2,"A":"sec\"ond"}],"Name":"Paris","Walked":12.1,)"
              R"("State":2,"Tags":["a","b"]})");
    EXPECT_EQ(From_Json<Test_List>(text), list);

    EXPECT_EQ(To_Json(Private_Record(2)), R"({"Unlock_Counts":[2,0,2]})");
    std::optional<Private_Record> counts = From_Json<Private_Record>(R"({"Unlock_Counts":[4,5,6]})");
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->Counts(), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(Capture.Lines().empty());
}

TEST_F(Json_Record_Test, Missing_Members_Keep_Defaults_And_Unknown_Ones_Are_Ignored)
{
    std::optional<Test_List> list =
        From_Json<Test_List>(R"({"Entries":[{"A":"only a"},{"B":5},{}],"Extra":[1,2],"Tags":[]})");
    ASSERT_TRUE(list);
    // Each list element gets its own defaults: the first lacks B and takes 1, the second lacks A
    // and takes "x", the empty one takes both.
    EXPECT_EQ(list->Entries, (std::vector<Test_Entry>{{1, "only a"}, {5, "x"}, {1, "x"}}));
    EXPECT_EQ(list->Name, "none");
    EXPECT_EQ(list->Walked, 0.25f);
    EXPECT_EQ(list->State, Test_State::Locked);

    std::optional<Private_Record> empty = From_Json<Private_Record>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(Capture.Lines().empty());
}

TEST_F(Json_Record_Test, Bad_Text_Or_Wrong_Types_Give_Nullopt_With_A_Warning)
{
    struct Case
    {
        const char* text;
        const char* warning_names; // part of the one warning expected
    };
    // The first two do not parse, the next three parse but are no object, and the rest hold a
    // member of the wrong type. One bad element deep in a list refuses the whole record, and the
    // warning gives its path with indexes from 0.
    const Case cases[] = {
        {"not json at all", "not valid JSON"},
        {R"({"Entries":[)", "not valid JSON"},
        {"[1,2,3]", "not a JSON object"},
        {R"("text")", "not a JSON object"},
        {"null", "not a JSON object"},
        {R"({"Name":5})", "member Name:"},
        {R"({"Entries":{"B":1}})", "member Entries:"},
        {R"({"Entries":[{"B":1},{"B":"two"}]})", "member Entries[1].B:"},
        {R"({"Entries":[{"B":1},7]})", "member Entries[1]:"},
        {R"({"Tags":["a",3]})", "member Tags[1]:"},
        {R"({"State":"Owned"})", "member State:"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(From_Json<Test_List>(c.text, "Test_Data"), std::nullopt);
        // Taking the lines also empties the capture, so each case counts its own warning.
        std::vector<Log_Capture::Line> lines = Capture.Take_Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "WARNING");
        // rfind with start 0 can match only at the front, so this checks that the line begins with
        // the name passed to From_Json.
        EXPECT_EQ(lines[0].text.rfind("Test_Data: ", 0), 0u) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.warning_names), std::string::npos) << lines[0].text;
    }

    // Nothing stored yet is not worth a warning.
    EXPECT_EQ(From_Json<Test_List>(""), std::nullopt);
    EXPECT_TRUE(Capture.Lines().empty());
}

TEST_F(Json_Record_Test, A_Number_Its_Member_Cannot_Hold_Takes_The_Default_With_A_Warning)
{
    struct Case
    {
        const char* text;
        const char* member; // as the warning names it
        const char* value;  // as the warning shows it
    };
    // The two long integers are the lowest signed and highest unsigned 64-bit values: whole
    // numbers, but too wide for an int. 1e308 fits a double and is far beyond a float's limit of
    // about 3.4e38.
    const Case cases[] = {
        // An item state of 2^32 + 4 must not wrap round to 4 ("owned"), nor 4.9 drop to 4.
        {R"({"State":4294967300})", "State", "4294967300"},
        {R"({"State":4.9})", "State", "4.9"},
        {R"({"State":-1e30})", "State", "-1e+30"},
        {R"({"Entries":[{"B":1},{"B":6.6e51}]})", "Entries[1].B", "6.6e+51"},
        {R"({"Entries":[{"B":-9223372036854775808}]})", "Entries[0].B", "-9223372036854775808"},
        {R"({"Entries":[{"B":18446744073709551615}]})", "Entries[0].B", "18446744073709551615"},
        {R"({"Walked":1e308})", "Walked", "1e+308"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::optional<Test_List> list = From_Json<Test_List>(c.text, "Test_Data");
        // Unlike a wrong type, a number that does not fit costs just its own member.
        ASSERT_TRUE(list) << "the rest of the record is read";
        EXPECT_EQ(list->State, Test_State::Locked);
        EXPECT_EQ(list->Walked, 0.25f);
        for (const Test_Entry& e : list->Entries)
            EXPECT_TRUE(e.B == 1 || e.B == 0) << e.B;
        std::vector<Log_Capture::Line> lines = Capture.Take_Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "WARNING");
        EXPECT_EQ(lines[0].text.rfind(
                      std::string("Test_Data: member ") + c.member + ": " + c.value + " is not ", 0),
                  0u)
            << lines[0].text;
    }

    // Integers of the member's range, in any spelling JSON has for them, are read as they are.
    std::optional<Test_List> fine =
        From_Json<Test_List>(R"({"State":2,"Walked":3,"Entries":[{"B":-2147483648},{"B":2147483647}]})");
    // The two B values are the exact limits of a 32-bit int, and Walked is written without a
    // fraction; none of them may be taken for a misfit.
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->State, Test_State::In_Use);
    EXPECT_EQ(fine->Walked, 3.0f);
    EXPECT_EQ(fine->Entries[0].B, -2147483648);
    EXPECT_EQ(fine->Entries[1].B, 2147483647);
    EXPECT_TRUE(Capture.Lines().empty());
}

TEST_F(Json_Record_Test, Texts_That_Are_Not_Utf8_Still_Write)
{
    // The byte 0xff never occurs in valid UTF-8. Writing puts the replacement character U+FFFD,
    // bytes EF BF BD, in its place, so the text reads back changed but the rest of the record is
    // kept.
    Test_Entry entry{3, std::string("bad \xff byte")};
    std::string text = To_Json(entry);
    std::optional<Test_Entry> back = From_Json<Test_Entry>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->B, 3);
    EXPECT_EQ(back->A, "bad \xEF\xBF\xBD byte");
}
