#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/Type_Info.h"
#include "platform/reflect/Variant.h"

class Component;

// A reflected callable method of a component.
struct Method_Info
{
    std::string name;
    std::vector<std::string> param_names; // type names, for messages
    // Calls the method; false with error filled when the arguments do not fit. With returned
    // given, it receives what the method returned as JSON, written as a dump writes a field
    // ("null" for a method that returns nothing).
    std::function<bool(Component*, const std::vector<Variant>&, std::string& error, std::string* returned)>
        call;

    bool invoke(Component* target, const std::vector<Variant>& args, std::string& error) const
    {
        return call(target, args, error, nullptr);
    }
};

enum Component_Hooks : uint8_t
{
    Hook_Update = 1,
    Hook_Fixed_Update = 2,
    Hook_Late_Update = 4,
};

// Everything the engine knows about a component class.
struct Component_Type
{
    std::string name;
    int id = 0;              // dense, in creation order; indexes per-type lookup tables
    int execution_order = 0; // lower runs its creation step first
    uint8_t hooks = 0;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*is_instance)(const Component*) = nullptr;
    std::vector<Field_Info> fields; // offsets from the most-derived object
    // From a component's Component part to its most-derived object, where field offsets
    // count from; fixed per class.
    std::ptrdiff_t field_base = 0;
    std::vector<Method_Info> methods;

    // Where the fields of c, a component of this class, start.
    void* Field_Base(Component* c) const { return reinterpret_cast<char*>(c) + field_base; }
    const void* Field_Base(const Component* c) const { return reinterpret_cast<const char*>(c) + field_base; }

    const Field_Info* Find_Field(const std::string& n) const
    {
        for (auto& f : fields)
            if (f.name == n)
                return &f;
        return nullptr;
    }
    const Method_Info* Find_Method(const std::string& n) const
    {
        for (auto& m : methods)
            if (m.name == n)
                return &m;
        return nullptr;
    }
    // The form of an operation that takes `arity` arguments, else its first form.
    const Method_Info* Find_Method(const std::string& n, size_t arity) const
    {
        for (auto& m : methods)
            if (m.name == n && m.param_names.size() == arity)
                return &m;
        return Find_Method(n);
    }
};
