#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Game_Options.h"
#include "platform/backend/common/Save_Folder_Lock.h"

class Engine;

// One run of the game: the engine, the outside services, the save store and the main scene.
// Headless runs, the window, the scenario runner and the autoplay bot all drive it by frames.
class Game_App
{
public:
    explicit Game_App(Game_Options options);
    ~Game_App();
    Game_App(const Game_App&) = delete;
    Game_App& operator=(const Game_App&) = delete;

    // Opens the store, installs the services and loads the main scene; a failure is logged as
    // one error line and returned in error. before_scene runs
    // once the store is open and the services are in place, before any game code.
    bool Start(std::string& error, const std::function<void()>& before_scene = {});
    void Run_Frame(double dt);

    // As a phone sends the app away and back: going to the background writes the main save and
    // holds the game still (game time, physics, routines; the window holds the sound), coming
    // back lets it go on from where it was.
    void Enter_Background();
    void Enter_Foreground();
    bool Is_In_Background() const { return m_In_Background; }

    // As a player closing the app: the main save is written once, the scenes are torn down and
    // the store is closed normally.
    void Close();
    // As the app being killed: nothing more reaches the store.
    void Kill();

    bool Is_Running() const { return m_Engine != nullptr; }
    Engine& Get_Engine() { return *m_Engine; }
    // Saves (the outermost batches, lone writes included) of this run that did not reach the
    // file; still known once the game has closed.
    int Failed_Saves() const;
    const Game_Options& Options() const { return m_Options; }
    const std::string& Save_Dir() const { return m_Save_Dir; }

    // The user's data folder, as the window backend's preference path would give it; empty when
    // the user has none.
    static std::string Default_Save_Dir();
    // The content folder when none is given: beside the program, else the install's share folder.
    // Empty with the places tried in error when neither holds one.
    static std::string Find_Content_Dir(std::string& error);
    // Every component type of the engine and the game, before any scene is read (idempotent).
    static void Register_Types();

private:
    // The save folder made (private to the player), locked against a second game, and free of
    // anything planted in the place of the game's files.
    bool Prepare_Save_Dir(std::string& error);
    void Tear_Down();

    Game_Options m_Options;
    std::string m_Save_Dir;
    Save_Folder_Lock m_Lock;
    bool m_In_Background = false;
    int m_Failed_Saves = 0; // of the last run, once it has closed
    std::unique_ptr<Engine> m_Engine;
};
