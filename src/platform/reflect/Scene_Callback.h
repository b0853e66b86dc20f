#pragma once

#include <string>

#include "platform/reflect/Variant.h"
#include "platform/scene/Ref.h"

class Component;

// A callback bound in a scene file: a target component, the name of one of its reflected
// methods and an optional argument. Copies of a template call into the copy.
struct Scene_Callback
{
    Ref<Component> target;
    std::string method;
    Variant arg; // Kind::Null: the method takes no argument

    // Logs an error naming the method when the target or method is missing; never throws.
    void Invoke() const;
};
