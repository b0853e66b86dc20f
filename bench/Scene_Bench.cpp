/*
 * Measures parsing, loading and unloading a scene, and running an idle frame. Level_Text generates
 * a level as JSON, Bench_Content writes it to a temporary folder, and Content hands that one copy
 * to the benchmarks that read it. Parsing is timed alone and as part of a load, so the difference
 * is the cost of building the objects. The component types exist to fill the level, and their
 * names and fields must agree with the generated text. The last two benchmarks repeat the parse
 * and load measurements on shipped levels.
 */
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scene_Loader.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

enum class Bench_Kind
{
    Car,
    Tree,
    House,
    Lamp
};
STOMP_REFLECT_ENUM(Bench_Kind, Car, Tree, House, Lamp);

namespace
{
// Props as a level holds them: mostly data, a few with a per-frame hook.
class Bench_Prop : public Component
{
public:
    float Mass = 1.0f;
    float Height = 1.0f;
    Vec3 Offset;
    Bench_Kind Kind = Bench_Kind::Car;
    bool Crushable = true;
    std::string Label;
    Ref<Game_Object> Target;
    // These names are the keys Level_Text writes for a Bench_Prop, so a field renamed here must be
    // renamed there too.
    static void Reflect(Reflector& r)
    {
        r.Field("Mass", &Bench_Prop::Mass);
        r.Field("Height", &Bench_Prop::Height);
        r.Field("Offset", &Bench_Prop::Offset);
        r.Field("Kind", &Bench_Prop::Kind);
        r.Field("Crushable", &Bench_Prop::Crushable);
        r.Field("Label", &Bench_Prop::Label);
        r.Field("Target", &Bench_Prop::Target);
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Bench_Prop);

class Bench_Mover : public Component
{
public:
    float Speed = 1.0f;
    float Delay = 0.0f;
    Vec3 Direction;
    Bench_Kind Mode = Bench_Kind::Car;
    bool Loop = false;
    std::string Path_Name;
    // Level_Text writes these keys for props in full; the block objects leave out Delay.
    static void Reflect(Reflector& r)
    {
        r.Field("Speed", &Bench_Mover::Speed);
        r.Field("Delay", &Bench_Mover::Delay);
        r.Field("Direction", &Bench_Mover::Direction);
        r.Field("Mode", &Bench_Mover::Mode);
        r.Field("Loop", &Bench_Mover::Loop);
        r.Field("Path_Name", &Bench_Mover::Path_Name);
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Bench_Mover);

class Bench_Spinner : public Component
{
public:
    float Angle = 0.0f;
    float Speed = 90.0f;
    static void Reflect(Reflector& r)
    {
        r.Field("Angle", &Bench_Spinner::Angle);
        r.Field("Speed", &Bench_Spinner::Speed);
    }
    // The step is a fixed 1/60 second, so the work does not depend on the frame's delta: the
    // default speed of 90 adds 1.5 per call.
    void Update() override { Angle += Speed * (1.0f / 60.0f); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Bench_Spinner);

// The spelling must match the names of Bench_Kind, because Level_Text writes these strings as the
// values of Kind and Mode.
const char* const g_Kinds[] = {"Car", "Tree", "House", "Lamp"};

// 100 blocks of 9 props each plus the block objects: 1,000 objects, two or three components each.
std::string Level_Text()
{
    std::string text = "{\n  \"objects\": [\n";
    const int blocks = 100, props = 9;
    auto prop = [&](int b, int p)
    {
        // A running number over all props varies their data. Block 2, prop 3 gives n = 21: mass
        // 31.5, rotation 21, Kind Tree, Mode House, not crushable and no spinner.
        const int n = b * props + p;
        const std::string name = "Prop_" + std::to_string(p);
        std::string o = "        {\"name\": \"" + name +
                        "\", \"tag\": \"Crushable\", \"layer\": \"Default\", " +
                        "\"active\": true, \"position\": [" + std::to_string(p * 1.5) + ", 0, " +
                        std::to_string(b * 4.25) + "], \"rotation\": [0, " + std::to_string(n % 360) +
                        ", 0], \"scale\": [1, 1.5, 1],\n         \"components\": [\n";
        // Target points to the next prop in the next block, and both indices wrap, so every
        // reference names an object in the level: Block_99/Prop_8 refers to Block_0/Prop_0.
        // References mostly point forward, to objects further down in the text.
        o += "          {\"type\": \"Bench_Prop\", \"Mass\": " + std::to_string(10 + n % 50) +
             ".5, \"Height\": 3.25, \"Offset\": [0.5, 1, -0.5], \"Kind\": \"" + g_Kinds[n % 4] +
             "\", \"Crushable\": " + (n % 3 ? "true" : "false") + ", \"Label\": \"prop number " +
             std::to_string(n) + "\", \"Target\": {\"ref\": \"Block_" + std::to_string((b + 1) % blocks) +
             "/Prop_" + std::to_string((p + 1) % props) + "\"}},\n";
        o += "          {\"type\": \"Bench_Mover\", \"Speed\": 2.75, \"Delay\": 0.125, \"Direction\": [0, 0, "
             "1], "
             "\"Mode\": \"" +
             std::string(g_Kinds[(n + 1) % 4]) + "\", \"Loop\": true, \"Path_Name\": \"street_" +
             std::to_string(b) + "\"}";
        // Every tenth prop gets a third component, 90 of the 900. With two on each prop and one on
        // each block, the level holds 1,990 components.
        if (n % 10 == 0)
            o += ",\n          {\"type\": \"Bench_Spinner\", \"Angle\": 0, \"Speed\": 45.5}";
        o += "\n         ]}";
        return o;
    };
    for (int b = 0; b < blocks; ++b)
    {
        text +=
            "    {\"name\": \"Block_" + std::to_string(b) + "\", \"position\": [0, 0, " +
            std::to_string(b * 40) +
            "],\n     \"components\": [{\"type\": \"Bench_Mover\", \"Speed\": 0, \"Direction\": [1, 0, 0], "
            "\"Mode\": \"House\", \"Loop\": false, \"Path_Name\": \"block\"}],\n     \"children\": [\n";
        // JSON allows no comma after the last element, so the last prop, and below it the last
        // block, ends with a bare newline.
        for (int p = 0; p < props; ++p)
            text += prop(b, p) + (p + 1 < props ? ",\n" : "\n");
        text += "     ]}" + std::string(b + 1 < blocks ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

// The generated level in a temporary content folder, removed when the program ends.
struct Bench_Content
{
    std::string dir;
    std::string level_path;
    size_t level_bytes = 0;

    Bench_Content()
    {
        namespace fs = std::filesystem;
        // The process id keeps programs running side by side from deleting each other's level.
        dir = (fs::temp_directory_path() / ("stomp_bench_scene_" + std::to_string(getpid()))).string();
        fs::create_directories(dir + "/scenes");
        level_path = dir + "/scenes/Bench_Level.json";
        const std::string text = Level_Text();
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before it is read. Binary mode keeps its size equal to text.size(), which the throughput
        // figures rely on.
        std::ofstream(level_path, std::ios::binary) << text;
        level_bytes = text.size();
    }
    ~Bench_Content()
    {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A copy would delete the folder in its destructor while the other object still used it.
    Bench_Content(const Bench_Content&) = delete;
    Bench_Content& operator=(const Bench_Content&) = delete;
};

const Bench_Content& Content()
{
    // Built on the first call, so a run that filters out the level benchmarks writes no file.
    // Callers fetch it before their timed loop, which keeps the generation off the clock.
    static const Bench_Content content;
    return content;
}
} // namespace

// What reading the level costs at the least: the parser alone, as the loader runs it.
static void BM_Json_Parse_Only(benchmark::State& state)
{
    Log::Set_Quiet(true);
    const Bench_Content& c = Content();
    std::string error;
    for (auto _ : state)
    {
        auto parsed = Scene_Loader::Parse(c.level_path, error);
        if (!parsed)
        {
            // SkipWithError does not leave the loop by itself, so the break is needed.
            state.SkipWithError(error.c_str());
            break;
        }
        // Keeps the compiler from dropping the unused result. The parsed document is freed at the
        // end of each pass, so that cost is timed as well.
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.level_bytes));
    state.counters["file_kB"] = double(c.level_bytes) / 1024.0;
}
BENCHMARK(BM_Json_Parse_Only)->Unit(benchmark::kMillisecond);

// Loads and unloads the level over and over; timed decides which half the clock sees.
enum class Timed
{
    Load,
    Unload
};

static void Load_And_Unload(benchmark::State& state, Timed timed)
{
    Log::Set_Quiet(true);
    const Bench_Content& c = Content();
    Engine engine;
    engine.Set_Content_Dir(c.dir);
    engine.Create_Scene("Main");
    std::string error;
    for (auto _ : state)
    {
        // The clock must be running again when a pass ends. Timing an unload pauses around the
        // load; timing a load pauses around the unload and its frame.
        if (timed == Timed::Unload)
            state.PauseTiming();
        Scene* scene = engine.Load_Scene_Now("Bench_Level", &error);
        if (!scene)
        {
            state.SkipWithError(error.c_str());
            break;
        }
        if (timed == Timed::Unload)
            state.ResumeTiming();
        else
            state.PauseTiming();
        // The unload is only requested here and the frame after it carries it out, so the two stay
        // together and belong to the same timed half.
        engine.Unload_Scene_Async(scene);
        engine.Run_Frame(0.0);
        if (timed == Timed::Load)
            state.ResumeTiming();
    }
    // The file is read in the load half, so bytes per second would mean nothing for an unload.
    if (timed == Timed::Load)
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.level_bytes));
}

// Loading the 1,000-object level as a level start does: parse, build and construct.
static void BM_Scene_Load(benchmark::State& state)
{
    Load_And_Unload(state, Timed::Load);
}
BENCHMARK(BM_Scene_Load)->Unit(benchmark::kMillisecond);

// Unloading it again: its first frame, then every object and component freed.
static void BM_Scene_Unload(benchmark::State& state)
{
    Load_And_Unload(state, Timed::Unload);
}
BENCHMARK(BM_Scene_Unload)->Unit(benchmark::kMillisecond);

// One idle frame with 1,000 components, one in ten with a per-frame hook.
static void BM_Frame_Idle(benchmark::State& state)
{
    Log::Set_Quiet(true);
    Engine engine;
    engine.Create_Scene("Main");
    // Each block has one spinner and nine children with one Bench_Prop each: 100 components with
    // an Update and 900 without.
    for (int b = 0; b < 100; ++b)
    {
        Game_Object* block = engine.Create_Object("Block_" + std::to_string(b));
        block->Add_Component<Bench_Spinner>();
        for (int p = 0; p < 9; ++p)
            engine.Create_Object("Prop_" + std::to_string(p), block)->Add_Component<Bench_Prop>();
    }
    // An untimed frame takes the work that new objects need only once.
    engine.Run_Frame(1.0 / 60.0);
    for (auto _ : state)
        engine.Run_Frame(1.0 / 60.0);
}
BENCHMARK(BM_Frame_Idle)->Unit(benchmark::kMicrosecond);

// The shipped levels: the largest street (Level_ASMR, 119 props and its scenery) and the first
// one, read alone and then loaded as a level start loads them, prefabs already in memory.
namespace
{
// The benchmark argument indexes this array unchecked, so a new level needs its own Arg on both
// benchmarks below.
const char* const g_Shipped_Levels[] = {"Level_ASMR", "Level_01"};
}

static void BM_Json_Parse_Only_Shipped_Level(benchmark::State& state)
{
    Log::Set_Quiet(true);
    std::string path, error;
    // The path is resolved once before the loop, which leaves only the parse on the clock.
    if (!Scene_Loader::Resolve_Path(STOMP_CONTENT_DIR, "scenes", g_Shipped_Levels[state.range(0)], path,
                                    error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        auto parsed = Scene_Loader::Parse(path, error);
        if (!parsed)
        {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(parsed);
    }
    // The label puts the level's name in the report, where the argument alone would show just 0 or
    // 1.
    state.SetLabel(g_Shipped_Levels[state.range(0)]);
    state.counters["file_kB"] = double(std::filesystem::file_size(path)) / 1024.0;
}
BENCHMARK(BM_Json_Parse_Only_Shipped_Level)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_Scene_Load_Shipped_Level(benchmark::State& state)
{
    Log::Set_Quiet(true);
    std::string error;
    if (!Content_Settings::Load(STOMP_CONTENT_DIR, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    engine.Set_Content_Dir(STOMP_CONTENT_DIR);
    engine.Create_Scene("Main");
    const char* name = g_Shipped_Levels[state.range(0)];
    size_t objects = 0;
    for (auto _ : state)
    {
        Scene* scene = engine.Load_Scene_Now(name, &error);
        if (!scene)
        {
            state.SkipWithError(error.c_str());
            break;
        }
        // Counting and unloading are kept off the clock, so only the load is timed.
        state.PauseTiming();
        // Zero means not counted yet; later passes load the same level and skip the walk.
        if (!objects)
        {
            // Walks the tree with a list of objects still to visit instead of recursion: each one
            // taken off is counted and its children are added. A root with two children gives 3.
            // This must come before the unload, while the pointers are still valid.
            std::vector<Game_Object*> todo = scene->Root_Objects();
            while (!todo.empty())
            {
                Game_Object* o = todo.back();
                todo.pop_back();
                ++objects;
                for (size_t i = 0; i < o->Child_Count(); ++i)
                    todo.push_back(o->Child(i));
            }
        }
        engine.Unload_Scene_Async(scene);
        // Completes the requested unload, so the next pass does not start with the old scene still
        // loaded.
        engine.Run_Frame(0.0);
        state.ResumeTiming();
    }
    state.SetLabel(name);
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_Scene_Load_Shipped_Level)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
