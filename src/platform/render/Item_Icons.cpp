/*
 * Keeps, for each sprite, the scene objects that picture it, in a map for lookup and a name list
 * for order. Each change to the ties or the figure takes a new number from a counter shared by all
 * engines, so a reader can compare generations to notice it.
 */
#include "platform/render/Item_Icons.h"

#include "platform/scene/Engine.h"

#include <algorithm>
#include <memory>

namespace
{
// Generations are numbered across every engine's set, so a new engine's never repeats an old one's.
uint64_t g_Last_Generation = 0;
} // namespace

Item_Icons& Item_Icons::Of(Engine& engine)
{
    if (auto* existing = engine.Get_Module<Item_Icons>())
        return *existing;
    auto& icons = *static_cast<Item_Icons*>(engine.Add_Module(std::make_unique<Item_Icons>()));
    icons.Changed();
    return icons;
}

const Item_Icons* Item_Icons::Current()
{
    const Engine* engine = Engine::Current();
    return engine ? engine->Get_Module<Item_Icons>() : nullptr;
}

void Item_Icons::Changed()
{
    m_Generation = ++g_Last_Generation;
}

void Item_Icons::Set(const std::string& sprite, std::vector<Ref<Game_Object>> pieces, float yaw_degrees)
{
    if (sprite.empty())
        return;
    Changed();
    if (pieces.empty())
    {
        // The list is touched only if the map held the sprite; otherwise find would give end(),
        // which must not be erased.
        if (m_Entries.erase(sprite))
            m_Names.erase(std::find(m_Names.begin(), m_Names.end(), sprite));
        return;
    }
    auto [it, added] = m_Entries.try_emplace(sprite);
    it->second.Pieces = std::move(pieces);
    it->second.Yaw_Degrees = yaw_degrees;
    // A sprite set again keeps its place in the list.
    if (added)
        m_Names.push_back(sprite);
}

const Item_Icons::Entry* Item_Icons::Find(const std::string& sprite) const
{
    auto it = m_Entries.find(sprite);
    return it == m_Entries.end() ? nullptr : &it->second;
}

void Item_Icons::Set_Figure(std::vector<Ref<Game_Object>> parts)
{
    Changed();
    m_Figure = std::move(parts);
}
