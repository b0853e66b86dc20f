#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// Checks the connection for as long as the game runs and shows a blocking notice while the
// device is offline: every 10 seconds while online, every 5 while offline, one request at a time.
class Internet_Checker : public Component
{
public:
    static constexpr float Online_Period = 10.0f;
    static constexpr float Offline_Period = 5.0f;

    Ref<Game_Object> Screen_Blocker;
    // The page asked for; empty: the address from the content settings.
    std::string Check_Url;
    // Whether the last answer came; the blocker keeps its scene state until then.
    bool Has_Answer = false;
    bool Is_Online = false;

    // Tools and tests run without a connection check unless they ask for one; the game's
    // window turns it on.
    static void Set_Enabled_For_Run(bool enabled);
    static bool Is_Enabled_For_Run();

    static void Reflect(Reflector& r);

    void Start() override;

    void Check_Connection();

private:
    bool In_Flight = false;

    void On_Answer(bool connected);
};
