/*
 * Looks up a scene's root objects by name or by slash-separated path; the pointers handed out stay
 * owned by the scene.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Game_Object.h"

Scene::Scene(std::string name, int id, Engine& engine)
    : m_Name(std::move(name)), m_Id(id), m_Engine(&engine), m_Life(Life_Token::Make())
{
}

Scene::~Scene()
{
    // The token is shared, so whoever still holds it can see that the scene is gone.
    m_Life->alive = false;
}

std::vector<Game_Object*> Scene::Root_Objects() const
{
    std::vector<Game_Object*> out;
    out.reserve(m_Roots.size());
    for (auto& r : m_Roots)
        out.push_back(r.get());
    return out;
}

Game_Object* Scene::Find_Root(std::string_view name) const
{
    for (auto& r : m_Roots)
        if (r->Name() == name)
            return r.get();
    return nullptr;
}

Game_Object* Scene::Find(std::string_view path) const
{
    // For "A/B/C" the root is A and Find_Child gets "B/C"; without a slash, npos makes the whole
    // path the root's name.
    size_t slash = path.find('/');
    Game_Object* root = Find_Root(path.substr(0, slash));
    if (!root || slash == std::string_view::npos)
        return root;
    return root->Find_Child(path.substr(slash + 1));
}

void Scene::Add_Used_Prefab(const std::string& name)
{
    if (std::find(m_Used_Prefabs.begin(), m_Used_Prefabs.end(), name) == m_Used_Prefabs.end())
        m_Used_Prefabs.push_back(name);
}
