#pragma once

#include "platform/util/Std_Compat.h"

#include <exception>
#include <functional>
#include <memory>

// Timed routines are C++20 coroutines returning Routine:
//   Routine Blink() { co_await Wait_Seconds{0.5f}; ...; co_await Wait_Next_Frame{}; }
// Start one with Component::Start_Routine; it runs to its first wait at once, then the
// engine resumes it between frames. It ends when its object is deactivated or destroyed.

struct Wait_Seconds // game time, scaled
{
    float seconds = 0.0f;
};
struct Wait_Seconds_Realtime // unscaled real time
{
    float seconds = 0.0f;
};
struct Wait_Next_Frame
{
};
struct Wait_Physics_Step // resumes after the next physics step has run
{
};
// Checked once per frame. Name it before awaiting it:
//   Wait_Until loaded{[op] { return op->done; }};
//   co_await loaded;
// g++ 12 frees the captures of a condition built inside the co_await twice, so a temporary
// is refused at compile time.
struct Wait_Until
{
    std::function<bool()> condition;
};

// Shared between a running routine and the handles to it.
struct Routine_Status
{
    bool finished = false;
};

class Routine_Handle
{
public:
    Routine_Handle() = default;
    explicit Routine_Handle(std::shared_ptr<Routine_Status> s) : m_Status(std::move(s)) {}
    bool Is_Running() const { return m_Status && !m_Status->finished; }
    const std::shared_ptr<Routine_Status>& Status() const { return m_Status; }
    explicit operator bool() const { return m_Status != nullptr; }

private:
    std::shared_ptr<Routine_Status> m_Status;
};

class Routine
{
public:
    struct promise_type
    {
        enum class Wait
        {
            None,
            Seconds,
            Realtime,
            Frame,
            Physics,
            Until
        };

        Wait wait = Wait::None;
        float seconds = 0.0f;
        std::function<bool()> until;
        std::shared_ptr<Routine_Status> status = std::make_shared<Routine_Status>();
        // Set when the routine waits on a nested routine it started.
        Routine_Handle child;
        class Game_Object* owner = nullptr;
        class Component* owner_component = nullptr;

        Routine get_return_object()
        {
            return Routine(Std_Compat::Coroutine_Handle<promise_type>::from_promise(*this));
        }
        Std_Compat::Suspend_Always initial_suspend() noexcept { return {}; }
        Std_Compat::Suspend_Always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter
        {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Std_Compat::Coroutine_Handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        Awaiter await_transform(Wait_Seconds w)
        {
            wait = Wait::Seconds;
            seconds = w.seconds;
            return {};
        }
        Awaiter await_transform(Wait_Seconds_Realtime w)
        {
            wait = Wait::Realtime;
            seconds = w.seconds;
            return {};
        }
        Awaiter await_transform(Wait_Next_Frame)
        {
            wait = Wait::Frame;
            return {};
        }
        Awaiter await_transform(Wait_Physics_Step)
        {
            wait = Wait::Physics;
            return {};
        }
        Awaiter await_transform(Wait_Until& w)
        {
            wait = Wait::Until;
            until = w.condition;
            return {};
        }
        Awaiter await_transform(Wait_Until&&) = delete;
        // Runs a nested routine under the same owner and waits until it has finished.
        Awaiter await_transform(Routine child_routine);
    };

    using Handle = Std_Compat::Coroutine_Handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            if (m_Handle)
                m_Handle.destroy();
            m_Handle = o.m_Handle;
            o.m_Handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (m_Handle)
            m_Handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    Handle Release()
    {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }

private:
    Handle m_Handle;
};
