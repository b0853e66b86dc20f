/*
 * Registers lambdas that write to local variables, calls the list and checks what was heard. The
 * cases cover calling order, removal by id, changes made from inside a running call, and a list
 * destroyed by its own listener.
 */
#include "platform/external/Listener_List.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(Listener_List_Test, Calls_In_Order_Skips_Empty_And_Removed_Listeners)
{
    Listener_List<int> list;
    std::vector<int> heard;
    int first = list.Add([&](int v) { heard.push_back(v * 10 + 1); });
    list.Add({});
    int third = list.Add([&](int v) { heard.push_back(v * 10 + 3); });
    list.Add([&](int v) { heard.push_back(v * 10 + 4); });
    list.Remove(third);
    list.Remove(12345); // never added: nothing happens
    list.Call(5);
    EXPECT_EQ(heard, (std::vector<int>{51, 54}));
    EXPECT_NE(first, third);
    // Four adds less one removal leave 3, so the empty listener still counts although the call
    // skips it.
    EXPECT_EQ(list.Count(), 3u);
}

TEST(Listener_List_Test, A_Listener_Removed_During_A_Call_Is_Not_Called_Afterwards)
{
    Listener_List<> list;
    std::vector<int> heard;
    // Declared before the first listener because that lambda captures it by reference and reads
    // the id assigned further down.
    int second = 0;
    list.Add(
        [&]
        {
            heard.push_back(1);
            list.Remove(second);
            list.Add([&] { heard.push_back(3); }); // waits for the next call
        });
    second = list.Add([&] { heard.push_back(2); });
    list.Call();
    EXPECT_EQ(heard, (std::vector<int>{1}));
    heard.clear();
    list.Call();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST(Listener_List_Test, A_List_Destroyed_By_Its_Own_Listener_Stops_Calling)
{
    auto list = std::make_unique<Listener_List<>>();
    int later_calls = 0;
    list->Add([&] { list.reset(); });
    list->Add([&] { ++later_calls; });
    list->Call();
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(later_calls, 0);
}
