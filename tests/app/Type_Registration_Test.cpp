#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/reflect/Type_Registry.h"

namespace fs = std::filesystem;

namespace
{
void Collect_Types(const nlohmann::json& node, std::set<std::string>& types)
{
    if (node.is_object())
    {
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (const auto& component : *it)
                if (component.contains("type") && component["type"].is_string())
                    types.insert(component["type"].get<std::string>());
        for (const auto& [key, value] : node.items())
            Collect_Types(value, types);
    }
    else if (node.is_array())
    {
        for (const auto& value : node)
            Collect_Types(value, types);
    }
}
} // namespace

// The test programs link the engine and the game as plain static libraries, as any program
// would: every type a shipped scene or prefab names must still be there, including those that
// no code refers to.
TEST(Type_Registration_Test, Every_Type_The_Content_Names_Is_Registered)
{
    std::set<std::string> types;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(STOMP_CONTENT_DIR) / folder))
        {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << entry.path();
            Collect_Types(doc, types);
        }
    ASSERT_GT(types.size(), 40u);
    for (const std::string& type : types)
        EXPECT_NE(Type_Registry::Find(type), nullptr)
            << type << " is named by the content but not registered";
}
