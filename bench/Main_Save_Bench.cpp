/*
 * Times one batched write of eleven keys to a store in a temporary folder. The record texts are
 * built once before the loop, so the clock sees the batch and not the string building. The store
 * is closed before its folder is deleted.
 */
#include "platform/store/Key_Value_Store.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// A record text of a few hundred bytes, like the shop or mission records.
std::string Record_Text(const char* name, int entries)
{
    std::string text = std::string("{\"") + name + "\":[";
    for (int i = 0; i < entries; ++i)
    {
        // A comma goes before each entry but the first, so zero entries still give a valid empty
        // array.
        if (i)
            text += ',';
        text +=
            "{\"Item_Name\":\"Item_" + std::to_string(i) + "\",\"Item_State\":" + std::to_string(i % 6) + "}";
    }
    return text + "]}";
}
} // namespace

// The game's main save: eleven keys in one batch to a store on disk.
static void BM_Main_Save(benchmark::State& state)
{
    namespace fs = std::filesystem;
    Log::Set_Quiet(true);
    // The process id keeps two runs at the same time in separate folders.
    const fs::path dir = fs::temp_directory_path() / ("stomp_bench_save_" + std::to_string(getpid()));
    fs::remove_all(dir);
    Key_Value_Store store;
    store.Open((dir / "store.db").string());

    const std::string shop = Record_Text("Shop_Items", 10);
    const std::string screen = R"({"Unlock_Counts":[2,0,1]})";
    const std::string bonus = Record_Text("Level_List", 6);
    const std::string daily = Record_Text("Missions", 8);
    const std::string big = Record_Text("Missions", 5);
    int64_t coins = 0;
    for (auto _ : state)
    {
        // Coins differs in every pass, so each batch holds one new value among ten repeated ones.
        ++coins;
        store.Write_Batch(
            [&]
            {
                store.Set_Int("Coins", coins);
                store.Set_Int("Tickets", 3);
                store.Set_Int("Current_Level_Index", 12);
                store.Set_String("Shop_Data", shop);
                store.Set_String("Shop_Screen_v02_Data", screen);
                store.Set_Int("Current_Bonus_Level_List_Index", -1);
                store.Set_Int("Current_Bonus_Level_Index", -1);
                store.Set_String("Bonus_Levels_Control_Data", bonus);
                store.Set_String("Daily_Mission_Data", daily);
                store.Set_String("Big_Reward_Data", big);
                store.Set_Int("Save_Data_Version", 3);
            });
    }
    store.Close();
    fs::remove_all(dir);
    // Eleven is the number of Set calls in the batch; change both together, or the items per
    // second no longer count keys.
    state.SetItemsProcessed(state.iterations() * 11);
}
BENCHMARK(BM_Main_Save);
