#include "platform/backend/sdl/Sdl_Backend.h"

#include "platform/backend/common/Pointer_Input_Filter.h"
#include "platform/backend/common/Scene_Draw_List.h"
#include "platform/backend/common/Ui_Draw_List.h"
#include "platform/backend/sdl/Gl_Item_Icon_Renderer.h"
#include "platform/backend/sdl/Gl_Render_Target.h"
#include "platform/backend/sdl/Gl_Scene_Renderer.h"
#include "platform/backend/sdl/Gl_Texture_Library.h"
#include "platform/backend/sdl/Gl_Ui_Renderer.h"
#include "platform/backend/sdl/Sdl_Ad_Presenter.h"
#include "platform/backend/sdl/Sdl_Audio_Output.h"
#include "platform/backend/sdl/Sdl_Text_Cache.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/web/Web_Page.h"
#endif
#include "platform/external/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Render_Texture.h"
#include "platform/render/Sky.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UI_Event_System.h"
#include "platform/util/Dev_Keys.h"
#include "platform/util/Log.h"

#include "platform/backend/sdl/Gl.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>
#include <unordered_map>

// Index
//   [SECTION] State
//   [SECTION] Opening and closing
//   [SECTION] Events and input
//   [SECTION] Frame
//   [SECTION] Screenshots

static_assert(Pointer_Input_Filter::Touch_Mouse_Id == SDL_TOUCH_MOUSEID);
// The filter has its own constants for SDL's two marker ids, and Process_Events hands it raw SDL
// ids. If the values ever differed, emulated events could no longer be recognised, so the build
// stops instead.
static_assert(Pointer_Input_Filter::Mouse_Touch_Id == static_cast<int64_t>(SDL_MOUSE_TOUCHID));

//-----------------------------------------------------------------------------
// [SECTION] State
//-----------------------------------------------------------------------------

namespace
{
// Sends the filtered pointer stream to the interface, unless an ad covers the screen: then the
// ad takes the press, and that press never reaches the game.
class Pointer_Router final : public Pointer_Target
{
public:
    // Not owned. Null until Open points it at the panel inside State::ads, which lives in the same
    // State as the router.
    Ad_Panel* Panel = nullptr;

    void Pointer_Down(int id, Vec2 p) override
    {
        // The choice is made once, when the press begins. The panel gets only the position; the id
        // is remembered so that the rest of this press can be kept from the game.
        if (Panel && Panel->Showing())
        {
            Panel->Pointer_Down(p);
            m_Swallowed.insert(id);
            return;
        }
        // The interface's event system is reached only while an engine exists; without one the
        // press is dropped.
        if (Engine::Current())
            UI_Event_System::Get().Pointer_Down(id, p);
    }
    void Pointer_Move(int id, Vec2 p) override
    {
        // A drag that began on an ad stays hidden from the interface even if the ad closes under
        // the finger.
        if (!m_Swallowed.count(id) && Engine::Current())
            UI_Event_System::Get().Pointer_Move(id, p);
    }
    void Pointer_Up(int id, Vec2 p) override
    {
        // erase returns 1 when the press began on an ad. If pointer 3 goes down on the panel, the
        // panel closes and pointer 3 lifts, the interface sees neither half; the id is then free
        // for an ordinary press.
        if (m_Swallowed.erase(id))
            return;
        if (Engine::Current())
            UI_Event_System::Get().Pointer_Up(id, p);
    }

private:
    // Ids of presses that began on an ad and have not ended yet.
    std::set<int> m_Swallowed;
};

// A phone may suspend or end the app as soon as these events have been handed out, before the
// loop polls them: SDL calls its event watches right then, so the game saves in there.
int Watch_App_Events(void* state, SDL_Event* e)
{
    if (e->type == SDL_APP_WILLENTERBACKGROUND || e->type == SDL_APP_TERMINATING)
        static_cast<Sdl_Backend*>(state)->Enter_Background_Now();
#ifdef __EMSCRIPTEN__
    // A hidden page gets no frames (and may be closed without another word): it is in the
    // background from this moment, as a phone app is.
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN)
        static_cast<Sdl_Backend*>(state)->Enter_Background_Now();
#endif
    return 0;
}

// Multisampling smooths the edges of the 3D view; software GL pays for it with frame time.
constexpr int Hardware_Samples = 4;
} // namespace

struct Sdl_Backend::State
{
    Window_Options options;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool open = false;
    // True when SDL's audio subsystem started. The mixer is opened only then, and may still fail
    // on its own.
    bool audio_subsystem = false;
    bool fullscreen = false;
    // Vsync was asked for but the driver has none: frames are paced to 60 Hz by waiting.
    bool pace_frames = false;
    // Seconds_Now after the last paced swap; negative until there has been one. Used only when
    // pace_frames is set.
    double last_swap = -1.0;
    // Samples per pixel of the off-screen frame. Drops to 0 on a software renderer or when the
    // driver refuses a multisampled target.
    int samples = Hardware_Samples;
    std::string renderer_name;
    std::function<void()> back_handler;
    std::function<void(bool)> background_handler;
    bool in_background = false;
    void Set_Background(bool background);

    Pointer_Input_Filter filter;
    Pointer_Router router;
    int window_w = 0, window_h = 0, pixels_w = 0, pixels_h = 0;

    Gl_Texture_Library textures;
    Sdl_Text_Cache text;
    Gl_Scene_Renderer scene_renderer;
    Gl_Ui_Renderer ui_renderer;
    Gl_Item_Icon_Renderer item_icons;
    // The off-screen frame. Valid only while frames are multisampled or kept; otherwise drawing
    // goes straight to the window.
    Gl_Render_Target frame;
    Scene_Draw_List scene_list;
    Ui_Draw_List ui_list;
    Sdl_Audio_Output audio;
    Sdl_Ad_Presenter ads;
    // Whether the panel showed in the previous frame, so that its appearance can be noticed
    // exactly once.
    bool ad_was_showing = false;
    // Last frame of each video-fed render texture drawn.
    std::unordered_map<std::string, uint64_t> video_versions;

    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Seconds_Now at the start of the last Render_Frame; negative before the first, which
    // therefore gets a time step of 0.
    double last_render = -1.0;
    int64_t frames = 0;

    void Update_Geometry();
    // One event of the window, the keys, the pointer or a controller.
    bool Handle_Event(const SDL_Event& e);
    void Controller_Button(const SDL_ControllerButtonEvent& button, bool down);
    bool Window_Event(const SDL_WindowEvent& window_event);
    void Key_Down(const SDL_KeyboardEvent& key);
    void Key_Up(const SDL_KeyboardEvent& key);
    void Pointer_Input(const SDL_Event& e);
    void Draw_Render_Texture_Cameras(Engine& engine, std::set<std::string>& drawn);
    void Draw_Video_Frames(const std::set<std::string>& camera_targets);
};

//-----------------------------------------------------------------------------
// [SECTION] Opening and closing
//-----------------------------------------------------------------------------

Sdl_Backend::Sdl_Backend() : m(std::make_unique<State>()) {}

Sdl_Backend::~Sdl_Backend()
{
    // The context has to be current while GL objects are released, so this runs before State and
    // its members are destroyed.
    Close();
}

bool Sdl_Backend::Is_Open() const
{
    return m->open;
}

bool Sdl_Backend::Open(const Window_Options& options, std::string& error)
{
    if (m->open)
        return true;
    m->options = options;
    // Touches are read as fingers and mice as mice; each is turned into pointers once.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    const char* no_display =
        "there is no display to open a window on (run with --headless to play without one)";
#if defined(__linux__) && !defined(__ANDROID__)
    // A Linux desktop names its display; without one SDL would only probe (and complain) its way
    // down to the offscreen driver below.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
    {
        error = no_display;
        return false;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // With no display SDL falls back on its invisible offscreen driver: a window nobody sees is
    // only wanted when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "offscreen") == 0 && !(asked && std::strcmp(asked, "offscreen") == 0))
    {
        SDL_Quit();
        error = no_display;
        return false;
    }
    m->audio_subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Game controllers are a nicety: without the subsystem the keyboard and touch still play.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (!m->audio_subsystem)
        Log::Warning(std::string("no audio: ") + SDL_GetError());

#ifdef STOMP_GL_ES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // Portrait, and small enough to fit the desktop.
    int w = std::max(90, options.width), h = std::max(160, options.height);
    SDL_Rect usable;
    if (options.fit_desktop && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
        h > usable.h - 40)
    {
        const float shrink = static_cast<float>(usable.h - 40) / h;
        w = std::max(90, static_cast<int>(w * shrink));
        h = std::max(160, static_cast<int>(h * shrink));
    }
    m->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m->window)
    {
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(m->window, 180, 320);
    m->gl = SDL_GL_CreateContext(m->window);
    if (!m->gl)
    {
#ifdef STOMP_GL_ES
        error = std::string("no WebGL 2 (OpenGL ES 3.0) context: ") + SDL_GetError();
#else
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
#endif
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(m->window, m->gl);
#ifndef STOMP_GL_ES
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL 3.3 or later is needed";
        Close();
        return false;
    }
#endif
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
    {
        m->pace_frames = true;
        Log::Info("no vsync: frames are paced to 60 Hz");
    }
    m->open = true;

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer_name = renderer ? renderer : "";
    if (renderer_name.find("llvmpipe") != std::string::npos ||
        renderer_name.find("softpipe") != std::string::npos)
        m->samples = 0;
    m->renderer_name = renderer_name;
    Log::Info("window: OpenGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) +
              " on " + renderer_name);

    std::string sub_error;
    if (!m->text.Open(sub_error))
        Log::Warning("texts are not drawn: " + sub_error);
    if (!m->scene_renderer.Open(m->textures, error) || !m->ui_renderer.Open(m->textures, m->text, error))
    {
        Close();
        return false;
    }
    m->item_icons.Open(m->scene_renderer, m->textures, m->samples);
    if (m->audio_subsystem && !m->audio.Open("", sub_error))
        Log::Warning(sub_error + "; the game runs silent");

    SDL_AddEventWatch(Watch_App_Events, this);
    m->router.Panel = &m->ads.Panel();
    m->filter.Set_Target(&m->router);
    m->Update_Geometry();
    glClearColor(Sky::Bottom().r, Sky::Bottom().g, Sky::Bottom().b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(m->window);
    return true;
}

void Sdl_Backend::Close()
{
    SDL_DelEventWatch(Watch_App_Events, this);
    if (m->gl)
    {
        SDL_GL_MakeCurrent(m->window, m->gl);
        m->ads.Detach();
        m->text.Close();
        m->ui_renderer.Close();
        m->item_icons.Close();
        m->scene_renderer.Close();
        m->textures.Clear();
        m->frame.Release();
        SDL_GL_DeleteContext(m->gl);
        m->gl = nullptr;
    }
    m->audio.Close();
    if (m->window)
        SDL_DestroyWindow(m->window);
    m->window = nullptr;
    if (m->open || m->audio_subsystem || SDL_WasInit(SDL_INIT_VIDEO))
        SDL_Quit();
    m->audio_subsystem = false;
    m->open = false;
}

void Sdl_Backend::Set_Back_Handler(std::function<void()> handler)
{
    m->back_handler = std::move(handler);
}

void Sdl_Backend::Set_Background_Handler(std::function<void(bool)> handler)
{
    m->background_handler = std::move(handler);
}

bool Sdl_Backend::Is_In_Background() const
{
    return m->in_background;
}

void Sdl_Backend::Wait_For_Events(int ms)
{
    SDL_WaitEventTimeout(nullptr, ms);
}

void Sdl_Backend::State::Set_Background(bool background)
{
    // The same change can be reported twice, by an app event and by a window event. Only the first
    // counts, so the handler hears each change once.
    if (background == in_background)
        return;
    in_background = background;
    // A press the window will never see end must not stay held.
    filter.Release_All();
    Dev_Keys::Release_All();
    if (audio.Is_Open())
    {
        // Channel -1 means every channel. Mixer calls need an open mixer, hence the check around
        // them.
        if (background)
        {
            Mix_Pause(-1);
            Mix_PauseMusic();
        }
        else
        {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }
    // Called last, so a handler that asks Is_In_Background already gets the new answer.
    if (background_handler)
        background_handler(background);
}

void Sdl_Backend::Enter_Background_Now()
{
    m->Set_Background(true);
}

double Sdl_Backend::Seconds_Now()
{
    // Counted from the construction of the backend, not from Open.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m->start).count();
}

//-----------------------------------------------------------------------------
// [SECTION] Events and input
//-----------------------------------------------------------------------------

void Sdl_Backend::State::Update_Geometry()
{
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    if (ww == window_w && wh == window_h && pw == pixels_w && ph == pixels_h)
        return;
    window_w = ww, window_h = wh, pixels_w = pw, pixels_h = ph;
    // The interface works in drawable pixels, y up, as a phone's does.
    filter.Set_Geometry({static_cast<float>(ww), static_cast<float>(wh)},
                        {static_cast<float>(pw), static_cast<float>(ph)}, true);
    Screen::Set_Size(pw, ph);
#ifdef __EMSCRIPTEN__
    // A phone's browser reports its notch and rounded corners as the page's safe-area insets.
    const Web_Page::Insets in = Web_Page::Safe_Area_Insets();
    const float scale = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    Screen::Set_Safe_Area(Rect(in.left * scale, in.bottom * scale,
                               std::max(1.0f, static_cast<float>(pw) - (in.left + in.right) * scale),
                               std::max(1.0f, static_cast<float>(ph) - (in.top + in.bottom) * scale)));
#else
    // Desktop windows have no notch: the safe area is the whole drawable.
    Screen::Set_Safe_Area(Rect(0.0f, 0.0f, static_cast<float>(pw), static_cast<float>(ph)));
#endif
}

bool Sdl_Backend::Process_Events()
{
    if (!m->open)
        return false;
    // Every frame, drawn or not: a sound that waits for its samples starts as soon as they are made.
    m->audio.Collect_Ready_Sounds();
    // Ads asked for in the game's next frame must find the presenter in place.
    if (m->options.show_ads && Engine::Current())
        m->ads.Attach_To_Current_Service();
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!m->Handle_Event(e))
            running = false;
    return running;
}

// False for an event that closes the window.
bool Sdl_Backend::State::Handle_Event(const SDL_Event& e)
{
    switch (e.type)
    {
    case SDL_QUIT:
        return false;
    // A phone sends this (its way out was handled by the event watch); a desktop window
    // minimised or restored stands for both.
    case SDL_APP_DIDENTERFOREGROUND:
        Set_Background(false);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Held open for the whole run; SDL closes it at quit.
        SDL_GameControllerOpen(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        Controller_Button(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        return Window_Event(e.window);
    case SDL_KEYDOWN:
        Key_Down(e.key);
        break;
    case SDL_KEYUP:
        Key_Up(e.key);
        break;
    default:
        Pointer_Input(e);
        break;
    }
    return true;
}

void Sdl_Backend::State::Controller_Button(const SDL_ControllerButtonEvent& button, bool down)
{
    // South steps as Space does; east goes back as Escape does.
    if (button.button == SDL_CONTROLLER_BUTTON_A)
        filter.Key_Press(down, false);
    else if (button.button == SDL_CONTROLLER_BUTTON_B && down && back_handler)
        back_handler();
}

// False when the window is closed.
bool Sdl_Backend::State::Window_Event(const SDL_WindowEvent& window_event)
{
    switch (window_event.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        return false;
    case SDL_WINDOWEVENT_MINIMIZED:
        Set_Background(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        Set_Background(false);
        break;
#ifdef __EMSCRIPTEN__
    // The page shown again (it went to the background in the event watch).
    case SDL_WINDOWEVENT_SHOWN:
        Set_Background(false);
        break;
#endif
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
        // A press that the window will never see end must not stay held.
        filter.Release_All();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        Update_Geometry();
        break;
    default:
        break;
    }
    return true;
}

void Sdl_Backend::State::Key_Down(const SDL_KeyboardEvent& key)
{
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)
    {
        if (!key.repeat && back_handler)
            back_handler();
    }
    else if (sym == SDLK_F11 && !key.repeat)
    {
        fullscreen = !fullscreen;
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        Update_Geometry();
    }
    else if (sym == SDLK_SPACE)
        filter.Key_Press(true, key.repeat != 0);
    else if (sym >= SDLK_a && sym <= SDLK_z && !key.repeat)
        Dev_Keys::Set_Down(char('a' + (sym - SDLK_a)), true);
}

void Sdl_Backend::State::Key_Up(const SDL_KeyboardEvent& key)
{
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_SPACE)
        filter.Key_Press(false, false);
    else if (sym >= SDLK_a && sym <= SDLK_z)
        Dev_Keys::Set_Down(char('a' + (sym - SDLK_a)), false);
}

// Touches and the mouse go to the filter, which makes one pointer of them; other events are
// not ours.
void Sdl_Backend::State::Pointer_Input(const SDL_Event& e)
{
    using Button = Pointer_Input_Filter::e_Mouse_Button;
    switch (e.type)
    {
    case SDL_FINGERDOWN:
        filter.Finger_Down(e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
    case SDL_FINGERMOTION:
        filter.Finger_Move(e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
    case SDL_FINGERUP:
        filter.Finger_Up(e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        filter.Mouse_Down(e.button.which, e.button.button == SDL_BUTTON_LEFT ? Button::Left : Button::Other,
                          static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        filter.Mouse_Up(e.button.which, e.button.button == SDL_BUTTON_LEFT ? Button::Left : Button::Other,
                        static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
    case SDL_MOUSEMOTION:
        filter.Mouse_Move(e.motion.which, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
    default:
        break;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Frame
//-----------------------------------------------------------------------------

void Sdl_Backend::State::Draw_Render_Texture_Cameras(Engine& engine, std::set<std::string>& drawn)
{
    for (Scene* scene : engine.Loaded_Scenes())
        for (size_t i = 0; i < scene->Root_Count(); ++i)
            for (Camera* camera : scene->Root(i)->Get_Components_In_Children<Camera>(false))
            {
                // The first enabled camera that draws into a texture wins; later ones with the
                // same target are skipped. Cameras without a target are left to the main view.
                if (!camera->Enabled() || camera->Target_Texture.empty() ||
                    drawn.count(camera->Target_Texture))
                    continue;
                Gl_Render_Target* target = textures.Render_Target(camera->Target_Texture);
                if (!target)
                    continue;
                target->Bind();
                // The aspect ratio comes from the target, not the window: a 256 x 128 texture is
                // drawn at 2.0.
                scene_list.Build(engine, *camera, static_cast<float>(target->Width()) / target->Height());
                scene_renderer.Draw(scene_list, target->Width(), target->Height(),
                                    static_cast<float>(last_render));
                // Recorded only after drawing. Draw_Video_Frames uses the same set to leave these
                // textures alone.
                drawn.insert(camera->Target_Texture);
            }
}

void Sdl_Backend::State::Draw_Video_Frames(const std::set<std::string>& camera_targets)
{
    // A video player writes frame numbers into its render texture. The frames are pictures of
    // the content (textures/<clip>/<frame>.png); a clip without them gets a stand-in: its icon
    // drifting over a colour of its own.
    for (const Ui_Draw_List::Item& item : ui_list.Items)
    {
        // Only textures in this frame's interface list are considered, so a video that is not on
        // show is not drawn.
        if (item.Kind != Ui_Draw_List::e_Kind::Texture || camera_targets.count(item.Name))
            continue;
        Render_Texture* rt = Render_Texture::Find(item.Name);
        if (!rt || rt->Frame_Index() < 0)
            continue;
        auto [it, added] = video_versions.emplace(item.Name, 0);
        // A texture seen for the first time is drawn whatever its version; after that only a
        // changed version is worth drawing again.
        if (!added && it->second == rt->Version())
            continue;
        it->second = rt->Version();
        Gl_Render_Target* target = textures.Render_Target(item.Name);
        if (!target)
            continue;
        target->Bind();
        const float w = static_cast<float>(target->Width()), h = static_cast<float>(target->Height());
        Ui_Draw_List::Item frame;
        frame.Kind = Ui_Draw_List::e_Kind::Texture;
        frame.Area = {0.0f, 0.0f, w, h};
        // The picture name is clip and frame number, such as "intro/12".
        frame.Name = rt->Frame_Clip() + "/" + std::to_string(rt->Frame_Index());
        const bool has_picture = textures.Picture(frame.Name).Id != 0;
        // The hash gives each clip a colour that stays the same throughout a run. A remainder of
        // 180 gives hue 0.5 and the colour (0.6, 0.5, 0.7).
        const uint32_t hash = static_cast<uint32_t>(std::hash<std::string>{}(rt->Frame_Clip()));
        const float hue = static_cast<float>(hash % 360) / 360.0f;
        glClearColor(0.4f + 0.4f * hue, 0.5f, 0.9f - 0.4f * hue, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui_renderer.Begin(target->Width(), target->Height());
        if (has_picture)
            ui_renderer.Draw(frame);
        else
        {
            // The time comes from the frame number at 30 per second, so the icon stands still when
            // the video does. In a 320 x 180 target it is 90 wide and swings up to 48 pixels
            // sideways and 18 up or down.
            const float t = static_cast<float>(rt->Frame_Index()) / 30.0f, size = std::min(w, h) * 0.5f;
            ui_renderer.Sprite({w * 0.5f - size * 0.5f + std::sin(t * 2.0f) * w * 0.15f,
                                h * 0.5f - size * 0.5f + std::cos(t * 3.0f) * h * 0.1f, size, size},
                               rt->Frame_Clip());
        }
        ui_renderer.End();
    }
}

void Sdl_Backend::Render_Frame(Engine& engine)
{
    if (!m->open)
        return;
    SDL_GL_MakeCurrent(m->window, m->gl);
    const double now = Seconds_Now();
    const float real_dt = m->last_render < 0.0 ? 0.0f : static_cast<float>(now - m->last_render);
    m->last_render = now;
    m->Update_Geometry();
    const int w = std::max(1, m->pixels_w), h = std::max(1, m->pixels_h);
    const Vec2 screen{static_cast<float>(w), static_cast<float>(h)};

    m->textures.Set_Content_Dir(engine.Content_Dir());
    m->audio.Set_Content_Dir(engine.Content_Dir());
    if (std::string font_error; !m->text.Set_Content_Dir(engine.Content_Dir(), font_error))
        Log::Warning("texts are not drawn: " + font_error);
    m->audio.Prepare_Scene_Sounds(engine);
    if (m->options.show_ads)
        m->ads.Attach_To_Current_Service();
    m->ads.Update(real_dt, screen);
    const bool ad_showing = m->ads.Panel().Showing();
    if (ad_showing && !m->ad_was_showing && Engine::Current())
        UI_Event_System::Get().Release_All_Pointers(); // the ad covers whatever was held
    m->ad_was_showing = ad_showing;

    // Item pictures a few at a time, the ones on screen first.
    m->item_icons.Draw_Due(engine);
    std::set<std::string> camera_targets;
    m->Draw_Render_Texture_Cameras(engine, camera_targets);
    m->ui_list.Build();
    m->Draw_Video_Frames(camera_targets);

    // Off screen when multisampled (resolved before it is shown) or kept for screenshots.
    const bool off_screen = m->samples > 0 || m->options.keep_frames;
    if (off_screen && !m->frame.Ensure(w, h, 24, m->samples))
    {
        // Some drivers refuse multisampled targets; draw without.
        m->samples = 0;
        if (!m->frame.Ensure(w, h, 24, 0))
            return;
    }
    if (off_screen)
        m->frame.Bind();
    else
    {
        if (m->frame.Valid())
            m->frame.Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
    }
    Camera* main_camera = Camera::Main();
    if (main_camera)
    {
        m->scene_list.Build(engine, *main_camera, screen.x / screen.y);
        m->scene_renderer.Draw(m->scene_list, w, h, static_cast<float>(now));
    }
    else
        m->scene_renderer.Draw_Sky_Only(Sky::Top(), Sky::Bottom(), w, h);

    m->ui_renderer.Begin(w, h);
    m->ui_renderer.Draw(m->ui_list);
    m->ads.Draw(m->ui_renderer, screen, Screen::Safe_Area(),
                m->options.show_ads && Services::Ads().Is_Banner_Shown(), now);
    m->ui_renderer.End();

    if (off_screen)
    {
        m->frame.Resolve();
        m->frame.Blit_To(0, w, h);
    }
    SDL_GL_SwapWindow(m->window);
    if (m->pace_frames)
    {
        // Without vsync the loop would spin as fast as it can and heat the machine for nothing.
        const double frame_period = 1.0 / 60.0, since = Seconds_Now() - m->last_swap;
        if (m->last_swap >= 0.0 && since < frame_period)
            SDL_Delay(static_cast<Uint32>((frame_period - since) * 1000.0));
        m->last_swap = Seconds_Now();
    }

    m->text.End_Frame();
    if (++m->frames % 120 == 0)
        m->textures.Collect_Released_Targets();
}

int Sdl_Backend::Finish_Item_Icons(Engine& engine)
{
    if (!m->open)
        return 0;
    SDL_GL_MakeCurrent(m->window, m->gl);
    m->textures.Set_Content_Dir(engine.Content_Dir());
    return m->item_icons.Draw_Due(engine, true);
}

// Leaves last_render and the off-screen frame untouched: the next Render_Frame sees the whole time
// since the previous one, and a screenshot still shows that earlier frame.
void Sdl_Backend::Render_Clear_Only()
{
    if (!m->open)
        return;
    SDL_GL_MakeCurrent(m->window, m->gl);
    m->Update_Geometry();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(1, m->pixels_w), std::max(1, m->pixels_h));
    glClearColor(Sky::Bottom().r, Sky::Bottom().g, Sky::Bottom().b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(m->window);
}

void Sdl_Backend::Finish()
{
    if (m->open)
        glFinish();
}

const std::string& Sdl_Backend::Renderer_Name() const
{
    // Empty until Open has a context; it keeps its text after Close.
    return m->renderer_name;
}

//-----------------------------------------------------------------------------
// [SECTION] Screenshots
//-----------------------------------------------------------------------------

bool Sdl_Backend::Save_Screenshot(const std::string& png_path, std::string& error)
{
    if (!m->open || !m->frame.Valid())
    {
        error = "no frame to save: the window is not open, nothing was drawn or frames are not kept";
        return false;
    }
    SDL_GL_MakeCurrent(m->window, m->gl);
    const int w = m->frame.Width(), h = m->frame.Height();
    // The last frame into the window's back buffer, then read from there.
    m->frame.Blit_To(0, w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // RGBA is the one format every GL reads back (WebGL refuses RGB).
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR)
    {
        error = "cannot read the window's pixels";
        return false;
    }
    // GL rows run bottom up, PNG rows top down; the picture is opaque, so alpha is dropped.
    const size_t row = static_cast<size_t>(w) * 3;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
    {
        const uint8_t* from = &pixels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4];
        uint8_t* to = &flipped[static_cast<size_t>(y) * row];
        for (int x = 0; x < w; ++x, from += 4, to += 3)
            std::copy_n(from, 3, to);
    }
    if (!stbi_write_png(png_path.c_str(), w, h, 3, flipped.data(), static_cast<int>(row)))
    {
        error = "cannot write " + png_path;
        return false;
    }
    return true;
}
