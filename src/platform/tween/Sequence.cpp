/*
 * Passes each chained call to the shared core when there is one, with Last_Append_At as the link
 * between calls: the two appends move it and Join starts there, while the inserts leave it alone.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/Tween_Core.h"

Sequence& Sequence::Append(const Tween& tween)
{
    if (m_Core && tween.Core())
    {
        // The mark is taken before Insert lengthens Duration: appending 1 s and then 2 s leaves it
        // at 1, where a Join would start.
        m_Core->Last_Append_At = m_Core->Duration;
        m_Core->Insert(m_Core->Last_Append_At, tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (m_Core && tween.Core())
        m_Core->Insert(m_Core->Last_Append_At, tween.Core());
    return *this;
}

Sequence& Sequence::Append_Callback(std::function<void()> callback)
{
    if (m_Core)
    {
        m_Core->Last_Append_At = m_Core->Duration;
        m_Core->Insert_Callback(m_Core->Duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween)
{
    if (m_Core && tween.Core())
        m_Core->Insert(at, tween.Core());
    return *this;
}

Sequence& Sequence::Insert_Callback(float at, std::function<void()> callback)
{
    if (m_Core)
        m_Core->Insert_Callback(at, std::move(callback));
    return *this;
}
