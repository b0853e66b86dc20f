#include "platform/tween/Tween_Manager.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/tween/Tween_Core.h"

Tween_Manager& Tween_Manager::Get()
{
    Engine& engine = Engine::Get();
    if (auto* m = engine.Get_Module<Tween_Manager>())
        return *m;
    return *static_cast<Tween_Manager*>(engine.Add_Module(std::make_unique<Tween_Manager>()));
}

void Tween_Manager::Add(std::shared_ptr<Tween_Core> tween)
{
    if (Engine* e = Engine::Current())
        tween->Created_Frame = e->Frame_Count();
    m_Added.push_back(std::move(tween));
}

int Tween_Manager::Kill_Target(const void* target, bool complete)
{
    if (!target)
        return 0;
    int count = 0;
    // Copies: completion callbacks may add tweens.
    std::vector<std::shared_ptr<Tween_Core>> all = m_Tweens;
    all.insert(all.end(), m_Added.begin(), m_Added.end());
    for (auto& t : all)
    {
        if (!t->Is_Active() || t->Parent)
            continue;
        if (t->Target == target)
        {
            t->Kill(complete);
            ++count;
        }
        else
            count += t->Kill_Nested_Target(target, complete);
    }
    return count;
}

size_t Tween_Manager::Active_Count() const
{
    auto live = [](const std::shared_ptr<Tween_Core>& t)
    { return t->Is_Active() && !t->Parent && t->Owner_Alive(); };
    return size_t(std::count_if(m_Tweens.begin(), m_Tweens.end(), live) +
                  std::count_if(m_Added.begin(), m_Added.end(), live));
}

void Tween_Manager::Frame_Update(float dt)
{
    Engine* engine = Engine::Current();
    const int64_t frame = engine ? engine->Frame_Count() : 0;
    const double real_dt = engine ? engine->Unscaled_Delta_Time() : dt;

    m_Tweens.insert(m_Tweens.end(), std::make_move_iterator(m_Added.begin()),
                    std::make_move_iterator(m_Added.end()));
    m_Added.clear();

    // Tweens made by callbacks below land in m_Added and start next frame.
    const size_t count = m_Tweens.size();
    for (size_t i = 0; i < count; ++i)
    {
        std::shared_ptr<Tween_Core> t = m_Tweens[i];
        if (!t->Is_Active() || t->Parent || t->Created_Frame == frame)
            continue;
        if (!t->Owner_Alive())
        {
            t->Mark_Killed();
            continue;
        }
        t->Advance(t->Unscaled ? real_dt : double(dt));
    }
    std::erase_if(m_Tweens, [](const std::shared_ptr<Tween_Core>& t)
                  { return !t->Is_Active() || t->Parent || !t->Owner_Alive(); });
}
