#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Only names here: what uses one includes its header (Game_Object.h, Scene.h, Routine.h ...).
class Component;
class Engine_Module;
class Game_Object;
class Key_Value_Store;
class Routine;
class Routine_Handle;
class Scene;
class Subscription;
struct Async_Operation;
struct Component_Type;
struct Quat;
struct Vec3;
template <class T> class Ref;

// The engine: owns the scenes, drives the frame loop and the physics steps, schedules
// routines and deferred destruction. One engine runs at a time; Engine::Get() reaches it.
//
// Order within one frame:
//   1. Start of components enabled since the last frame
//   2. each physics step due: Fixed_Update hooks, modules' physics step (simulation and
//      trigger callbacks), routines waiting for a physics step
//   3. Update hooks, routines waiting for seconds, a frame or a condition, modules' frame update
//   4. Late_Update hooks
//   5. deferred destruction, then scene loads and unloads that finished
class Engine
{
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Current() { return s_Current; }

    // Content folder: scenes/, prefabs/, settings.json. Scene names resolve inside it only.
    void Set_Content_Dir(std::string dir) { m_Content_Dir = std::move(dir); }
    const std::string& Content_Dir() const { return m_Content_Dir; }

    //--- Frame loop and time
    void Run_Frame(double real_dt);
    double Game_Time() const { return m_In_Fixed_Step ? m_Fixed_Time : m_Game_Time; }
    float Delta_Time() const { return m_In_Fixed_Step ? m_Fixed_Step : m_Delta_Time; }
    float Fixed_Delta_Time() const { return m_Fixed_Step; }
    // Kept from 1/1000 to 1/10 s, the range the content settings allow.
    void Set_Fixed_Delta_Time(float step);
    // A frame runs at most this many physics steps; time beyond them is dropped, so a slow
    // frame cannot make the next one slower still.
    static constexpr int Max_Physics_Steps_Per_Frame = 25;
    float Unscaled_Delta_Time() const { return m_Unscaled_Delta; }
    double Unscaled_Time() const { return m_Unscaled_Time; }
    float Time_Scale() const { return m_Time_Scale; }
    void Set_Time_Scale(float s) { m_Time_Scale = s < 0.0f ? 0.0f : s; }
    void Set_Maximum_Delta_Time(float d) { m_Max_Delta = d; }
    int64_t Frame_Count() const { return m_Frame_Count; }
    int64_t Physics_Step_Count() const { return m_Physics_Steps; }
    // A component whose Update has nothing to do until something wakes it (an idle effect)
    // keeps its place among the updates but is passed over without being touched. It rests
    // until it says otherwise or is switched off and on again.
    void Set_Update_Resting(Component& c, bool resting);

    //--- Objects
    // Creates an active, empty object; without a parent it becomes a root of scene (or of the
    // active scene).
    Game_Object* Create_Object(std::string name, Game_Object* parent = nullptr, Scene* scene = nullptr);
    // Copies an object tree (a template or a live object): reflected fields are copied and
    // references inside the copy are remapped to the copy.
    Game_Object* Instantiate(const Game_Object& original, Game_Object* parent = nullptr);
    Game_Object* Instantiate(const Game_Object& original, Vec3 position, Quat rotation, Game_Object* parent);
    void Destroy(Game_Object* object);
    void Destroy(Component* component);
    void Destroy_Immediate(Game_Object* object);

    // First component of a type on an active object of the loaded scenes (not of scenes
    // being unloaded), in scene order then depth-first pre-order.
    Component* Find_First_Object_Of_Type(const Component_Type& type) const;
    template <class T> T* Find_First_Object_Of_Type() const
    {
        return dynamic_cast<T*>(
            Find_First_Where([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
    }

    //--- Scenes
    // A new empty scene, loaded at once (tests, the main scene built in code).
    Scene* Create_Scene(std::string name);
    // Loads content/scenes/<name>.json beside the open scenes. The scene appears at once in
    // the Loading state and completes on a later frame with the scene-loaded notification.
    // A bad name or file logs one error and completes as failed (no notification).
    Ref<Scene> Load_Scene_Additive(const std::string& name, std::shared_ptr<Async_Operation>* op = nullptr);
    // Loads a scene file synchronously (the main scene at start-up). Null with error set on failure.
    Scene* Load_Scene_Now(const std::string& name, std::string* error = nullptr);
    std::shared_ptr<Async_Operation> Unload_Scene_Async(Scene* scene);
    // Releases loaded prefab templates and other assets that no scene refers to any more.
    void Unload_Unused_Assets();
    Scene* Main_Scene() const { return m_Main_Scene; }
    std::vector<Scene*> Loaded_Scenes() const;
    // The object at a path of object names ("UI/Shop_Screen_v02/Close_Button") in the main
    // scene, else in the first loaded scene that has one; null when none has.
    Game_Object* Find_Path(std::string_view path) const;
    // The loaded scenes in order, without a list made: fn(Scene&) until it returns true.
    template <class Fn> bool Any_Loaded_Scene(Fn&& fn) const
    {
        using F = std::remove_reference_t<Fn>;
        return Visit_Loaded_Scenes([](void* f, Scene& s) -> bool { return (*static_cast<F*>(f))(s); },
                                   const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
    }
    std::vector<Scene*> All_Scenes() const;
    // The listener hears of every scene that finished loading, until the subscription goes.
    [[nodiscard]] Subscription Subscribe_Scene_Loaded(std::function<void(Scene&)> listener);

    //--- App lifecycle, as a phone delivers it: the app goes to the background (the system may
    // end it there without a word), comes back, or is quit.
    enum class e_App_Event
    {
        Will_Enter_Background,
        Did_Enter_Foreground,
        Will_Quit,
    };
    [[nodiscard]] Subscription Subscribe_App_Event(std::function<void(e_App_Event)> listener);
    void Raise_App_Event(e_App_Event event);

    // Prefab templates from content/prefabs/<name>.json; templates never run hooks.
    Game_Object* Get_Prefab(const std::string& name, std::string* error = nullptr);

    //--- Routines
    Routine_Handle Start_Routine(Routine routine, Game_Object* owner, Component* owner_component = nullptr);
    void Stop_Routine(const Routine_Handle& handle);
    void Stop_Routines_Of(Component* component);
    size_t Running_Routine_Count() const;

    //--- Save
    // The save store of this engine's game, its own and no other engine's: in memory (and
    // empty) until the app opens the save file in it; closed with the engine, after its scenes.
    Key_Value_Store& Store();

    //--- Modules
    Engine_Module* Add_Module(std::unique_ptr<Engine_Module> module);
    template <class T> T* Get_Module() const
    {
        for (auto& m : m_Modules)
            if (auto* t = dynamic_cast<T*>(m.get()))
                return t;
        return nullptr;
    }

    //--- Called by Game_Object / Component / loaders
    void Construct_Tree(Game_Object* root); // runs Awake/On_Enable for a finished tree
    // As Construct_Tree for several trees at once: execution order holds across all of them.
    void Construct_Trees(const std::vector<Game_Object*>& roots);
    void Object_Became_Active(Game_Object& object);
    void Object_Became_Inactive(Game_Object& object);
    void Component_Enabled_Changed(Component& component);
    int Next_Scene_Id() { return ++m_Last_Scene_Id; }
    Scene* Adopt_Scene(std::unique_ptr<Scene> scene);

private:
    struct Routine_Entry;
    struct Internals;
    // The components one hook runs on, in the order they joined. Those that left or rest leave
    // a hole, which keeps its place in the order until the list is closed up after a pass.
    struct Hook_List
    {
        std::vector<Component*> items;
        std::vector<uint64_t> joined; // beside items: rising, kept by holes
        uint64_t next_joined = 0;
        size_t holes = 0;
        // The pass under way: the index it is at and the one it stops before.
        bool running = false;
        size_t cursor = 0, end = 0;
    };

    void Enable_Component(Component& c);
    void Disable_Component(Component& c);
    void Awake_Component(Component& c);
    template <class Hook> void Run_Hooks(Hook_List& list, int slot, Hook hook);
    void Close_Up(Hook_List& list, int slot);
    void Run_Pending_Starts();
    void Physics_Step();
    void Resume_Routines(bool physics_phase);
    void Reschedule(Routine_Entry& entry);
    bool Step_Routine(Routine_Entry& entry);
    void Kill_Routines_Of(Game_Object* object_tree_root);
    void End_Routine(Routine_Entry& entry);
    void Stop_Routines_Where(const std::function<bool(const Routine_Entry&)>& match);
    void Flush_Destroyed();
    void Destroy_Now(Game_Object* object);
    void Destroy_Component_Now(Component* component);
    void Finish_Scene_Loads();
    void Finish_Scene_Unloads();
    void Complete_Scene(Scene& scene);
    Component* Find_First_Where(bool (*match)(const Component&)) const;
    bool Visit_Loaded_Scenes(bool (*visit)(void* fn, Scene& scene), void* fn) const;

    static Engine* s_Current;

    // Declared before the scenes so that it outlives them.
    std::unique_ptr<Key_Value_Store> m_Store;
    std::string m_Content_Dir;
    double m_Game_Time = 0.0;
    double m_Fixed_Time = 0.0;
    double m_Accumulator = 0.0;
    float m_Delta_Time = 0.0f;
    float m_Unscaled_Delta = 0.0f;
    double m_Unscaled_Time = 0.0;
    float m_Fixed_Step = 0.02f;
    float m_Time_Scale = 1.0f;
    float m_Max_Delta = 1.0f / 3.0f;
    int64_t m_Frame_Count = 0;
    int64_t m_Physics_Steps = 0;
    bool m_In_Fixed_Step = false;

    std::vector<std::unique_ptr<Scene>> m_Scenes;
    Scene* m_Main_Scene = nullptr;
    int m_Last_Scene_Id = 0;
    struct Pending_Load;
    std::vector<std::unique_ptr<Pending_Load>> m_Pending_Loads;
    struct Pending_Unload
    {
        Scene* scene;
        std::shared_ptr<Async_Operation> op;
        int64_t requested_frame;
    };
    std::vector<Pending_Unload> m_Pending_Unloads;
    // The listener lists and the engine's thread, which only Engine.cpp needs whole.
    std::unique_ptr<Internals> m_Internals;

    std::unique_ptr<Scene> m_Prefab_Scene; // holds templates, never constructed
    std::vector<std::pair<std::string, Game_Object*>> m_Prefabs;

    Hook_List m_Update_List, m_Fixed_List, m_Late_List;
    std::vector<Ref<Component>> m_Start_Queue;

    std::vector<std::unique_ptr<Routine_Entry>> m_Routines;
    std::vector<std::unique_ptr<Routine_Entry>> m_New_Routines;
    bool m_Resuming = false;

    // Handles: a queued target may be freed first with its scene or its parent.
    std::vector<Ref<Game_Object>> m_Destroy_Queue;
    std::vector<Ref<Component>> m_Destroy_Component_Queue;
    // Destroy_Now's lists of the trees it tears down, one per nesting depth.
    struct Teardown;
    std::vector<std::unique_ptr<Teardown>> m_Teardowns;
    size_t m_Destroy_Depth = 0;

    std::vector<std::unique_ptr<Engine_Module>> m_Modules;
};
