/*
 * Carries one session of the game from its save folder to its last frame. Start readies and locks
 * the folder, finds the content, creates the engine, opens its store and then loads the settings,
 * materials, sounds and main scene; Run_Frame moves all that on. A non-null m_Engine is the mark
 * of a running game, and the frame, background and closing calls do nothing without it. Close and
 * Kill both end the session through Tear_Down, then release the folder's lock; they differ in
 * whether the game may still save.
 */
#include "app/Game_App.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/Register_Game_Types.h"
#include "platform/audio/Audio_Clip.h"
#include "platform/backend/Host.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Analytics_Service.h"
#include "platform/external/Stand_In_Attribution_Service.h"
#include "platform/external/Stand_In_Remote_Config_Service.h"
#include "platform/external/Url_Opener.h"
#include "platform/physics/Physics_World.h"
#include "platform/reflect/Register_Platform_Types.h"
#include "platform/render/Material_Library.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Engine.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/UI_Event_System.h"
#include "platform/util/Clock.h"
#include "platform/util/Dev_Keys.h"
#include "platform/util/Log.h"
#include "platform/util/Log_Capture.h"
#include "platform/util/Main_Thread_Queue.h"
#include "platform/util/Random.h"
#include "progression/Internet_Checker.h"

namespace fs = std::filesystem;

Game_App::Game_App(Game_Options options) : m_Options(std::move(options)) {}

// Dropping a running game counts as a normal quit. After Close or Kill the engine is already gone,
// so a killed game does not get to save here after all.
Game_App::~Game_App()
{
    if (m_Engine)
        Close();
}

std::string Game_App::Default_Save_Dir()
{
    std::string dir = Host::User_Data_Dir();
    if (dir.empty())
        return "";
    // "/data/stomp//" becomes "/data/stomp"; the size test keeps a lone "/" from being cut to an
    // empty string, which the caller would read as having no folder.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

bool Game_App::Prepare_Save_Dir(std::string& error)
{
    m_Save_Dir = m_Options.save_dir.empty() ? Default_Save_Dir() : m_Options.save_dir;
    if (m_Save_Dir.empty())
    {
        // A save in whatever folder the game was started from would be lost at the next start.
        error =
            "no folder for the save: neither XDG_DATA_HOME nor HOME names a folder and the account has no "
            "home (give --save-dir DIR)";
        return false;
    }
    std::string problem;
    if (!Host::Make_Folder(m_Save_Dir, problem))
    {
        error = m_Save_Dir + ": cannot create the save folder (" + problem + ")";
        return false;
    }
    // Taken before the files are looked at, so a folder in use by another game is refused first,
    // with the lock's own error.
    if (!m_Lock.Take(m_Save_Dir, error))
        return false;
    const std::string events_dir = m_Options.events_dir.empty() ? m_Save_Dir : m_Options.events_dir;
    for (const fs::path& file :
         {fs::path(m_Save_Dir) / "save.db", fs::path(events_dir) / Stand_In_Analytics_Service::File_Name,
          fs::path(events_dir) / Stand_In_Attribution_Service::File_Name})
        if (!Host::Check_Own_File(file.string(), problem))
        {
            error = file.string() + ": " + problem + "; the game keeps only its own files there";
            m_Lock.Release();
            return false;
        }
    return true;
}

void Game_App::Register_Types()
{
    Register_Platform_Types();
    Register_Game_Types();
}

std::string Game_App::Find_Content_Dir(std::string& error)
{
    // A build tree keeps content beside the program; an install keeps it under the prefix.
    const std::string program = Host::Program_Dir();
    std::vector<std::string> tried;
    if (!program.empty())
    {
        for (const fs::path& candidate :
             {fs::path(program) / "content", fs::path(program) / ".." / "share" / "stomp" / "content"})
        {
            // For a program in /opt/stomp/bin the places are /opt/stomp/bin/content and
            // /opt/stomp/share/stomp/content. Normalising works on the text alone and folds
            // "bin/.." away, so the error lists readable paths.
            const fs::path place = candidate.lexically_normal();
            if (Host::Path_Kind(place.string()) == Host::e_Path_Kind::Folder)
                return place.string();
            tried.push_back(place.string());
        }
    }
    error = "content folder not found (tried ";
    for (size_t i = 0; i < tried.size(); ++i)
        error += (i ? ", " : "") + tried[i];
    error += tried.empty() ? "nowhere: the program's own folder is unknown; give --content DIR)"
                           : "; give --content DIR)";
    return "";
}

bool Game_App::Start(std::string& error, const std::function<void()>& before_scene)
{
    if (m_Engine)
        return true;
    Register_Types();
    if (!Prepare_Save_Dir(error))
    {
        Log::Error(error);
        return false;
    }
    // Game_Options starts with the relative path "content", so the search runs only for a caller
    // that emptied it. The folder found is kept in m_Options, where Options() shows it.
    if (m_Options.content_dir.empty())
    {
        m_Options.content_dir = Find_Content_Dir(error);
        if (m_Options.content_dir.empty())
        {
            Log::Error(error);
            return false;
        }
    }
    if (Host::Path_Kind(m_Options.content_dir) != Host::e_Path_Kind::Folder)
    {
        error = m_Options.content_dir + ": content folder not found";
        Log::Error(error);
        return false;
    }

    if (m_Options.seed)
        Random::Seed(*m_Options.seed);
    else
        Random::Seed(uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (m_Options.clock)
        Clock::Set_Fixed(*m_Options.clock);

    // The save store is the engine's own, so the engine comes first.
    m_Engine = std::make_unique<Engine>();
    // Made absolute so that a later change of the working folder does not move the content.
    m_Engine->Set_Content_Dir(fs::absolute(m_Options.content_dir).string());
    m_Failed_Saves = 0;
    m_Engine->Store().Open((fs::path(m_Save_Dir) / "save.db").string());
    Dev_Keys::Set_Enabled(m_Options.development);
    // Drops work that something earlier in this process may have left queued, before the new game
    // can run it.
    Main_Thread_Queue::Clear();
    Services::Install_Stand_Ins(m_Options.events_dir.empty() ? m_Save_Dir : m_Options.events_dir);
    Services::Stand_In_Remote_Config().Set_Source(m_Options.remote_config);
    Url_Opener::Set_Record_Mode(!m_Options.open_urls);
    Internet_Checker::Set_Enabled_For_Run(m_Options.check_connectivity);

    // From here on a failure leaves through Close, because the engine and services are in place: a
    // bare return would keep m_Engine set, and the next Start would report a running game.
    if (!Content_Settings::Load(m_Engine->Content_Dir(), error))
    {
        Log::Error(error);
        Close();
        return false;
    }
    const Content_Settings& settings = Content_Settings::Current();
    m_Engine->Set_Fixed_Delta_Time(settings.Fixed_Step);
    Physics_World& physics = Physics_World::Of(*m_Engine);
    physics.Set_Layer_Names(settings.Layers);
    for (auto& [a, b] : settings.Ignored_Pairs)
        physics.Set_Layers_Collide(a, b, false);
    // Every module in place before the first frame, in the order the frame runs them.
    Tween_Manager::Of(*m_Engine);
    UI_Event_System::Get();
    // A file that cannot be read at all stops the start, as the settings do; a bad entry is
    // logged and skipped.
    {
        Log_Capture capture; // the reader has logged why; the same line is the error
        if (!Material_Library::Load_Content(m_Engine->Content_Dir()) ||
            !Audio_Clip::Load_Content(m_Engine->Content_Dir()))
        {
            // Copied before Close, so that nothing logged while closing can become the last line,
            // which is the one handed back as the error.
            const std::vector<Log_Capture::Line> lines = capture.Lines();
            error = lines.empty() ? "the content's materials or sounds cannot be read" : lines.back().text;
            Close();
            return false;
        }
    }
    if (before_scene)
        before_scene();

    if (!m_Engine->Load_Scene_Now(m_Options.main_scene, &error)) // the engine logs it
    {
        Close();
        return false;
    }
    // The publisher's service fetches at start; the values reach the game a few frames later.
    if (!m_Options.remote_config.empty())
        Services::Remote_Config().Fetch();
    return true;
}

int Game_App::Failed_Saves() const
{
    return m_Engine ? m_Engine->Store().Failed_Saves() : m_Failed_Saves;
}

void Game_App::Run_Frame(double dt)
{
    if (!m_Engine || m_In_Background)
        return;
    // Moved on before the engine's frame, so code in that frame reads the new time: sixty frames
    // of 1/60 add one second. A clock that is not fixed is left alone.
    if (Clock::Is_Fixed())
        Clock::Advance(dt);
    m_Engine->Run_Frame(dt);
}

// Needs a live engine; Close and Kill check for it first. The failure count is copied out because
// the store goes with the engine. The queue is cleared and the services reset only afterwards, so
// scenes being torn down still find the services installed, and anything they queue on the way out
// is dropped.
void Game_App::Tear_Down()
{
    m_Failed_Saves = m_Engine->Store().Failed_Saves();
    m_Engine.reset(); // its store closes after its scenes have gone
    Main_Thread_Queue::Clear();
    Services::Reset();
}

void Game_App::Enter_Background()
{
    if (!m_Engine || m_In_Background)
        return;
    // Set before the event is raised, so a listener that asks already sees the game in the
    // background, and a repeated call raises no second event.
    m_In_Background = true;
    m_Engine->Raise_App_Event(Engine::e_App_Event::Will_Enter_Background);
}

void Game_App::Enter_Foreground()
{
    if (!m_Engine || !m_In_Background)
        return;
    m_In_Background = false;
    m_Engine->Raise_App_Event(Engine::e_App_Event::Did_Enter_Foreground);
}

void Game_App::Close()
{
    if (!m_Engine)
        return;
    // Raised while the store is still open, as this is the last chance to write the save. The lock
    // goes last, so a second game cannot take the folder while this one's file is in use.
    m_Engine->Raise_App_Event(Engine::e_App_Event::Will_Quit);
    m_In_Background = false;
    Tear_Down();
    m_Lock.Release();
}

void Game_App::Kill()
{
    if (!m_Engine)
        return;
    m_In_Background = false;
    // Cut the store off first so nothing the teardown does can reach it.
    m_Engine->Store().Simulate_Crash();
    // No Will_Quit is raised on this path, so the game gets no signal to save.
    Tear_Down();
    m_Lock.Release(); // as the system does for a process that ends
}
