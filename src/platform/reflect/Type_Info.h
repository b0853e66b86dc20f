#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/reflect/Value_Kind.h"

class Component;
class Game_Object;
struct Component_Type;
struct Type_Info;

// One reflected field: name, value type and byte offset from the start of the most-derived
// object (components) or of the record.
struct Field_Info
{
    std::string name;
    const Type_Info* type = nullptr;
    std::ptrdiff_t offset = 0;

    void* Address(void* base) const { return static_cast<char*>(base) + offset; }
    const void* Address(const void* base) const { return static_cast<const char*>(base) + offset; }
};

// Describes a value type once; built on first use by Type_Of<T>().
struct Type_Info
{
    Value_Kind kind = Value_Kind::Int;
    std::string name;
    void (*copy)(void* dst, const void* src) = nullptr;

    // Enum: names in value order and access to the underlying value, and the C++ type (tells
    // two enumerations apart where values are keyed by type).
    std::vector<std::pair<std::string, int>> enum_values;
    const std::type_info* enum_type = nullptr;
    int (*enum_get)(const void*) = nullptr;
    void (*enum_set)(void*, int) = nullptr;

    // List
    const Type_Info* element = nullptr;
    size_t (*list_size)(const void*) = nullptr;
    void (*list_resize)(void*, size_t) = nullptr;
    void* (*list_at)(void*, size_t) = nullptr;

    // Map: entries in the map's own order; element is the value type. map_find returns the
    // value of a key, adding it (default value) when create is set, else null when absent.
    size_t (*map_size)(const void*) = nullptr;
    const std::string& (*map_key_at)(const void*, size_t) = nullptr;
    void* (*map_value_at)(void*, size_t) = nullptr;
    void* (*map_find)(void*, const std::string& key, bool create) = nullptr;
    void (*map_clear)(void*) = nullptr;

    // Record
    std::vector<Field_Info> fields;

    // References: the component type a Component_Ref expects (null: any component).
    const Component_Type* (*ref_component)() = nullptr;
    // Object_Ref: target is a Game_Object*; Component_Ref: target is a Component*.
    void* (*ref_get)(const void* field) = nullptr;
    // Returns false when the target is not of the expected type.
    bool (*ref_set)(void* field, void* target) = nullptr;

    const char* Enum_Name(int v) const
    {
        for (auto& e : enum_values)
            if (e.second == v)
                return e.first.c_str();
        return nullptr;
    }
    bool Enum_Value(const std::string& n, int& out) const
    {
        for (auto& e : enum_values)
            if (e.first == n)
            {
                out = e.second;
                return true;
            }
        return false;
    }
    const Field_Info* Find_Field(const std::string& n) const
    {
        for (auto& f : fields)
            if (f.name == n)
                return &f;
        return nullptr;
    }
};
