#pragma once

class Engine;
class Game_Object;
class Scene;

// Copies an object tree: names, tags, layers, active flags, transforms and every component
// with its reflected fields. References that point inside the original tree are remapped to
// the matching objects and components of the copy; others keep their target.
class Object_Copier
{
public:
    // Returns the copy's root, attached under parent (or as a root of scene), not yet
    // constructed: the caller runs Engine::Construct_Tree.
    static Game_Object* Copy(Engine& engine, const Game_Object& original, Game_Object* parent, Scene* scene);
};
