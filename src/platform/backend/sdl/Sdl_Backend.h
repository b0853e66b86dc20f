#pragma once

#include <functional>
#include <memory>
#include <string>

class Engine;

struct Window_Options
{
    int width = 540;
    int height = 960;
    bool vsync = true;
    std::string title = "Stomp City";
    // Show the stand-in ad service's ads as panels the player closes; without it the ads
    // answer as scripted, as they do headless.
    bool show_ads = true;
    // Frames drawn off screen and kept, so screenshots can read them back. Without it (and
    // without multisampling) frames go straight to the window: no copy of every pixel.
    bool keep_frames = false;
    // Shrink a window taller than the desktop to fit it; off, the window is the size asked for
    // (a script's screen size), the virtual screen of a test being large enough.
    bool fit_desktop = true;
};

// The game on screen: a window with an OpenGL 3.3 view of the loaded scenes and their
// interface, sound through SDL_mixer, pointer input from touch, mouse and keyboard. It reads
// the scene and never drives game logic, so a frame costs the game the same with or without it.
// F11 toggles full screen; Escape (or a game controller's east button) calls the back handler;
// Space (or the south button) holds to step.
class Sdl_Backend
{
public:
    Sdl_Backend();
    ~Sdl_Backend();
    Sdl_Backend(const Sdl_Backend&) = delete;
    Sdl_Backend& operator=(const Sdl_Backend&) = delete;

    // Window, GL context and audio (any SDL audio driver, the dummy one included; without
    // audio the game still runs, silent). False with `error` set when there is no window.
    bool Open(const Window_Options& options, std::string& error);
    // Handles the window's events and routes input; false once the window was closed.
    bool Process_Events();
    // Draws the main camera's view of the loaded scenes, then every canvas, then ads; shows it.
    void Render_Frame(Engine& engine);
    // Draws every item icon still due at once, where a frame draws a few: before a picture is
    // kept, so that it shows the items as a player sees them once they are ready. Returns how
    // many it drew.
    int Finish_Item_Icons(Engine& engine);
    // A frame that only clears the window and shows it (the floor of what a frame costs).
    void Render_Clear_Only();
    // Waits until the GL has drawn everything asked of it.
    void Finish();
    const std::string& Renderer_Name() const;
    // The last frame drawn, as a PNG.
    bool Save_Screenshot(const std::string& png_path, std::string& error);
    void Set_Back_Handler(std::function<void()> handler);
    // Called with true when the app goes to the background (a phone's home button, a minimised
    // window) and false when it comes back; the window holds the sound meanwhile.
    void Set_Background_Handler(std::function<void(bool)> handler);
    bool Is_In_Background() const;
    // Goes to the background at once, as the system's notice that it will suspend or end the
    // app asks (and a page being hidden in a browser); Process_Events brings it back.
    void Enter_Background_Now();
    // Sleeps until an event arrives or ms have passed (the event stays for Process_Events).
    void Wait_For_Events(int ms);
    // Seconds on a steady clock.
    double Seconds_Now();
    void Close();

    bool Is_Open() const;

private:
    struct State;
    std::unique_ptr<State> m;
};
