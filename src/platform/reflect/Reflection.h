/*
 * Builds runtime descriptions of C++ types, so that fields can be read and written and methods
 * called by name. Type_Of makes one Type_Info per type on first use and goes on into its elements
 * and fields; Component_Type_Of does the same for a component class by running its Reflect on a
 * prototype. The Reflector notes field offsets and wraps each method in a function that converts
 * Variant arguments, calls it and writes the result as JSON. Registration then names the type and
 * adds it to the registry.
 */
#pragma once

// Reflection: every component type declares its fields and callable methods once, in
//   static void Reflect(Reflector& r) { r.Field("Coins", &Game_Control::Coins); ... }
// and registers in its .cpp with STOMP_REGISTER_COMPONENT(Game_Control).
// Plain records (save data, list entries) declare the same static Reflect and need no
// registration. Enums used in fields are named once with STOMP_REFLECT_ENUM.
//
// [SECTION] Enum names
// [SECTION] Type_Of<T>
// [SECTION] Reflector
// [SECTION] Component registration

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/math/Colour.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/reflect/Component_Type.h"
#include "platform/reflect/Reflection_Json.h"
#include "platform/reflect/Scene_Callback.h"
#include "platform/reflect/Type_Info.h"
#include "platform/reflect/Type_Registry.h"
#include "platform/scene/Ref.h"

class Component;
class Game_Object;
class Routine;

//-----------------------------------------------------------------------------
// [SECTION] Enum names
//-----------------------------------------------------------------------------

// Specialised by STOMP_REFLECT_ENUM; the names are the enumerators in value order from 0.
template <class E> struct Enum_Names
{
    // Stays false for an enum that was not named, which Make_Type_Info turns into a compile error.
    static constexpr bool defined = false;
};

namespace Reflection_Detail
{
std::vector<std::pair<std::string, int>> Split_Enum_Names(const char* joined);
// Whether the enumerators listed are 0, 1, 2 ... in turn, as the names are read.
template <class E, size_t N> constexpr bool In_Value_Order(const E (&values)[N])
{
    // Compared as integers, since a scoped enum does not convert by itself. A list of three passes
    // only when its values are 0, 1 and 2 in that order.
    for (size_t i = 0; i < N; ++i)
        if (static_cast<long long>(values[i]) != static_cast<long long>(i))
            return false;
    return true;
}
Component_Type* New_Component_Type();
bool Is_Component_Type(const Component* c, const Component_Type* t);
// The running engine's object at a path (main scene first), and an object's component of a type.
Game_Object* Find_Object_Path(const std::string& path);
Component* Component_Of_Type(Game_Object* object, const Component_Type& type);
} // namespace Reflection_Detail

// Use at namespace scope after the enum, e.g.
//   STOMP_REFLECT_ENUM(Shop_Item::e_Item_State, Locked, Level_Locked, RV_Locked, Buyable, Owned, In_Use)
// Each name stands for its position in the list, so a list out of step with the enum (a
// value added in the middle of one and not the other) does not compile.
#define STOMP_REFLECT_ENUM(E, ...)                                                                           \
    template <> struct Enum_Names<E>                                                                         \
    {                                                                                                        \
        static constexpr bool defined = true;                                                                \
        static constexpr const char* joined = #__VA_ARGS__;                                                  \
        static constexpr const char* type_name = #E;                                                         \
        struct Listed                                                                                        \
        {                                                                                                    \
            using enum E;                                                                                    \
            static constexpr E values[] = {__VA_ARGS__};                                                     \
        };                                                                                                   \
        static_assert(Reflection_Detail::In_Value_Order(Listed::values),                                     \
                      "STOMP_REFLECT_ENUM(" #E "): name the enumerators in value order from 0");             \
    }

//-----------------------------------------------------------------------------
// [SECTION] Type_Of<T>
//-----------------------------------------------------------------------------

template <class T> const Type_Info* Type_Of();

// Declared early because From_Variant uses it well before its definition.
template <class T> Component_Type& Component_Type_Of();

class Reflector;

namespace Reflection_Detail
{
template <class T> struct Is_Vector : std::false_type
{
};
// Matches a vector of text-keyed pairs too, so Make_Type_Info must ask Is_Map before Is_Vector.
template <class T, class A> struct Is_Vector<std::vector<T, A>> : std::true_type
{
    using element = T;
};

// Text-keyed maps: std::map<std::string, V>, or a vector of (key, value) pairs that keeps
// its own order.
template <class T> struct Is_Map : std::false_type
{
};
template <class V, class C, class A> struct Is_Map<std::map<std::string, V, C, A>> : std::true_type
{
    using mapped = V;
    // False means a position has to be walked to from the beginning; true means it indexes
    // straight into the vector.
    static constexpr bool ordered_pairs = false;
};
template <class V, class A> struct Is_Map<std::vector<std::pair<std::string, V>, A>> : std::true_type
{
    using mapped = V;
    static constexpr bool ordered_pairs = true;
};

// A list of pointers (components or objects a query returns).
template <class T> struct Is_Pointer_Vector : std::false_type
{
};
// Kept apart because a raw object pointer has no Type_Info; Returned_Json wraps such pointers in
// Refs first.
template <class T, class A> struct Is_Pointer_Vector<std::vector<T*, A>> : std::true_type
{
};

template <class T> struct Is_Function : std::false_type
{
};
template <class R, class... A> struct Is_Function<std::function<R(A...)>> : std::true_type
{
};

template <class T> struct Is_Ref : std::false_type
{
};
template <class T> struct Is_Ref<Ref<T>> : std::true_type
{
    using target = T;
};

// Keeps the typed assignment reachable once only void pointers are left. dst must already hold a
// live T, as it is assigned to and not constructed.
template <class T> void Copy_Value(void* dst, const void* src)
{
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

// Starts a description with what each kind needs; Make_Type_Info then adds the accessors of its
// kind. It is not freed, because Type_Of hands the same pointer to every caller.
template <class T> Type_Info* Basic(Value_Kind kind, const char* name)
{
    auto* t = new Type_Info;
    t->kind = kind;
    t->name = name;
    t->copy = &Copy_Value<T>;
    return t;
}

// Defined at the end, after Reflector, because a record is described by running its Reflect.
template <class T> Type_Info* Make_Type_Info();
} // namespace Reflection_Detail

template <class T> const Type_Info* Type_Of()
{
    // Built by the first call and shared by all later ones. The initialiser must not come back to
    // the same T, so a record cannot hold its own type as a field, not even through a list or a
    // map.
    static const Type_Info* info = Reflection_Detail::Make_Type_Info<T>();
    return info;
}

//-----------------------------------------------------------------------------
// [SECTION] Reflector
//-----------------------------------------------------------------------------

namespace Reflection_Detail
{
// Converts one script value to a parameter's type, with the branch chosen at compile time. A
// mismatch returns false with the reason in error; out may have been written by then, so it must
// not be used after a failure.
template <class A> bool From_Variant(const Variant& v, A& out, std::string& error)
{
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
    {
        // The comma form sets the message first and then returns its last operand, false. The
        // other branches use it too.
        if (!v.Is_Number())
            return error = "expected a flag", false;
        out = v.kind == Variant::Kind::Bool ? v.b : v.i != 0;
    }
    else if constexpr (std::is_enum_v<D>)
    {
        if (v.kind == Variant::Kind::String)
        {
            int value = 0;
            // Text is looked up among the names given to STOMP_REFLECT_ENUM: with the list Locked,
            // Buyable, the text Buyable gives 1.
            if (!Type_Of<D>()->Enum_Value(v.s, value))
                return error = "unknown " + Type_Of<D>()->name + " value '" + v.s + "'", false;
            out = static_cast<D>(value);
        }
        else if (v.Is_Number())
            out = static_cast<D>(v.i);
        else
            return error = "expected an enum name", false;
    }
    else if constexpr (std::is_integral_v<D>)
    {
        if (!v.Is_Number())
            return error = "expected a number", false;
        // A fractional number is cut towards zero before it is narrowed: 2.9 arrives as 2 and -2.9
        // as -2.
        out = static_cast<D>(v.kind == Variant::Kind::Float ? static_cast<int64_t>(v.f) : v.i);
    }
    else if constexpr (std::is_floating_point_v<D>)
    {
        if (!v.Is_Number())
            return error = "expected a number", false;
        out = static_cast<D>(v.f);
    }
    else if constexpr (std::is_same_v<D, std::string>)
    {
        if (v.kind != Variant::Kind::String)
            return error = "expected a text", false;
        out = v.s;
    }
    else if constexpr (std::is_same_v<D, Game_Object*>)
    {
        // An object, or its path in the running game.
        if (v.kind == Variant::Kind::String)
        {
            out = Find_Object_Path(v.s);
            // A path that leads nowhere fails the call, so a mistyped one does not reach the
            // method as a null object.
            if (!out)
                return error = "no object at '" + v.s + "'", false;
        }
        else if (v.kind == Variant::Kind::Object || v.kind == Variant::Kind::Null)
            out = v.object;
        else
            return error = "expected an object", false;
    }
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>)
    {
        // A component: of the object given, or at its path.
        using T = std::remove_cv_t<std::remove_pointer_t<D>>;
        Game_Object* object = nullptr;
        // Reuses the Game_Object branch, so a component parameter accepts the same paths and
        // objects and gives the same errors.
        if (!From_Variant(v, object, error))
            return false;
        out = nullptr;
        // A null object passes as a null component; only an object that lacks the component is an
        // error.
        if (object)
        {
            // The lookup goes by type record and returns a plain Component, so the result is cast
            // back to the parameter's class.
            out = dynamic_cast<T*>(Component_Of_Type(object, Component_Type_Of<T>()));
            if (!out)
                return error = "'" + v.s + "' has no " + Component_Type_Of<T>().name, false;
        }
    }
    else if constexpr (Is_Function<D>::value)
    {
        // A script can only pass "no callback"; callables are wired in code.
        if (!v.Is_Null())
            return error = "expected null (no callback)", false;
        out = D{};
    }
    else
    {
        // Lists, records, maps, vectors and colours, as JSON; a reflected field's type.
        if (v.kind != Variant::Kind::Json && v.kind != Variant::Kind::Null)
            return error = std::string("expected ") + Type_Of<D>()->name + " as JSON", false;
        // A Null value is read as the JSON text null, and the JSON reader decides whether this
        // type accepts it.
        return Value_From_Json(Type_Of<D>(), &out, v.kind == Variant::Kind::Null ? "null" : v.s, error);
    }
    return true;
}

// Gives a parameter's type as a word for messages. Types of one sort share a word, so int and
// int64_t both read "int". The pointer stays valid: it is a literal or the name in a Type_Info
// that is not freed.
template <class A> const char* Param_Name()
{
    using D = std::decay_t<A>;
    // Asked before the integral test, since bool is an integral type as well and would read "int".
    if constexpr (std::is_same_v<D, bool>)
        return "bool";
    else if constexpr (std::is_enum_v<D>)
        return "enum";
    else if constexpr (std::is_integral_v<D>)
        return "int";
    else if constexpr (std::is_floating_point_v<D>)
        return "float";
    else if constexpr (std::is_same_v<D, std::string>)
        return "text";
    else if constexpr (Is_Function<D>::value)
        return "callback";
    else if constexpr (std::is_pointer_v<D>)
        return "object";
    else
        return Type_Of<D>()->name.c_str();
}

// A method's result as JSON, as a dump writes a field of its type: a component or object as
// its path.
template <class R> std::string Returned_Json(const R& value)
{
    using D = std::remove_cv_t<R>;
    if constexpr (Is_Pointer_Vector<D>::value)
    {
        // A list of components or objects: their paths.
        using P = std::remove_cv_t<std::remove_pointer_t<typename Is_Vector<D>::element>>;
        using Held = std::conditional_t<std::is_same_v<P, Game_Object>, Game_Object, Component>;
        // Components of every class go into one list type, Ref<Component>, so no Type_Info is
        // needed per class; objects have their own.
        std::vector<Ref<Held>> refs;
        // The const_cast lets a query return const pointers although Ref is made from a plain one;
        // the objects are only named in the output, not changed.
        for (auto* p : value)
            refs.emplace_back(const_cast<P*>(p));
        return Value_To_Json(Type_Of<std::vector<Ref<Held>>>(), &refs);
    }
    else if constexpr (std::is_pointer_v<D> && !Is_Vector<std::remove_cv_t<std::remove_pointer_t<D>>>::value)
    {
        using P = std::remove_cv_t<std::remove_pointer_t<D>>;
        // A pointer to a vector does not come here: it stands for a list held elsewhere, which
        // Type_Of describes directly.
        if constexpr (std::is_same_v<P, Game_Object>)
        {
            const Ref<Game_Object> ref(const_cast<Game_Object*>(value));
            return Value_To_Json(Type_Of<Ref<Game_Object>>(), &ref);
        }
        else
        {
            static_assert(std::is_base_of_v<Component, P>,
                          "a reflected method returns objects or components only");
            const Ref<Component> ref(const_cast<P*>(value));
            return Value_To_Json(Type_Of<Ref<Component>>(), &ref);
        }
    }
    else
        return Value_To_Json(Type_Of<D>(), &value);
}

// Converts the arguments, calls fn with them and writes what it returned.
template <class R, class... A, class F, size_t... I>
bool Invoke_With(F&& fn, const std::vector<Variant>& args, std::string& error, std::string* returned,
                 std::index_sequence<I...>)
{
    // Each argument is stored by value without const or reference, so a parameter declared const
    // std::string& refers to a string here that lives until fn has returned. Every parameter type
    // must therefore be default-constructible.
    std::tuple<std::decay_t<A>...> values;
    // The fold below converts from left to right and stops at the first failure, so error keeps
    // that argument's message. args must hold a value for each type in A; Add_Method checks this
    // beforehand.
    bool ok = true;
    ((ok = ok && From_Variant(args[I], std::get<I>(values), error)), ...);
    // The method runs only when all its arguments were converted, never with some of them.
    if (!ok)
        return false;
    if constexpr (std::is_void_v<R>)
    {
        fn(std::get<I>(values)...);
        if (returned)
            *returned = "null";
    }
    else
    {
        // A const reference avoids copying what a method returns by reference, and keeps a result
        // returned by value alive until its JSON is written.
        const auto& result = fn(std::get<I>(values)...);
        if (returned)
            *returned = Returned_Json(result);
    }
    return true;
}
} // namespace Reflection_Detail

// Collects the fields and methods of one type. Offsets are taken from a default-constructed
// prototype, so base-class fields can be declared by calling the base's Reflect.
class Reflector
{
public:
    // proto_most_derived and proto_component are two addresses of the same prototype, which must
    // live until Reflect has returned. A record passes null for methods, component and type;
    // Method and Execution_Order then do nothing, so its Reflect may still call them.
    Reflector(std::vector<Field_Info>* fields, std::vector<Method_Info>* methods, void* proto_most_derived,
              Component* proto_component, Component_Type* type)
        : m_Fields(fields), m_Methods(methods), m_Proto(proto_most_derived),
          m_Proto_Component(proto_component), m_Type(type)
    {
    }

    // Stores the distance from the start of the prototype to the member, which is the same in
    // every object of that most-derived class. A member 24 bytes in gets offset 24, to be added to
    // what Component_Type::Field_Base returns.
    template <class C, class F> Reflector& Field(const char* name, F C::*member)
    {
        C* c = Cast<C>();
        Field_Info f;
        f.name = name;
        f.type = Type_Of<F>();
        f.offset = reinterpret_cast<char*>(&(c->*member)) - static_cast<char*>(m_Proto);
        // A name declared again replaces the earlier entry in its place. A class can thus call its
        // base's Reflect first and then redeclare one of the fields, with no duplicate and no
        // change in order.
        for (auto& existing : *m_Fields)
            if (existing.name == f.name)
            {
                existing = f;
                return *this;
            }
        m_Fields->push_back(std::move(f));
        return *this;
    }

    // An operation a script may call; queries (const methods) too, their result returned.
    template <class C, class R, class... A> Reflector& Method(const char* name, R (C::*method)(A...))
    {
        // The types are passed on by hand because Add_Method takes the method itself as one type
        // M, const or not.
        return Add_Method<C, R, A...>(name, method);
    }
    template <class C, class R, class... A> Reflector& Method(const char* name, R (C::*method)(A...) const)
    {
        return Add_Method<C, R, A...>(name, method);
    }
    // A static function of the type, called through any of its components.
    template <class R, class... A> Reflector& Method(const char* name, R (*function)(A...))
    {
        // void instead of a class marks a function without a target, which Add_Method calls
        // directly.
        return Add_Method<void, R, A...>(name, function);
    }

    // Lower orders run their creation step earlier within one scene.
    Reflector& Execution_Order(int order)
    {
        if (m_Type)
            m_Type->execution_order = order;
        return *this;
    }

private:
    template <class C, class R, class... A, class M> Reflector& Add_Method(const char* name, M method)
    {
        if (!m_Methods)
            return *this;
        Method_Info info;
        info.name = name;
        // One entry per parameter, so the length of this list is the arity that Find_Method
        // compares.
        info.param_names = {Reflection_Detail::Param_Name<A>()...};
        // The wrapper gives methods of every signature one common form. It owns a copy of the
        // name, so its messages do not depend on the caller's text staying alive.
        info.call = [method, name = std::string(name)](Component* target, const std::vector<Variant>& args,
                                                       std::string& error, std::string* returned) -> bool
        {
            // Checked before any conversion, since Invoke_With reads args by position up to the
            // parameter count.
            if (args.size() != sizeof...(A))
                return error = name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                               std::to_string(args.size()),
                       false;
            if constexpr (std::is_void_v<C>)
            {
                (void)target;
                return Reflection_Detail::Invoke_With<R, A...>(method, args, error, returned,
                                                               std::index_sequence_for<A...>{});
            }
            else
            {
                // Finds the class that declared the method inside whatever component was given, so
                // a base's method works on derived components. A null target or one of another
                // class ends in the error below.
                C* self = dynamic_cast<C*>(target);
                if (!self)
                    return error = "target has no method " + name, false;
                // A routine method is invoked as if it returned void, so the caller gets "null"
                // and not a value. The other branch keeps the method's exact return type,
                // references included.
                if constexpr (std::is_same_v<R, Routine>)
                    // A routine is started on the component, as the code starts it.
                    return Reflection_Detail::Invoke_With<void, A...>(
                        [self, method](auto&&... a) { self->Start_Routine((self->*method)(a...)); }, args,
                        error, returned, std::index_sequence_for<A...>{});
                else
                    return Reflection_Detail::Invoke_With<R, A...>(
                        [self, method](auto&&... a) -> decltype(auto) { return (self->*method)(a...); }, args,
                        error, returned, std::index_sequence_for<A...>{});
            }
        };
        // Unlike Field, a repeated name is added beside the earlier one, so overloads with
        // different parameter counts can live together. A search without an arity finds the one
        // declared first.
        m_Methods->push_back(std::move(info));
        return *this;
    }

    template <class C> C* Cast()
    {
        // For a component the cast finds C wherever it lies in the prototype, which is what lets a
        // base's Reflect run on the same Reflector. Any other class is taken to start where the
        // prototype starts, so a record's base can declare fields only if it lies at the very
        // beginning.
        if constexpr (std::is_base_of_v<Component, C>)
            return dynamic_cast<C*>(m_Proto_Component);
        else
            return static_cast<C*>(m_Proto);
    }

    std::vector<Field_Info>* m_Fields;
    std::vector<Method_Info>* m_Methods;
    // The address all field offsets are counted from.
    void* m_Proto;
    Component* m_Proto_Component;
    Component_Type* m_Type;
};

//-----------------------------------------------------------------------------
// [SECTION] Component registration
//-----------------------------------------------------------------------------

template <class T> Component_Type& Component_Type_Of()
{
    // Built by whichever call comes first, which may be a reference or a parameter naming T before
    // T is registered. Until Register_Component has run, the record has no name.
    static Component_Type* type = []
    {
        Component_Type* t = Reflection_Detail::New_Component_Type();
        t->is_instance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        // An abstract class cannot be constructed, so it gets no create function, fields, methods
        // or hooks. Its is_instance still tells whether a component derives from it.
        if constexpr (!std::is_abstract_v<T>)
        {
            t->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
            // A real T is constructed and destroyed here just to be measured, so its constructor
            // must work for a component that belongs to no object.
            T proto;
            Component* pc = &proto;
            // The cast to void* gives the start of the whole object. If the Component part lay 16
            // bytes into T, this would be 0 - 16 = -16, the step back from a Component pointer; it
            // is 0 when Component comes first.
            t->field_base = static_cast<char*>(dynamic_cast<void*>(&proto)) - reinterpret_cast<char*>(pc);
            Reflector r(&t->fields, &t->methods, dynamic_cast<void*>(&proto), pc, t);
            T::Reflect(r);
            // The type of &T::Update names the class that declares it, so it equals Component's
            // form only if neither T nor a base in between overrides it. This needs each hook to
            // be accessible here and not overloaded in T, or the comparison does not compile.
            if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
                t->hooks |= Hook_Update;
            if (!std::is_same_v<decltype(&T::Fixed_Update), void (Component::*)()>)
                t->hooks |= Hook_Fixed_Update;
            if (!std::is_same_v<decltype(&T::Late_Update), void (Component::*)()>)
                t->hooks |= Hook_Late_Update;
        }
        return t;
    }();
    return *type;
}

template <class T> bool Register_Component(const char* name)
{
    Component_Type& t = Component_Type_Of<T>();
    // Set before Add, so the registry is not handed a type without its name.
    t.name = name;
    Type_Registry::Add(&t);
    // The value exists so that STOMP_REGISTER_LOCAL_COMPONENT can make the call by initialising a
    // static.
    return true;
}

// A layer's component: the line defines Stomp_Register_<T>(), and the layer's generated
// Register_*_Types() (see tools/gen_registration.py) calls it. Registration is explicit, so no
// link order can drop a type that only a scene names. Use it in a .cpp at namespace scope.
#define STOMP_REGISTER_COMPONENT(T)                                                                          \
    void Stomp_Register_##T()                                                                                \
    {                                                                                                        \
        Register_Component<T>(#T);                                                                           \
    }

// A component of a program's own source file (a test or a benchmark, often in an anonymous
// namespace): registered as the program starts, which is safe because the file is linked whole.
#define STOMP_REGISTER_LOCAL_COMPONENT(T) static const bool s_Stomp_Registered_##T = Register_Component<T>(#T)

//-----------------------------------------------------------------------------
// Type_Of<T> construction
//-----------------------------------------------------------------------------

namespace Reflection_Detail
{
// Picks the kind of T by tests in order, compiling only the branch that matches. What matches none
// is taken for a record and must have a static Reflect. int and int64_t are the only integer types
// with a branch, so a field of another integer type does not compile.
template <class T> Type_Info* Make_Type_Info()
{
    using namespace Reflection_Detail;
    if constexpr (std::is_same_v<T, bool>)
        return Basic<T>(Value_Kind::Bool, "bool");
    else if constexpr (std::is_enum_v<T>)
    {
        static_assert(Enum_Names<T>::defined, "name this enum with STOMP_REFLECT_ENUM");
        auto* t = Basic<T>(Value_Kind::Enum, Enum_Names<T>::type_name);
        // Counting the names from 0 gives the real values, because the macro has checked their
        // order at compile time.
        t->enum_values = Split_Enum_Names(Enum_Names<T>::joined);
        // Reading and writing go through int, so users need to know neither the enum's type nor
        // its size in memory.
        t->enum_get = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
        t->enum_set = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
        t->enum_type = &typeid(T);
        // Happens when the enum's description is first asked for, so an enum no one has used yet
        // is not listed.
        Type_Registry::Add_Enum(t);
        return t;
    }
    else if constexpr (std::is_same_v<T, int64_t>)
        return Basic<T>(Value_Kind::Int64, "int64");
    else if constexpr (std::is_same_v<T, int>)
        return Basic<T>(Value_Kind::Int, "int");
    else if constexpr (std::is_same_v<T, float>)
        return Basic<T>(Value_Kind::Float, "float");
    else if constexpr (std::is_same_v<T, double>)
        return Basic<T>(Value_Kind::Double, "double");
    else if constexpr (std::is_same_v<T, std::string>)
        return Basic<T>(Value_Kind::String, "text");
    else if constexpr (std::is_same_v<T, Vec2>)
        return Basic<T>(Value_Kind::Vec2, "Vec2");
    else if constexpr (std::is_same_v<T, Vec3>)
        return Basic<T>(Value_Kind::Vec3, "Vec3");
    else if constexpr (std::is_same_v<T, Quat>)
        return Basic<T>(Value_Kind::Quat, "Quat");
    else if constexpr (std::is_same_v<T, Colour>)
        return Basic<T>(Value_Kind::Colour, "Colour");
    else if constexpr (std::is_same_v<T, Scene_Callback>)
        return Basic<T>(Value_Kind::Callback, "callback");
    else if constexpr (Is_Map<T>::value)
    {
        using V = typename Is_Map<T>::mapped;
        // Both map forms get the same set of functions, so users need not know which they hold.
        // Only the order differs: a std::map goes by its keys, a vector of pairs by insertion.
        auto* t = Basic<T>(Value_Kind::Map, "map");
        t->element = Type_Of<V>();
        t->map_size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        t->map_clear = [](void* p) { static_cast<T*>(p)->clear(); };
        if constexpr (Is_Map<T>::ordered_pairs)
        {
            // i must be below map_size. The reference points into the container and lasts only
            // until that changes.
            t->map_key_at = [](const void* p, size_t i) -> const std::string&
            { return (*static_cast<const T*>(p))[i].first; };
            t->map_value_at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i].second; };
            t->map_find = [](void* p, const std::string& key, bool create) -> void*
            {
                auto& m = *static_cast<T*>(p);
                // Searches from the front and stops at the first match, so of two pairs with the
                // same key the later one is not found.
                for (auto& e : m)
                    if (e.first == key)
                        return &e.second;
                if (!create)
                    return nullptr;
                // A new key goes to the end, which keeps the existing order. Growing may move all
                // pairs, so value pointers taken earlier must be fetched again.
                m.emplace_back(key, V{});
                return &m.back().second;
            };
        }
        else
        {
            // Walks from the beginning to entry i, so the cost grows with i: visiting 100 entries
            // by position takes 0 + 1 + ... + 99 = 4950 steps.
            t->map_key_at = [](const void* p, size_t i) -> const std::string&
            { return std::next(static_cast<const T*>(p)->begin(), std::ptrdiff_t(i))->first; };
            t->map_value_at = [](void* p, size_t i) -> void*
            { return &std::next(static_cast<T*>(p)->begin(), std::ptrdiff_t(i))->second; };
            t->map_find = [](void* p, const std::string& key, bool create) -> void*
            {
                auto& m = *static_cast<T*>(p);
                // operator[] adds a default value for a missing key, as the pair form does;
                // without create the map is left unchanged.
                if (create)
                    return &m[key];
                auto it = m.find(key);
                return it == m.end() ? nullptr : &it->second;
            };
        }
        return t;
    }
    else if constexpr (std::is_pointer_v<T> && Is_Vector<std::remove_pointer_t<T>>::value)
    {
        // A field that points at a list held elsewhere reads and writes that list.
        using V = std::remove_pointer_t<T>;
        // p is the address of the pointer field, hence one more dereference than for a plain list.
        // The pointer must be set before these functions are called, and copy takes over the
        // pointer, not the elements.
        auto* t = Basic<T>(Value_Kind::List, "list");
        t->element = Type_Of<typename Is_Vector<V>::element>();
        t->list_size = [](const void* p) { return (*static_cast<T const*>(p))->size(); };
        t->list_resize = [](void* p, size_t n) { (*static_cast<T*>(p))->resize(n); };
        t->list_at = [](void* p, size_t i) -> void* { return &(**static_cast<T*>(p))[i]; };
        return t;
    }
    else if constexpr (Is_Vector<T>::value)
    {
        using E = typename Is_Vector<T>::element;
        auto* t = Basic<T>(Value_Kind::List, "list");
        t->element = Type_Of<E>();
        t->list_size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        // Shrinking drops elements from the end and growing adds default ones. Growing may also
        // move the list, so pointers from list_at must be taken again afterwards.
        t->list_resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        // Needs elements with an address of their own, which rules out std::vector<bool>.
        t->list_at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        return t;
    }
    else if constexpr (Is_Ref<T>::value)
    {
        using Target = typename Is_Ref<T>::target;
        if constexpr (std::is_same_v<Target, Game_Object>)
        {
            // The void pointer given to ref_set must be a Game_Object*, since it is cast back
            // without a check.
            auto* t = Basic<T>(Value_Kind::Object_Ref, "object");
            t->ref_get = [](const void* p) -> void* { return static_cast<const T*>(p)->Get(); };
            t->ref_set = [](void* p, void* target)
            {
                *static_cast<T*>(p) = T(static_cast<Game_Object*>(target));
                return true;
            };
            return t;
        }
        else
        {
            auto* t = Basic<T>(Value_Kind::Component_Ref, "component");
            // Stored as a function and not looked up now: a component may refer to itself or to
            // one that refers back, and the lookup would then re-enter a Component_Type_Of that is
            // still being built. Ref<Component> accepts any class and sets none.
            if constexpr (!std::is_same_v<Target, Component>)
                t->ref_component = []() -> const Component_Type* { return &Component_Type_Of<Target>(); };
            t->ref_get = [](const void* p) -> void*
            {
                // Turned into a Component* before it becomes void*, because a derived pointer may
                // hold a different address and ref_set casts back to Component.
                Component* c = static_cast<const T*>(p)->Get();
                return c;
            };
            t->ref_set = [](void* p, void* target)
            {
                Component* c = static_cast<Component*>(target);
                // Null clears the reference. A component of the wrong class returns false and
                // leaves the old reference in place.
                Target* typed = c ? dynamic_cast<Target*>(c) : nullptr;
                if (c && !typed)
                    return false;
                *static_cast<T*>(p) = T(typed);
                return true;
            };
            return t;
        }
    }
    else
    {
        // A plain record with its own static Reflect.
        auto* t = Basic<T>(Value_Kind::Record, "record");
        // Serves only to measure offsets, so T must be default-constructible. Reflect asks Type_Of
        // for each field, so nested records are described before this one is finished.
        static T proto;
        Reflector r(&t->fields, nullptr, &proto, nullptr, nullptr);
        T::Reflect(r);
        return t;
    }
}
} // namespace Reflection_Detail
