#pragma once

#include <string>
#include <vector>

struct Component_Type;
struct Type_Info;

// Component types by name, filled by the registrars of each component's .cpp, and the reflected
// enumerations by their names ("Shop_Item::e_Item_State"), added as each is first described.
class Type_Registry
{
public:
    static void Add(Component_Type* type);
    static const Component_Type* Find(const std::string& name);
    static const std::vector<Component_Type*>& All();
    static void Add_Enum(const Type_Info* type);
    static const Type_Info* Find_Enum(const std::string& name);
};
