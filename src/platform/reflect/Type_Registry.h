#pragma once

#include <string>
#include <vector>

struct Component_Type;

// Component types by name, filled by the registrars of each component's .cpp.
class Type_Registry
{
public:
    static void Add(Component_Type* type);
    static const Component_Type* Find(const std::string& name);
    static const std::vector<Component_Type*>& All();
};
