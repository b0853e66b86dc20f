/*
 * Maps names to component types and to enumeration descriptions, in tables held by one
 * function-local static that is built on first use, so a registrar running during static
 * initialisation finds them ready whichever source file comes first.
 */
#include "platform/reflect/Type_Registry.h"

#include <mutex>
#include <unordered_map>

#include "platform/reflect/Component_Type.h"
#include "platform/reflect/Type_Info.h"

namespace
{
struct Registry_Data
{
    std::unordered_map<std::string, Component_Type*> by_name;
    std::vector<Component_Type*> all;
    std::unordered_map<std::string, const Type_Info*> enums;
    std::mutex enums_mutex; // an enumeration may first be described on a loading thread
};

Registry_Data& Data()
{
    static Registry_Data data;
    return data;
}
} // namespace

void Type_Registry::Add(Component_Type* type)
{
    auto& d = Data();
    // The first type under a name wins; a repeat changes neither container, so the list holds one
    // entry per name, in registration order.
    if (d.by_name.emplace(type->name, type).second)
        d.all.push_back(type);
}

const Component_Type* Type_Registry::Find(const std::string& name)
{
    auto& d = Data();
    auto it = d.by_name.find(name);
    return it == d.by_name.end() ? nullptr : it->second;
}

const std::vector<Component_Type*>& Type_Registry::All()
{
    return Data().all;
}

void Type_Registry::Add_Enum(const Type_Info* type)
{
    auto& d = Data();
    std::lock_guard<std::mutex> lock(d.enums_mutex);
    d.enums.emplace(type->name, type);
}

const Type_Info* Type_Registry::Find_Enum(const std::string& name)
{
    auto& d = Data();
    std::lock_guard<std::mutex> lock(d.enums_mutex);
    auto it = d.enums.find(name);
    return it == d.enums.end() ? nullptr : it->second;
}
