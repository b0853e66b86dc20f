/*
 * Plays a JSON script against the game and writes what it asks to see as JSON lines. Load parses
 * the text, checks the settings and keeps them in Impl; Run then sets the screen, starts the game
 * and carries out the steps in order through the k_Step_Kinds table. A step that cannot go on
 * throws a Step_Error by way of Fail, and Load and Run turn it into a one-line message. Game time
 * moves only in Frame, which the waiting steps call in loops. Load must have succeeded before Run,
 * which relies on the checked script.
 */
#include "app/Scenario_Runner.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Game_App.h"
#include "core/Game_Events.h"
#include "platform/backend/Host.h"
#include "platform/external/Ad_Request.h"
#include "platform/external/Analytics_Event.h"
#include "platform/external/Attribution_Event.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/external/Stand_In_Analytics_Service.h"
#include "platform/external/Stand_In_Attribution_Service.h"
#include "platform/external/Stand_In_Remote_Config_Service.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/ui/Screen.h"
#include "platform/util/Clock.h"
#include "platform/util/Log.h"
#include "platform/util/Log_Capture.h"
#include "platform/util/Random.h"

#include "app/Autoplay_Bot.h"
#include "app/Scenario_Input.h"
#include "app/Scenario_View.h"
#include "core/GDG.h"
#include "platform/reflect/Reflection_Json.h"
#include "platform/scene/Game_Object.h"
#include "progression/Game_Control.h"

// [SECTION] State
// [SECTION] Script file
// [SECTION] Frames and events
// [SECTION] Targets
// [SECTION] Steps
// [SECTION] Dumps

using json = nlohmann::ordered_json;

namespace
{
// The game is told this much time per frame however long the frame took to compute, so a script's
// timing does not depend on the speed of the machine.
constexpr double k_Frame = 1.0 / 60.0;

// Thrown by Fail and caught in Load and Run. It does not derive from std::exception, so handlers
// for library exceptions let it through.
struct Step_Error
{
    std::string what;
};

// Frame sums carry binary noise; a microsecond is finer than anything a script asks about.
double Round_Time(double t)
{
    // For example 0.30000000000000004 becomes 300000 after scaling and rounding, and prints as
    // 0.3.
    return std::round(t * 1e6) / 1e6;
}

// Being marked as not returning, it can end a function such as Value_Text that has no value left
// to give.
[[noreturn]] void Fail(std::string what)
{
    throw Step_Error{std::move(what)};
}

// The UTC clock a script sets runs from 1970 to the end of the year 9999.
constexpr double k_Last_Utc_Second = 253402300799.0;

// Fractions are cut off, so 1.9 becomes 1. The range is tested before the cast, because converting
// a double that int64_t cannot hold is undefined.
int64_t Utc_Seconds(const json& v, const std::string& what)
{
    if (!v.is_number())
        Fail(what + ": expected seconds since 1970");
    const double seconds = v.get<double>();
    if (!(seconds >= 0.0 && seconds <= k_Last_Utc_Second))
        Fail(what + ": " + v.dump() + " is not a moment between 1970 and the year 9999");
    return static_cast<int64_t>(seconds);
}

// The text a remote value is delivered as: 5 gives "5", 0.5 gives "0.5", true gives "1" and false
// "0". Null, arrays and objects are refused.
std::string Value_Text(const json& v)
{
    if (v.is_string())
        return v.get<std::string>();
    // Integers are tested before numbers in general, which include them. Through the stream below,
    // with its six digits, 1234567 would come out as 1.23457e+06.
    if (v.is_number_integer())
        return std::to_string(v.get<int64_t>());
    if (v.is_number())
    {
        std::ostringstream s;
        s << v.get<double>();
        return s.str();
    }
    if (v.is_boolean())
        return v.get<bool>() ? "1" : "0";
    Fail("a remote value must be a text or a number");
}

// With false as its third argument parse returns a discarded value instead of throwing. So {"a":
// 1} becomes an object, while a plain word that is no JSON becomes a JSON text.
json Parse_Or_Text(const std::string& text)
{
    json j = json::parse(text, nullptr, false);
    return j.is_discarded() ? json(text) : j;
}

using Remote_Values = std::map<std::string, std::string, std::less<>>;

// {"values": {...}} of the file or of a step; usage is the message for anything else.
Remote_Values Remote_Values_Of(const json& remote, const char* usage)
{
    // The member must be known to exist before it is read, since operator[] on a const object is
    // undefined for a missing key.
    if (!remote.is_object() || !remote.contains("values") || !remote["values"].is_object())
        Fail(usage);
    Remote_Values values;
    for (auto& [k, v] : remote["values"].items())
        values[k] = Value_Text(v);
    return values;
}
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] State
//-----------------------------------------------------------------------------

struct Scenario_Runner::Impl
{
    // Only a label put in front of error messages; the script's text comes in through Load.
    std::string file;
    Game_Options options;
    std::ostream& out;
    // Not owned, and null when the script runs headless.
    const Window* window = nullptr;

    // Filled by Load. Run keeps references into it while the steps go on, so it must not change
    // during a run.
    json script;
    // The latest values from the file or from a remote step, kept so that a restarted game can be
    // given them again.
    std::optional<Remote_Values> remote_values;
    // The total game time, restarts included, at which Frame delivers the file's values.
    std::optional<double> remote_at;
    // Keeps Frame from delivering a second time, and tells Start_Game that a restarted game is to
    // have the values from its start.
    bool remote_delivered = false;
    // Both outcomes are kept as text that the ad service's parsers have accepted. Apply_Ads relies
    // on this, so a new default must be one they know.
    std::string rewarded = "watch";
    std::string interstitial = "show";
    int screen_width = Screen::Default_Width;
    int screen_height = Screen::Default_Height;
    bool screen_set = false; // headless: the screen size to put back afterwards
    int previous_width = 0;
    int previous_height = 0;

    std::unique_ptr<Game_App> app;
    Log_Capture log;
    // Counted over the whole script; a restart does not set it back.
    int64_t frames = 0;
    double game_time = 0.0;
    double game_time_base = 0.0; // game time of the runs before the last restart
    double real_time_base = 0.0;
    std::vector<std::string> events; // since the current step began
    // The first listener is kept over restarts. The scene listener belongs to one engine and is
    // replaced with each start.
    Subscription events_listener;
    Subscription scene_listener;
    Scenario_Input input;
    // Made by the first autoplay step. It is declared after input, which is handed to it, and so
    // is destroyed before it.
    std::unique_ptr<Autoplay_Bot> bot;

    Impl(std::string f, Game_Options o, std::ostream& os, const Window* w)
        : file(std::move(f)), options(std::move(o)), out(os), window(w)
    {
    }
    // The screen size is shared by the process, so a headless run puts back what it found.
    ~Impl()
    {
        if (screen_set)
            Screen::Set_Size(previous_width, previous_height);
    }

    //--- game
    void Read_Screen(const json& screen);
    void Open_Screen();
    void Start_Game(const json* store);
    void Stop_Game(bool kill);
    void Read_Ads(const json& ads);
    void Apply_Ads();
    void Frame();
    Engine& Eng() { return app->Get_Engine(); }

    //--- steps
    void Run_Step(const json& step);
    // One row of the step table. run gets the whole step and the value of the member that names
    // it: for {"until": "saved", "timeout": 5} arg is "saved", and the timeout is read from step.
    struct Step_Kind
    {
        const char* name;
        const char* extra[2]; // members beside its own; null for none
        void (Impl::*run)(const json& step, const json& arg);
    };
    static const Step_Kind k_Step_Kinds[];
    void Step_Wait(const json& step, const json& arg);
    void Step_Until(const json& step, const json& arg);
    void Step_Autoplay(const json& step, const json& arg);
    void Step_Press(const json& step, const json& arg);
    void Step_Release(const json& step, const json& arg);
    void Step_Hold(const json& step, const json& arg);
    void Step_Drag(const json& step, const json& arg);
    void Step_Tap(const json& step, const json& arg);
    void Step_Click(const json& step, const json& arg);
    void Step_Call(const json& step, const json& arg);
    void Step_Set(const json& step, const json& arg);
    void Step_Ads(const json& step, const json& arg);
    void Step_Remote(const json& step, const json& arg);
    void Step_Clock(const json& step, const json& arg);
    void Step_Clock_Advance(const json& step, const json& arg);
    void Step_Restart(const json& step, const json& arg);
    void Step_Kill(const json& step, const json& arg);
    void Step_Screenshot(const json& step, const json& arg);
    void Step_Dump(const json& step, const json& arg);
    void Restart_Game(bool kill);
    void Run_Until(const std::string& event, double timeout, const std::function<void()>& per_frame = {});
    bool Event_Happened(const std::string& event);
    void Run_Seconds(double seconds);
    void Tap(const json& point);
    void Call(const json& step);

    //--- targets
    struct Target
    {
        Component* component = nullptr;
        std::string rest;
    };
    Target Resolve(const std::string& target);
    // The type and address of a value inside a living component, good only as long as that
    // component is.
    struct Field
    {
        const Type_Info* type = nullptr;
        void* address = nullptr;
    };
    Field Resolve_Field(const std::string& target);
    json Dump_One(const std::string& what);
    std::optional<json> Dump_View(const std::string& what);
    void Dump(const json& list);
};

//-----------------------------------------------------------------------------
// [SECTION] Script file
//-----------------------------------------------------------------------------

Scenario_Runner::Scenario_Runner(std::string file_label, Game_Options options, std::ostream& out,
                                 const Window* window)
    : m(std::make_unique<Impl>(std::move(file_label), std::move(options), out, window))
{
}

// Closes a game still running after the last step or after a failed one. This happens before m is
// destroyed, so the log, the listeners and the input still exist while the game shuts down.
Scenario_Runner::~Scenario_Runner()
{
    if (m->app)
        m->Stop_Game(false);
}

namespace
{
// A name from the script may hold line breaks; the error stays one line, the name readable.
std::string One_Line(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        // A line feed becomes a backslash and an n, and byte 0x01 becomes \x01. Bytes from 0x80 up
        // pass unchanged, so names in UTF-8 stay readable.
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        {
            // Room for the four characters of an escape such as \x1f and the closing zero.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += hex;
        }
        else
            out += c;
    }
    return out;
}

// Escapes the error, whichever way its function returns.
struct One_Line_Error
{
    // A reference to the caller's string, so what is escaped is the text assigned last before the
    // return.
    std::string& error;
    ~One_Line_Error() { error = One_Line(error); }
};
} // namespace

bool Scenario_Runner::Load(std::string_view text, std::string& error)
{
    One_Line_Error one_line{error};
    // Nothing a script needs is nested deeper; a deeper text could not be printed back in an
    // error without running out of stack.
    constexpr int k_Max_Depth = 64;
    try
    {
        m->script = json::parse(text,
                                [](int depth, json::parse_event_t event, json&)
                                {
                                    // The outermost object opens at depth 0, so 64 levels pass and
                                    // the opening of a 65th fails. Fail throws right out of the
                                    // parser, and the second handler below catches it.
                                    if (depth >= k_Max_Depth && (event == json::parse_event_t::object_start ||
                                                                 event == json::parse_event_t::array_start))
                                        Fail("nested deeper than " + std::to_string(k_Max_Depth) + " levels");
                                    return true;
                                });
    }
    catch (const json::exception& e) // a syntax error, or a number beyond what a double holds
    {
        error = m->file + ": malformed JSON: " + e.what();
        return false;
    }
    catch (const Step_Error& e)
    {
        error = m->file + ": " + e.what;
        return false;
    }
    const json& s = m->script;
    if (!s.is_object())
        return error = m->file + ": the script must be a JSON object", false;
    static const char* k_Members[] = {"seed", "clock", "store", "remote", "ads", "screen", "steps"};
    for (auto& member : s.items())
    {
        const std::string& key = member.key();
        // An unknown name is an error, so a misspelled setting is not silently left out of the
        // run.
        if (std::find_if(std::begin(k_Members), std::end(k_Members),
                         [&](const char* k) { return key == k; }) == std::end(k_Members))
            return error = m->file + ": unknown member \"" + key + "\"", false;
    }
    try
    {
        if (s.contains("seed"))
        {
            if (!s["seed"].is_number_integer())
                Fail("seed: expected an integer");
            // The cast keeps the low 32 bits, so a seed of -1 becomes 4294967295.
            m->options.seed = uint32_t(s["seed"].get<int64_t>());
        }
        else
            m->options.seed = 1;
        if (s.contains("clock"))
            m->options.clock = Utc_Seconds(s["clock"], "clock");
        else
        {
            // The real moment the run starts; from there the clock moves with the frames.
            Clock::Use_Real();
            // Read after the switch to the real clock; a clock still fixed by an earlier run in
            // this process would otherwise give its own time.
            m->options.clock = Clock::Now_Seconds();
        }
        if (s.contains("screen"))
            m->Read_Screen(s["screen"]);
        // Only the shape is checked here. The values of the keys are checked when Start_Game
        // writes them.
        if (s.contains("store") && !s["store"].is_object())
            Fail("store: expected an object of keys");
        if (s.contains("remote"))
        {
            const json& r = s["remote"];
            m->remote_values = Remote_Values_Of(r, "remote: expected {\"values\": {...}, \"at\": seconds}");
            if (r.contains("at"))
            {
                if (!r["at"].is_number())
                    Fail("remote.at: expected seconds");
                m->remote_at = r["at"].get<double>();
            }
        }
        if (s.contains("ads"))
            m->Read_Ads(s["ads"]);
        // Run reads the steps without a further check and depends on this one.
        if (!s.contains("steps") || !s["steps"].is_array())
            Fail("steps: expected an array of steps");
    }
    catch (const Step_Error& e)
    {
        error = m->file + ": " + e.what;
        return false;
    }
    return true;
}

bool Scenario_Runner::Run(std::string& error)
{
    One_Line_Error one_line{error};
    const json& steps = m->script["steps"];
    // Counts from 0 while messages count from 1: a failure at index 2 is reported as step 3.
    size_t index = 0;
    bool in_steps = false; // a failure before the first step belongs to no step
    try
    {
        m->Open_Screen();
        m->Start_Game(m->script.contains("store") ? &m->script["store"] : nullptr);
        in_steps = true;
        for (index = 0; index < steps.size(); ++index)
        {
            // Each step sees only events from its own time. A level_ready that came during a wait
            // step does not satisfy the until step after it, and what the start of the game raised
            // is gone before the first step.
            m->events.clear();
            m->Run_Step(steps[index]);
        }
    }
    catch (const Step_Error& e)
    {
        error =
            m->file + ": " + (in_steps ? "step " + std::to_string(index + 1) + ": " : std::string()) + e.what;
        // The lines written so far stay in the output, and the game is left for the destructor to
        // close.
        return false;
    }
    // Written only when every step has passed, so output without this line comes from a script
    // that did not finish.
    json done = {{"done", true}, {"t", Round_Time(m->game_time)}, {"frames", m->frames}};
    m->out << done.dump() << "\n";
    m->out.flush();
    return true;
}

// Results go to stdout and messages to stderr. Returns 0 when the whole script ran, and 2 when it
// could not be read, loaded or carried through.
int Scenario_Runner::Run_File(const std::string& path, const Game_Options& options, const Window* window)
{
    std::string text, problem;
    if (!Host::Read_File(path, text, problem))
    {
        std::fprintf(stderr, "%s: cannot read the script (%s)\n", One_Line(path).c_str(), problem.c_str());
        return 2;
    }
    Log::Set_Quiet(true);
    Scenario_Runner runner(path, options, std::cout, window);
    std::string error;
    // Run is reached only if Load succeeded, and either one leaves its message in error.
    if (!runner.Load(text, error) || !runner.Run(error))
    {
        // The results come out before the message, so the two appear in order where both streams
        // share a terminal.
        std::cout.flush();
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return 0;
}

//-----------------------------------------------------------------------------
// [SECTION] Frames and events
//-----------------------------------------------------------------------------

// Large enough for any phone or desktop screen; a typo (54000) is an error, not a huge window.
constexpr int k_Max_Screen_Side = 8192;

void Scenario_Runner::Impl::Read_Screen(const json& screen)
{
    // The type is tested before the value is read, because get on a text throws an exception of
    // the JSON library instead of a Step_Error. A side of 540.5 is refused as not whole.
    auto side = [](const json& v)
    { return v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= k_Max_Screen_Side; };
    if (!screen.is_array() || screen.size() != 2 || !side(screen[0]) || !side(screen[1]))
        Fail("screen: expected [W, H] in whole pixels from 1 to " + std::to_string(k_Max_Screen_Side));
    screen_width = screen[0].get<int>();
    screen_height = screen[1].get<int>();
}

// The window is opened at the screen size and lays out for what it really got; headless, the
// interface lays out for the size itself.
void Scenario_Runner::Impl::Open_Screen()
{
    if (window)
    {
        std::string error;
        // open may be empty; then nothing is opened here and the window is used as it stands.
        if (window->open && !window->open(screen_width, screen_height, error))
            Fail(error);
        return;
    }
    // Remembered once, so that a second call could not take the script's own size for the one to
    // put back.
    if (!screen_set)
    {
        previous_width = Screen::Width();
        previous_height = Screen::Height();
        screen_set = true;
    }
    Screen::Set_Size(screen_width, screen_height);
}

// Makes a game from the options. The store, the ad outcomes and remote values already delivered
// are set in the callback given to Start, so during the start and not after it. A null store
// writes no keys, as on a restart.
void Scenario_Runner::Impl::Start_Game(const json* store)
{
    app = std::make_unique<Game_App>(options);
    std::string error;
    std::string store_error;
    bool ok = app->Start(error,
                         [&]
                         {
                             if (store)
                                 for (auto& [key, value] : store->items())
                                 {
                                     // The store takes integers and texts, so true or 1.5 is
                                     // refused. Only the first bad key is noted, and the failure
                                     // is raised once Start has returned, not thrown through it.
                                     if (value.is_number_integer())
                                         app->Get_Engine().Store().Set_Int(key, value.get<int64_t>());
                                     else if (value.is_string())
                                         app->Get_Engine().Store().Set_String(key, value.get<std::string>());
                                     else if (store_error.empty())
                                         store_error = "store: " + key + ": expected an integer or a text";
                                 }
                             Apply_Ads();
                             if (remote_values && remote_delivered)
                                 Services::Stand_In_Remote_Config().Deliver_Values(*remote_values);
                             // Tied to this engine, so every start subscribes anew, and the
                             // assignment lets go of the subscription to the engine before.
                             scene_listener = app->Get_Engine().Subscribe_Scene_Loaded(
                                 [this](Scene&) { events.push_back("scene_loaded"); });
                         });
    // The start's own error comes first; a bad store value is reported only if the game did start.
    if (!ok)
        Fail(error);
    if (!store_error.empty())
        Fail(store_error);
    // Game_Events does not belong to one engine, so this subscription is made on the first start
    // and kept from then on.
    if (!events_listener.Active())
        events_listener = Game_Events::Subscribe([this](std::string_view e) { events.emplace_back(e); });
}

// Does nothing when no game runs, so it may be called at any time. Afterwards app is null, and Eng
// must not be used until the next start.
void Scenario_Runner::Impl::Stop_Game(bool kill)
{
    if (!app)
        return;
    // A pointer held down does not carry over into the next game, where a press would then be
    // refused. No release event is sent for it.
    input.Reset();
    if (kill)
        app->Kill();
    else
        app->Close();
    app.reset();
}

// The ad outcomes of the file or of a step; they apply from the next request on.
void Scenario_Runner::Impl::Read_Ads(const json& ads)
{
    if (!ads.is_object())
        Fail("ads: expected an object");
    // Both members are optional, and one that is left out keeps its outcome: {"rewarded": "skip"}
    // leaves the interstitial as it was.
    for (auto& [key, value] : ads.items())
    {
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        if (key == "rewarded")
        {
            if (!Stand_In_Ad_Service::Parse_Rewarded_Outcome(text))
                Fail("ads.rewarded: expected \"watch\", \"skip\" or \"unavailable\"");
            rewarded = text;
        }
        else if (key == "interstitial")
        {
            if (!Stand_In_Ad_Service::Parse_Interstitial_Outcome(text))
                Fail("ads.interstitial: expected \"show\" or \"no_fill\"");
            interstitial = text;
        }
        else
            Fail("ads: unknown member \"" + key + "\"");
    }
}

void Scenario_Runner::Impl::Apply_Ads()
{
    auto& ads = Services::Stand_In_Ads();
    // The parse results are used without a test because Read_Ads stores only texts that parse.
    // Each start calls this again, so the outcomes outlast a restart.
    ads.Set_Rewarded_Outcome(*Stand_In_Ad_Service::Parse_Rewarded_Outcome(rewarded));
    ads.Set_Interstitial_Outcome(*Stand_In_Ad_Service::Parse_Interstitial_Outcome(interstitial));
}

// One turn of the game. Window events come first, then the game runs, then the picture is drawn,
// so what is drawn shows the state just computed. Headless, only the middle part happens.
void Scenario_Runner::Impl::Frame()
{
    if (window && !window->process_events())
        Fail("the window was closed");
    app->Run_Frame(k_Frame);
    if (window)
        window->render(Eng());
    ++frames;
    // A restarted engine counts from zero again: with a base of 12.5 from earlier runs and 0.5 in
    // this one, the script's time is 13.
    game_time = game_time_base + Eng().Game_Time();
    // Many sixtieths added up can end a hair below the whole second. The small allowance keeps the
    // delivery from slipping to the next frame.
    if (remote_values && remote_at && !remote_delivered && game_time + 1e-9 >= *remote_at)
    {
        remote_delivered = true;
        Services::Stand_In_Remote_Config().Deliver_Values(*remote_values);
    }
}

// Runs frames until game time has moved on by this much; 0 seconds run no frame.
void Scenario_Runner::Impl::Run_Seconds(double seconds)
{
    // Game time stands still at time scale 0; real time still moves the frames on.
    const double start_game = game_time;
    // A limit in frames for when game time crawls or stands still. One second allows about 60,000
    // frames instead of 60, so a time scale of a thousandth still gets there.
    const int64_t max_frames = int64_t(std::ceil(seconds / k_Frame)) * 1000 + 10;
    const int64_t start_frames = frames;
    while (game_time - start_game + 1e-9 < seconds)
    {
        if (frames - start_frames > max_frames)
            Fail("game time does not advance (time scale 0?)");
        Frame();
    }
}

// An active: condition asks how things are now, so it holds at once if the object is already
// active. Everything else must have been raised since the step began and must match in full.
bool Scenario_Runner::Impl::Event_Happened(const std::string& event)
{
    if (event.rfind("active:", 0) == 0)
    {
        // The prefix "active:" is 7 characters long; what follows is the object's path.
        return Scenario_View::Is_Active(Eng().Find_Path(event.substr(7)));
    }
    return std::find(events.begin(), events.end(), event) != events.end();
}

// Both ends of the range are allowed, so 0 and 1 are the edges of the screen. No frame runs here,
// so whatever the tap sets off over time shows only in later steps.
void Scenario_Runner::Impl::Tap(const json& point)
{
    auto fraction = [](const json& v)
    { return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0; };
    if (!point.is_array() || point.size() != 2 || !fraction(point[0]) || !fraction(point[1]))
        Fail("tap: expected [X, Y], fractions of the screen from 0 to 1");
    std::string error;
    if (!input.Tap(*app, point[0].get<float>(), point[1].get<float>(), error))
        Fail(error);
}

// Looks for the event before each frame, so a condition that already holds runs no frame at all.
// per_frame may be empty.
void Scenario_Runner::Impl::Run_Until(const std::string& event, double timeout,
                                      const std::function<void()>& per_frame)
{
    static const char* k_Events[] = {"scene_loaded", "level_ready", "level_completed",
                                     "level_failed", "step",        "saved"};
    // Names are checked before waiting, so a misspelled event fails at once and not after the
    // whole timeout. After section: or active: any text is taken.
    bool known = event.rfind("section:", 0) == 0 || event.rfind("active:", 0) == 0;
    for (const char* e : k_Events)
        known = known || event == e;
    if (!known)
        Fail("unknown event \"" + event + "\"");
    const double start = game_time;
    const int64_t start_frames = frames;
    while (!Event_Happened(event))
    {
        // No level can load: the event will not come, and the reason is the content's.
        if (Game_Control* gc = GDG::Game_Control.Get(); gc && gc->Level_Loading_Stopped)
            Fail(gc->Level_Load_Error);
        // The timeout is in game time, which may stand still, so frames are limited too: a timeout
        // of 60 s ends after about 3.6 million frames at the latest.
        if (game_time - start >= timeout || frames - start_frames > int64_t(timeout / k_Frame) * 1000 + 10)
        {
            std::ostringstream s;
            s << "timeout after " << timeout << " s waiting for " << event;
            Fail(s.str());
        }
        // Comes before the frame, so input given here is there when that frame runs.
        if (per_frame)
            per_frame();
        Frame();
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Targets
//-----------------------------------------------------------------------------

namespace
{
// Keeps empty pieces: "a..b" gives "a", "" and "b". The result always has at least one piece, even
// for an empty text.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;)
    {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos)
            break;
        start = p + 1;
    }
    return out;
}

// Puts the pieces from index from on back together: {"Game_Control", "A", "B"} from 1 gives "A.B".
std::string Join(const std::vector<std::string>& parts, size_t from, char sep)
{
    std::string out;
    for (size_t i = from; i < parts.size(); ++i)
    {
        if (i > from)
            out += sep;
        out += parts[i];
    }
    return out;
}

} // namespace

// Tells the two forms of a target apart. In Name.A.B with a registered Name, A.B is left to
// follow; in Menu/Panel.Button.A the object is Menu/Panel, the component type Button, and A is
// left. The text is split at every dot, so a path with a dot in an object's name cannot be
// written.
Scenario_Runner::Impl::Target Scenario_Runner::Impl::Resolve(const std::string& target)
{
    std::vector<std::string> parts = Split(target, '.');
    if (parts.size() < 2 || parts[0].empty())
        Fail("target \"" + target + "\" must be Registry_Name.Member or Object/Path.Component.Member");
    // The registry is asked first, so a registered name wins over an object with the same path.
    if (Component* c = GDG::Find(parts[0]))
        return {c, Join(parts, 1, '.')};
    Game_Object* o = Eng().Find_Path(parts[0]);
    if (!o)
        Fail("no registry entry or object \"" + parts[0] + "\"");
    // Tested only here because a registry target is complete with two pieces, while an object
    // needs a third for the member.
    if (parts.size() < 3)
        Fail("target \"" + target + "\" names no member of a component");
    const Component_Type* type = Type_Registry::Find(parts[1]);
    if (!type)
        Fail("unknown component type \"" + parts[1] + "\"");
    Component* c = o->Get_Component(*type);
    if (!c)
        Fail("object \"" + parts[0] + "\" has no " + parts[1]);
    return {c, Join(parts, 2, '.')};
}

// The address points into the living component, so it is to be used at once, before a frame or a
// restart can destroy that component.
Scenario_Runner::Impl::Field Scenario_Runner::Impl::Resolve_Field(const std::string& target)
{
    Target t = Resolve(target);
    Field f;
    std::string error;
    if (!Resolve_Field_Path(t.component, t.rest, f.type, f.address, error))
        Fail(target + ": " + error);
    return f;
}

//-----------------------------------------------------------------------------
// [SECTION] Steps
//-----------------------------------------------------------------------------

namespace
{
// Longer than any flow a script pins down, short enough that a slip of the keyboard (1e9)
// ends in an error rather than a run that never finishes.
constexpr double k_Max_Step_Seconds = 3600.0;

// Accepts 0 to 3600, both included. Serves waits, holds and timeouts alike, so the one limit
// applies to all of them.
double Seconds_Of(const json& v, const char* what)
{
    if (!v.is_number() || !(v.get<double>() >= 0.0))
        Fail(std::string(what) + ": expected seconds (a number not below 0)");
    if (v.get<double>() > k_Max_Step_Seconds)
    {
        std::ostringstream s;
        s << what << ": " << v.get<double>() << " s is longer than the " << k_Max_Step_Seconds
          << " s a step may run";
        Fail(s.str());
    }
    return v.get<double>();
}

// A call argument: flags, numbers, texts (also an object's path) and null as themselves,
// {"ref": PATH} as that object, other arrays and objects as JSON for list and record parameters.
Variant Variant_Of(Engine& engine, const json& v)
{
    // Only an object with ref as its single member and a text in it names an object. With a second
    // member beside it, the whole is passed on as a JSON record.
    if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string())
    {
        Variant object;
        object.kind = Variant::Kind::Object;
        object.object = engine.Find_Path(v["ref"].get<std::string>());
        // A path that leads nowhere is an error, not a null argument; a script that means null
        // writes null.
        if (!object.object)
            Fail("no object at \"" + v["ref"].get<std::string>() + "\"");
        return object;
    }
    if (v.is_array() || v.is_object())
        return Variant::From_Json(v.dump());
    if (v.is_boolean())
        return Variant::From_Bool(v.get<bool>());
    // Integers come before numbers in general, so 3 is passed as an integer and 3.0 as a float.
    if (v.is_number_integer())
        return Variant::From_Int(v.get<int64_t>());
    if (v.is_number())
        return Variant::From_Float(v.get<double>());
    if (v.is_string())
        return Variant::From_String(v.get<std::string>());
    return Variant{};
}
} // namespace

// Works inward: first the component, then the method by name, then the arguments, and last the
// form of the method that takes that many. Nothing is called until all of these are settled.
void Scenario_Runner::Impl::Call(const json& step)
{
    const json& target = step["call"];
    if (!target.is_string())
        Fail("call: expected a target such as Game_Control.Save_Game_Data");
    const bool dump = step.contains("dump") && step["dump"] == true;
    if (step.contains("dump") && !step["dump"].is_boolean())
        Fail("call: \"dump\" is true or false");
    Target t = Resolve(target.get<std::string>());
    Component* callee = nullptr;
    const Method_Info* method = nullptr;
    std::string error;
    // callee is a result of its own because the rest of the path decides which component the
    // method is called on.
    if (!Resolve_Method_Path(t.component, t.rest, callee, method, error))
        Fail(error);
    std::vector<Variant> args;
    if (step.contains("args"))
    {
        if (!step["args"].is_array())
            Fail("args: expected an array");
        for (auto& a : step["args"])
            args.push_back(Variant_Of(Eng(), a));
    }
    // An operation with several forms is called in the one that takes this many arguments.
    method = callee->Type().Find_Method(method->name, args.size());
    std::string returned;
    // The returned value is asked for as text only when it is to be printed.
    if (!method->call(callee, args, error, dump ? &returned : nullptr))
        Fail(target.get<std::string>() + ": " + error);
    if (!dump)
        return;
    // Has t and frame like the line of a dump step, with "returned" in place of "values", so a
    // reader can tell the two apart.
    json line = {{"t", Round_Time(game_time)}, {"frame", frames}, {"returned", Parse_Or_Text(returned)}};
    out << line.dump() << "\n";
    out.flush();
}

// Every kind of step: its name, the members it takes beside its own, and what it does.
const Scenario_Runner::Impl::Step_Kind Scenario_Runner::Impl::k_Step_Kinds[] = {
    {"wait", {}, &Impl::Step_Wait},
    {"until", {"timeout"}, &Impl::Step_Until},
    {"press", {}, &Impl::Step_Press},
    {"release", {}, &Impl::Step_Release},
    {"hold", {}, &Impl::Step_Hold},
    {"drag", {}, &Impl::Step_Drag},
    {"tap", {}, &Impl::Step_Tap},
    {"click", {}, &Impl::Step_Click},
    {"call", {"args", "dump"}, &Impl::Step_Call},
    {"set", {"value"}, &Impl::Step_Set},
    {"ads", {}, &Impl::Step_Ads},
    {"remote", {}, &Impl::Step_Remote},
    {"clock", {}, &Impl::Step_Clock},
    {"clock_advance", {}, &Impl::Step_Clock_Advance},
    {"autoplay", {"timeout"}, &Impl::Step_Autoplay},
    {"restart", {}, &Impl::Step_Restart},
    {"kill", {}, &Impl::Step_Kill},
    {"dump", {}, &Impl::Step_Dump},
    {"screenshot", {}, &Impl::Step_Screenshot},
};

// Goes over the members twice: first to find the one action, then to refuse members that do not
// belong to it. {"until": "saved", "timeout": 5} passes, {"wait": 1, "press": true} has two
// actions, and {"wait": 1, "timeout": 5} has a member that wait does not take.
void Scenario_Runner::Impl::Run_Step(const json& step)
{
    if (!step.is_object() || step.empty())
        Fail("a step must be an object such as {\"wait\": 1}");
    const Step_Kind* kind = nullptr;
    // In a call step "dump" says whether to print the result; it is no second action there.
    const bool call_step = step.contains("call");
    for (auto& [key, value] : step.items())
        for (const Step_Kind& k : k_Step_Kinds)
            if (key == k.name && !(call_step && key == "dump"))
            {
                if (kind)
                    Fail("a step has one action; found \"" + std::string(kind->name) + "\" and \"" + key +
                         "\"");
                kind = &k;
            }
    if (!kind)
    {
        // The step is shown as it was read, cut to 120 characters so that a large one does not
        // swamp the message.
        std::string shown = step.dump();
        if (shown.size() > 120)
            shown = shown.substr(0, 120) + "...";
        Fail("unknown step " + shown);
    }
    for (auto& [key, value] : step.items())
    {
        bool ok = key == kind->name;
        // Kinds with fewer than two extra members leave null pointers here, and comparing a string
        // with a null pointer is undefined, so e is tested first.
        for (const char* e : kind->extra)
            ok = ok || (e && key == e);
        if (!ok)
            Fail("unknown member \"" + key + "\" in a " + kind->name + " step");
    }
    (this->*kind->run)(step, step[kind->name]);
}

void Scenario_Runner::Impl::Step_Wait(const json&, const json& arg)
{
    Run_Seconds(Seconds_Of(arg, "wait"));
}

namespace
{
// Without a timeout a step waits up to 60 seconds of game time.
double Timeout_Of(const json& step)
{
    return step.contains("timeout") ? Seconds_Of(step["timeout"], "timeout") : 60.0;
}

// Steps that do one thing take true, so that a step reads as what it does.
void Expect_True(const json& arg, const std::string& kind)
{
    // Compared as JSON values, so 1 and the text "true" are refused too.
    if (arg != true)
        Fail(kind + ": expected true");
}
} // namespace

void Scenario_Runner::Impl::Step_Until(const json& step, const json& arg)
{
    if (!arg.is_string())
        Fail("until: expected an event name");
    Run_Until(arg.get<std::string>(), Timeout_Of(step));
}

void Scenario_Runner::Impl::Step_Autoplay(const json& step, const json& arg)
{
    if (!arg.is_string())
        Fail("autoplay: expected an event name");
    const double timeout = Timeout_Of(step);
    // Kept for later autoplay steps and over restarts, so these go on with the same bot and do not
    // begin again from the seed.
    if (!bot)
        bot = std::make_unique<Autoplay_Bot>(input, options.seed.value_or(1));
    Run_Until(arg.get<std::string>(), timeout, [this] { bot->Frame(*app); });
    bot->Stop(*app);
}

void Scenario_Runner::Impl::Step_Press(const json&, const json& arg)
{
    Expect_True(arg, "press");
    std::string error;
    if (!input.Press(*app, error))
        Fail(error);
}

void Scenario_Runner::Impl::Step_Release(const json&, const json& arg)
{
    Expect_True(arg, "release");
    std::string error;
    if (!input.Release(*app, error))
        Fail(error);
}

// The duration is checked before the press, so a bad value sends no input. A hold of 0 presses and
// releases with no frame between.
void Scenario_Runner::Impl::Step_Hold(const json&, const json& arg)
{
    double seconds = Seconds_Of(arg, "hold");
    std::string error;
    if (!input.Press(*app, error))
        Fail(error);
    Run_Seconds(seconds);
    if (!input.Release(*app, error))
        Fail(error);
}

void Scenario_Runner::Impl::Step_Drag(const json&, const json& arg)
{
    if (!arg.is_array() || arg.size() != 2 || !arg[0].is_number() || !arg[1].is_number())
        Fail("drag: expected [DX, DY] in pixels");
    std::string error;
    if (!input.Drag(*app, arg[0].get<float>(), arg[1].get<float>(), error))
        Fail(error);
}

void Scenario_Runner::Impl::Step_Tap(const json&, const json& arg)
{
    Tap(arg);
}

void Scenario_Runner::Impl::Step_Click(const json&, const json& arg)
{
    if (!arg.is_string())
        Fail("click: expected an object path");
    std::string error;
    if (!input.Click(*app, arg.get<std::string>(), error))
        Fail(error);
}

void Scenario_Runner::Impl::Step_Call(const json& step, const json&)
{
    Call(step);
}

// Writes the value straight into the field's memory by its type. Only the presence of "value" is
// asked for here, so null gets as far as the conversion, which decides whether the field can take
// it.
void Scenario_Runner::Impl::Step_Set(const json& step, const json& arg)
{
    if (!arg.is_string() || !step.contains("value"))
        Fail("set: expected a target and a value");
    Field f = Resolve_Field(arg.get<std::string>());
    std::string error;
    if (!Value_From_Json(f.type, f.address, step["value"].dump(), error))
        Fail(arg.get<std::string>() + ": " + error);
}

// The outcomes are stored as well as applied, so a game restarted later gets the same ones.
void Scenario_Runner::Impl::Step_Ads(const json&, const json& arg)
{
    Read_Ads(arg);
    Apply_Ads();
}

// Delivers at once, whatever time the file gave. The flag stops Frame from delivering again at
// that time, and makes a restarted game begin with these values.
void Scenario_Runner::Impl::Step_Remote(const json&, const json& arg)
{
    remote_values = Remote_Values_Of(arg, "remote: expected {\"values\": {...}}");
    remote_delivered = true;
    Services::Stand_In_Remote_Config().Deliver_Values(*remote_values);
}

void Scenario_Runner::Impl::Step_Clock(const json&, const json& arg)
{
    Clock::Set_Fixed(Utc_Seconds(arg, "clock"));
}

// A negative number moves the clock back. Game time and frames are not touched.
void Scenario_Runner::Impl::Step_Clock_Advance(const json&, const json& arg)
{
    if (!arg.is_number())
        Fail("clock_advance: expected seconds");
    if (!(std::abs(arg.get<double>()) <= k_Last_Utc_Second))
        Fail("clock_advance: " + arg.dump() + " seconds would take the clock past the year 9999");
    // A clock that is not fixed is first fixed at its present reading, so that the shift counts
    // from there.
    if (!Clock::Is_Fixed())
        Clock::Set_Fixed(Clock::Now_Seconds());
    Clock::Advance(arg.get<double>());
}

void Scenario_Runner::Impl::Step_Restart(const json&, const json& arg)
{
    Expect_True(arg, "restart");
    Restart_Game(false);
}

void Scenario_Runner::Impl::Step_Kill(const json&, const json& arg)
{
    Expect_True(arg, "kill");
    Restart_Game(true);
}

// The next run goes on from this moment: same random sequence, same clock.
void Scenario_Runner::Impl::Restart_Game(bool kill)
{
    // Taken before the old game closes and put back after the new one has started, so random
    // numbers drawn in between do not shift the sequence.
    Random::State random = Random::Get_State();
    std::optional<int64_t> clock;
    // Only a fixed clock is carried over; otherwise the next game starts without a set time.
    if (Clock::Is_Fixed())
        clock = Clock::Now_Seconds();
    // Both bases are taken while the old engine still exists. game_time already includes the
    // earlier runs and replaces its base, while the engine's unscaled time covers this run alone
    // and is added.
    game_time_base = game_time;
    real_time_base += Eng().Unscaled_Time();
    Stop_Game(kill);
    options.clock = clock;
    // The script's store is not written again, as it would overwrite what the game has saved
    // since.
    Start_Game(nullptr);
    Random::Set_State(random);
}

void Scenario_Runner::Impl::Step_Screenshot(const json&, const json& arg)
{
    if (!arg.is_string() || arg.get<std::string>().empty())
        Fail("screenshot: expected a PNG file name");
    if (!window)
        Fail("screenshot: needs the window; run with --script FILE --window");
    window->draw_now(Eng()); // the frame as it stands now, also before the first frame ran
    std::string error;
    if (!window->screenshot(arg.get<std::string>(), error))
        Fail("screenshot: " + error);
}

void Scenario_Runner::Impl::Step_Dump(const json&, const json& arg)
{
    if (!arg.is_array())
        Fail("dump: expected an array of what to show");
    Dump(arg);
}

//-----------------------------------------------------------------------------
// [SECTION] Dumps
//-----------------------------------------------------------------------------

namespace
{
// A stored value is either an integer or a text, so what is not the first is read as the second.
json Store_Value(const Key_Value_Store::Value& v)
{
    if (std::holds_alternative<int64_t>(v))
        return std::get<int64_t>(v);
    return std::get<std::string>(v);
}

} // namespace

// Finds the value for one entry of a dump. The fixed words and prefixes are tried first, and
// whatever is left is taken as a target for Resolve_Field, whose failure ends the script.
json Scenario_Runner::Impl::Dump_One(const std::string& what)
{
    if (what.rfind("store:", 0) == 0)
    {
        std::string key = what.substr(6);
        if (key == "*")
        {
            json all = json::object();
            for (auto& [k, v] : Eng().Store().All())
                all[k] = Store_Value(v);
            return all;
        }
        auto v = Eng().Store().Get(key);
        // A key that is not in the store shows as null, which sets it apart from a stored 0 or an
        // empty text.
        return v ? Store_Value(*v) : json(nullptr);
    }
    if (what == "log")
    {
        json lines = json::array();
        for (auto& l : log.Take_Lines())
            lines.push_back(l.level + ": " + l.text);
        return lines;
    }
    if (what == "events")
    {
        json list = json::array();
        // The list is grouped by service: analytics first, then attribution, then ad requests. Its
        // order therefore does not tell which of two services was called first.
        for (auto& e : Services::Stand_In_Analytics().Take_Events())
            list.push_back(Parse_Or_Text(e.To_Json_Text()));
        for (auto& e : Services::Stand_In_Attribution().Take_Events())
            list.push_back(Parse_Or_Text(e.To_Json_Text()));
        for (auto& r : Services::Stand_In_Ads().Take_Requests())
            list.push_back(Parse_Or_Text(r.To_Json_Text()));
        return list;
    }
    if (std::optional<json> view = Dump_View(what))
        return *view;
    if (what == "time")
        return {{"game", Round_Time(game_time)},
                {"real", Round_Time(real_time_base + Eng().Unscaled_Time())},
                {"utc", Clock::Now_Seconds()}};
    Field f = Resolve_Field(what);
    // The field comes back as JSON text and is parsed again, so that a record appears in the line
    // as an object and not as a quoted text.
    return Parse_Or_Text(Value_To_Json(f.type, f.address));
}

// active:PATH, visible:PATH and rect:PATH; empty for anything else.
std::optional<json> Scenario_Runner::Impl::Dump_View(const std::string& what)
{
    // Gives what follows the prefix, or nothing if the text starts differently: "rect:Menu/Play"
    // gives "Menu/Play". An empty path still counts as found.
    auto path_after = [&](std::string_view prefix) -> std::optional<std::string>
    {
        if (what.rfind(prefix, 0) != 0)
            return std::nullopt;
        return what.substr(prefix.size());
    };
    if (auto path = path_after("active:"))
        return json(Scenario_View::Is_Active(Eng().Find_Path(*path)));
    if (auto path = path_after("visible:"))
    {
        // A missing object is simply not visible, so a script can ask before the object exists. A
        // rect for a missing object is an error instead.
        const Game_Object* o = Eng().Find_Path(*path);
        return json(o && Scenario_View::Is_Visible(*o));
    }
    if (auto path = path_after("rect:"))
    {
        const Game_Object* o = Eng().Find_Path(*path);
        if (!o)
            Fail("rect: no object at \"" + *path + "\"");
        std::optional<Rect> r = Scenario_View::Screen_Fractions(*o);
        // The object exists but has no rectangle on the screen to report.
        if (!r)
            return json(nullptr);
        // Rounded to six decimals like the times, so a third shows as 0.333333.
        return json::array({Round_Time(r->x), Round_Time(r->y), Round_Time(r->width), Round_Time(r->height)});
    }
    return std::nullopt;
}

// Collects all values before writing, so an entry that fails leaves no half line behind. Values
// are stored under the text that asked for them, so an entry listed twice appears once, with the
// later value.
void Scenario_Runner::Impl::Dump(const json& list)
{
    json values = json::object();
    for (auto& w : list)
    {
        if (!w.is_string())
            Fail("dump: every entry must be a text");
        values[w.get<std::string>()] = Dump_One(w.get<std::string>());
    }
    json line = {{"t", Round_Time(game_time)}, {"frame", frames}, {"values", values}};
    out << line.dump() << "\n";
    // Flushed line by line, so a program reading along gets each dump at once and a later crash
    // does not lose it.
    out.flush();
}
