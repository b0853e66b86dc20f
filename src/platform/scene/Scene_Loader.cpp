/*
 * Turns JSON scene and prefab files into game objects inside a scene, and reads single values or
 * argument lists from JSON text. A build goes in two passes: objects, components and plain fields
 * are made while the parsed document is walked, and references wait in the Build_Context until
 * every object exists and can be found by path. The first failure stores its place and text in the
 * context, the readers return false one after another, and the roots made so far are taken out of
 * the scene again. The parsed document has to outlive the build, since queued references and the
 * error place point into it.
 */
#include "platform/scene/Scene_Loader.h"

#include "platform/backend/Host.h"
#include "platform/util/Assert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>

#include "platform/reflect/Reflection.h"
#include "platform/reflect/Type_Registry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Object_Copier.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

// [SECTION] Parsed file
// [SECTION] Lookups
// [SECTION] Build context and errors
// [SECTION] Values
// [SECTION] References
// [SECTION] Objects
// [SECTION] Prefab dependencies
// [SECTION] Scene_Loader

using Json = rapidjson::Value;

//-----------------------------------------------------------------------------
// [SECTION] Parsed file
//-----------------------------------------------------------------------------

struct Scene_Loader::Access
{
    // Ownership goes to exactly one list: the parent's children, or the scene's roots when parent
    // is null. The object's own members are set first, because the pointer is empty after the
    // move.
    static void Attach(std::unique_ptr<Game_Object> object, Game_Object* parent, Scene& scene)
    {
        object->m_Parent = parent;
        object->m_Transform.Mark_World_Dirty(); // its cached world pose belonged to no parent
        if (parent)
            parent->m_Children.push_back(std::move(object));
        else
            scene.m_Roots.push_back(std::move(object));
        Game_Object::Structure_Changed();
    }
    // Adds to the present sizes instead of counting from zero, because a copied prefab already has
    // components and children of its own.
    static void Reserve(Game_Object& o, size_t more_components, size_t more_children)
    {
        o.m_Components.reserve(o.m_Components.size() + more_components);
        o.m_Children.reserve(o.m_Children.size() + more_children);
    }
    static void Reserve_Roots(Scene& scene, size_t more)
    {
        scene.m_Roots.reserve(scene.m_Roots.size() + more);
    }
    // Frees what a failed build made; nothing was constructed, so no hooks run.
    static void Remove_Roots(Scene& scene, std::vector<Game_Object*> roots)
    {
        // Sorted so that each root of the scene can be checked by binary search. Roots that are
        // not in the list stay, which matters for a holder scene with other prefabs in it; erasing
        // an owning pointer frees the whole tree below it.
        std::sort(roots.begin(), roots.end());
        std::erase_if(scene.m_Roots, [&](const std::unique_ptr<Game_Object>& r)
                      { return std::binary_search(roots.begin(), roots.end(), r.get()); });
    }
};

// The order of the members matters: doc is constructed with the address of pool, and since members
// are destroyed in reverse, doc goes before the pool and the text it points into.
struct Parsed_Scene_File
{
    // chunk is the pool's chunk size in bytes. Parse_Text passes twice the size of the text but at
    // least 64 KB: 65,536 for a text of 10,000 bytes, 200,000 for one of 100,000.
    explicit Parsed_Scene_File(size_t chunk) : pool(chunk), doc(&pool) {}

    std::string path;
    std::unique_ptr<char[]> text; // parsed in place: the document's strings point into it
    rapidjson::MemoryPoolAllocator<> pool;
    rapidjson::Document doc;
};

namespace
{
// Called for every key and text of a file, so kept in line.
[[gnu::always_inline]] inline std::string_view Str(const Json& v)
{
    // The length comes from the value, so a text with an escaped zero inside keeps its full
    // length. v must be a JSON string, and the view lasts only as long as the document.
    return {v.GetString(), v.GetStringLength()};
}

std::string Line_And_Column(const char* text, size_t size, size_t offset)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < size; ++i)
    {
        if (text[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A JSON path of more than ten steps keeps its first and last four, so an error stays one
// readable line however deep the file.
std::string Shorten_Path(const std::string& path)
{
    if (path.empty())
        return "/";
    // A slash inside a key, as in the path of a prefab override, counts as the start of a step
    // too.
    std::vector<size_t> starts; // of each "/step"
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == '/')
            starts.push_back(i);
    if (starts.size() <= 10)
        return path;
    // starts[4] is where the fifth step begins, so four steps stay in front. Twelve steps
    // /a/b/c/d/e/f/g/h/i/j/k/l become /a/b/c/d/.../i/j/k/l.
    return path.substr(0, starts[4]) + "/..." + path.substr(starts[starts.size() - 4]);
}

// The parser recurses once per level and a built object once per child: a file nested deeper
// than any scene needs is refused before either runs out of stack.
constexpr int Max_Json_Depth = 512;
// Each nested object takes two JSON levels, its own and its "children" array. In a scene file the
// object at depth 255 opens level 511 and a child of it would need 513, past the JSON limit.
// Prefab instances add object levels without nesting in the JSON, so the built tree needs this
// limit of its own.
constexpr int Max_Object_Depth = 256;
// Prefabs made of copies of prefabs double at every level: a few small files could ask for
// millions of objects. No scene or prefab of the game comes near this many.
constexpr size_t Max_Scene_Objects = 200000;

// Hands the parser's events on to the document and stops at Max_Json_Depth, keeping the key
// or index of every open level so the error can say where.
class Depth_Limited_Handler
{
public:
    explicit Depth_Limited_Handler(rapidjson::Document& doc) : m_Doc(doc) {}

    // Each value is counted at the level that is open before it goes on to the document, and a
    // false result stops the parser. Values at the very top are counted in level 0, which Path
    // leaves out.
    bool Null() { return Count(), m_Doc.Null(); }
    bool Bool(bool b) { return Count(), m_Doc.Bool(b); }
    bool Int(int i) { return Count(), m_Doc.Int(i); }
    bool Uint(unsigned i) { return Count(), m_Doc.Uint(i); }
    bool Int64(int64_t i) { return Count(), m_Doc.Int64(i); }
    bool Uint64(uint64_t i) { return Count(), m_Doc.Uint64(i); }
    bool Double(double d) { return Count(), m_Doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy)
    {
        return Count(), m_Doc.RawNumber(s, n, copy);
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return Count(), m_Doc.String(s, n, copy); }
    // When Open refuses, the document is not told of the new level at all.
    bool StartObject() { return Open(false) && m_Doc.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy)
    {
        // The key belongs to the object that is open, so it is kept at the current level. Only the
        // latest key is needed, because it names the value being read.
        Level& l = m_Levels[size_t(m_Depth)];
        if (copy) // the parser's own buffer, reused for the next text
        {
            l.owned.assign(s, n);
            l.key = l.owned;
        }
        else // in place: the text outlives the parse
            l.key = {s, n};
        return m_Doc.Key(s, n, copy);
    }
    // Going back one level makes the surrounding key or index current again for the next value.
    bool EndObject(rapidjson::SizeType n) { return --m_Depth, m_Doc.EndObject(n); }
    bool StartArray() { return Open(true) && m_Doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return --m_Depth, m_Doc.EndArray(n); }

    bool Too_Deep() const { return m_Too_Deep; }
    // Where the value that went too deep starts.
    std::string Path() const
    {
        // Level 0 is the document itself and has no name. Every level from 1 on adds the key or
        // index of the value being read inside it; index counts values begun, so the current one
        // is index - 1. A refused value under "a", second in its array, gives /a/1. m_Depth was
        // not raised for the refused value, so the last step is its own place.
        std::string path;
        for (int d = 1; d <= m_Depth; ++d)
        {
            const Level& l = m_Levels[size_t(d)];
            path += '/';
            if (l.array)
                path += std::to_string(l.index - 1);
            else
                path += l.key;
        }
        return Shorten_Path(path);
    }

private:
    // key may point into owned of the same level, so a Level must not be moved or copied while a
    // parse runs.
    struct Level
    {
        bool array = false;
        std::string_view key;
        std::string owned;
        uint32_t index = 0; // values begun so far, in an array
    };
    void Count() { ++m_Levels[size_t(m_Depth)].index; }
    bool Open(bool array)
    {
        // Counted before the limit is checked, so that Path can name the refused value, and before
        // the depth changes, since the new array or object is a value of the level around it.
        Count();
        if (m_Depth == Max_Json_Depth)
            return m_Too_Deep = true, false;
        Level& l = m_Levels[size_t(++m_Depth)];
        // Levels are used again by later siblings, so what the one before left behind is reset.
        // owned may keep its old text, as only key is read.
        l.array = array;
        l.key = {};
        l.index = 0;
        return true;
    }

    rapidjson::Document& m_Doc;
    int m_Depth = 0;
    bool m_Too_Deep = false;
    // One entry more than the limit: index 0 is the top of the document, 1 to 512 are the open
    // levels.
    std::array<Level, Max_Json_Depth + 1> m_Levels;
};

// Parses text (in place when Flags say so) into doc. On failure, false with at set to the
// JSON path of a value nested too deep, or to "" for a syntax error (offset and code in result).
template <unsigned Flags, class Stream>
bool Parse_Limited(rapidjson::Document& doc, Stream& stream, rapidjson::ParseResult& result,
                   std::string& too_deep_at)
{
    // Kept on the heap: the handler holds 513 levels with a string each, a lot for a stack.
    auto handler = std::make_unique<Depth_Limited_Handler>(doc);
    rapidjson::Reader reader;
    // Populate runs this and takes over the parsed root only when it returns true. Meanwhile the
    // reader sends its events to the handler, which forwards them to the same document.
    auto generate = [&](rapidjson::Document&)
    {
        result = reader.Parse<Flags>(stream, *handler);
        return !result.IsError();
    };
    doc.Populate(generate);
    if (!result.IsError())
        return true;
    // A handler that returns false also shows up as an error in result, a terminated parse, so the
    // handler's flag decides which of the two messages fits.
    too_deep_at = handler->Too_Deep() ? handler->Path() : std::string();
    return false;
}

// A text that is not kept: strings are copied into the document.
bool Parse_Copied(rapidjson::Document& doc, std::string_view text, rapidjson::ParseResult& result,
                  std::string& too_deep_at)
{
    // MemoryStream is bounded by the size of the view, so text needs no terminating zero. Without
    // the in-situ flag strings are copied, and doc does not depend on text afterwards.
    rapidjson::MemoryStream memory(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
    return Parse_Limited<rapidjson::kParseDefaultFlags>(doc, stream, result, too_deep_at);
}

std::string Too_Deep_Text()
{
    return "JSON nested deeper than " + std::to_string(Max_Json_Depth) + " levels";
}

//-----------------------------------------------------------------------------
// [SECTION] Lookups
//-----------------------------------------------------------------------------

// The first and the last word of n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), overlapping.
template <class Word> bool Same_Ends(const char* x, const char* y, size_t n)
{
    // For 11 bytes and 8-byte words, the first word covers bytes 0 to 7 and the second 3 to 10, so
    // every byte is compared at least once. memcpy is used because the characters may lie at any
    // alignment.
    Word x0, y0, x1, y1;
    std::memcpy(&x0, x, sizeof(Word));
    std::memcpy(&y0, y, sizeof(Word));
    std::memcpy(&x1, x + n - sizeof(Word), sizeof(Word));
    std::memcpy(&y1, y + n - sizeof(Word), sizeof(Word));
    return x0 == y0 && x1 == y1;
}

// Names are short: two overlapping word compares beat a call to memcmp, or a loop over the
// characters, for each of thousands of fields.
inline bool Same_Name(const std::string& a, std::string_view b)
{
    const size_t n = b.size();
    if (a.size() != n)
        return false;
    const char* x = a.data();
    const char* y = b.data();
    if (n > 16)
        return std::memcmp(x, y, n) == 0;
    // From here on the lengths are 8 to 16 and then 4 to 7, each between one and two words of the
    // type used, as Same_Ends requires.
    if (n >= 8)
        return Same_Ends<uint64_t>(x, y, n);
    if (n >= 4)
        return Same_Ends<uint32_t>(x, y, n);
    // At most three characters are left. Two empty names are equal.
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// A key against a literal; the fixed length lets the compiler compare in place.
template <size_t N> bool Is(std::string_view key, const char (&literal)[N])
{
    // N includes the literal's closing zero: "tag" has N = 4 and matches a key of 3 characters.
    // The size is tested first, which keeps memcmp inside the key.
    return key.size() == N - 1 && std::memcmp(key.data(), literal, N - 1) == 0;
}

// Walks the members in file order, so the first of a repeated key is returned, and null if there
// is none. object must be a JSON object; the pointer lasts as long as its document.
template <size_t N> const Json* Member(const Json& object, const char (&name)[N])
{
    for (auto& m : object.GetObject())
        if (Is(Str(m.name), name))
            return &m.value;
    return nullptr;
}

// Files list fields in the order the type declares them, so the search starts after the
// field found last and nearly always hits at once.
const Field_Info* Find_Field(const std::vector<Field_Info>& fields, std::string_view name, size_t& next)
{
    // next is the caller's cursor for one walk over one list of fields. With 6 fields and next =
    // 3, indexes 3, 4 and 5 are tried, then 0, 1 and 2; a hit at 4 leaves next at 5. Fields out of
    // order or named twice are still found, and a name that is not there leaves next unchanged.
    const size_t n = fields.size();
    for (size_t i = next; i < n; ++i)
        if (Same_Name(fields[i].name, name))
            return next = i + 1, &fields[i];
    for (size_t i = 0; i < next && i < n; ++i)
        if (Same_Name(fields[i].name, name))
            return next = i + 1, &fields[i];
    return nullptr;
}

// Looks in the last few types found, then in an index of all registered types, and returns null
// for an unknown name. The tables are static and have no lock, so calls have to stay on one
// thread.
const Component_Type* Find_Type(std::string_view name)
{
    // The keys are views of the types' own name strings, which therefore must not change or move
    // while the index is in use.
    static std::unordered_map<std::string_view, const Component_Type*> by_name;
    static size_t known = 0;
    const auto& all = Type_Registry::All();
    // A changed number of registered types is the sign to index them again. If two types share a
    // name, emplace keeps the first.
    if (known != all.size())
    {
        by_name.clear();
        for (const Component_Type* t : all)
            by_name.emplace(t->name, t);
        known = all.size();
    }
    // Files name the same few types over and over, often two or three in turn.
    static const Component_Type* recent[4] = {};
    for (const Component_Type* t : recent)
        if (t && Same_Name(t->name, name))
            return t;
    auto it = by_name.find(name);
    if (it == by_name.end())
        return nullptr;
    // Moves entries 0 to 2 up to 1 to 3 and drops the oldest; copying from the back keeps an entry
    // from being overwritten before it has been read. Only names found through the index get here,
    // so a hit in recent does not reorder it.
    std::copy_backward(recent, recent + 3, recent + 4);
    return recent[0] = it->second;
}

//-----------------------------------------------------------------------------
// [SECTION] Build context and errors
//-----------------------------------------------------------------------------

// A reference read from the file, its members picked out once; resolved when every object exists.
struct Pending_Ref
{
    const Type_Info* type = nullptr;
    // The destination itself, be it a field, a list element or a map value. It is written only
    // when the reference is resolved.
    void* address = nullptr;
    const Json* json = nullptr;      // the whole reference, for errors
    const Json* path = nullptr;      // "ref", a callback's "target", or a plain path text
    const Json* prefab = nullptr;    // "prefab"
    const Json* component = nullptr; // "component"
    const Json* method = nullptr;    // a callback's "method"
    const Json* arg = nullptr;       // a callback's "arg"
};

// A prefab the file names directly, with the template the engine returned for it. root is not
// owned here.
struct Used_Prefab
{
    std::string name;
    Game_Object* root;
};

// The state of one build or one value read, passed down through all the readers. A prefab being
// loaded gets a context of its own, so its roots, its object count and the paths of its references
// stay apart from those of the file that uses it. The Json pointers belong to the parsed document.
struct Build_Context
{
    Engine* engine = nullptr;
    Scene* scene = nullptr;          // where new roots go
    std::vector<Game_Object*> roots; // this file's roots: reference paths start here
    std::unordered_map<std::string_view, Game_Object*> root_index; // by name, built on first use
    Scene* lookup_scene = nullptr;   // set: references are paths in this scene instead
    bool immediate = false;          // resolve references as they are read
    bool allow_path_strings = false; // a plain "A/B" text may stand for {"ref": "A/B"}
    std::vector<Pending_Ref> pending;
    std::vector<Used_Prefab> used_prefabs;
    struct Prefab_Size
    {
        const Game_Object* root;
        int height;     // levels of objects
        size_t objects; // objects in all
    };
    std::vector<Prefab_Size> prefab_sizes; // templates measured so far
    size_t objects = 0;                    // built by this file so far

    const Json* error_at = nullptr;
    std::string what;
};

// Returns false so that a reader can leave with "return Fail(...)"; those that return a pointer
// add ", nullptr". Only the address of at is kept, so it must be a value inside the document and
// not a temporary. A later call replaces what an earlier one stored.
[[gnu::cold]] bool Fail(Build_Context& ctx, const Json& at, std::string what)
{
    ctx.error_at = &at;
    ctx.what = std::move(what);
    return false;
}

// Only walked when reporting an error, so a load keeps no paths while it goes.
bool Find_Json_Path(const Json& node, const Json* target, std::string& path)
{
    // Compares addresses, not contents, so the right one of two equal values is found. path grows
    // on the way down and is cut back to len after each member that leads nowhere, so on success
    // it holds just the steps to target.
    if (&node == target)
        return true;
    const size_t len = path.size();
    if (node.IsObject())
    {
        for (auto& m : node.GetObject())
        {
            path += '/';
            path.append(m.name.GetString(), m.name.GetStringLength());
            if (Find_Json_Path(m.value, target, path))
                return true;
            path.resize(len);
        }
    }
    else if (node.IsArray())
    {
        for (rapidjson::SizeType i = 0; i < node.Size(); ++i)
        {
            path += '/';
            path += std::to_string(i);
            if (Find_Json_Path(node[i], target, path))
                return true;
            path.resize(len);
        }
    }
    return false;
}

std::string Json_Path(const Json& root, const Json* target)
{
    std::string path;
    // "/" stands for the document as a whole: when no place was stored, when target is not part of
    // root, and, through Shorten_Path, when target is root itself.
    if (!target || !Find_Json_Path(root, target, path))
        return "/";
    return Shorten_Path(path);
}

// Gives the file, the place in it and the fault, as in "level.json: /objects/3/tag: expected a
// text". Errors found before there is a document to point into use the same form with "/" as the
// place.
std::string Error_Text(const std::string& file, const Json& root, const Build_Context& ctx)
{
    return file + ": " + Json_Path(root, ctx.error_at) + ": " + ctx.what;
}

//-----------------------------------------------------------------------------
// [SECTION] Values
//-----------------------------------------------------------------------------

bool Read_Reference(Build_Context& ctx, const Type_Info* type, void* address, const Json& v);

// A float from a JSON number; 1e308 fits no float and would turn into infinity (or worse).
bool Read_Float(Build_Context& ctx, const Json& v, float& out)
{
    if (!v.IsNumber())
        return Fail(ctx, v, "expected a number");
    const double d = v.GetDouble();
    // Tested as a double, before the conversion, and written as a negated <= so that a NaN, for
    // which every comparison is false, is refused as well.
    if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
        return Fail(ctx, v, "a number beyond what a float holds");
    out = float(d);
    return true;
}

// Takes exactly n numbers. what is the message for a wrong shape; a bad element is reported by
// Read_Float at its own place. out may be partly filled on failure, which is why the callers read
// into a local array and build the value from it afterwards.
bool Read_Floats(Build_Context& ctx, const Json& v, float* out, rapidjson::SizeType n, const char* what)
{
    if (!v.IsArray() || v.Size() != n)
        return Fail(ctx, v, what);
    for (rapidjson::SizeType i = 0; i < n; ++i)
        if (!Read_Float(ctx, v[i], out[i]))
            return false;
    return true;
}

// Gives 0 to 15 for a hex digit of either case and -1 for any other character, so callers test the
// sign.
int Hex_Digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Read_Colour(Build_Context& ctx, const Json& v, Colour& out)
{
    const char* what = "expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"";
    if (v.IsString())
    {
        std::string_view s = Str(v);
        // Seven characters are #RRGGBB, nine add two digits of alpha. The size is tested first, so
        // s[0] exists.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return Fail(ctx, v, what);
        // Alpha starts at 1 and stays so when only three channels are given.
        float c[4] = {1, 1, 1, 1};
        // i counts channels: with seven characters i * 2 + 1 is 1, 3 and 5 and the loop ends at 7,
        // with nine it makes one more round. "#FF8000" gives 255 / 255 = 1, then 128 / 255, about
        // 0.502, then 0.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
        {
            int hi = Hex_Digit(s[1 + i * 2]), lo = Hex_Digit(s[2 + i * 2]);
            if (hi < 0 || lo < 0)
                return Fail(ctx, v, what);
            c[i] = float(hi * 16 + lo) / 255.0f;
        }
        out = Colour(c[0], c[1], c[2], c[3]);
        return true;
    }
    float c[4] = {1, 1, 1, 1};
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4))
        return Fail(ctx, v, what);
    if (!Read_Floats(ctx, v, c, v.Size(), what))
        return false;
    out = Colour(c[0], c[1], c[2], c[3]);
    return true;
}

bool Set_Value(Build_Context& ctx, const Type_Info* type, void* address, const Json& v);
bool Set_Compound(Build_Context& ctx, const Type_Info* type, void* address, const Json& v);

// Sets the fields an object of JSON names; for a component, "type" (passed as skip) and
// "enabled" sit beside them.
bool Set_Fields(Build_Context& ctx, const std::vector<Field_Info>& fields, const std::string& owner,
                void* base, const Json& v, Component* component, const Json* skip = nullptr)
{
    // Local to this object of JSON, so a record nested in a field searches with a cursor of its
    // own.
    size_t next = 0;
    for (auto& m : v.GetObject())
    {
        // Compared by address, so only the very member that Build_Component read the type from is
        // passed over.
        if (&m.value == skip)
            continue;
        std::string_view key = Str(m.name);
        // Reflected fields are asked first, so a type with a field of its own called "enabled"
        // gets the value there.
        if (const Field_Info* f = Find_Field(fields, key, next))
        {
            if (!Set_Value(ctx, f->type, f->Address(base), m.value))
                return false;
            continue;
        }
        // Records and prefab overrides pass no component, so for them "enabled" works only as a
        // reflected field. A value that is not true or false falls through to the error below.
        if (component && Is(key, "enabled") && m.value.IsBool())
        {
            component->Set_Enabled(m.value.GetBool());
            continue;
        }
        return Fail(ctx, m.value, "unknown field '" + std::string(key) + "' of " + owner);
    }
    return true;
}

// Plain values are set in line, where the fields are walked; lists, records and references
// go out of line.
[[gnu::always_inline]] inline bool Set_Value(Build_Context& ctx, const Type_Info* type, void* address,
                                             const Json& v)
{
    // address must point to a live value of the C++ type that type describes, since the casts
    // check nothing. The plain kinds are written only after the JSON value has passed its checks,
    // so a refused value leaves such a field as it was.
    switch (type->kind)
    {
    case Value_Kind::Bool:
        if (!v.IsBool())
            return Fail(ctx, v, "expected true or false");
        *static_cast<bool*>(address) = v.GetBool();
        return true;
    case Value_Kind::Int:
        // IsInt holds only for a number written without fraction or exponent that fits an int: 3
        // passes, 3.0 and 3000000000 do not.
        if (!v.IsInt())
            return Fail(ctx, v, v.IsNumber() ? "expected a whole number" : "expected a number");
        *static_cast<int*>(address) = v.GetInt();
        return true;
    case Value_Kind::Int64:
        if (!v.IsInt64())
            return Fail(ctx, v, v.IsNumber() ? "expected a whole number" : "expected a number");
        *static_cast<int64_t*>(address) = v.GetInt64();
        return true;
    case Value_Kind::Float:
        return Read_Float(ctx, v, *static_cast<float*>(address));
    case Value_Kind::Double:
        if (!v.IsNumber())
            return Fail(ctx, v, "expected a number");
        *static_cast<double*>(address) = v.GetDouble();
        return true;
    case Value_Kind::String:
        if (!v.IsString())
            return Fail(ctx, v, "expected a text");
        static_cast<std::string*>(address)->assign(v.GetString(), v.GetStringLength());
        return true;
    case Value_Kind::Vec2:
    {
        float f[2];
        if (!Read_Floats(ctx, v, f, 2, "expected [x, y]"))
            return false;
        *static_cast<Vec2*>(address) = Vec2(f[0], f[1]);
        return true;
    }
    case Value_Kind::Vec3:
    {
        float f[3];
        if (!Read_Floats(ctx, v, f, 3, "expected [x, y, z]"))
            return false;
        *static_cast<Vec3*>(address) = Vec3(f[0], f[1], f[2]);
        return true;
    }
    case Value_Kind::Quat:
    {
        float f[4];
        if (!Read_Floats(ctx, v, f, 4, "expected [x, y, z, w]"))
            return false;
        *static_cast<Quat*>(address) = Quat(f[0], f[1], f[2], f[3]);
        return true;
    }
    case Value_Kind::Colour:
        return Read_Colour(ctx, v, *static_cast<Colour*>(address));
    case Value_Kind::Enum:
    {
        if (!v.IsString())
            return Fail(ctx, v, "expected a " + type->name + " name");
        std::string_view name = Str(v);
        for (auto& e : type->enum_values)
            if (Same_Name(e.first, name))
            {
                // Written through the type's own setter, because the size of the enum behind
                // address is not known here.
                type->enum_set(address, e.second);
                return true;
            }
        return Fail(ctx, v, "unknown " + type->name + " value '" + std::string(name) + "'");
    }
    default:
        return Set_Compound(ctx, type, address, v);
    }
}

bool Set_Compound(Build_Context& ctx, const Type_Info* type, void* address, const Json& v)
{
    switch (type->kind)
    {
    case Value_Kind::List:
    {
        if (!v.IsArray())
            return Fail(ctx, v, "expected an array");
        const rapidjson::SizeType n = v.Size();
        // All elements are made before the first is read: a queued reference keeps the address it
        // gets from list_at, and growing the list one by one could move earlier elements.
        type->list_resize(address, n);
        for (rapidjson::SizeType i = 0; i < n; ++i)
            if (!Set_Value(ctx, type->element, type->list_at(address, i), v[i]))
                return false;
        return true;
    }
    case Value_Kind::Map:
    {
        if (!v.IsObject())
            return Fail(ctx, v, "expected an object of keys and values");
        // The keys of the file replace what the map held, such as entries that came with a prefab,
        // instead of being merged into it.
        type->map_clear(address);
        for (auto& m : v.GetObject())
            if (!Set_Value(ctx, type->element, type->map_find(address, std::string(Str(m.name)), true),
                           m.value))
                return false;
        return true;
    }
    case Value_Kind::Record:
        if (!v.IsObject())
            return Fail(ctx, v, "expected an object of " + type->name + " fields");
        return Set_Fields(ctx, type->fields, type->name, address, v, nullptr);
    case Value_Kind::Object_Ref:
    case Value_Kind::Component_Ref:
    case Value_Kind::Callback:
        return Read_Reference(ctx, type, address, v);
    default:
        return Fail(ctx, v, "this field cannot be set from a file");
    }
}

//-----------------------------------------------------------------------------
// [SECTION] References
//-----------------------------------------------------------------------------

void Record_Used_Prefab(Build_Context& ctx, std::string name, Game_Object* root)
{
    // A prefab used many times in one file is listed once. Build and Load_Prefab read the list
    // after the whole file has been built.
    for (auto& u : ctx.used_prefabs)
        if (u.name == name)
            return;
    ctx.used_prefabs.push_back({std::move(name), root});
}

// Returns the shared template, not a copy. A {"prefab": name} reference therefore points at the
// template itself, while Build_Object makes a copy of it for an instance.
Game_Object* Use_Prefab(Build_Context& ctx, std::string_view name_view, const Json& at)
{
    std::string name(name_view);
    Engine* engine = ctx.engine ? ctx.engine : Engine::Current();
    if (!engine)
        return Fail(ctx, at, "no engine to load prefab '" + name + "'"), nullptr;
    std::string error;
    Game_Object* root = engine->Get_Prefab(name, &error);
    if (!root)
    {
        std::string path, ignored;
        // Resolve_Path runs here only to get the file's path, so that a missing file can be told
        // from one that failed to load. Its own error text is dropped: for a refused name the
        // message from Get_Prefab is reported below.
        if (Scene_Loader::Resolve_Path(engine->Content_Dir(), "prefabs", name, path, ignored) &&
            Host::Path_Kind(path) == Host::e_Path_Kind::Missing)
            return Fail(ctx, at, "unknown prefab '" + name + "'"), nullptr;
        // A prefab failing inside a chain of prefabs is named with the innermost fault only:
        // the line stays one readable line however deep the chain.
        const std::string_view chained = " could not be loaded: ";
        // rfind finds the innermost mark. An error "x: prefab 'B' could not be loaded: y" is cut
        // down to "y" before the name of the prefab asked for here goes in front.
        if (const size_t inner = error.rfind(chained); inner != std::string::npos)
            error.erase(0, inner + chained.size());
        return Fail(ctx, at, "prefab '" + name + "' could not be loaded: " + error), nullptr;
    }
    Record_Used_Prefab(ctx, std::move(name), root);
    return root;
}

Game_Object* Find_Object(Build_Context& ctx, std::string_view path)
{
    // Read_Value and Read_Arguments search a scene that already exists; the index below serves a
    // file that is being built. With neither a scene nor roots, no path is found.
    if (ctx.lookup_scene)
        return ctx.lookup_scene->Find(path);
    // Levels hold many roots; index them by name once every object exists.
    if (ctx.root_index.empty() && !ctx.roots.empty())
    {
        ctx.root_index.reserve(ctx.roots.size());
        for (Game_Object* r : ctx.roots)
            ctx.root_index.emplace(r->Name(), r); // the first of a name wins, as in Scene::Find
    }
    size_t slash = path.find('/');
    auto it = ctx.root_index.find(path.substr(0, slash));
    if (it == ctx.root_index.end())
        return nullptr;
    Game_Object* o = it->second;
    // For "A/B/C" the root A is found above, then path shrinks to "B/C" and part is B, then C.
    // After the last part slash is npos and the loop ends; this is tested before 1 is added, as
    // npos + 1 wraps round to 0. Among children of the same name the first wins.
    while (slash != std::string_view::npos && o)
    {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Game_Object* next = nullptr;
        for (size_t i = 0, n = o->Child_Count(); i < n && !next; ++i)
            if (Same_Name(o->Child(i)->Name(), part))
                next = o->Child(i);
        o = next;
    }
    return o;
}

Game_Object* Find_Object_At(Build_Context& ctx, const Json& path_json)
{
    // path_json has to be a text; Read_Reference and Read_Variant check that beforehand.
    std::string_view path = Str(path_json);
    Game_Object* o = Find_Object(ctx, path);
    if (!o)
        Fail(ctx, path_json, "dangling reference: no object '" + std::string(path) + "'");
    return o;
}

bool Read_Variant(Build_Context& ctx, const Json& v, Variant& out)
{
    // The order of the tests matters: IsNumber also holds for whole numbers, so IsInt64 is asked
    // before it. 3 becomes an integer, while 3.0 and whole numbers too large for 64 bits with a
    // sign become floats.
    if (v.IsNull())
        out = Variant{};
    else if (v.IsBool())
        out = Variant::From_Bool(v.GetBool());
    else if (v.IsInt64())
        out = Variant::From_Int(v.GetInt64());
    else if (v.IsNumber())
        out = Variant::From_Float(v.GetDouble());
    else if (v.IsString())
        out = Variant::From_String(std::string(Str(v)));
    else if (const Json* ref = v.IsObject() && v.MemberCount() == 1 ? Member(v, "ref") : nullptr;
             ref && ref->IsString())
    {
        // Looked up at once instead of being queued: a callback's argument is read while
        // references are resolved, when every object exists, and Read_Arguments searches a scene
        // that is already there.
        Game_Object* o = Find_Object_At(ctx, *ref);
        if (!o)
            return false;
        out = Variant{};
        out.kind = Variant::Kind::Object;
        out.object = o;
    }
    else
        return Fail(ctx, v, "expected null, true or false, a number, a text or {\"ref\": path}");
    return true;
}

bool Resolve_Callback(Build_Context& ctx, const Pending_Ref& p)
{
    auto& cb = *static_cast<Scene_Callback*>(p.address);
    const Json& target = *p.path;
    // A null target empties the callback, whatever method the file names beside it.
    if (target.IsNull())
    {
        cb = Scene_Callback{};
        return true;
    }
    Game_Object* o = Find_Object_At(ctx, target);
    if (!o)
        return false;
    std::string method(Str(*p.method));
    Component* c = nullptr;
    if (p.component)
    {
        const Component_Type* type = Find_Type(Str(*p.component));
        if (!type)
            return Fail(ctx, *p.component, "unknown component type '" + std::string(Str(*p.component)) + "'");
        c = o->Get_Component(*type);
        if (!c)
            return Fail(ctx, *p.component, "'" + std::string(Str(target)) + "' has no " + type->name);
        if (!c->Type().Find_Method(method))
            return Fail(ctx, *p.method, c->Type().name + " has no method '" + method + "'");
    }
    else
    {
        // Without a component name the first component that has the method is taken, so the order
        // of the components decides when several have it.
        for (size_t i = 0; i < o->Component_Count() && !c; ++i)
            if (o->Component_At(i)->Type().Find_Method(method))
                c = o->Component_At(i);
        if (!c)
            return Fail(ctx, *p.method,
                        "no component of '" + std::string(Str(target)) + "' has a method '" + method + "'");
    }
    Variant arg;
    if (p.arg && !Read_Variant(ctx, *p.arg, arg))
        return false;
    // Written only when target, method and argument have all been found valid, so a failure leaves
    // the callback as it was.
    cb.target = Ref<Component>(c);
    cb.method = std::move(method);
    cb.arg = std::move(arg);
    return true;
}

bool Resolve_Reference(Build_Context& ctx, const Pending_Ref& p)
{
    if (p.type->kind == Value_Kind::Callback)
        return Resolve_Callback(ctx, p);

    // Read_Reference lets through only references with exactly one of prefab and path set, so path
    // is not null when prefab is.
    Game_Object* o = p.prefab ? Use_Prefab(ctx, Str(*p.prefab), *p.prefab) : Find_Object_At(ctx, *p.path);
    if (!o)
        return false;
    if (p.type->kind == Value_Kind::Object_Ref)
    {
        p.type->ref_set(p.address, o);
        return true;
    }
    const Json& v = *p.json;
    const Component_Type* expected = p.type->ref_component ? p.type->ref_component() : nullptr;
    const std::string expected_name =
        expected && !expected->name.empty() ? expected->name : std::string("matching component");
    // The component is the one the file names, else the one of the type the field expects, else
    // the first on the object. ref_set then has the last word on whether it fits the field.
    Component* c = nullptr;
    if (p.component)
    {
        const Component_Type* type = Find_Type(Str(*p.component));
        if (!type)
            return Fail(ctx, *p.component, "unknown component type '" + std::string(Str(*p.component)) + "'");
        c = o->Get_Component(*type);
        if (!c)
            return Fail(ctx, v, "'" + o->Name() + "' has no " + type->name);
    }
    else if (expected)
        c = o->Get_Component(*expected);
    else if (o->Component_Count() > 0)
        c = o->Component_At(0);
    if (!c)
        return Fail(ctx, v, "'" + o->Name() + "' has no " + expected_name);
    if (!p.type->ref_set(p.address, c))
        return Fail(ctx, v, c->Type().name + " of '" + o->Name() + "' is not a " + expected_name);
    return true;
}

// Picks out the members of a reference in one pass; false for a member it does not take.
bool Read_Reference_Members(Build_Context& ctx, const Json& v, Pending_Ref& p)
{
    // A callback takes target, component, method and arg; any other reference takes ref, prefab
    // and component. Only pointers are stored here, and Read_Reference checks the shapes and which
    // members go together. For a repeated key the last one counts.
    const bool callback = p.type->kind == Value_Kind::Callback;
    for (auto& m : v.GetObject())
    {
        std::string_view key = Str(m.name);
        const Json* value = &m.value;
        if (callback ? Is(key, "target") : Is(key, "ref"))
            p.path = value;
        else if (!callback && Is(key, "prefab"))
            p.prefab = value;
        else if (Is(key, "component"))
            p.component = value;
        else if (callback && Is(key, "method"))
            p.method = value;
        else if (callback && Is(key, "arg"))
            p.arg = value;
        else
            return Fail(ctx, m.value, "unknown member '" + std::string(key) + "' of a reference");
    }
    return true;
}

bool Is_Text(const Json* v)
{
    return v && v->IsString();
}

// Checks the shape now and resolves once every object of the file exists.
bool Read_Reference(Build_Context& ctx, const Type_Info* type, void* address, const Json& v)
{
    // Null needs no object to be looked up, so the field is cleared at once and nothing is queued.
    if (v.IsNull())
    {
        if (type->kind == Value_Kind::Callback)
            *static_cast<Scene_Callback*>(address) = Scene_Callback{};
        else
            type->ref_set(address, nullptr);
        return true;
    }
    Pending_Ref p;
    p.type = type;
    p.address = address;
    p.json = &v;
    if (ctx.allow_path_strings && v.IsString() && type->kind != Value_Kind::Callback)
        p.path = &v;
    else if (type->kind == Value_Kind::Callback)
    {
        // Read_Reference_Members has stored its own error by the time it returns false, so Fail is
        // called only when v is no object at all; otherwise the more exact message would be lost.
        if (!v.IsObject() || !Read_Reference_Members(ctx, v, p))
            return v.IsObject() ? false : Fail(ctx, v, "expected {\"target\": path, \"method\": name}");
        if (!p.path || !(p.path->IsString() || p.path->IsNull()) || !Is_Text(p.method))
            return Fail(ctx, v, "expected {\"target\": path, \"method\": name}");
        if (p.component && !p.component->IsString())
            return Fail(ctx, *p.component, "expected a component type name");
    }
    else
    {
        const char* what = type->kind == Value_Kind::Object_Ref
                               ? "expected {\"ref\": path}, {\"prefab\": name} or null"
                               : "expected {\"ref\": path, \"component\": type} or null";
        if (!v.IsObject())
            return Fail(ctx, v, what);
        if (!Read_Reference_Members(ctx, v, p))
            return false;
        // The comparison is true when both or neither of "ref" and "prefab" are there, so exactly
        // one has to be given, and it has to be a text.
        if ((p.path != nullptr) == (p.prefab != nullptr) || !Is_Text(p.path ? p.path : p.prefab))
            return Fail(ctx, v, what);
        if (p.component && (type->kind == Value_Kind::Object_Ref || !p.component->IsString()))
            return Fail(ctx, *p.component,
                        type->kind == Value_Kind::Object_Ref ? "an object reference names no component"
                                                             : "expected a component type name");
    }
    // Set by Read_Value, which fills a single value from objects that already exist and has no
    // later pass to wait for.
    if (ctx.immediate)
        return Resolve_Reference(ctx, p);
    ctx.pending.push_back(p);
    return true;
}

bool Resolve_Pending(Build_Context& ctx)
{
    // Runs after the last object is built, when root names no longer change, and the name index is
    // first made here. Resolving queues nothing further in this context, so the loop's iterators
    // stay valid even if a prefab is loaded on the way.
    for (auto& p : ctx.pending)
        if (!Resolve_Reference(ctx, p))
            return false;
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] Objects
//-----------------------------------------------------------------------------

bool Build_Object(Build_Context& ctx, const Json& v, Game_Object* parent, int depth);

Game_Object* New_Object(Build_Context& ctx, std::string_view name, Game_Object* parent)
{
    ++ctx.objects;
    auto obj = std::make_unique<Game_Object>(std::string(name), parent ? parent->Get_Scene() : ctx.scene);
    // Taken before the move. The pointer stays good after Attach, because a growing list moves
    // only the owning pointers and not the objects.
    Game_Object* raw = obj.get();
    Scene_Loader::Access::Attach(std::move(obj), parent, *ctx.scene);
    return raw;
}

bool Read_Layer(Build_Context& ctx, const Json& v, int& out)
{
    const Content_Settings& settings = Content_Settings::Current();
    if (v.IsString())
    {
        out = settings.Layer_Index(Str(v));
        if (out < 0)
            return Fail(ctx, v, "unknown layer '" + std::string(Str(v)) + "'");
        return true;
    }
    // A number is taken as it stands, without asking whether a layer of that number has a name.
    if (v.IsInt() && v.GetInt() >= 0 && v.GetInt() < Content_Settings::Max_Layers)
    {
        out = v.GetInt();
        return true;
    }
    return Fail(ctx, v, "expected a layer name or a number from 0 to 31");
}

// The order counts: Is_Shared_Member takes everything up to Scale as a member that objects and
// prefab overrides have in common. A new key goes before or after Scale accordingly.
enum class Object_Key
{
    Name,
    Tag,
    Layer,
    Active,
    Static,
    Position,
    Rotation,
    Scale,
    Components,
    Children,
    Prefab,
    Overrides,
    Other
};

// By length first: most keys are told apart without comparing a single character.
Object_Key Classify(std::string_view key)
{
    // A new key has to be added under the case for its own length, or it is reported as unknown:
    // "position", "rotation" and "children" all have 8 characters.
    switch (key.size())
    {
    case 3:
        return Is(key, "tag") ? Object_Key::Tag : Object_Key::Other;
    case 4:
        return Is(key, "name") ? Object_Key::Name : Object_Key::Other;
    case 5:
        return Is(key, "layer")   ? Object_Key::Layer
               : Is(key, "scale") ? Object_Key::Scale
                                  : Object_Key::Other;
    case 6:
        return Is(key, "active")   ? Object_Key::Active
               : Is(key, "prefab") ? Object_Key::Prefab
               : Is(key, "static") ? Object_Key::Static
                                   : Object_Key::Other;
    case 8:
        return Is(key, "position")   ? Object_Key::Position
               : Is(key, "rotation") ? Object_Key::Rotation
               : Is(key, "children") ? Object_Key::Children
                                     : Object_Key::Other;
    case 9:
        return Is(key, "overrides") ? Object_Key::Overrides : Object_Key::Other;
    case 10:
        return Is(key, "components") ? Object_Key::Components : Object_Key::Other;
    default:
        return Object_Key::Other;
    }
}

// Members an object and a prefab override share; false for a bad value. Other keys are
// not handled here.
bool Apply_Object_Member(Build_Context& ctx, Game_Object& o, Object_Key key, const Json& v)
{
    Transform& t = o.Get_Transform();
    switch (key)
    {
    case Object_Key::Name:
    case Object_Key::Tag:
        if (!v.IsString())
            return Fail(ctx, v, "expected a text");
        if (key == Object_Key::Name)
            o.Set_Name(std::string(Str(v)));
        else
            o.Set_Tag(std::string(Str(v)));
        return true;
    case Object_Key::Layer:
    {
        int layer = 0;
        if (!Read_Layer(ctx, v, layer))
            return false;
        o.Set_Layer(layer);
        return true;
    }
    case Object_Key::Active:
        if (!v.IsBool())
            return Fail(ctx, v, "expected true or false");
        o.Set_Active(v.GetBool()); // not constructed yet: only the flag changes
        return true;
    case Object_Key::Static:
        if (!v.IsBool())
            return Fail(ctx, v, "expected true or false");
        o.Set_Static(v.GetBool());
        return true;
    case Object_Key::Position:
    case Object_Key::Scale:
    {
        float f[3];
        if (!Read_Floats(ctx, v, f, 3, "expected [x, y, z]"))
            return false;
        if (key == Object_Key::Position)
            t.Set_Local_Position({f[0], f[1], f[2]});
        else
            t.Set_Local_Scale({f[0], f[1], f[2]});
        return true;
    }
    case Object_Key::Rotation:
    {
        const char* what = "expected Euler degrees [x, y, z] or {\"quat\": [x, y, z, w]}";
        float f[4];
        if (v.IsObject())
        {
            // The object form takes "quat" and nothing beside it.
            const Json* q = v.MemberCount() == 1 ? Member(v, "quat") : nullptr;
            if (!q)
                return Fail(ctx, v, what);
            if (!Read_Floats(ctx, *q, f, 4, "expected [x, y, z, w]"))
                return false;
            t.Set_Local_Rotation(Quat(f[0], f[1], f[2], f[3]));
        }
        else
        {
            // f has room for four numbers because of the quaternion form; here only the first
            // three are filled and used.
            if (!Read_Floats(ctx, v, f, 3, what))
                return false;
            // Most objects are unturned or turned about the vertical only; those need no
            // full Euler conversion, which gives the same quaternion.
            if (f[0] == 0.0f && f[2] == 0.0f)
                t.Set_Local_Rotation(f[1] == 0.0f ? Quat::Identity() : Quat::Angle_Axis(f[1], Vec3::Up()));
            else
                t.Set_Local_Euler_Angles({f[0], f[1], f[2]});
        }
        return true;
    }
    default:
        return true;
    }
}

bool Is_Shared_Member(Object_Key key)
{
    return key <= Object_Key::Scale;
}

bool Build_Component(Build_Context& ctx, Game_Object& o, const Json& v)
{
    if (!v.IsObject())
        return Fail(ctx, v, "expected a component object");
    // Looked up ahead of the fields, because "type" may stand anywhere in the object and no field
    // can be read before the type is known.
    const Json* type_json = Member(v, "type");
    if (!type_json || !type_json->IsString())
        return Fail(ctx, type_json ? *type_json : v, "expected a component type name in \"type\"");
    const Component_Type* type = Find_Type(Str(*type_json));
    if (!type)
        return Fail(ctx, *type_json, "unknown component type '" + std::string(Str(*type_json)) + "'");
    if (!type->create)
        return Fail(ctx, *type_json, "component type '" + type->name + "' cannot be created on its own");
    // The object owns the component from here on, so a field that fails below needs no clean-up of
    // its own: the component goes when the failed build's roots are removed.
    Component* c = o.Add_Component(*type);
    return Set_Fields(ctx, type->fields, type->name, type->Field_Base(c), v, c, type_json);
}

bool Apply_Overrides(Build_Context& ctx, Game_Object& root, const Json& v)
{
    if (!v.IsObject())
        return Fail(ctx, v, "expected an object of paths inside the prefab");
    for (auto& m : v.GetObject())
    {
        std::string_view path = Str(m.name);
        // An empty path means the instance's own root.
        Game_Object* target = path.empty() ? &root : root.Find_Child(path);
        if (!target)
            return Fail(ctx, m.value, "the prefab has no object '" + std::string(path) + "'");
        if (!m.value.IsObject())
            return Fail(ctx, m.value, "expected an object of overrides");
        for (auto& o : m.value.GetObject())
        {
            std::string_view key = Str(o.name);
            const Object_Key shared = Classify(key);
            if (Is_Shared_Member(shared))
            {
                if (!Apply_Object_Member(ctx, *target, shared, o.value))
                    return false;
                continue;
            }
            // A key that is no shared member must name a component type, and the prefab must
            // already have that component. Overrides change what the copy brought and add no
            // components or children.
            const Component_Type* type = Find_Type(key);
            if (!type)
                return Fail(ctx, o.value, "unknown component type '" + std::string(key) + "'");
            Component* c = target->Get_Component(*type);
            if (!c)
                return Fail(ctx, o.value, "'" + target->Name() + "' has no " + type->name);
            if (!o.value.IsObject())
                return Fail(ctx, o.value, "expected an object of " + type->name + " fields");
            // Fields, name and base are all taken from the component's own type, so that they
            // belong together.
            if (!Set_Fields(ctx, c->Type().fields, c->Type().name, c->Type().Field_Base(c), o.value, nullptr))
                return false;
        }
    }
    return true;
}

// Levels of objects from o down, o included, and the objects in all. Templates are capped when
// they load, so this recursion is too.
void Measure_Tree(const Game_Object& o, int& height, size_t& objects)
{
    // height is one more than the tallest child's, so a leaf has 1. objects is added to and not
    // reset, so the first caller starts it at 0. A root with two leaves gives height 2 and 3
    // objects.
    int below = 0;
    for (size_t i = 0, n = o.Child_Count(); i < n; ++i)
    {
        int h = 0;
        Measure_Tree(*o.Child(i), h, objects);
        below = std::max(below, h);
    }
    height = below + 1;
    ++objects;
}

const Build_Context::Prefab_Size& Measure_Prefab(Build_Context& ctx, const Game_Object& root)
{
    // Remembered by the template's address for the length of the build, so a prefab used a hundred
    // times is walked once.
    for (auto& size : ctx.prefab_sizes)
        if (size.root == &root)
            return size;
    Build_Context::Prefab_Size size{&root, 0, 0};
    Measure_Tree(root, size.height, size.objects);
    // The reference points into a vector and holds only until another prefab is measured.
    // Build_Object is done with it before it builds children, which may measure more.
    return ctx.prefab_sizes.emplace_back(size);
}

std::string Too_Deep_Objects_Text()
{
    return "objects nested deeper than " + std::to_string(Max_Object_Depth) + " levels";
}

// depth: 1 for a root of the file.
bool Build_Object(Build_Context& ctx, const Json& v, Game_Object* parent, int depth)
{
    if (!v.IsObject())
        return Fail(ctx, v, "expected an object");
    if (depth > Max_Object_Depth)
        return Fail(ctx, v, Too_Deep_Objects_Text());
    // With 200000 objects already built, the next one is refused. A prefab instance is checked
    // again below with all the objects it brings.
    if (ctx.objects >= Max_Scene_Objects)
        return Fail(ctx, v, "more than " + std::to_string(Max_Scene_Objects) + " objects");
    const Json* name = nullptr;
    const Json* prefab = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    const Json* overrides = nullptr;
    // Members that set the object once it exists; an object has only a handful.
    struct Shared_Member
    {
        Object_Key key;
        const Json* value;
    };
    Shared_Member shared[16]; // left uninitialised: only the first shared_count are used
    size_t shared_count = 0;
    // Members are collected in one pass before anything is made, because the file may list them in
    // any order and the object cannot exist before its name or prefab is known.
    for (auto& m : v.GetObject())
    {
        const Object_Key key = Classify(Str(m.name));
        if (Is_Shared_Member(key))
        {
            // There are eight shared keys, so more than 16 entries can only come from keys that
            // repeat.
            if (shared_count == std::size(shared))
                return Fail(ctx, m.value, "too many repeated object members");
            shared[shared_count++] = {key, &m.value};
        }
        switch (key)
        {
        // A name is kept here and among the shared members: a new object needs it when it is made,
        // while a prefab copy is renamed afterwards.
        case Object_Key::Name:
            name = &m.value;
            break;
        case Object_Key::Prefab:
            prefab = &m.value;
            break;
        case Object_Key::Components:
            components = &m.value;
            break;
        case Object_Key::Children:
            children = &m.value;
            break;
        case Object_Key::Overrides:
            overrides = &m.value;
            break;
        case Object_Key::Other:
            return Fail(ctx, m.value, "unknown object member '" + std::string(Str(m.name)) + "'");
        default:
            break;
        }
    }

    Game_Object* o = nullptr;
    if (prefab)
    {
        if (!prefab->IsString())
            return Fail(ctx, *prefab, "expected a prefab name");
        Game_Object* tmpl = Use_Prefab(ctx, Str(*prefab), *prefab);
        if (!tmpl)
            return false;
        // Prefabs inside prefabs stack their levels up, and their objects.
        const Build_Context::Prefab_Size& size = Measure_Prefab(ctx, *tmpl);
        // depth - 1 levels lie above the instance. At depth 3 a template of height 254 reaches
        // level 256 and passes; one of height 255 does not.
        if (depth - 1 + size.height > Max_Object_Depth)
            return Fail(ctx, *prefab,
                        Too_Deep_Objects_Text() + " with prefab '" + std::string(Str(*prefab)) + "'");
        if (ctx.objects + size.objects > Max_Scene_Objects)
            return Fail(ctx, *prefab,
                        "more than " + std::to_string(Max_Scene_Objects) + " objects with prefab '" +
                            std::string(Str(*prefab)) + "' (" + std::to_string(size.objects) + " objects)");
        // The template's objects are counted here because the copy is not made through New_Object,
        // which counts the others.
        ctx.objects += size.objects;
        o = Object_Copier::Copy(*ctx.engine, *tmpl, parent, parent ? nullptr : ctx.scene);
        if (!o)
            return Fail(ctx, *prefab, "prefab '" + std::string(Str(*prefab)) + "' could not be copied");
    }
    else
    {
        if (!name || !name->IsString())
            return Fail(ctx, name ? *name : v, "expected an object name in \"name\"");
        if (overrides)
            return Fail(ctx, *overrides, "only a prefab instance takes overrides");
        o = New_Object(ctx, Str(*name), parent);
    }
    // Listed as soon as it hangs in the scene and before anything else can fail, so that
    // Remove_Roots finds it after an error further down.
    if (!parent)
        ctx.roots.push_back(o);

    // A new object already got its name from New_Object, so that is passed over. All else, and the
    // name of a prefab instance, is applied in file order, so the last of a repeated key wins.
    for (size_t i = 0; i < shared_count; ++i)
        if (!(shared[i].key == Object_Key::Name && !prefab) &&
            !Apply_Object_Member(ctx, *o, shared[i].key, *shared[i].value))
            return false;
    // On a prefab instance, the components and children written here are added to those the copy
    // brought.
    if (components)
    {
        if (!components->IsArray())
            return Fail(ctx, *components, "expected an array of components");
        Scene_Loader::Access::Reserve(*o, components->Size(), 0);
        for (auto& c : components->GetArray())
            if (!Build_Component(ctx, *o, c))
                return false;
    }
    if (children)
    {
        if (!children->IsArray())
            return Fail(ctx, *children, "expected an array of objects");
        Scene_Loader::Access::Reserve(*o, 0, children->Size());
        for (auto& c : children->GetArray())
            if (!Build_Object(ctx, c, o, depth + 1))
                return false;
    }
    // Overrides come last, so their paths can also reach children added just above, and they have
    // the final say over members set on the instance itself.
    if (overrides && !Apply_Overrides(ctx, *o, *overrides))
        return false;
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] Prefab dependencies
//-----------------------------------------------------------------------------

// Prefabs a template uses in turn, so a scene using it keeps them loaded too.
struct Prefab_Dependencies
{
    // A Ref and not a plain pointer, so an entry whose template is gone can be recognised and
    // dropped.
    Ref<Game_Object> root;
    std::vector<std::pair<std::string, Ref<Game_Object>>> uses;
};

// One list for the whole program, filled by Load_Prefab and read by Mark_Used. A template that
// uses no other prefab has no entry.
std::vector<Prefab_Dependencies>& Dependencies()
{
    static std::vector<Prefab_Dependencies> list;
    return list;
}

void Record_Dependencies(Game_Object* root, const std::vector<Used_Prefab>& used)
{
    auto& list = Dependencies();
    // Entries of templates that no longer exist are dropped before the early return, so this
    // happens even when the new prefab uses no others.
    std::erase_if(list, [](const Prefab_Dependencies& d) { return !d.root; });
    if (used.empty())
        return;
    Prefab_Dependencies d{Ref<Game_Object>(root), {}};
    for (auto& u : used)
        d.uses.emplace_back(u.name, Ref<Game_Object>(u.root));
    list.push_back(std::move(d));
}

void Mark_Used(Scene& scene, const std::string& name, const Game_Object* root)
{
    const auto& already = scene.Used_Prefabs();
    // This also ends the recursion: a name is added before its dependencies are followed, so a
    // prefab reached by two ways is followed once. If the scene uses A, A uses B and B uses C, all
    // three end up in the scene's list.
    if (std::find(already.begin(), already.end(), name) != already.end())
        return;
    scene.Add_Used_Prefab(name);
    // Matched by the template's address and not by name, because two loads of the same name can
    // each have an entry.
    for (auto& d : Dependencies())
        if (d.root.Get() == root)
            for (auto& [dep_name, dep_root] : d.uses)
                if (Game_Object* r = dep_root.Get())
                    Mark_Used(scene, dep_name, r);
}

// Content folders do not move while the game runs; each is looked up on disk once.
std::string Canonical_Folder(const std::string& dir)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, std::string> known;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(dir);
    if (it != known.end())
        return it->second;
    std::error_code ec;
    std::string canonical = std::filesystem::weakly_canonical(dir, ec).string();
    // A failure gives an empty text and is not remembered, so the next call asks the disk again.
    if (ec)
        return {};
    return known.emplace(dir, std::move(canonical)).first->second;
}

// A stack of names shared by nested Load_Prefab calls, each of which has its own context and could
// not otherwise know of the ones around it.
std::vector<std::string>& Prefabs_Being_Loaded()
{
    static std::vector<std::string> names;
    return names;
}
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Scene_Loader
//-----------------------------------------------------------------------------

bool Scene_Loader::Resolve_Path(const std::string& content_dir, const std::string& folder,
                                const std::string& name, std::string& path, std::string& error)
{
    const std::string dir = content_dir + "/" + folder;
    // path is filled in even when the name is then refused, because the error text starts with it.
    // It is meant to be opened only after a true result.
    path = dir + "/" + name + ".json";
    auto refuse = [&](const std::string& why)
    {
        error = path + ": /: " + why;
        return false;
    };
    if (name.empty())
        return refuse("no name given");
    // Two dots are refused anywhere in the name, so "a..b" is turned down too.
    if (name.find("..") != std::string::npos)
        return refuse("the name '" + name + "' must not contain '..'");
    if (name.find_first_of("/\\") != std::string::npos)
        return refuse("the name '" + name + "' must not contain a path separator");
    // A zero inside the name would end the path early wherever it is handed on as a C string.
    if (name.find('\0') != std::string::npos || std::filesystem::path(name).is_absolute())
        return refuse("the name '" + name + "' is not a plain file name");
    // A plain name sits right in the folder; only a link there could still lead out of it.
    std::error_code ec;
    // For a file that does not exist this is false as well, so a missing file passes here and is
    // reported when it is read.
    if (!std::filesystem::is_symlink(path, ec))
        return true;
    const std::string base = Canonical_Folder(dir);
    const std::string full = std::filesystem::weakly_canonical(path, ec).string();
    // Past the folder's own text a slash must follow: with the base /c/scenes, /c/scenes/a.json
    // passes and /c/scenes2/a.json does not, although both begin the same. The size test keeps
    // full[base.size()] inside the text.
    if (ec || base.empty() || full.size() <= base.size() + 1 || full.compare(0, base.size(), base) != 0 ||
        full[base.size()] != '/')
        return refuse("the name '" + name + "' leads outside " + folder + "/");
    return true;
}

namespace
{
// The whole file, or false with error naming it.
bool Read_Scene_File(const std::string& path, std::string& bytes, std::string& error)
{
    std::string problem;
    if (Host::Read_File(path, bytes, problem))
        return true;
    error = path + ": /: " + problem;
    return false;
}
} // namespace

std::shared_ptr<Parsed_Scene_File> Scene_Loader::Parse(const std::string& path, std::string& error)
{
    std::string bytes;
    if (!Read_Scene_File(path, bytes, error))
        return nullptr;
    // Parse_Text makes its own copy, so bytes may go when this returns; path is only kept and used
    // in messages.
    return Parse_Text(path, bytes, error);
}

std::shared_ptr<Parsed_Scene_File> Scene_Loader::Parse_Reusing(const std::string& path, std::string& error)
{
    // The file is read every time and only the parse is saved, so a file that changed between two
    // loads is noticed by its bytes.
    std::string bytes;
    if (!Read_Scene_File(path, bytes, error))
        return nullptr;
    // The file as it was read, beside its parse: the parse itself rewrites its text in place.
    struct Entry
    {
        std::string path;
        std::string bytes;
        std::shared_ptr<Parsed_Scene_File> parsed;
    };
    constexpr size_t Kept = 2;
    static std::mutex mutex;
    static std::vector<Entry> recent; // newest last
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (size_t i = 0; i < recent.size(); ++i)
            if (recent[i].path == path && recent[i].bytes == bytes)
            {
                // Moves the entry found to the end as the newest: [a, b] with a hit at 0 becomes
                // [b, a].
                std::rotate(recent.begin() + long(i), recent.begin() + long(i) + 1, recent.end());
                return recent.back().parsed;
            }
    }
    // Parsed without holding the lock, so other threads are not kept waiting. Two threads may then
    // parse the same file; the later one replaces the earlier one's entry below, and both results
    // stay valid for those who hold them.
    std::shared_ptr<Parsed_Scene_File> parsed = Parse_Text(path, bytes, error);
    if (!parsed)
        return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    // An older parse of the same path gives way to the new one, so the places kept go to different
    // files.
    std::erase_if(recent, [&](const Entry& e) { return e.path == path; });
    // The front is the entry that has gone unused the longest. A build still using its parse keeps
    // it alive through its own shared pointer.
    if (recent.size() == Kept)
        recent.erase(recent.begin());
    recent.push_back({path, std::move(bytes), parsed});
    return parsed;
}

std::shared_ptr<Parsed_Scene_File> Scene_Loader::Parse_Text(const std::string& path, std::string_view bytes,
                                                            std::string& error)
{
    const size_t size = bytes.size();
    // The document takes about twice the text; one chunk keeps the allocator quiet.
    auto file = std::make_shared<Parsed_Scene_File>(std::max<size_t>(64 * 1024, size * 2));
    file->path = path;
    // A copy, because parsing in place rewrites the text, and Parse_Reusing still needs the bytes
    // as they were read for later comparisons.
    file->text.reset(new char[size + 1]);
    std::memcpy(file->text.get(), bytes.data(), size);
    // The in-situ stream knows no length and takes this zero as the end of the text.
    file->text[size] = '\0';
    rapidjson::InsituStringStream stream(file->text.get());
    rapidjson::ParseResult result;
    std::string too_deep_at;
    if (!Parse_Limited<rapidjson::kParseInsituFlag>(file->doc, stream, result, too_deep_at))
    {
        if (!too_deep_at.empty())
            error = path + ": " + too_deep_at + ": " + Too_Deep_Text();
        else // parsing in place only moves bytes inside strings, so line breaks are where they were
            error = path + ": /: malformed JSON at " +
                    Line_And_Column(file->text.get(), size_t(size), result.Offset()) + " (offset " +
                    std::to_string(result.Offset()) + "): " + rapidjson::GetParseError_En(result.Code());
        return nullptr;
    }
    return file;
}

bool Scene_Loader::Build(Engine& engine, const Parsed_Scene_File& file, Scene& scene, std::string& error)
{
    STOMP_ASSERT(scene.Root_Count() == 0, "a scene was built twice");
    Build_Context ctx;
    ctx.engine = &engine;
    ctx.scene = &scene;
    const Json& doc = file.doc;
    // A lambda, so that every early return inside it meets the same clean-up below.
    auto build = [&]() -> bool
    {
        if (!doc.IsObject())
            return Fail(ctx, doc, "expected an object with \"objects\"");
        // All members are checked before "objects" is looked for, so a misspelt name is reported
        // instead of passing for an empty scene.
        for (auto& m : doc.GetObject())
            if (Str(m.name) != "objects")
                return Fail(ctx, m.value,
                            "unknown member '" + std::string(Str(m.name)) + "' of a scene file");
        const Json* objects = Member(doc, "objects");
        if (!objects)
            return true; // an empty scene
        if (!objects->IsArray())
            return Fail(ctx, *objects, "expected an array of objects");
        Scene_Loader::Access::Reserve_Roots(scene, objects->Size());
        ctx.roots.reserve(objects->Size());
        // Only a starting size of two references for each root; the queue grows beyond it when
        // needed.
        ctx.pending.reserve(objects->Size() * 2);
        for (auto& o : objects->GetArray())
            if (!Build_Object(ctx, o, nullptr, 1))
                return false;
        return Resolve_Pending(ctx);
    };
    if (!build())
    {
        error = Error_Text(file.path, doc, ctx);
        Scene_Loader::Access::Remove_Roots(scene, ctx.roots);
        return false;
    }
    // Done only after success, so a failed build leaves no prefabs marked. Mark_Used adds the
    // prefabs that each of these uses in turn.
    for (auto& u : ctx.used_prefabs)
        Mark_Used(scene, u.name, u.root);
    return true;
}

Game_Object* Scene_Loader::Load_Prefab(Engine& engine, const std::string& name, Scene& holder,
                                       std::string& error)
{
    std::string path;
    if (!Resolve_Path(engine.Content_Dir(), "prefabs", name, path, error))
        return nullptr;
    auto& loading = Prefabs_Being_Loaded();
    // If A uses B and B uses A, the second request for A that arrives here finds the name still on
    // the stack and fails, where it would otherwise go round without end.
    if (std::find(loading.begin(), loading.end(), name) != loading.end())
    {
        error = path + ": /: prefab '" + name + "' contains itself";
        return nullptr;
    }
    std::shared_ptr<Parsed_Scene_File> file = Parse(path, error);
    if (!file)
        return nullptr;

    // Pushed only once the file has been parsed. There is no return between here and pop_back, so
    // each push has its pop whether the build succeeds or not.
    loading.push_back(name);
    Build_Context ctx;
    ctx.engine = &engine;
    ctx.scene = &holder;
    const Json& doc = file->doc;
    auto build = [&]() -> bool
    {
        if (!doc.IsObject())
            return Fail(ctx, doc, "expected an object with \"root\"");
        for (auto& m : doc.GetObject())
            if (Str(m.name) != "root")
                return Fail(ctx, m.value,
                            "unknown member '" + std::string(Str(m.name)) + "' of a prefab file");
        const Json* root = Member(doc, "root");
        if (!root)
            return Fail(ctx, doc, "expected a root object in \"root\"");
        return Build_Object(ctx, *root, nullptr, 1) && Resolve_Pending(ctx);
    };
    const bool ok = build();
    loading.pop_back();
    if (!ok)
    {
        error = Error_Text(path, doc, ctx);
        Scene_Loader::Access::Remove_Roots(holder, ctx.roots);
        return nullptr;
    }
    // A successful build made exactly one root. It stays owned by holder, and the caller gets a
    // plain pointer to it.
    Game_Object* root = ctx.roots.front();
    Record_Dependencies(root, ctx.used_prefabs);
    return root;
}

bool Scene_Loader::Read_Value(const Type_Info* type, void* value, std::string_view json, std::string& error)
{
    rapidjson::Document doc;
    rapidjson::ParseResult result;
    std::string too_deep_at;
    if (!Parse_Copied(doc, json, result, too_deep_at))
    {
        error = !too_deep_at.empty()
                    ? too_deep_at + ": " + Too_Deep_Text()
                    : "malformed JSON at " + Line_And_Column(json.data(), json.size(), result.Offset()) +
                          ": " + rapidjson::GetParseError_En(result.Code());
        return false;
    }
    // Set_Value makes no objects, so the context needs no scene to build into, only one to search.
    Build_Context ctx;
    ctx.engine = Engine::Current();
    ctx.immediate = true;
    ctx.allow_path_strings = true;
    // Without a current engine there is no scene to search, and every path is reported as
    // dangling.
    ctx.lookup_scene = ctx.engine ? ctx.engine->Main_Scene() : nullptr;
    // A list, map or record that fails midway keeps what was read before the fault, so value may
    // be partly written when this returns false.
    if (Set_Value(ctx, type, value, doc))
        return true;
    const std::string path = Json_Path(doc, ctx.error_at);
    // A fault in the value as a whole is reported without a place. A wrong third element of a
    // vector gives "/2: expected a number".
    error = path == "/" ? ctx.what : path + ": " + ctx.what;
    return false;
}

bool Scene_Loader::Read_Arguments(std::string_view json_array, std::vector<Variant>& out, std::string& error)
{
    out.clear();
    rapidjson::Document doc;
    rapidjson::ParseResult result;
    std::string too_deep_at;
    if (!Parse_Copied(doc, json_array, result, too_deep_at))
    {
        error = !too_deep_at.empty() ? too_deep_at + ": " + Too_Deep_Text()
                                     : "malformed JSON at offset " + std::to_string(result.Offset()) + ": " +
                                           rapidjson::GetParseError_En(result.Code());
        return false;
    }
    if (!doc.IsArray())
    {
        error = "expected an array of arguments";
        return false;
    }
    // Not set to immediate, as Read_Value does, because Read_Variant looks objects up directly and
    // queues nothing.
    Build_Context ctx;
    ctx.engine = Engine::Current();
    ctx.lookup_scene = ctx.engine ? ctx.engine->Main_Scene() : nullptr;
    out.resize(doc.Size());
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i)
        if (!Read_Variant(ctx, doc[i], out[i]))
        {
            // Arguments are counted from 1 in the message, and the number takes the place of a
            // JSON path. out is emptied, so the caller gets either all arguments or none.
            error = "argument " + std::to_string(i + 1) + ": " + ctx.what;
            out.clear();
            return false;
        }
    return true;
}
