/*
 * Pairs a raw pointer with the life flag its target shares, so a handle may outlive the target and
 * still report it as gone.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/Life_Token.h"
#include "platform/util/Assert.h"

// Weak handle to a Game_Object or a Component. Get() returns null once the target has been
// destroyed, so lists that hold dead objects can be walked safely.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
    {
        if (target)
        {
            m_Target = target;
            m_Life = target->Life();
        }
    }
    // Excludes U equal to T, which leaves plain copies to the implicit constructor: those keep a
    // destroyed target, while this conversion turns it into an empty handle.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other)
    {
        if (U* u = other.Get())
        {
            m_Target = u;
            m_Life = other.Life();
        }
    }

    T* Get() const { return (m_Life && m_Life->alive) ? m_Target : nullptr; }
    T* operator->() const
    {
        T* target = Get();
        STOMP_ASSERT(target, "a Ref to nothing or to a destroyed target was dereferenced");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Stays true after the target's destruction, until Reset or an assignment; Get and the bool
    // test give null and false by then.
    bool Is_Set() const { return m_Target != nullptr; }
    bool Is_Destroyed() const { return m_Target != nullptr && !(m_Life && m_Life->alive); }
    void Reset()
    {
        m_Target = nullptr;
        m_Life.reset();
    }

    const std::shared_ptr<Life_Token>& Life() const { return m_Life; }
    T* Raw() const { return m_Target; } // identity only; never dereference

    // Compares live targets, so two handles to different destroyed objects are equal, and both
    // equal null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* m_Target = nullptr;
    std::shared_ptr<Life_Token> m_Life;
};
