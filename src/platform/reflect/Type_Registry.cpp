/*
 * Keeps the component types in one shared table, with a map for finding them by name and a vector
 * that holds them in the order they were added.
 */
#include "platform/reflect/Type_Registry.h"

#include <unordered_map>

#include "platform/reflect/Component_Type.h"

namespace
{
struct Registry_Data
{
    std::unordered_map<std::string, Component_Type*> by_name;
    std::vector<Component_Type*> all;
};

// Built on the first call, so registrars running during static initialization can add types in any
// order.
Registry_Data& Data()
{
    static Registry_Data data;
    return data;
}
} // namespace

void Type_Registry::Add(Component_Type* type)
{
    auto& d = Data();
    // The first type under a name wins; a repeated name changes neither container, which keeps
    // them in step.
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
