#pragma once

#include <cstdint>
#include <string>

class Game_Object;

// A loosely typed value: the optional argument of a scene-bound callback and the arguments
// of a reflected call from a script.
struct Variant
{
    enum class Kind
    {
        Null,
        Bool,
        Int,
        Float,
        String,
        Object,
        Json // a list, record or map given as JSON text in s (a script's argument)
    };

    Kind kind = Kind::Null;
    bool b = false;
    int64_t i = 0;
    double f = 0.0;
    std::string s;
    Game_Object* object = nullptr; // resolved reference (Kind::Object)

    static Variant From_Bool(bool v)
    {
        Variant r;
        r.kind = Kind::Bool;
        r.b = v;
        r.i = v;
        r.f = v;
        return r;
    }
    static Variant From_Int(int64_t v)
    {
        Variant r;
        r.kind = Kind::Int;
        r.i = v;
        r.f = double(v);
        return r;
    }
    static Variant From_Float(double v)
    {
        Variant r;
        r.kind = Kind::Float;
        r.f = v;
        r.i = int64_t(v);
        return r;
    }
    static Variant From_String(std::string v)
    {
        Variant r;
        r.kind = Kind::String;
        r.s = std::move(v);
        return r;
    }

    static Variant From_Json(std::string text)
    {
        Variant r;
        r.kind = Kind::Json;
        r.s = std::move(text);
        return r;
    }

    bool Is_Null() const { return kind == Kind::Null; }
    bool Is_Number() const { return kind == Kind::Int || kind == Kind::Float || kind == Kind::Bool; }
};
