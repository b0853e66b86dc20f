/*
 * Holds the parts of reflection that need no templates: splitting enum name lists, making
 * component type records, and finding the objects and components that arguments name. It also
 * fires callbacks: Invoke finds the method by name in the target's type record and calls it
 * through the same argument checks as any reflected call, logging what goes wrong.
 */
#include "platform/reflect/Reflection.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"

namespace Reflection_Detail
{
std::vector<std::pair<std::string, int>> Split_Enum_Names(const char* joined)
{
    std::vector<std::pair<std::string, int>> out;
    std::string cur;
    int value = 0;
    // Empty names take no number: "Locked, Buyable," gives Locked 0 and Buyable 1.
    auto flush = [&]
    {
        if (!cur.empty())
            out.emplace_back(cur, value++);
        cur.clear();
    };
    for (const char* p = joined; *p; ++p)
    {
        if (*p == ',')
            flush();
        else if (*p != ' ' && *p != '\t' && *p != '\n')
            cur += *p;
    }
    flush();
    return out;
}

Component_Type* New_Component_Type()
{
    // Types live for the whole run, like the classes they describe.
    static int next_id = 0;
    auto* t = new Component_Type;
    t->id = next_id++;
    return t;
}

bool Is_Component_Type(const Component* c, const Component_Type* t)
{
    return c && t && t->is_instance && t->is_instance(c);
}

Game_Object* Find_Object_Path(const std::string& path)
{
    Engine* engine = Engine::Current();
    return engine ? engine->Find_Path(path) : nullptr;
}

Component* Component_Of_Type(Game_Object* object, const Component_Type& type)
{
    return object ? object->Get_Component(type) : nullptr;
}
} // namespace Reflection_Detail

void Scene_Callback::Invoke() const
{
    Component* c = target.Get();
    if (!c)
    {
        if (!method.empty())
            Log::Warning("Callback " + method + " skipped: its target is gone");
        return;
    }
    const Method_Info* m = c->Type().Find_Method(method);
    if (!m)
    {
        Log::Error("Callback: " + c->Type().name + " has no method " + method);
        return;
    }
    std::vector<Variant> args;
    // A null argument counts as no argument, so a method with one parameter then fails its count
    // check instead of receiving null.
    if (!arg.Is_Null())
        args.push_back(arg);
    std::string error;
    if (!m->invoke(c, args, error))
        Log::Error("Callback " + c->Type().name + "." + method + ": " + error);
}
