/*
 * Checks turning structs and classes into JSON text and back through the record macros.
 * STOMP_JSON_RECORD names the members of a plain struct from outside, while the intrusive form
 * sits inside the class it describes. To_Json writes the named members in the order given, and
 * From_Json returns an optional that is empty when the text does not fit the type. The fixture
 * captures the log, so the tests can also check whether a read stayed silent or warned.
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
    Private_Record() = default;
    explicit Private_Record(int counts) : Unlock_Counts{counts, 0, counts} {}
    const std::vector<int>& Counts() const { return Unlock_Counts; }

private:
    // These initial values are what a record keeps when the text lacks the member, as reading {}
    // gives.
    std::vector<int> Unlock_Counts{0, 0, 0};
    // Has to stand inside the class, since the member it names is private.
    STOMP_JSON_RECORD_INTRUSIVE(Private_Record, Unlock_Counts)
};

class Json_Record_Test : public ::testing::Test
{
protected:
    void SetUp() override { Log::Set_Quiet(true); }
    void TearDown() override { Log::Set_Quiet(false); }
    Log_Capture Capture;
};
} // namespace

TEST_F(Json_Record_Test, Members_Are_Written_In_Declared_Order)
{
    EXPECT_EQ(To_Json(Test_Entry{}), R"({"B":1,"A":"x"})");

    Test_List list;
    list.Entries = {{7, "first"}, {-2, "sec\"ond"}};
    list.Name = "Paris";
    // 12.1 has no exact float form. The text must hold the short digits 12.1, not the value
    // widened to double, which begins 12.1000003.
    list.Walked = 12.1f;
    list.State = Test_State::In_Use;
    list.Tags = {"a", "b"};
    const std::string text = To_Json(list);
    // An enum is written as its number: In_Use is the third enumerator counted from 0, hence 2.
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
    // Defaults fill in entry by entry: the first gives only A and keeps B at 1, the second gives
    // only B and keeps A as "x", and the empty third keeps both.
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
    // A warning gives the path to the value that failed, with list positions counted from 0:
    // Entries[1].B is the second entry's B, a text where a number belongs. One bad value drops the
    // whole record, not just that member.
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
        // Taking the lines empties the capture, so each case counts its own warning alone.
        std::vector<Log_Capture::Line> lines = Capture.Take_Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "WARNING");
        EXPECT_EQ(lines[0].text.rfind("Test_Data: ", 0), 0u) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.warning_names), std::string::npos) << lines[0].text;
    }

    // Nothing stored yet is not worth a warning.
    EXPECT_EQ(From_Json<Test_List>(""), std::nullopt);
    EXPECT_TRUE(Capture.Lines().empty());
}

TEST_F(Json_Record_Test, Texts_That_Are_Not_Utf8_Still_Write)
{
    // The byte 0xff cannot occur in UTF-8. It is written as the replacement character U+FFFD,
    // whose UTF-8 form is the three bytes EF BF BD, so the text reads back, but not unchanged.
    Test_Entry entry{3, std::string("bad \xff byte")};
    std::string text = To_Json(entry);
    std::optional<Test_Entry> back = From_Json<Test_Entry>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->B, 3);
    EXPECT_EQ(back->A, "bad \xEF\xBF\xBD byte");
}
