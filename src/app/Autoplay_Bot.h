#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/external/Listener_List.h"

class Game_App;
class Game_Object;
class Scenario_Input;

// Plays as a player would: holds to step with varied hold times, looks at what lies ahead
// and steps over most failing objects (not all), clicks through the end screens (now and
// then taking the multiplier video), retries or revives after a failure, closes popups.
// It has a random generator of its own, so it never moves the game's random sequence.
class Autoplay_Bot
{
public:
    struct Attempt
    {
        int index = 0;
        std::string scene;
        std::string trip;    // the bonus list being played, empty on a regular level
        int trip_level = -1; // the level's place in that list
        std::string outcome; // "completed", "failed" or "travelled" (left at an airport for a trip)
        int multiplier = 1;
        int coins = 0;
        int tickets = 0;
        int steps = 0;
        int revives = 0;
        bool fever = false; // the fever mode ran at some point of the attempt
        double game_seconds = 0.0;
    };

    Autoplay_Bot(Scenario_Input& input, uint32_t seed);
    ~Autoplay_Bot();
    Autoplay_Bot(const Autoplay_Bot&) = delete;
    Autoplay_Bot& operator=(const Autoplay_Bot&) = delete;

    // Looks at the game and acts; call once before every frame.
    void Frame(Game_App& app);
    // Lets go of a held press and stops following the game (the bot hands control back).
    void Stop(Game_App& app);

    std::function<void(const Attempt&)> On_Attempt_End;
    // The line a run prints for an ended attempt (number counts from 1), without its newline.
    static std::string Attempt_Line(int number, const Attempt& attempt);
    int Attempts_Ended() const { return m_Attempts_Ended; }
    int Items_Bought() const { return m_Items_Bought; }

private:
    void On_Event(const std::string& event, Game_App& app);
    void Play_Step(Game_App& app);
    bool Handle_Screens(Game_App& app);
    // Back_Button::Is_Window for the index-th child of the interface root.
    bool Is_Window(size_t index, const Game_Object& o);
    float Choose_Hold(Game_App& app);
    float Next_Float(); // 0..1
    void End_Attempt(Game_App& app, const char* outcome);
    void Begin_Attempt(Game_App& app);
    // A trip it can pay for with the tickets it holds (the first in display order); empty if none.
    static std::string Affordable_Trip();
    void Random_Unlock();
    // Now and then, before a level, buys an item it can afford and wears it.
    void Shop();

    Scenario_Input& m_Input;
    uint64_t m_Rng;
    Subscription m_Events;
    Game_App* m_App = nullptr;

    bool m_Holding = false;
    double m_Release_At = 0.0;
    double m_Next_Action_At = 0.0;
    double m_Time = 0.0;

    bool m_In_Attempt = false;
    bool m_Completed = false;
    Attempt m_Attempt;
    double m_Attempt_Start = 0.0;
    int m_Attempts_Ended = 0;
    int m_Items_Bought = 0;
    double m_Screen_Seen_At = -1.0;
    enum class e_Fail_Choice
    {
        Undecided,
        Revive,
        Retry
    };
    e_Fail_Choice m_Fail_Choice = e_Fail_Choice::Undecided;
    // Whether the completed screen's multiplier video is taken, decided once per showing.
    enum class e_Video_Choice
    {
        Undecided,
        Watch,
        Decline
    };
    e_Video_Choice m_Video_Choice = e_Video_Choice::Undecided;
    // Child names under the interface root as last seen, and whether each is a window's (an
    // empty name is none's).
    std::vector<std::pair<std::string, bool>> m_Window_Names;
};
