#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Life_Token.h"
#include "platform/scene/Object_List.h"
#include "platform/util/Assert.h"

class Engine;
class Game_Object;

// A loaded scene: its root objects in order. The main scene lives for the whole run; level
// scenes are loaded beside it and unloaded as a whole. Two copies of the same scene file can
// exist at once (a retry loads a fresh copy while the old one unloads); each has its own id.
class Scene
{
public:
    enum class State
    {
        Loading,
        Loaded,
        Unloading,
        Unloaded
    };

    Scene(std::string name, int id, Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    // The engine that owns this scene: what its objects and components reach it through.
    Engine& Get_Engine() const { return *m_Engine; }
    int Id() const { return m_Id; }
    State Get_State() const { return m_State; }
    bool Is_Loaded() const { return m_State == State::Loaded; }
    const std::string& File_Path() const { return m_File_Path; }

    size_t Root_Count() const { return m_Roots.size(); }
    Game_Object* Root(size_t i) const
    {
        STOMP_ASSERT(i < m_Roots.size(), "a scene root was asked for past the last one");
        return m_Roots[i].get();
    }
    std::vector<Game_Object*> Root_Objects() const;
    Game_Object* Find_Root(std::string_view name) const;
    // "Root/Child/Grandchild"
    Game_Object* Find(std::string_view path) const;

    const std::shared_ptr<Life_Token>& Life() const { return m_Life; }

    // Prefabs this scene's file refers to; they stay loaded while the scene does.
    const std::vector<std::string>& Used_Prefabs() const { return m_Used_Prefabs; }
    void Add_Used_Prefab(const std::string& name);

private:
    friend class Engine;
    friend class Game_Object;
    friend class Scene_Loader;
    friend class Object_Copier;

    std::string m_Name;
    int m_Id;
    Engine* m_Engine;
    State m_State = State::Loading;
    std::string m_File_Path;
    Object_List m_Roots;
    std::vector<std::string> m_Used_Prefabs;
    std::shared_ptr<Life_Token> m_Life;
};
