/*
 * Turns reflected values into JSON text and back, and follows dotted paths from a component to a
 * field or a method. Writing is one recursive walk over Type_Info that sends each part to a shared
 * rapidjson writer, while reading is handed to Scene_Loader. The path code steps through fields,
 * list entries, map keys and references, and the method lookup builds on the field lookup to find
 * the object or component that is called. Both lookups report failure by returning false with a
 * message in error, and their outputs count only when they return true.
 */
#include "platform/reflect/Reflection_Json.h"

#include <charconv>
#include <cmath>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene_Loader.h"
#include "platform/util/Float_Text.h"

namespace
{
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Shortest text that reads back to the same value, so 0.1f dumps as 0.1.
template <class F> void Write_Number(Writer& w, F value)
{
    // JSON has no form for NaN or infinity, so both become null.
    if (!std::isfinite(value))
    {
        w.Null();
        return;
    }
    char buf[Float_Text::Max_Chars];
    const char* end = Float_Text::Shortest(buf, value);
    // Passed as raw text because the writer's own number output takes a double: 0.1f widened that
    // way would print as 0.10000000149011612.
    w.RawValue(buf, size_t(end - buf), rapidjson::kNumberType);
}

// A value that is not finite becomes null in its own slot, so the array keeps its length and the
// later components keep their positions.
void Write_Floats(Writer& w, std::initializer_list<float> values)
{
    w.StartArray();
    for (float f : values)
        Write_Number(w, f);
    w.EndArray();
}

// Writes a reference as the object's path, or null when it refers to nothing. The object's
// contents are not written, so objects that refer to each other cannot make the walk endless.
void Write_Path(Writer& w, const Game_Object* o)
{
    if (o)
    {
        const std::string path = o->Path();
        w.String(path.data(), rapidjson::SizeType(path.size()));
    }
    else
        w.Null();
}

void Write_Variant(Writer& w, const Variant& v)
{
    switch (v.kind)
    {
    case Variant::Kind::Null:
        w.Null();
        break;
    case Variant::Kind::Bool:
        w.Bool(v.b);
        break;
    case Variant::Kind::Int:
        w.Int64(v.i);
        break;
    case Variant::Kind::Float:
        Write_Number(w, v.f);
        break;
    case Variant::Kind::String:
        w.String(v.s.data(), rapidjson::SizeType(v.s.size()));
        break;
    case Variant::Kind::Object:
        Write_Path(w, v.object);
        break;
    case Variant::Kind::Json:
        // The string is already JSON and is copied without quoting or escaping, so it must hold
        // one complete value or the whole output is broken.
        w.RawValue(v.s.data(), v.s.size(), rapidjson::kObjectType);
        break;
    }
}

// Writes the value at v, which must really be of type t, since each case casts the pointer on the
// word of t->kind alone. Lists, maps and records call back into this function for their parts, so
// nesting may go as deep as the types do.
void Write_Value(Writer& w, const Type_Info* t, const void* v)
{
    switch (t->kind)
    {
    case Value_Kind::Bool:
        w.Bool(*static_cast<const bool*>(v));
        break;
    case Value_Kind::Int:
        w.Int(*static_cast<const int*>(v));
        break;
    case Value_Kind::Int64:
        w.Int64(*static_cast<const int64_t*>(v));
        break;
    case Value_Kind::Float:
        Write_Number(w, *static_cast<const float*>(v));
        break;
    case Value_Kind::Double:
        Write_Number(w, *static_cast<const double*>(v));
        break;
    case Value_Kind::String:
    {
        auto& s = *static_cast<const std::string*>(v);
        w.String(s.data(), rapidjson::SizeType(s.size()));
        break;
    }
    case Value_Kind::Vec2:
    {
        auto& a = *static_cast<const Vec2*>(v);
        Write_Floats(w, {a.x, a.y});
        break;
    }
    case Value_Kind::Vec3:
    {
        auto& a = *static_cast<const Vec3*>(v);
        Write_Floats(w, {a.x, a.y, a.z});
        break;
    }
    case Value_Kind::Quat:
    {
        auto& a = *static_cast<const Quat*>(v);
        Write_Floats(w, {a.x, a.y, a.z, a.w});
        break;
    }
    case Value_Kind::Colour:
    {
        auto& a = *static_cast<const Colour*>(v);
        Write_Floats(w, {a.r, a.g, a.b, a.a});
        break;
    }
    case Value_Kind::Enum:
    {
        const int value = t->enum_get(v);
        // A value without a name is written as its number, so it still shows up in the output.
        if (const char* name = t->Enum_Name(value))
            w.String(name);
        else
            w.Int(value);
        break;
    }
    case Value_Kind::List:
    {
        w.StartArray();
        void* list = const_cast<void*>(v); // list_at is read-only here
        const size_t n = t->list_size(v);
        for (size_t i = 0; i < n; ++i)
            Write_Value(w, t->element, t->list_at(list, i));
        w.EndArray();
        break;
    }
    case Value_Kind::Map:
    {
        w.StartObject();
        void* map = const_cast<void*>(v); // map_value_at is read-only here
        const size_t n = t->map_size(v);
        for (size_t i = 0; i < n; ++i)
        {
            // Key and value are fetched separately by the same index, so both accessors have to
            // agree on the order of the entries.
            const std::string& key = t->map_key_at(v, i);
            w.Key(key.data(), rapidjson::SizeType(key.size()));
            Write_Value(w, t->element, t->map_value_at(map, i));
        }
        w.EndObject();
        break;
    }
    case Value_Kind::Record:
        w.StartObject();
        for (auto& f : t->fields)
        {
            w.Key(f.name.data(), rapidjson::SizeType(f.name.size()));
            Write_Value(w, f.type, f.Address(v));
        }
        w.EndObject();
        break;
    case Value_Kind::Object_Ref:
        Write_Path(w, static_cast<const Game_Object*>(t->ref_get(v)));
        break;
    case Value_Kind::Component_Ref:
    {
        auto* c = static_cast<const Component*>(t->ref_get(v));
        // Only the path of the owning object is written, so the text does not tell which of its
        // components was meant.
        Write_Path(w, c ? &c->Object() : nullptr);
        break;
    }
    case Value_Kind::Callback:
    {
        auto& cb = *static_cast<const Scene_Callback*>(v);
        Component* target = cb.target.Get();
        w.StartObject();
        w.Key("target");
        Write_Path(w, target ? &target->Object() : nullptr);
        w.Key("method");
        w.String(cb.method.data(), rapidjson::SizeType(cb.method.size()));
        // A null argument leaves the key out altogether, so "arg" appears only when there is
        // something to pass.
        if (!cb.arg.Is_Null())
        {
            w.Key("arg");
            Write_Variant(w, cb.arg);
        }
        w.EndObject();
        break;
    }
    }
}

// Accepts plain decimal digits that fill the whole name. "12" gives 12, while "-1", "1x" and a
// number too large for size_t fail. After "1x" out already holds 1, so use it only when the result
// is true.
bool Parse_Index(std::string_view s, size_t& out)
{
    if (s.empty())
        return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}
} // namespace

std::string Value_To_Json(const Type_Info* type, const void* value)
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    Write_Value(w, type, value);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Scene_Loader decides which forms are accepted, so a form changed in Write_Value must also suit
// Read_Value if dumped text is to be read back.
bool Value_From_Json(const Type_Info* type, void* value, std::string_view json, std::string& error)
{
    return Scene_Loader::Read_Value(type, value, json, error);
}

std::vector<Variant> Variants_From_Json(std::string_view json_array, std::string& error)
{
    std::vector<Variant> out;
    // The vector carries no mark of failure, so callers have to look at error.
    Scene_Loader::Read_Arguments(json_array, out, error);
    return out;
}

// Walks the path one name at a time. At each step either at is set and the name is looked up among
// that component's fields, or type and address describe the value reached so far. A reference is
// followed only when another name comes after it, so a path that ends on one yields the reference
// itself. The address points into live data, not a copy.
bool Resolve_Field_Path(Component* component, std::string_view path, const Type_Info*& type, void*& address,
                        std::string& error)
{
    type = nullptr;
    address = nullptr;
    // The comma form sets the message and then returns false; the other failures here use it too.
    if (!component)
        return error = "no component", false;
    // Splitting "items.2.speed" gives three names. An empty path, a doubled dot or a trailing dot
    // gives an empty name, which the loop rejects. As every dot splits, a map key that contains
    // one cannot be reached.
    std::vector<std::string_view> names;
    for (size_t from = 0;;)
    {
        const size_t dot = path.find('.', from);
        names.push_back(
            path.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos)
            break;
        from = dot + 1;
    }

    Component* at = component; // set while the next name is a field of this component
    std::string walked;        // the part of the path followed so far, for messages
    for (size_t i = 0; i < names.size();)
    {
        const std::string_view name = names[i];
        if (name.empty())
            return error = "empty name in the field path '" + std::string(path) + "'", false;
        const std::string name_text(name);
        if (at)
        {
            const Field_Info* f = at->Type().Find_Field(name_text);
            if (!f)
                return error = at->Type().name + " has no field '" + name_text + "'", false;
            type = f->type;
            address = f->Address(at->Type().Field_Base(at));
            // From here on the walk is inside the field's value, so the next name is judged by
            // type->kind.
            at = nullptr;
        }
        else if (type->kind == Value_Kind::List)
        {
            size_t index = 0;
            if (!Parse_Index(name, index))
                return error = "'" + walked + "' is a list: expected an index, not '" + name_text + "'",
                       false;
            const size_t n = type->list_size(address);
            // Checked before list_at is called: with 3 entries, 0 to 2 pass and 3 is an error.
            if (index >= n)
                return error =
                           "'" + walked + "' has " + std::to_string(n) + " entries, no index " + name_text,
                       false;
            address = type->list_at(address, index);
            type = type->element;
        }
        else if (type->kind == Value_Kind::Map)
        {
            void* value = type->map_find(address, name_text, false);
            if (!value)
                return error = "'" + walked + "' has no key '" + name_text + "'", false;
            address = value;
            type = type->element;
        }
        else if (type->kind == Value_Kind::Record)
        {
            const Field_Info* f = type->Find_Field(name_text);
            if (!f)
                return error = "'" + walked + "' has no field '" + name_text + "'", false;
            // A record's fields are located from the record's own address, whereas a component's
            // go through Field_Base.
            address = f->Address(address);
            type = f->type;
        }
        else if (type->kind == Value_Kind::Component_Ref || type->kind == Value_Kind::Object_Ref)
        {
            void* target = type->ref_get(address);
            if (!target)
                return error = "'" + walked + "' refers to nothing", false;
            if (type->kind == Value_Kind::Component_Ref)
            {
                at = static_cast<Component*>(target);
                // Neither i nor walked moves, so the next pass handles this name with at set. That
                // pass clears at and advances, or fails, so the loop cannot stick here.
                continue; // this name again, as a field of the referred component
            }
            auto* o = static_cast<Game_Object*>(target);
            // The first component that has such a field wins, in component order, and a field is
            // preferred to a component type of the same name.
            for (size_t c = 0; c < o->Component_Count() && !at; ++c)
                if (o->Component_At(c)->Type().Find_Field(name_text))
                    at = o->Component_At(c);
            if (at)
                continue;
            // Or the name is one of its component types, and the field comes next.
            for (size_t c = 0; c < o->Component_Count() && !at; ++c)
                if (o->Component_At(c)->Type().name == name)
                    at = o->Component_At(c);
            if (!at)
                return error = "no component of '" + o->Path() + "' has a field '" + name_text + "'", false;
        }
        else
            return error = "'" + walked + "' has no part '" + name_text + "'", false;
        walked += (walked.empty() ? "" : ".") + name_text;
        ++i;
    }
    // Still set only when the last name was a component type, as in "door.Light", which leaves no
    // field to return.
    if (at)
        return error = "'" + walked + "' names a component, not one of its fields", false;
    return true;
}

// The last dot separates the method from what it is called on. "Open" is looked up on the
// component itself, "door.Open" on what door refers to, and "door.Light.Open" on the Light
// component of that object. On success error may still hold text from a first attempt, so judge by
// the return value.
bool Resolve_Method_Path(Component* component, std::string_view path, Component*& target,
                         const Method_Info*& method, std::string& error)
{
    target = nullptr;
    method = nullptr;
    if (!component)
        return error = "no component", false;
    const size_t dot = path.rfind('.');
    const std::string name(dot == std::string_view::npos ? path : path.substr(dot + 1));
    if (dot == std::string_view::npos)
    {
        target = component;
        method = component->Type().Find_Method(name);
        if (!method)
            return error = component->Type().name + " has no callable method \"" + name + "\"", false;
        return true;
    }
    std::string_view prefix = path.substr(0, dot);
    std::string type_name; // "Ref.Component_Type.Method"
    const Type_Info* type = nullptr;
    void* address = nullptr;
    // A prefix such as "door.Light" fails as a field path because it ends on a component type. The
    // second try drops that last name and accepts the rest only if it is an object reference. Its
    // own message goes to ignored, so the caller sees the one about the full prefix.
    if (!Resolve_Field_Path(component, prefix, type, address, error))
    {
        const size_t dot2 = prefix.rfind('.');
        std::string ignored;
        // The order matters: without a second dot there is nothing to drop, and type may be null
        // until the shorter path has resolved.
        if (dot2 == std::string_view::npos ||
            !Resolve_Field_Path(component, prefix.substr(0, dot2), type, address, ignored) ||
            type->kind != Value_Kind::Object_Ref)
            return false;
        type_name = std::string(prefix.substr(dot2 + 1));
        prefix = prefix.substr(0, dot2);
    }
    if (type->kind != Value_Kind::Component_Ref && type->kind != Value_Kind::Object_Ref)
        return error = "'" + std::string(prefix) + "' is no reference, so it has no method \"" + name + "\"",
               false;
    void* referred = type->ref_get(address);
    if (!referred)
        return error = "'" + std::string(prefix) + "' refers to nothing", false;
    if (type->kind == Value_Kind::Component_Ref)
        target = static_cast<Component*>(referred);
    else
    {
        auto* o = static_cast<Game_Object*>(referred);
        for (size_t c = 0; c < o->Component_Count() && !target; ++c)
        {
            Component* candidate = o->Component_At(c);
            // Without a type name, the first component that has the method is taken. With one, the
            // first component of that type is taken even if it lacks the method, which the lookup
            // after this block then reports.
            if (type_name.empty() ? candidate->Type().Find_Method(name) != nullptr
                                  : candidate->Type().name == type_name)
                target = candidate;
        }
        if (!target)
            return error = type_name.empty()
                               ? "no component of '" + o->Path() + "' has a method \"" + name + "\""
                               : "'" + o->Path() + "' has no " + type_name,
                   false;
    }
    method = target->Type().Find_Method(name);
    if (!method)
        return error = target->Type().name + " has no callable method \"" + name + "\"", false;
    return true;
}
