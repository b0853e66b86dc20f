/*
 * Writes settings straight into the core that copies of a handle share, so a change made through
 * one copy shows in the others. An empty handle skips the write and still returns itself for
 * chaining. Changes of delay and loops also make the parent sequence measure itself again.
 */
#include "platform/tween/Tween.h"

#include "platform/scene/Component.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Core.h"

Tween& Tween::Set_Ease(Ease ease)
{
    if (m_Core)
    {
        m_Core->Curve = ease;
        // Cleared because Eased prefers Custom_Curve whenever one is set.
        m_Core->Custom_Curve = nullptr;
    }
    return *this;
}

Tween& Tween::Set_Ease(std::function<float(float)> curve)
{
    if (m_Core)
        m_Core->Custom_Curve = std::move(curve);
    return *this;
}

Tween& Tween::Set_Delay(float seconds)
{
    if (m_Core)
    {
        m_Core->Delay = seconds > 0.0f ? seconds : 0.0f;
        // Recompute_Duration starts from the present length, so the parent grows for a longer
        // child but does not shrink for a shorter one.
        if (m_Core->Parent)
            m_Core->Parent->Recompute_Duration();
    }
    return *this;
}

Tween& Tween::Set_Loops(int loops, Loop_Type type)
{
    if (m_Core)
    {
        m_Core->Loops = loops == 0 ? 1 : loops;
        m_Core->Loop_Kind = type;
        if (m_Core->Parent)
            m_Core->Parent->Recompute_Duration();
    }
    return *this;
}

Tween& Tween::Set_Owner(const Game_Object* owner)
{
    if (m_Core)
    {
        m_Core->Owner = owner ? owner->Life() : nullptr;
        // Owner decides when the tween ends by itself; Target is only compared by address in
        // Kill_Target.
        m_Core->Target = owner;
    }
    return *this;
}

Tween& Tween::Set_Owner(const Component* owner)
{
    if (m_Core)
    {
        m_Core->Owner = owner ? owner->Life() : nullptr;
        m_Core->Target = owner;
    }
    return *this;
}

Tween& Tween::On_Complete(std::function<void()> callback)
{
    if (m_Core)
        m_Core->On_Complete = std::move(callback);
    return *this;
}

Tween& Tween::On_Update(std::function<void()> callback)
{
    if (m_Core)
        m_Core->On_Update = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (m_Core)
        m_Core->Kill(complete);
}

bool Tween::Is_Active() const
{
    // Turns false as soon as the owner dies, even before the manager drops the tween.
    return m_Core && m_Core->Is_Active() && m_Core->Owner_Alive();
}

bool Tween::Is_Complete() const
{
    return m_Core && m_Core->Completed;
}

float Tween::Duration() const
{
    return m_Core ? m_Core->Duration : 0.0f;
}

float Tween::Elapsed() const
{
    return m_Core ? float(m_Core->Elapsed) : 0.0f;
}
