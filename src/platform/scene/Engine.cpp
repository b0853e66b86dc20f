#include "platform/scene/Engine.h"

#include "platform/util/Assert.h"

#include <thread>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <typeinfo>

#include "platform/external/Listener_List.h"
#include "platform/reflect/Component_Type.h"
#include "platform/scene/Async_Operation.h"
#include "platform/scene/Engine_Module.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Object_Copier.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scene_Loader.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/util/Log.h"
#include "platform/util/Main_Thread_Queue.h"

// [SECTION] Types
// [SECTION] Construction
// [SECTION] Frame loop
// [SECTION] Component lifecycle
// [SECTION] Objects
// [SECTION] Routines
// [SECTION] Destruction
// [SECTION] Scenes

//-----------------------------------------------------------------------------
// [SECTION] Types
//-----------------------------------------------------------------------------

Engine* Engine::s_Current = nullptr;

// One running coroutine. owner and component are plain pointers that may outlive what they point
// to, so each comes with a life token that must be checked before the pointer is followed. Entries
// are held by unique_ptr, so a reference to one stays good when it moves from m_New_Routines to
// m_Routines.
struct Engine::Routine_Entry
{
    Routine::Handle handle;
    Game_Object* owner = nullptr;
    std::shared_ptr<Life_Token> owner_life;
    Component* component = nullptr;
    std::shared_ptr<Life_Token> component_life;
    std::shared_ptr<Routine_Status> status;
    // On the game clock for a Seconds wait and on the unscaled clock for a Realtime wait; the
    // other waits do not read it.
    double resume_at = 0.0;
    int64_t scheduled_frame = 0;
    int64_t scheduled_physics = 0;
    // Set while the coroutine is on the stack. Its frame must not be destroyed then, so
    // End_Routine only marks the entry dead and Step_Routine frees it afterwards.
    bool running = false;
    bool dead = false;
};

// The objects of one tree being destroyed, collected before any of its hooks run. Plain
// pointers while only this teardown frees anything; handles once an inner teardown starts,
// since that one may free some of them.
struct Engine::Teardown
{
    Game_Object* root = nullptr; // while its hooks run
    std::vector<Game_Object*> objects;
    std::vector<Ref<Game_Object>> held;
    bool holding = false;

    // Null for an object destroyed since, as a handle answers.
    Game_Object* At(size_t i) const
    {
        if (holding)
            return held[i].Get();
        Game_Object* o = objects[i];
        return o->Life()->alive ? o : nullptr;
    }
    void Hold()
    {
        if (holding)
            return;
        held.assign(objects.begin(), objects.end());
        holding = true;
    }
    void Clear()
    {
        objects.clear();
        held.clear();
        holding = false;
    }
};

struct Engine::Internals
{
    Listener_List<Scene&> scene_loaded_listeners;
    Listener_List<e_App_Event> app_event_listeners;
    // Everything runs on the thread that made the engine.
    std::thread::id main_thread = std::this_thread::get_id();
};

// A scene load between its request and Finish_Scene_Loads. The parsing thread writes parse_error
// through a plain pointer to this struct, so it must stay at one address and live until the parse
// is over; the list holds it by unique_ptr for that reason.
struct Engine::Pending_Load
{
    Ref<Scene> scene;
    std::string name;
    std::string path;
    std::shared_ptr<Async_Operation> op;
    int64_t requested_frame = 0;
    std::future<std::shared_ptr<Parsed_Scene_File>> parsed;
    // Written by the parsing thread; read it only after the future has been waited for.
    std::string parse_error;
    std::string error; // known at request time (bad name)
};

namespace
{
enum Hook_Slot
{
    Slot_Update = 0,
    Slot_Fixed = 1,
    Slot_Late = 2
};
// Both special values are negative, so a slot of zero or more is an index into the list. k_No_Slot
// lets Enable_Component add the component; k_Resting_Slot keeps it from being added a second time
// while it rests.
constexpr int k_No_Slot = -1;
constexpr int k_Resting_Slot = -2; // an update passed over, out of the list until woken
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Construction
//-----------------------------------------------------------------------------

Engine::Engine() : m_Content_Dir(STOMP_CONTENT_DIR), m_Internals(std::make_unique<Internals>())
{
    s_Current = this;
    m_Prefab_Scene = std::make_unique<Scene>("Prefabs", Next_Scene_Id(), *this);
    m_Prefab_Scene->m_State = Scene::State::Loaded;
}

Engine::~Engine()
{
    // Hooks run during the teardown below and may call Engine::Get(), so this engine stays current
    // until the last line.
    s_Current = this;
    // Finish pending parses before their files go away.
    for (auto& p : m_Pending_Loads)
        if (p->parsed.valid())
            p->parsed.wait();
    // The wait above has to come first: members are destroyed in reverse order, so parse_error
    // would be gone before the future's own destructor could block on the thread that writes it.
    m_Pending_Loads.clear();
    // Objects go while routines, modules and scenes still exist, since Destroy_Now ends routines
    // and tells each module about each component. Taking the last root each time also lets the
    // loop pick up roots that a hook adds.
    for (auto& s : m_Scenes)
        while (s->Root_Count() > 0)
            Destroy_Now(s->Root(s->Root_Count() - 1));
    // Frames still left are destroyed here. End_Routine clears the handle of a frame it has freed,
    // so the test keeps one from being destroyed twice.
    for (auto& r : m_Routines)
        if (r->handle)
            r->handle.destroy();
    m_Routines.clear();
    for (auto& r : m_New_Routines)
        if (r->handle)
            r->handle.destroy();
    m_New_Routines.clear();
    m_Scenes.clear();
    m_Prefab_Scene.reset();
    m_Modules.clear();
    s_Current = nullptr;
}

Key_Value_Store& Engine::Store()
{
    // Made on first use: most engines (tests, benchmarks, tools) never save.
    if (!m_Store)
    {
        m_Store = std::make_unique<Key_Value_Store>();
        m_Store->Open_In_Memory();
    }
    return *m_Store;
}

// There is no null answer: without an engine the process prints a line and aborts.
Engine& Engine::Get()
{
    if (!s_Current)
    {
        std::fputs("Engine::Get() called with no engine running\n", stderr);
        std::abort();
    }
    return *s_Current;
}

//-----------------------------------------------------------------------------
// [SECTION] Frame loop
//-----------------------------------------------------------------------------

void Engine::Run_Frame(double real_dt)
{
    s_Current = this;
    if (real_dt < 0.0)
        real_dt = 0.0;
    ++m_Frame_Count;
    m_Unscaled_Delta = float(real_dt);
    m_Unscaled_Time += real_dt;
    // The cap applies before the time scale, and only to game time. A frame of 0.02 s within the
    // cap at scale 0.5 adds 0.01 s to m_Game_Time but the full 0.02 s to m_Unscaled_Time, so after
    // a long stall the two clocks drift further apart.
    double dt = std::min(real_dt, double(m_Max_Delta)) * m_Time_Scale;
    m_Delta_Time = float(dt);
    m_Game_Time += dt;

    Main_Thread_Queue::Pump();
    Run_Pending_Starts();

    // Game time is paid out in whole physics steps and the rest is carried over. With a step of
    // 0.02, a frame of 0.05 s runs two steps and leaves about 0.01 s for the next frame; a frame
    // of 0.005 s may run none.
    m_Accumulator += dt;
    // A tiny epsilon keeps 1/60 frames from drifting a step late against a 0.02 s step.
    int steps = 0;
    while (m_Accumulator + 1e-9 >= m_Fixed_Step)
    {
        if (steps++ == Max_Physics_Steps_Per_Frame)
        {
            // When the allowed number of steps has run and time is still owed, the whole steps are
            // dropped and only the fraction is kept. Otherwise slow steps would make longer
            // frames, which would owe still more steps.
            m_Accumulator = std::fmod(m_Accumulator, double(m_Fixed_Step));
            break;
        }
        m_Accumulator -= m_Fixed_Step;
        Physics_Step();
    }

    // Again, because fixed hooks and modules may have enabled components; without this pass their
    // first Update would be skipped, as Run_Hooks passes over whatever has not started.
    Run_Pending_Starts();
    Run_Hooks(m_Update_List, Slot_Update, [](Component& c) { c.Update(); });
    Resume_Routines(false);
    // By index: a module may be added while the others run (the first tween made in a hook).
    for (size_t i = 0; i < m_Modules.size(); ++i)
        m_Modules[i]->Frame_Update(m_Delta_Time);
    Run_Hooks(m_Late_List, Slot_Late, [](Component& c) { c.Late_Update(); });

    // The order matters: objects asked to go are freed first, then scenes due to unload, and new
    // scenes are built last. Components of a scene built here get Awake and On_Enable now, but
    // Start only in the next frame.
    Flush_Destroyed();
    Finish_Scene_Unloads();
    Finish_Scene_Loads();
}

void Engine::Set_Fixed_Delta_Time(float step)
{
    // NaN, infinity, zero and negative values all fall back to 0.02; a finite 5.0 becomes 0.1. A
    // zero step would never use up the accumulator in Run_Frame, which would then divide by it in
    // fmod.
    m_Fixed_Step = std::isfinite(step) && step > 0.0f ? std::clamp(step, 0.001f, 0.1f) : 0.02f;
}

void Engine::Physics_Step()
{
    m_In_Fixed_Step = true;
    m_Fixed_Time += m_Fixed_Step;
    Run_Hooks(m_Fixed_List, Slot_Fixed, [](Component& c) { c.Fixed_Update(); });
    for (size_t i = 0; i < m_Modules.size(); ++i)
        m_Modules[i]->Physics_Step(m_Fixed_Step);
    // Counted after the hooks and before the routines. A routine that begins a physics wait in
    // Fixed_Update with the count at 7 sees 8 just below and resumes in this same step; one that
    // waits again during that resume is stamped 8 and is due in the next step.
    ++m_Physics_Steps;
    Resume_Routines(true);
    m_In_Fixed_Step = false;
}

// Calls one hook on each started component in joining order. Nulls are the holes left by
// components that were disabled or put to rest; indices must not shift under the pass, so holes
// are closed only after it.
template <class Hook> void Engine::Run_Hooks(Hook_List& list, int slot, Hook hook)
{
    // Those that join during the pass wait for the next one; a resting update woken during
    // the pass runs in it if the pass has not reached its place yet (Set_Update_Resting moves
    // cursor and end when it goes back in).
    list.running = true;
    list.end = list.items.size();
    for (list.cursor = 0; list.cursor < list.end; ++list.cursor)
    {
        Component* c = list.items[list.cursor];
        if (c && c->m_Started)
            hook(*c);
    }
    list.running = false;
    if (list.holes > 0)
        Close_Up(list, slot);
}

void Engine::Close_Up(Hook_List& list, int slot)
{
    size_t w = 0;
    for (size_t r = 0; r < list.items.size(); ++r)
        if (Component* c = list.items[r])
        {
            c->m_Hook_Slot[slot] = int(w);
            list.joined[w] = list.joined[r];
            list.items[w++] = c;
        }
    // A pass closes up only when it counted a hole: one left uncounted would stay for good.
    STOMP_ASSERT(list.items.size() - w == list.holes, "a hook list's count of holes is off");
    list.items.resize(w);
    list.joined.resize(w);
    list.holes = 0;
}

void Engine::Set_Update_Resting(Component& c, bool resting)
{
    Hook_List& list = m_Update_List;
    const int s = c.m_Hook_Slot[Slot_Update];
    if (resting)
    {
        if (s < 0 || size_t(s) >= list.items.size() || list.items[s] != &c)
            return;
        c.m_Resting_Joined = list.joined[s];
        c.m_Hook_Slot[Slot_Update] = k_Resting_Slot;
        list.items[s] = nullptr;
        ++list.holes;
        return;
    }
    if (s != k_Resting_Slot)
        return;
    // Back into its place in the order: its own hole if the list was not closed up since.
    const size_t at = size_t(std::lower_bound(list.joined.begin(), list.joined.end(), c.m_Resting_Joined) -
                             list.joined.begin());
    if (at < list.items.size() && list.joined[at] == c.m_Resting_Joined && !list.items[at])
    {
        STOMP_ASSERT(list.holes > 0, "a hook list's count of holes is off");
        list.items[at] = &c;
        --list.holes;
        c.m_Hook_Slot[Slot_Update] = int(at);
        return;
    }
    list.items.insert(list.items.begin() + std::ptrdiff_t(at), &c);
    list.joined.insert(list.joined.begin() + std::ptrdiff_t(at), c.m_Resting_Joined);
    for (size_t i = at; i < list.items.size(); ++i)
        if (Component* m = list.items[i])
            m->m_Hook_Slot[Slot_Update] = int(i);
    if (list.running)
    {
        // Ahead of the pass it runs in it; behind, the pass moves on with the rest.
        if (at <= list.cursor)
            ++list.cursor;
        if (at <= list.end)
            ++list.end;
    }
}

// Calls Start once on each queued component that is still enabled. The queue is swapped out first,
// since a Start may enable more components; the outer loop then handles those in the same call,
// until none are left.
void Engine::Run_Pending_Starts()
{
    while (!m_Start_Queue.empty())
    {
        std::vector<Ref<Component>> queue;
        queue.swap(m_Start_Queue);
        for (auto& r : queue)
        {
            Component* c = r.Get();
            if (!c)
                continue;
            // Cleared even when the component is skipped below, so one that was disabled before
            // its turn can be queued again by a later Enable_Component.
            c->m_Start_Queued = false;
            if (c->m_Started || !c->m_Enabled_Called)
                continue;
            c->m_Started = true;
            c->Start();
        }
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Component lifecycle
//-----------------------------------------------------------------------------

void Engine::Awake_Component(Component& c)
{
    if (c.m_Awoken)
        return;
    // Set before the call, so an Awake that leads back here does not run a second time.
    c.m_Awoken = true;
    c.Awake();
}

// Calls On_Enable, joins the lists for the hooks the type has, and queues Start if it has not run.
// It does nothing when already enabled, so callers need not check.
void Engine::Enable_Component(Component& c)
{
    if (c.m_Enabled_Called || c.Is_Destroyed())
        return;
    c.m_Enabled_Called = true;
    c.On_Enable();
    if (!c.m_Enabled_Called) // disabled again inside On_Enable
        return;
    auto add = [&](Hook_List& list, int slot, uint8_t flag)
    {
        // On_Enable may have disabled and enabled the component again, in which case the inner
        // call has already added it. The slot test then prevents a second entry, as m_Start_Queued
        // does for the start queue.
        if ((c.m_Type->hooks & flag) && c.m_Hook_Slot[slot] == k_No_Slot)
        {
            c.m_Hook_Slot[slot] = int(list.items.size());
            list.items.push_back(&c);
            list.joined.push_back(list.next_joined++);
        }
    };
    add(m_Update_List, Slot_Update, Hook_Update);
    add(m_Fixed_List, Slot_Fixed, Hook_Fixed_Update);
    add(m_Late_List, Slot_Late, Hook_Late_Update);
    if (!c.m_Started && !c.m_Start_Queued)
    {
        c.m_Start_Queued = true;
        m_Start_Queue.emplace_back(&c);
    }
}

// Undoes Enable_Component. The component leaves its lists before On_Disable runs, and its places
// become holes, so a pass under way neither shifts nor calls it again.
void Engine::Disable_Component(Component& c)
{
    if (!c.m_Enabled_Called)
        return;
    c.m_Enabled_Called = false;
    auto remove = [&](Hook_List& list, int slot)
    {
        int s = c.m_Hook_Slot[slot];
        if (s >= 0 && size_t(s) < list.items.size() && list.items[s] == &c)
        {
            list.items[s] = nullptr;
            ++list.holes;
        }
        // Reset even when nothing was removed: a resting component is in no list but must lose its
        // resting mark, or it could not join again when next enabled. It then joins at the end,
        // with a new number.
        c.m_Hook_Slot[slot] = k_No_Slot;
    };
    remove(m_Update_List, Slot_Update);
    remove(m_Fixed_List, Slot_Fixed);
    remove(m_Late_List, Slot_Late);
    c.On_Disable();
}

void Engine::Object_Became_Active(Game_Object& object)
{
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < object.m_Components.size(); ++i)
    {
        Component* c = object.m_Components[i].get();
        // Checked on every round and again after Awake, because either hook may switch the object
        // off, and the remaining components must then stay untouched.
        if (!object.m_Active_In_Hierarchy)
            return;
        Awake_Component(*c);
        if (c->m_Enabled && object.m_Active_In_Hierarchy)
            Enable_Component(*c);
    }
}

void Engine::Object_Became_Inactive(Game_Object& object)
{
    for (size_t i = 0; i < object.m_Components.size(); ++i)
        Disable_Component(*object.m_Components[i]);
    // The count spares a walk over all routines for an object that has none. Routines of an object
    // that goes inactive end for good; they are not paused.
    if (object.m_Routine_Count > 0)
        Kill_Routines_Of(&object);
}

void Engine::Component_Enabled_Changed(Component& c)
{
    Game_Object& o = c.Object();
    // On an object that is not yet constructed, or not active, only the flag has changed;
    // Construct_Trees and Object_Became_Active read m_Enabled when their turn comes.
    if (!o.m_Constructed || !o.m_Active_In_Hierarchy)
        return;
    if (c.m_Enabled)
    {
        Awake_Component(c);
        Enable_Component(c);
    }
    else
        Disable_Component(c);
}

void Engine::Construct_Tree(Game_Object* root)
{
    Construct_Trees({root});
}

void Engine::Construct_Trees(const std::vector<Game_Object*>& roots)
{
    struct Item
    {
        int order;
        uint32_t index; // in tree order: equal orders keep it
        Component* component;
    };
    // Only read before any hook runs, so a construction that a hook starts may reuse it.
    static std::vector<Item> items;
    items.clear();
    // Mark the tree constructed and work out who is active, top-down.
    auto visit = [&](auto& self, Game_Object* o, bool parent_active) -> void
    {
        o->m_Constructed = true;
        o->m_Active_In_Hierarchy = parent_active && o->m_Active_Self;
        if (o->m_Active_In_Hierarchy)
            for (auto& c : o->m_Components)
                items.push_back({c->m_Type->execution_order, uint32_t(items.size()), c.get()});
        for (auto& ch : o->m_Children)
            self(self, ch.get(), o->m_Active_In_Hierarchy);
    };
    for (Game_Object* root : roots)
        visit(visit, root, root->m_Parent ? root->m_Parent->m_Active_In_Hierarchy : true);
    Game_Object::Structure_Changed();
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b)
              { return a.order != b.order ? a.order < b.order : a.index < b.index; });
    std::vector<Ref<Component>> refs;
    refs.reserve(items.size());
    for (auto& it : items)
        refs.emplace_back(it.component);
    for (auto& r : refs)
    {
        Component* c = r.Get();
        if (!c || !c->Object().m_Active_In_Hierarchy)
            continue;
        Awake_Component(*c);
        if (c->m_Enabled && c->Object().m_Active_In_Hierarchy)
            Enable_Component(*c);
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Objects
//-----------------------------------------------------------------------------

Game_Object* Engine::Create_Object(std::string name, Game_Object* parent, Scene* scene)
{
    if (!parent && !scene)
    {
        if (!m_Main_Scene)
            m_Main_Scene = Create_Scene("Main");
        scene = m_Main_Scene;
    }
    Scene* owner_scene = parent ? parent->m_Scene : scene;
    auto obj = std::make_unique<Game_Object>(std::move(name), owner_scene);
    Game_Object* raw = obj.get();
    raw->m_Parent = parent;
    if (parent)
        parent->m_Children.push_back(std::move(obj));
    else
        scene->m_Roots.push_back(std::move(obj));
    raw->m_Constructed = true;
    raw->m_Active_In_Hierarchy = parent ? parent->m_Active_In_Hierarchy : true;
    Game_Object::Structure_Changed();
    return raw;
}

// The copy is complete and in its tree before Construct_Tree runs any of its hooks. Null when the
// copy could not be made.
Game_Object* Engine::Instantiate(const Game_Object& original, Game_Object* parent)
{
    Scene* scene = parent ? parent->m_Scene : m_Main_Scene;
    if (!scene)
        scene = m_Main_Scene = Create_Scene("Main");
    Game_Object* copy = Object_Copier::Copy(*this, original, parent, scene);
    if (copy)
        Construct_Tree(copy);
    return copy;
}

Game_Object* Engine::Instantiate(const Game_Object& original, Vec3 position, Quat rotation,
                                 Game_Object* parent)
{
    Scene* scene = parent ? parent->m_Scene : m_Main_Scene;
    if (!scene)
        scene = m_Main_Scene = Create_Scene("Main");
    Game_Object* copy = Object_Copier::Copy(*this, original, parent, scene);
    if (!copy)
        return nullptr;
    // Placed before Construct_Tree, so Awake and On_Enable already see the final position and
    // rotation.
    copy->Get_Transform().Set_Position(position);
    copy->Get_Transform().Set_Rotation(rotation);
    Construct_Tree(copy);
    return copy;
}

namespace
{
// The first component on an active object of the loaded scenes that match accepts, in scene
// order then depth-first pre-order.
template <class Match> Component* First_In_Loaded_Scenes(const Engine& engine, const Match& match)
{
    Component* found = nullptr;
    engine.Any_Loaded_Scene(
        [&](const Scene& s)
        {
            for (size_t i = 0; i < s.Root_Count() && !found; ++i)
                found = s.Root(i)->Find_Component_In_Children<Component>(match);
            return found != nullptr;
        });
    return found;
}
} // namespace

Component* Engine::Find_First_Object_Of_Type(const Component_Type& type) const
{
    return First_In_Loaded_Scenes(*this, [&](const Component& c) { return type.is_instance(&c); });
}

Component* Engine::Find_First_Where(bool (*match)(const Component&)) const
{
    return First_In_Loaded_Scenes(*this, match);
}

//-----------------------------------------------------------------------------
// [SECTION] Routines
//-----------------------------------------------------------------------------

Routine_Handle Engine::Start_Routine(Routine routine, Game_Object* owner, Component* owner_component)
{
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    auto status = h.promise().status;
    if (!owner || !owner->m_Active_In_Hierarchy || owner->Is_Destroyed())
    {
        Log::Warning("Routine not started: its object " +
                     (owner ? "'" + owner->Name() + "' " : std::string()) + "is inactive");
        status->finished = true;
        h.destroy();
        return Routine_Handle(status);
    }
    // A component's routines end with the component and with the object, so both must be one.
    STOMP_ASSERT(!owner_component || (owner_component->Is_Attached() && &owner_component->Object() == owner),
                 "a routine was started for a component of another object");
    h.promise().owner = owner;
    h.promise().owner_component = owner_component;
    auto entry = std::make_unique<Routine_Entry>();
    entry->handle = h;
    entry->owner = owner;
    entry->owner_life = owner->Life();
    if (owner_component)
    {
        entry->component = owner_component;
        entry->component_life = owner_component->Life();
    }
    entry->status = status;
    ++owner->m_Routine_Count;
    Routine_Entry* raw = entry.get();
    // Keep the entry reachable while its first step runs, so it can be stopped from inside.
    m_New_Routines.push_back(std::move(entry));
    if (!Step_Routine(*raw))
    {
        auto it = std::find_if(m_New_Routines.begin(), m_New_Routines.end(),
                               [&](auto& e) { return e.get() == raw; });
        if (it != m_New_Routines.end())
            m_New_Routines.erase(it);
    }
    if (!m_Resuming)
    {
        for (auto& e : m_New_Routines)
            m_Routines.push_back(std::move(e));
        m_New_Routines.clear();
    }
    return Routine_Handle(status);
}

// Resumes the routine once; false when it has ended (and was cleaned up).
bool Engine::Step_Routine(Routine_Entry& e)
{
    if (e.dead)
        return false;
    STOMP_ASSERT(std::this_thread::get_id() == m_Internals->main_thread,
                 "a routine was resumed off the main thread");
    e.running = true;
    e.handle.promise().wait = Routine::promise_type::Wait::None;
    e.handle.resume();
    e.running = false;
    if (e.dead || e.handle.done())
    {
        End_Routine(e);
        return false;
    }
    Reschedule(e);
    return true;
}

// Marks the routine ended; its frame is freed now, or right after its step when it is running.
void Engine::End_Routine(Routine_Entry& e)
{
    if (!e.dead)
    {
        e.dead = true;
        if (e.owner_life->alive)
        {
            STOMP_ASSERT(e.owner->m_Routine_Count > 0, "an object's count of routines is off");
            --e.owner->m_Routine_Count;
        }
    }
    e.status->finished = true;
    if (!e.running && e.handle)
    {
        e.handle.destroy();
        e.handle = {};
    }
}

void Engine::Reschedule(Routine_Entry& e)
{
    auto& p = e.handle.promise();
    // Stamped with the frame and step of the wait, so a due test can demand a later one. With
    // Game_Time() at 10.0, a wait of 0.5 seconds gives a resume_at of 10.5.
    e.scheduled_frame = m_Frame_Count;
    e.scheduled_physics = m_Physics_Steps;
    using W = Routine::promise_type::Wait;
    if (p.wait == W::Seconds)
        e.resume_at = Game_Time() + p.seconds;
    else if (p.wait == W::Realtime)
        e.resume_at = m_Unscaled_Time + p.seconds;
    else if (p.wait == W::None)
        p.wait = W::Frame; // a bare co_await of something unknown waits one frame
}

// Steps the routines whose wait is over. The physics phase serves only Physics waits and the frame
// phase only the others, for which a Physics wait falls to the default case.
void Engine::Resume_Routines(bool physics_phase)
{
    using W = Routine::promise_type::Wait;
    bool outer = !m_Resuming;
    m_Resuming = true;
    // Fixed before the walk; the list neither grows nor is swept until the outermost call is done,
    // so indices and entry references hold.
    const size_t n = m_Routines.size();
    for (size_t i = 0; i < n; ++i)
    {
        Routine_Entry& e = *m_Routines[i];
        if (e.dead)
            continue;
        // owner_life is tested first because owner may already be freed. A routine without a
        // component has no component_life and depends on its object alone.
        if (!e.owner_life->alive || !e.owner->m_Active_In_Hierarchy ||
            (e.component_life && !e.component_life->alive))
        {
            End_Routine(e);
            continue;
        }
        auto& p = e.handle.promise();
        bool due = false;
        if (physics_phase)
            due = p.wait == W::Physics && m_Physics_Steps > e.scheduled_physics;
        else
        {
            // Even a wait of 0 seconds, or a condition that is already true, takes at least until
            // the next frame.
            const bool later_frame = m_Frame_Count > e.scheduled_frame;
            switch (p.wait)
            {
            case W::Seconds:
                due = later_frame && m_Game_Time + 1e-9 >= e.resume_at;
                break;
            case W::Realtime:
                due = later_frame && m_Unscaled_Time + 1e-9 >= e.resume_at;
                break;
            case W::Frame:
                due = later_frame;
                break;
            case W::Until:
                due = later_frame && (!p.until || p.until());
                break;
            default:
                break;
            }
        }
        if (due)
            Step_Routine(e);
    }
    if (outer)
    {
        m_Resuming = false;
        m_Routines.erase(
            std::remove_if(m_Routines.begin(), m_Routines.end(), [](auto& e) { return e->dead; }),
            m_Routines.end());
        for (auto& e : m_New_Routines)
            if (!e->dead)
                m_Routines.push_back(std::move(e));
        m_New_Routines.clear();
    }
}

void Engine::Stop_Routine(const Routine_Handle& handle)
{
    // The shared status object identifies the routine, so a handle to a finished one matches
    // nothing.
    if (handle.Is_Running())
        Stop_Routines_Where([&](const Routine_Entry& e) { return e.status == handle.Status(); });
}

// The life test matters besides the pointer: a new component may get the address of a freed one,
// and an entry of the old one must not match it. It also means this has to be called before the
// component's token is marked dead, as Destroy_Component_Now does.
void Engine::Stop_Routines_Of(Component* component)
{
    Stop_Routines_Where([&](const Routine_Entry& e)
                        { return e.component == component && e.component_life && e.component_life->alive; });
}

void Engine::Kill_Routines_Of(Game_Object* object)
{
    Stop_Routines_Where([&](const Routine_Entry& e) { return e.owner == object && e.owner_life->alive; });
    // Deactivating and destroying look for routines only while the count says there are some.
    STOMP_ASSERT(object->m_Routine_Count == 0, "an object's count of routines is off");
}

void Engine::Stop_Routines_Where(const std::function<bool(const Routine_Entry&)>& match)
{
    for (auto* list : {&m_Routines, &m_New_Routines})
        for (auto& e : *list)
            if (!e->dead && match(*e))
                End_Routine(*e);
    // While routines are being resumed the list is walked by index; it is swept afterwards.
    if (!m_Resuming)
        m_Routines.erase(
            std::remove_if(m_Routines.begin(), m_Routines.end(), [](auto& e) { return e->dead; }),
            m_Routines.end());
}

size_t Engine::Running_Routine_Count() const
{
    size_t n = 0;
    // Both lists count, as routines started during a resume pass are still in the second one.
    for (auto* list : {&m_Routines, &m_New_Routines})
        for (auto& e : *list)
            if (!e->dead)
                ++n;
    return n;
}

//-----------------------------------------------------------------------------
// [SECTION] Destruction
//-----------------------------------------------------------------------------

void Engine::Destroy(Game_Object* object)
{
    if (!object || object->Is_Destroyed() || object->m_Destroy_Pending)
        return;
    // One queue entry per object; the actual teardown waits for Flush_Destroyed at the end of the
    // frame.
    object->m_Destroy_Pending = true;
    m_Destroy_Queue.emplace_back(object);
}

void Engine::Destroy(Component* component)
{
    if (!component || component->Is_Destroyed())
        return;
    // Components have no pending mark, so one may be queued twice. The queue holds handles, and
    // the second finds null once the first has freed it.
    m_Destroy_Component_Queue.emplace_back(component);
}

void Engine::Destroy_Immediate(Game_Object* object)
{
    if (object && !object->Is_Destroyed())
        Destroy_Now(object);
}

// Repeats until both queues are empty, because On_Disable and On_Destroy may ask for more.
// Components of a batch go before its objects.
void Engine::Flush_Destroyed()
{
    while (!m_Destroy_Queue.empty() || !m_Destroy_Component_Queue.empty())
    {
        // Handles: destroying a parent frees its queued children.
        std::vector<Ref<Game_Object>> objects;
        std::vector<Ref<Component>> components;
        objects.swap(m_Destroy_Queue);
        components.swap(m_Destroy_Component_Queue);
        for (auto& c : components)
            if (Component* raw = c.Get())
                Destroy_Component_Now(raw);
        for (auto& o : objects)
            if (Game_Object* raw = o.Get())
                Destroy_Now(raw);
    }
}

void Engine::Destroy_Component_Now(Component* c)
{
    Game_Object& o = c->Object();
    Disable_Component(*c);
    Stop_Routines_Of(c);
    if (c->m_Awoken)
        c->On_Destroy();
    for (size_t i = 0; i < m_Modules.size(); ++i)
        m_Modules[i]->Component_Destroyed(*c);
    c->m_Life->alive = false;
    auto it =
        std::find_if(o.m_Components.begin(), o.m_Components.end(), [&](auto& p) { return p.get() == c; });
    if (it != o.m_Components.end())
        o.m_Components.erase(it);
    Game_Object::Structure_Changed();
}

void Engine::Destroy_Now(Game_Object* object)
{
    // A hook may ask for the tree being torn down, or for one above it (its parent, say). The
    // first is on its way out already. The second waits for the frame's destroy pass: freeing
    // it now would free what the teardown under way still walks.
    for (size_t d = 0; d < m_Destroy_Depth; ++d)
    {
        const Game_Object* root = m_Teardowns[d]->root;
        if (root == object)
            return;
        for (const Game_Object* p = root ? root->m_Parent : nullptr; p; p = p->m_Parent)
            if (p == object)
            {
                Destroy(object);
                return;
            }
    }
    // A hook may destroy another object at once, so teardowns nest. This one may free what an
    // outer teardown still lists: the outer lists take handles before anything goes.
    for (size_t d = 0; d < m_Destroy_Depth; ++d)
        m_Teardowns[d]->Hold();
    if (m_Destroy_Depth == m_Teardowns.size())
        m_Teardowns.push_back(std::make_unique<Teardown>());
    Teardown& tree = *m_Teardowns[m_Destroy_Depth++];
    tree.root = object;
    // Collect the tree first: hooks below may change it.
    auto collect = [&](auto& self, Game_Object* o) -> void
    {
        tree.objects.push_back(o);
        for (auto& ch : o->m_Children)
            self(self, ch.get());
    };
    collect(collect, object);

    if (object->m_Active_In_Hierarchy && object->m_Constructed)
    {
        object->m_Active_Self = false;
        Game_Object::Structure_Changed();
        object->Refresh_Active_State(false); // On_Disable for the tree, routines end
    }
    for (size_t t = 0; t < tree.objects.size(); ++t)
    {
        Game_Object* o = tree.At(t);
        if (!o)
            continue;
        if (o->m_Routine_Count > 0)
            Kill_Routines_Of(o);
        for (size_t i = 0; i < o->m_Components.size(); ++i)
        {
            Component* c = o->m_Components[i].get();
            if (c->Is_Destroyed())
                continue;
            Disable_Component(*c);
            if (c->m_Awoken)
                c->On_Destroy();
        }
    }
    for (size_t t = 0; t < tree.objects.size(); ++t)
    {
        Game_Object* o = tree.At(t);
        if (!o)
            continue;
        for (auto& c : o->m_Components)
        {
            for (size_t i = 0; i < m_Modules.size(); ++i)
                m_Modules[i]->Component_Destroyed(*c);
            c->m_Life->alive = false;
        }
        o->m_Life->alive = false;
    }
    // The list is done with before the tree is freed: what the freeing runs finds it empty.
    tree.Clear();
    tree.root = nullptr;
    // Free: detach the root from its parent or scene. Searched from the end: a scene is torn
    // down from its last root.
    auto detach = [&](Object_List& list)
    {
        auto it = std::find_if(list.rbegin(), list.rend(), [&](auto& p) { return p.get() == object; });
        if (it != list.rend())
        {
            std::unique_ptr<Game_Object> doomed = std::move(*it);
            list.erase(std::next(it).base());
        }
    };
    if (object->m_Parent)
        detach(object->m_Parent->m_Children);
    else if (object->m_Scene)
        detach(object->m_Scene->m_Roots);
    Game_Object::Structure_Changed();
    --m_Destroy_Depth;
}

//-----------------------------------------------------------------------------
// [SECTION] Scenes
//-----------------------------------------------------------------------------

Scene* Engine::Adopt_Scene(std::unique_ptr<Scene> scene)
{
    Scene* raw = scene.get();
    m_Scenes.push_back(std::move(scene));
    return raw;
}

Scene* Engine::Create_Scene(std::string name)
{
    auto s = std::make_unique<Scene>(std::move(name), Next_Scene_Id(), *this);
    s->m_State = Scene::State::Loaded;
    Scene* raw = Adopt_Scene(std::move(s));
    if (!m_Main_Scene)
        m_Main_Scene = raw;
    return raw;
}

Ref<Scene> Engine::Load_Scene_Additive(const std::string& name, std::shared_ptr<Async_Operation>* op_out)
{
    auto op = std::make_shared<Async_Operation>();
    if (op_out)
        *op_out = op;
    auto scene = std::make_unique<Scene>(name, Next_Scene_Id(), *this);
    Scene* raw = Adopt_Scene(std::move(scene));
    auto load = std::make_unique<Pending_Load>();
    load->scene = Ref<Scene>(raw);
    load->name = name;
    load->op = op;
    load->requested_frame = m_Frame_Count;
    std::string path, error;
    if (Scene_Loader::Resolve_Path(m_Content_Dir, "scenes", name, path, error))
    {
        raw->m_File_Path = path;
        load->path = path;
        // Parse off the main thread; the build waits for a later frame. A browser page has no
        // thread to spare: there the parse runs when the build asks for it.
#ifdef __EMSCRIPTEN__
        constexpr auto parse_launch = std::launch::deferred;
#else
        constexpr auto parse_launch = std::launch::async;
#endif
        load->parsed = std::async(parse_launch,
                                  [path, load_ptr = load.get()]()
                                  {
                                      std::string err;
                                      auto parsed = Scene_Loader::Parse_Reusing(path, err);
                                      load_ptr->parse_error = err;
                                      return parsed;
                                  });
    }
    else
        load->error = error;
    m_Pending_Loads.push_back(std::move(load));
    return Ref<Scene>(raw);
}

Scene* Engine::Load_Scene_Now(const std::string& name, std::string* error_out)
{
    std::string path, error;
    std::shared_ptr<Parsed_Scene_File> parsed;
    if (Scene_Loader::Resolve_Path(m_Content_Dir, "scenes", name, path, error))
        parsed = Scene_Loader::Parse(path, error);
    auto scene = std::make_unique<Scene>(name, Next_Scene_Id(), *this);
    scene->m_File_Path = path;
    if (parsed && Scene_Loader::Build(*this, *parsed, *scene, error))
    {
        Scene* raw = Adopt_Scene(std::move(scene));
        if (!m_Main_Scene)
            m_Main_Scene = raw;
        Complete_Scene(*raw);
        return raw;
    }
    Log::Error(error);
    if (error_out)
        *error_out = error;
    return nullptr;
}

void Engine::Complete_Scene(Scene& scene)
{
    // Set before the hooks run, so that an Awake looking for its own scene by name finds it.
    scene.m_State = Scene::State::Loaded;
    // One pass over every root, so a controller's creation step runs first in the whole scene.
    Construct_Trees(scene.Root_Objects());
}

void Engine::Finish_Scene_Loads()
{
    if (m_Pending_Loads.empty())
        return;
    std::vector<std::unique_ptr<Pending_Load>> ready;
    for (auto it = m_Pending_Loads.begin(); it != m_Pending_Loads.end();)
    {
        Pending_Load& p = **it;
        if (p.requested_frame < m_Frame_Count)
        {
            // The parse has had a frame to run; waiting for the rest keeps runs repeatable,
            // as every load then completes on the frame after it was asked for.
            if (p.parsed.valid())
                p.parsed.wait();
            ready.push_back(std::move(*it));
            it = m_Pending_Loads.erase(it);
        }
        else
            ++it;
    }
    for (auto& p : ready)
    {
        Scene* scene = p->scene.Get();
        std::shared_ptr<Parsed_Scene_File> parsed = p->parsed.valid() ? p->parsed.get() : nullptr;
        if (!scene || scene->m_State != Scene::State::Loading)
        {
            p->op->done = true; // unloaded before it finished
            continue;
        }
        std::string error = p->error.empty() ? p->parse_error : p->error;
        if (parsed && Scene_Loader::Build(*this, *parsed, *scene, error))
        {
            Complete_Scene(*scene);
            p->op->done = true;
            m_Internals->scene_loaded_listeners.Call(*scene);
            continue;
        }
        p->op->error = error.empty() ? "Scene '" + p->name + "' could not be loaded" : error;
        Log::Error(p->op->error);
        p->op->done = true;
        p->op->failed = true;
        auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](auto& s) { return s.get() == scene; });
        if (it != m_Scenes.end())
        {
            while (scene->Root_Count() > 0)
                Destroy_Now(scene->Root(scene->Root_Count() - 1));
            m_Scenes.erase(it);
        }
    }
}

// The scene only changes state here: its objects live on and keep running until
// Finish_Scene_Unloads in the next frame, though searches by name or type skip it at once. Null,
// or a scene already on its way out, gives an operation that is done and failed.
std::shared_ptr<Async_Operation> Engine::Unload_Scene_Async(Scene* scene)
{
    auto op = std::make_shared<Async_Operation>();
    if (!scene || scene->m_State == Scene::State::Unloading || scene->m_State == Scene::State::Unloaded)
    {
        op->done = true;
        op->failed = true;
        return op;
    }
    scene->m_State = Scene::State::Unloading;
    m_Pending_Unloads.push_back({scene, op, m_Frame_Count});
    return op;
}

void Engine::Finish_Scene_Unloads()
{
    if (m_Pending_Unloads.empty())
        return;
    // Collected first, because the hooks of a dying scene may request further unloads and so
    // change the pending list.
    std::vector<Pending_Unload> due;
    for (auto it = m_Pending_Unloads.begin(); it != m_Pending_Unloads.end();)
    {
        if (it->requested_frame < m_Frame_Count)
        {
            due.push_back(*it);
            it = m_Pending_Unloads.erase(it);
        }
        else
            ++it;
    }
    for (auto& u : due)
    {
        Scene* scene = u.scene;
        while (scene->Root_Count() > 0)
            Destroy_Now(scene->Root(scene->Root_Count() - 1));
        scene->m_State = Scene::State::Unloaded;
        // With no main scene left, the next scene from Create_Scene or Load_Scene_Now takes the
        // role, or Create_Object makes a new one.
        if (m_Main_Scene == scene)
            m_Main_Scene = nullptr;
        auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](auto& s) { return s.get() == scene; });
        if (it != m_Scenes.end())
            m_Scenes.erase(it);
        // Reported last, so whoever waits on the operation sees it done only after the scene is
        // out of the list.
        u.op->done = true;
    }
}

// Frees the cached prefabs that no scene in m_Scenes names as used, scenes still loading or
// unloading included. A pointer obtained earlier from Get_Prefab is not valid after its prefab
// goes; the next request loads it again.
void Engine::Unload_Unused_Assets()
{
    std::vector<std::string> used;
    for (auto& s : m_Scenes)
        used.insert(used.end(), s->Used_Prefabs().begin(), s->Used_Prefabs().end());
    for (auto it = m_Prefabs.begin(); it != m_Prefabs.end();)
    {
        if (std::find(used.begin(), used.end(), it->first) == used.end())
        {
            Destroy_Now(it->second);
            it = m_Prefabs.erase(it);
        }
        else
            ++it;
    }
}

Game_Object* Engine::Find_Path(std::string_view path) const
{
    if (m_Main_Scene)
        if (Game_Object* o = m_Main_Scene->Find(path))
            return o;
    for (Scene* s : Loaded_Scenes())
        if (Game_Object* o = s->Find(path))
            return o;
    return nullptr;
}

std::vector<Scene*> Engine::Loaded_Scenes() const
{
    std::vector<Scene*> out;
    for (auto& s : m_Scenes)
        if (s->m_State == Scene::State::Loaded)
            out.push_back(s.get());
    return out;
}

bool Engine::Visit_Loaded_Scenes(bool (*visit)(void* fn, Scene& scene), void* fn) const
{
    for (auto& s : m_Scenes)
        if (s->m_State == Scene::State::Loaded && visit(fn, *s))
            return true;
    return false;
}

// Unlike Loaded_Scenes, this includes scenes that are still loading or about to be unloaded.
std::vector<Scene*> Engine::All_Scenes() const
{
    std::vector<Scene*> out;
    for (auto& s : m_Scenes)
        out.push_back(s.get());
    return out;
}

Subscription Engine::Subscribe_Scene_Loaded(std::function<void(Scene&)> listener)
{
    // A scene that an earlier listener already let go is no news for the later ones.
    return m_Internals->scene_loaded_listeners.Subscribe(
        [listener = std::move(listener)](Scene& scene)
        {
            if (scene.Life()->alive)
                listener(scene);
        });
}

Subscription Engine::Subscribe_App_Event(std::function<void(e_App_Event)> listener)
{
    return m_Internals->app_event_listeners.Subscribe(std::move(listener));
}

void Engine::Raise_App_Event(e_App_Event event)
{
    s_Current = this;
    m_Internals->app_event_listeners.Call(event);
}

// Loads a prefab on first use and then returns the same root each time. The engine owns it, and
// callers copy it through Instantiate. A failed load is not remembered, so the next call tries
// again.
Game_Object* Engine::Get_Prefab(const std::string& name, std::string* error_out)
{
    for (auto& p : m_Prefabs)
        if (p.first == name)
            return p.second;
    std::string error;
    Game_Object* root = Scene_Loader::Load_Prefab(*this, name, *m_Prefab_Scene, error);
    if (!root)
    {
        // A caller that takes the error reports it within its own.
        if (error_out)
            *error_out = error;
        else
            Log::Error(error);
        return nullptr;
    }
    m_Prefabs.emplace_back(name, root);
    return root;
}

Engine_Module* Engine::Add_Module(std::unique_ptr<Engine_Module> module)
{
    // Get_Module finds the first of a kind; a second would run its steps unseen.
    STOMP_ASSERT(std::none_of(m_Modules.begin(), m_Modules.end(),
                              [&](const auto& m)
                              {
                                  const Engine_Module &have = *m, &added = *module;
                                  return typeid(have) == typeid(added);
                              }),
                 "an engine module was added twice");
    m_Modules.push_back(std::move(module));
    return m_Modules.back().get();
}
