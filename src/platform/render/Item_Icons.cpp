#include "platform/render/Item_Icons.h"

#include <algorithm>
#include <unordered_map>

namespace
{
struct Icon_Set
{
    std::unordered_map<std::string, Item_Icons::Entry> Entries;
    std::vector<std::string> Names;
    std::vector<Ref<Game_Object>> Figure;
    uint64_t Generation = 1;
};

Icon_Set& Icons()
{
    static Icon_Set s_Icons;
    return s_Icons;
}
} // namespace

void Item_Icons::Set(const std::string& sprite, std::vector<Ref<Game_Object>> pieces, float yaw_degrees)
{
    Icon_Set& set = Icons();
    if (sprite.empty())
        return;
    ++set.Generation;
    if (pieces.empty())
    {
        if (set.Entries.erase(sprite))
            set.Names.erase(std::find(set.Names.begin(), set.Names.end(), sprite));
        return;
    }
    auto [it, added] = set.Entries.try_emplace(sprite);
    it->second.Pieces = std::move(pieces);
    it->second.Yaw_Degrees = yaw_degrees;
    if (added)
        set.Names.push_back(sprite);
}

const Item_Icons::Entry* Item_Icons::Find(const std::string& sprite)
{
    const Icon_Set& set = Icons();
    auto it = set.Entries.find(sprite);
    return it == set.Entries.end() ? nullptr : &it->second;
}

const std::vector<std::string>& Item_Icons::Names()
{
    return Icons().Names;
}

void Item_Icons::Set_Figure(std::vector<Ref<Game_Object>> parts)
{
    ++Icons().Generation;
    Icons().Figure = std::move(parts);
}

const std::vector<Ref<Game_Object>>& Item_Icons::Figure()
{
    return Icons().Figure;
}

uint64_t Item_Icons::Generation()
{
    return Icons().Generation;
}

void Item_Icons::Clear()
{
    const uint64_t generation = Icons().Generation + 1;
    Icons() = Icon_Set{};
    Icons().Generation = generation;
}
