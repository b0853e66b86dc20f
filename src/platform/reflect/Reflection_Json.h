#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Variant.h"

class Component;
struct Method_Info;
struct Type_Info;

// Reflected values as JSON text, for the scenario runner's dump, set and call and for tools.
// Numbers, flags and texts as themselves, enums by name, vectors and colours as arrays, lists
// as arrays, records as objects, a reference as the referred object's path from its scene root
// (null when none or destroyed), a callback as {"target": path, "method": name}.
std::string Value_To_Json(const Type_Info* type, const void* value);

// The reverse; a reference is a path in the main scene (or {"ref": path}), or null.
bool Value_From_Json(const Type_Info* type, void* value, std::string_view json, std::string& error);

// Walks "Field.0.Sub" from a component: dots go into records, numbers index lists, and a name
// after a reference goes on in the referred component (for an object reference, in the first of
// its components that has such a field, or in its component of that type name).
bool Resolve_Field_Path(Component* component, std::string_view path, const Type_Info*& type, void*& address,
                        std::string& error);

// Finds the method a path such as "Level_Failed_Section.Next_Clicked" names: the last name is
// the method, the names before it a field path (as above) that ends on a reference; the method
// is then the referred component's, or for an object reference that of the first of its
// components that has it ("Ref.Component_Type.Method" picks the component by type name).
bool Resolve_Method_Path(Component* component, std::string_view path, Component*& target,
                         const Method_Info*& method, std::string& error);

// Call arguments from a JSON array: null, flags, numbers, texts and {"ref": path}. Empty with
// error set when the text is not such an array.
std::vector<Variant> Variants_From_Json(std::string_view json_array, std::string& error);
