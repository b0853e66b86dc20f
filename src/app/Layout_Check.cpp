/*
 * Finds layout problems by playing the content's view scenarios at several screen sizes and
 * inspecting what would be drawn whenever a scenario takes a screenshot. Check builds a game run
 * per scenario and shape, and its screenshot hook hands the live scene to one Inspector. That
 * lists the graphics in draw order, then looks for elements outside the safe area, texts too big
 * for their boxes, covered buttons and hidden texts. Problems name the content file an object
 * comes from, worked out by Source_Files. Screens that no view showed are reported at the end, and
 * Run turns the result into printed lines and an exit status.
 */
#include "app/Layout_Check.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Game_App.h"
#include "app/Scenario_Runner.h"
#include "gameplay/Screen_Touch.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect_Mask.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/util/Log.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace
{
// Below these an element is not seen: fully faded, or a sliver.
constexpr float k_Seen_Alpha = 0.02f;
constexpr float k_Seen_Pixels = 0.5f;
// A button is covered once this much of it lies under a touch-taker; text once this much of
// the part its letters take is hidden.
constexpr float k_Covered_Button = 0.1f;
constexpr float k_Hidden_Text = 0.03f;
// Rounding of the layout: edges this close to the safe area count as inside.
constexpr float k_Edge_Pixels = 1.0f;
// Advances of the game's sans-serif font as fractions of the font size, by kind of glyph, and
// the line height: closer to what is drawn than the layouts' one average per glyph, as
// capitals and digits run wider.
struct Advances
{
    float capital, digit, lower, space;
};
constexpr Advances k_Regular{0.70f, 0.64f, 0.58f, 0.32f}, k_Bold{0.76f, 0.70f, 0.64f, 0.35f};
constexpr float k_Line = 1.2f;

// Bytes from 0x80 up belong to characters outside ASCII and are charged the capital's width, so
// such text is judged rather too wide than too narrow. Punctuation falls through to the lower-case
// width.
float Advance(unsigned char c, const Advances& a)
{
    if (std::isupper(c) || c >= 0x80)
        return a.capital;
    if (std::isdigit(c))
        return a.digit;
    if (c == ' ')
        return a.space;
    return a.lower;
}

float Area(const Rect& r)
{
    return std::max(0.0f, r.width) * std::max(0.0f, r.height);
}

// Rectangles that only touch count as not overlapping. Callers compare areas, so "no overlap"
// reaches them as an area of zero.
Rect Overlap(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

// A button and the label inside it overlap by design, so the covering checks skip pairs where one
// object holds the other. Siblings are not related.
bool Related(const Game_Object& a, const Game_Object& b)
{
    return &a == &b || a.Is_Descendant_Of(&b) || b.Is_Descendant_Of(&a);
}

// Goes by the name alone, whatever its case: "Shop_Screen" and "PausePopup" both pass. The screens
// expected and the screens seen are both picked with this test, so the two lists can be compared.
bool Is_Screen_Name(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("screen") != std::string::npos || lower.find("popup") != std::string::npos;
}

// Each number is passed on as a double, so the format may use only floating-point conversions such
// as %.0f; %d would misread its argument. Output beyond 127 characters is cut off.
template <typename... Numbers> std::string Fmt(const char* format, Numbers... numbers)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, double(numbers)...);
    return buffer;
}

// Lines the text needs when broken at word ends into the width (canvas units), as the
// backend breaks it; a single word wider than the box is broken inside, reported apart.
struct Text_Need
{
    int lines = 0;
    float widest_line = 0.0f;
    bool word_too_wide = false;
};

// Estimates the text's size without the real font, by adding up advances word by word. With the
// regular advances at size 10, "Go" takes 7 + 5.8 = 12.8 and "on" 11.6; with a space of 3.2 the
// line would be 27.6. In a width of 20 that breaks into two lines, the widest 12.8. Runs of spaces
// count as one, since words are read by whitespace.
Text_Need Needs(const Text& text, float width)
{
    const Advances& kind = text.Bold ? k_Bold : k_Regular;
    const float size = float(text.Font_Size);
    const float space = kind.space * size;
    Text_Need need;
    std::istringstream paragraphs(text.Get_Text());
    std::string paragraph;
    while (std::getline(paragraphs, paragraph))
    {
        std::istringstream words(paragraph);
        std::string word;
        float line = 0.0f;
        // A paragraph starts with one line, so a blank line between paragraphs still takes height,
        // while an entirely empty text needs no lines at all.
        int lines = 1;
        while (words >> word)
        {
            float w = 0.0f;
            for (unsigned char c : word)
                if ((c & 0xC0) != 0x80) // one advance per code point, not per byte
                    w += Advance(c, kind) * size;
            // The slack of one unit is also used for the line break below, so a word that just
            // fits is neither reported nor wrapped.
            if (w > width + k_Edge_Pixels)
                need.word_too_wide = true;
            const float with_word = line > 0.0f ? line + space + w : w;
            // The first word of a line stays where it is however wide it is; breaking before it
            // would only add an empty line.
            if (text.Word_Wrap && line > 0.0f && with_word > width + k_Edge_Pixels)
            {
                need.widest_line = std::max(need.widest_line, line);
                ++lines;
                line = w;
            }
            else
                line = with_word;
        }
        need.widest_line = std::max(need.widest_line, line);
        need.lines += lines;
    }
    return need;
}

// Where a live object was written: the prefab its nearest prefab instance in the main scene
// names, or the main scene itself.
class Source_Files
{
public:
    // Parsing is told not to throw. A scene that is missing or malformed leaves m_Instances empty,
    // and each object is then attributed to the main scene file.
    explicit Source_Files(const std::string& content)
    {
        m_Main = (fs::path(content) / "scenes" / "Main.json").string();
        m_Prefabs = (fs::path(content) / "prefabs").string();
        std::ifstream in(m_Main, std::ios::binary);
        json doc = json::parse(in, nullptr, false);
        if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
            for (const json& o : doc["objects"])
                Walk(o, "");
    }

    // Climbs from the object towards its root and stops at the first path known as a prefab
    // instance, so with nested instances the innermost one listed wins. If "Canvas/Shop" uses the
    // prefab "Shop_Panel", a problem in "Canvas/Shop/Title" points to prefabs/Shop_Panel.json.
    std::string Of(const Game_Object& o) const
    {
        for (const Game_Object* p = &o; p; p = p->Parent())
            if (auto it = m_Instances.find(p->Path()); it != m_Instances.end())
                return (fs::path(m_Prefabs) / (it->second + ".json")).string();
        return m_Main;
    }

private:
    // Builds the same slash-separated paths that live objects give, as Of looks them up by Path().
    // An instance without a name of its own goes by its prefab's name.
    void Walk(const json& j, const std::string& parent)
    {
        if (!j.is_object())
            return;
        const std::string name = j.value("name", j.contains("prefab") ? j["prefab"].get<std::string>() : "");
        const std::string path = parent.empty() ? name : parent + "/" + name;
        // Where siblings share a path, emplace keeps the first one's prefab.
        if (j.contains("prefab") && j["prefab"].is_string())
            m_Instances.emplace(path, j["prefab"].get<std::string>());
        if (j.contains("children") && j["children"].is_array())
            for (const json& c : j["children"])
                Walk(c, path);
    }

    std::string m_Main, m_Prefabs;
    std::map<std::string, std::string> m_Instances;
};

// One element as drawn: its graphic, where it is on screen after clipping, and its order.
struct Drawn
{
    Graphic* graphic = nullptr;
    Rect rect;
    size_t order = 0;
    bool seen = false;
    bool takes_touches = false;
};

// Works on the scene as it stands when Look is called. The references must outlive it: Check
// passes in the problem list and the set of seen screens, and both gather entries over all views
// and shapes.
class Inspector
{
public:
    Inspector(const Source_Files& files, std::vector<std::string>& problems,
              std::set<std::string>& seen_screens)
        : m_Files(files), m_Problems(problems), m_Seen_Screens(seen_screens)
    {
    }

    void Look(const std::string& view, const Layout_Check::Shape& shape)
    {
        // Added to each problem's text, so the same fault found at two screen sizes gives two
        // distinct lines.
        m_Where = " (view \"" + view + "\" at " + std::to_string(shape.Width) + "x" +
                  std::to_string(shape.Height) + ")";
        Collect();
        const size_t cut = Modal_Cut();
        // Safe area and fit are judged for whatever is seen, even behind a popup; only the
        // covering checks take the modal cut into account.
        for (const Drawn& d : m_Drawn)
        {
            if (!d.seen)
                continue;
            Note_Screen(d.graphic->Object());
            Check_Safe_Area(d);
            if (auto* text = dynamic_cast<Text*>(d.graphic))
                Check_Fit(*text, d);
        }
        Check_Buttons(cut);
        Check_Texts(cut);
    }

private:
    void Collect()
    {
        // Starts afresh for each view, because the graphic pointers belong to the scene of that
        // moment and must not be used after it.
        m_Drawn.clear();
        const Rect screen(0.0f, 0.0f, float(Screen::Width()), float(Screen::Height()));
        for (Canvas* canvas : Canvas::Root_Canvases_In_Draw_Order())
            for (Graphic* g : canvas->Graphics_In_Draw_Order())
            {
                Rect_Transform* rt = g->Get_Rect_Transform();
                if (!rt || !g->Is_Active_And_Enabled())
                    continue;
                Drawn d;
                d.graphic = g;
                // The order equals the element's place in m_Drawn, so a greater order means drawn
                // later and lying on top.
                d.order = m_Drawn.size();
                d.rect = rt->Screen_Rect();
                Rect clip;
                // Clipped to what the mask lets through, so the part of a scrolled list outside
                // its window neither covers anything nor counts as outside the safe area.
                if (Rect_Mask::Clip_Rect(g->Object(), clip))
                    d.rect = Overlap(d.rect, clip);
                d.takes_touches = g->Raycast_Target && Canvas_Group::Group_Blocks_Raycasts(g->Object());
                const auto* text = dynamic_cast<const Text*>(g);
                // Elements that fail this stay in the list: a transparent one can still take
                // touches, so it may cover a button although it hides no text.
                d.seen = g->Draw_Colour().a > k_Seen_Alpha && d.rect.width > k_Seen_Pixels &&
                         d.rect.height > k_Seen_Pixels && Area(Overlap(d.rect, screen)) > 0.0f &&
                         !(text && text->Get_Text().empty());
                m_Drawn.push_back(d);
            }
    }

    // What lies under the topmost element over the whole screen that takes touches (a modal
    // popup's backdrop) is behind it by design.
    size_t Modal_Cut() const
    {
        // The last match wins, so with two stacked popups only the upper one's content is checked
        // for covering. Without any match the cut is 0 and nothing is skipped. Alpha plays no
        // part, so an invisible touch-catcher counts as well.
        size_t cut = 0;
        for (const Drawn& d : m_Drawn)
            if (d.takes_touches && Whole_Screen(d.rect))
                cut = d.order;
        return cut;
    }

    // An element may fall short of each screen edge by a pixel: at 540 wide, one reaching from 1
    // to 539 still counts as covering the width.
    static bool Whole_Screen(const Rect& r)
    {
        const float w = float(Screen::Width()), h = float(Screen::Height());
        return r.x <= k_Edge_Pixels && r.y <= k_Edge_Pixels && r.x + r.width >= w - k_Edge_Pixels &&
               r.y + r.height >= h - k_Edge_Pixels;
    }

    void Report(const Game_Object& o, const std::string& what)
    {
        m_Problems.push_back(m_Files.Of(o) + ": " + o.Path() + ": " + what + m_Where);
    }

    // A screen is a child of a root object, so only the ancestor at that level is tested. One
    // visible graphic anywhere below it is enough to mark the screen as shown.
    void Note_Screen(const Game_Object& o)
    {
        for (const Game_Object* p = &o; p; p = p->Parent())
            if (p->Parent() && !p->Parent()->Parent() && Is_Screen_Name(p->Name()))
                m_Seen_Screens.insert(p->Path());
    }

    void Check_Safe_Area(const Drawn& d)
    {
        const Rect safe = Screen::Safe_Area();
        const Rect& r = d.rect;
        if (r.x < safe.x - k_Edge_Pixels || r.y < safe.y - k_Edge_Pixels ||
            r.x + r.width > safe.x + safe.width + k_Edge_Pixels ||
            r.y + r.height > safe.y + safe.height + k_Edge_Pixels)
            Report(d.graphic->Object(),
                   "drawn outside the safe area" + Fmt(" (x %.0f..%.0f, y %.0f..%.0f from the bottom left)",
                                                       r.x, r.x + r.width, r.y, r.y + r.height));
    }

    // Compares in canvas units, using the box's own size and not its clipped rectangle on screen.
    // At most one problem is reported per text, width before height.
    void Check_Fit(const Text& text, const Drawn& d)
    {
        Rect_Transform* rt = d.graphic->Get_Rect_Transform();
        const Vec2 box = rt->Size();
        const Text_Need need = Needs(text, box.x);
        // The height test below leaves 5% and one unit of slack: a box 40 high allows 43, so one
        // line at size 35, needing 42, passes, and one at size 36, needing 43.2, is reported.
        const float height = float(need.lines) * float(text.Font_Size) * k_Line;
        const std::string quoted = "text \"" + text.Get_Text() + "\"";
        if (text.Word_Wrap && need.word_too_wide)
            Report(text.Object(), quoted + " has a word wider than its box" +
                                      Fmt(" (%.0f wide at size %.0f)", box.x, float(text.Font_Size)));
        else if (!text.Word_Wrap && need.widest_line > box.x + k_Edge_Pixels)
            Report(text.Object(), quoted + " is wider than its box" +
                                      Fmt(" (needs %.0f of %.0f at size %.0f)", need.widest_line, box.x,
                                          float(text.Font_Size)));
        else if (height > box.y * 1.05f + k_Edge_Pixels)
            Report(text.Object(), quoted + " does not fit its box" +
                                      Fmt(" (%.0f lines need %.0f of %.0f at size %.0f)", float(need.lines),
                                          height, box.y, float(text.Font_Size)));
    }

    // The rectangle a button shows itself in: its own graphic's, else its object's.
    void Check_Buttons(size_t cut)
    {
        for (const Drawn& b : m_Drawn)
        {
            // The element at the cut is itself still checked, since a popup's backdrop can be a
            // button too.
            if (b.order < cut || !b.seen)
                continue;
            // Only a button that can be pressed matters. The last condition ties it to its
            // object's own graphic, so one button is not judged twice.
            auto* button = b.graphic->Object().Get_Component<Button>();
            if (!button || !button->Is_Active_And_Enabled() || !button->Is_Interactable() ||
                button->Object().Get_Component<Graphic>() != b.graphic)
                continue;
            for (const Drawn& over : m_Drawn)
            {
                if (over.order <= b.order || !over.takes_touches ||
                    Related(over.graphic->Object(), b.graphic->Object()))
                    continue;
                // A share of the button's area: a strip of 100 by 6 over a button of 100 by 50
                // gives 0.12, above the limit of 0.1, and is reported as 12%. The floor of 1 keeps
                // a tiny area from blowing up the result.
                const float covered = Area(Overlap(b.rect, over.rect)) / std::max(1.0f, Area(b.rect));
                if (covered > k_Covered_Button)
                {
                    Report(b.graphic->Object(), "button covered by " + over.graphic->Object().Path() + " (" +
                                                    std::to_string(int(std::lround(covered * 100.0f))) +
                                                    "% of it), which takes its touches");
                    // One report per button is enough; the lowest element covering it is the one
                    // named.
                    break;
                }
            }
        }
    }

    // Gives the ancestor directly under the root, or the root itself when called on one. Two
    // elements are on the same screen when this returns the same object.
    static const Game_Object* Screen_Of(const Game_Object& o)
    {
        const Game_Object* p = &o;
        while (p->Parent() && p->Parent()->Parent())
            p = p->Parent();
        return p;
    }

    // Where the letters are: the text's own need, placed in its box by its alignment.
    static Rect Ink(const Text& text, const Rect& box, float scale)
    {
        // The box is in screen pixels and Needs works in canvas units, so the width is divided by
        // the scale and the results are multiplied back. The floor avoids dividing by zero for an
        // object scaled to nothing.
        const Text_Need need = Needs(text, box.width / std::max(scale, 1e-6f));
        const float w = std::min(box.width, need.widest_line * scale);
        const float h = std::min(box.height, float(need.lines) * float(text.Font_Size) * k_Line * scale);
        // Screen rectangles grow upwards; the anchor's vertical share counts from the top.
        const float x = box.x + (box.width - w) * Text_Anchor_Horizontal(text.Alignment);
        // A share of 0 means the top: in a box 100 high with letters 30 high, y starts 70 above
        // the bottom edge.
        const float y = box.y + (box.height - h) * (1.0f - Text_Anchor_Vertical(text.Alignment));
        return {x, y, w, h};
    }

    void Check_Texts(size_t cut)
    {
        for (const Drawn& t : m_Drawn)
        {
            auto* text = dynamic_cast<Text*>(t.graphic);
            if (t.order < cut || !t.seen || !text)
                continue;
            // The letters are placed in the full, unclipped box, because alignment works on that,
            // and only then cut to the visible part. Placing them in the clipped rectangle would
            // shift them.
            const Rect ink = Overlap(Ink(*text, text->Get_Rect_Transform()->Screen_Rect(),
                                         text->Get_Rect_Transform()->Screen_Scale().y),
                                     t.rect);
            // Also keeps the division further down from having a zero divisor.
            if (Area(ink) <= 0.0f)
                continue;
            for (const Drawn& over : m_Drawn)
            {
                if (over.order <= t.order || !over.seen || Related(over.graphic->Object(), text->Object()))
                    continue;
                // A dimming laid over the whole screen hides nothing in particular.
                const bool other_screen = Screen_Of(over.graphic->Object()) != Screen_Of(text->Object()) &&
                                          !Whole_Screen(over.rect);
                // An overlap counts if the upper element takes touches or belongs to another
                // screen without filling the display. Plain decoration within the text's own
                // screen is taken as intended.
                if (!over.takes_touches && !other_screen)
                    continue;
                const float hidden = Area(Overlap(ink, over.rect)) / Area(ink);
                if (hidden > k_Hidden_Text)
                {
                    Report(text->Object(),
                           "text \"" + text->Get_Text() + "\" hidden by " + over.graphic->Object().Path() +
                               " (" + std::to_string(int(std::lround(hidden * 100.0f))) + "% of it)");
                    break;
                }
            }
        }
    }

    const Source_Files& m_Files;
    std::vector<std::string>& m_Problems;
    std::set<std::string>& m_Seen_Screens;
    std::vector<Drawn> m_Drawn;
    std::string m_Where;
};

// The start time sets this process apart from others, and the counter sets apart the runs within
// it, so no scenario sees a save from the one before.
std::string Temp_Save_Dir()
{
    // Each run starts from an empty store of its own, apart from other checks running beside.
    static int counter = 0;
    static const auto started = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path dir = fs::temp_directory_path() /
                   ("stomp_layout_" + std::to_string(started) + "_" + std::to_string(++counter));
    // Errors are swallowed here; a folder that cannot be made shows up when the game tries to
    // start in it.
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir.string();
}
} // namespace

const std::vector<Layout_Check::Shape>& Layout_Check::Shapes()
{
    // The first two have the same 9:16 proportions at different sizes, and the third is a
    // landscape screen.
    static const std::vector<Shape> shapes{{540, 960}, {1080, 1920}, {1280, 720}};
    return shapes;
}

// Content without a views file gives an empty result, with no problems and no views. A file that
// does not parse is reported as one problem, as the parser is told not to throw.
Layout_Check::Result Layout_Check::Check(const std::string& content_dir)
{
    Result result;
    const fs::path views_path = fs::path(content_dir) / Views_File;
    if (!fs::exists(views_path))
        return result;
    const std::string views_file = views_path.string();
    std::ifstream in(views_path, std::ios::binary);
    json doc = json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("scenarios") || !doc["scenarios"].is_array())
    {
        result.Problems.push_back(views_file + ": expected an object with a \"scenarios\" list");
        return result;
    }
    // Done before any scenario is loaded, as reading a scene needs the component types.
    Game_App::Register_Types();
    const Source_Files files(content_dir);
    std::set<std::string> seen_screens, screens;
    Inspector inspector(files, result.Problems, seen_screens);
    for (const Shape& shape : Shapes())
        for (size_t i = 0; i < doc["scenarios"].size(); ++i)
        {
            const std::string label = views_file + ": scenarios/" + std::to_string(i);
            Game_Options options;
            options.content_dir = content_dir;
            options.save_dir = Temp_Save_Dir();
            // Filled in by draw_now and read by the screenshot hook. It is declared inside the
            // loop, so a pointer from the previous run's engine is not carried over.
            Engine* engine = nullptr;
            Scenario_Runner::Window look;
            look.process_events = [] { return true; };
            look.render = [](Engine&) {};
            // Sets the size again at drawing time, so the layout inspected has this shape even if
            // the size was changed during the run.
            look.draw_now = [&](Engine& e)
            {
                engine = &e;
                Screen::Set_Size(shape.Width, shape.Height);
            };
            // Writes no picture: the inspection takes the screenshot's place, and returning true
            // lets the scenario carry on. The view's name in the problems is the file name without
            // folder or extension.
            look.screenshot = [&](const std::string& name, std::string&)
            {
                ++result.Views;
                inspector.Look(fs::path(name).stem().string(), shape);
                // The list of expected screens is gathered once, at the first view that finds any:
                // children of root canvases with a screen-like name, leaving out those with a
                // Screen_Touch.
                if (engine && screens.empty())
                    for (Scene* scene : engine->Loaded_Scenes())
                        for (size_t r = 0; r < scene->Root_Count(); ++r)
                            if (scene->Root(r)->Get_Component<Canvas>())
                                for (size_t c = 0; c < scene->Root(r)->Child_Count(); ++c)
                                    if (Is_Screen_Name(scene->Root(r)->Child(c)->Name()) &&
                                        !scene->Root(r)->Child(c)->Get_Component<Screen_Touch>())
                                        screens.insert(scene->Root(r)->Child(c)->Path());
                return true;
            };
            Screen::Set_Size(shape.Width, shape.Height);
            std::ostringstream discard;
            Scenario_Runner runner(label, options, discard, &look);
            std::string error;
            // A scenario that fails becomes a problem in the list and the rest still run, so one
            // broken view does not hide the others' results.
            if (!runner.Load(doc["scenarios"][i].dump(), error) || !runner.Run(error))
                result.Problems.push_back(error);
            std::error_code ec;
            fs::remove_all(options.save_dir, ec);
        }
    // Screen's size is shared state, so it is put back for whatever runs next in this process.
    Screen::Reset();
    // Compared after all shapes and scenarios, so a screen shown in a single view at a single size
    // is enough.
    for (const std::string& s : screens)
        if (!seen_screens.count(s))
            result.Problems.push_back(views_file + ": " + s + ": no view shows this screen");
    return result;
}

// Puts the log back to the quietness it had before. Problems go to standard error and the one-line
// summary to standard output, so the two can be read apart; the status is 0 only for a result that
// is Ok.
int Layout_Check::Run(const std::string& content_dir)
{
    const bool quiet = Log::Is_Quiet();
    Log::Set_Quiet(true); // the game's own log lines are no layout problems
    Result r = Check(content_dir);
    Log::Set_Quiet(quiet);
    for (const std::string& p : r.Problems)
        std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("%s: layout: %d views on %zu screen shapes, %zu problem%s\n", content_dir.c_str(), r.Views,
                Shapes().size(), r.Problems.size(), r.Problems.size() == 1 ? "" : "s");
    return r.Ok() ? 0 : 1;
}
