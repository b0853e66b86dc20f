#pragma once

// What a reflected value is, so the loader, copier and script runner can walk it.
enum class Value_Kind
{
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Quat,
    Colour,
    Enum,
    List,
    Record,
    Object_Ref,    // Ref<Game_Object>
    Component_Ref, // Ref<SomeComponent>
    Callback,      // Scene_Callback
    Map            // text keys to values: std::map<std::string, V> or a vector of (key, value) pairs
};
