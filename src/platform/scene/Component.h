#pragma once

#include "platform/util/Assert.h"
#include <memory>
#include <string>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Life_Token.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Small_Block_Pool.h"

#include <cstddef>
#include <cstdint>
#include <new>

class Engine;
class Game_Object;
class Key_Value_Store;
class Physics_World;
class Transform;
class Tween_Manager;
class Collider;
class Reflector;
struct Component_Type;

// Base of every behaviour attached to a Game_Object. The engine calls the hooks:
// Awake (creation) and On_Enable when the object first becomes active, Start once before the
// component's first frame, Update every frame, Fixed_Update every physics step, Late_Update
// after every frame, On_Disable, On_Destroy, and the trigger hooks after a physics step.
class Component
{
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Every level makes and frees its components by the thousand: they come from the block pool.
    static void* operator new(std::size_t size) { return Small_Block_Pool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Small_Block_Pool::Free(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align)
    {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept
    {
        ::operator delete(p, align);
    }

    static void Reflect(Reflector&) {}

    virtual void Awake() {}
    virtual void On_Enable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void Fixed_Update() {}
    virtual void Late_Update() {}
    virtual void On_Disable() {}
    virtual void On_Destroy() {}
    virtual void On_Trigger_Enter(Collider& other) {}
    virtual void On_Trigger_Exit(Collider& other) {}

    Game_Object& Object() const
    {
        STOMP_ASSERT(m_Life->alive, "a component was used after it was destroyed");
        STOMP_ASSERT(m_Object, "a component was used before it was added to an object");
        return *m_Object;
    }
    Transform& Get_Transform() const;
    // The engine this component's object lives in, reached through the object's scene, and
    // what a component asks of it most.
    Engine& Get_Engine() const;
    Game_Object* Instantiate(const Game_Object& original, Game_Object* parent = nullptr) const;
    Game_Object* Instantiate(const Game_Object& original, Vec3 position, Quat rotation,
                             Game_Object* parent) const;
    // At the end of the frame, as Engine::Destroy.
    void Destroy(Game_Object* object) const;
    void Destroy(Component* component) const;
    // The engine's physics world (added on first use).
    Physics_World& Physics() const;
    // The engine's tweens: Tweens().Scale_To(...) and the other constructors, Kill_Target.
    Tween_Manager& Tweens() const;
    // The engine's save store (Engine::Store).
    Key_Value_Store& Store() const;
    const std::string& Name() const;
    const Component_Type& Type() const { return *m_Type; }

    bool Enabled() const { return m_Enabled; }
    void Set_Enabled(bool enabled);
    bool Is_Active_And_Enabled() const;
    bool Is_Destroyed() const { return !m_Life->alive; }
    // False between construction and being added to an object.
    bool Is_Attached() const { return m_Object != nullptr; }

    // Starts a routine owned by this component's object; its first step runs at once.
    Routine_Handle Start_Routine(Routine routine);
    void Stop_Routine(const Routine_Handle& handle);

    template <class T> T* Get_Component() const;

    const std::shared_ptr<Life_Token>& Life() const { return m_Life; }

private:
    friend class Game_Object;
    friend class Engine;

    Game_Object* m_Object = nullptr;
    const Component_Type* m_Type = nullptr;
    std::shared_ptr<Life_Token> m_Life;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Start_Queued = false;
    bool m_Enabled_Called = false;     // On_Enable ran and On_Disable has not yet
    int m_Hook_Slot[3] = {-1, -1, -1}; // index in each hook list, -1 none, -2 resting
    uint64_t m_Resting_Joined = 0;     // a resting update's place in the order
};
