#include "platform/external/Services.h"

#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/external/Stand_In_Analytics_Service.h"
#include "platform/external/Stand_In_Attribution_Service.h"
#include "platform/external/Stand_In_Audio_Ad_Service.h"
#include "platform/external/Stand_In_In_Game_Ad_Service.h"
#include "platform/external/Stand_In_Remote_Config_Service.h"
#include "platform/external/Stand_In_Store_Review_Service.h"

#include <filesystem>
#include <memory>

namespace
{
struct Installed
{
    Stand_In_Ad_Service Ads;
    Stand_In_Remote_Config_Service Remote_Config;
    Stand_In_Analytics_Service Analytics;
    Stand_In_Attribution_Service Attribution;
    Stand_In_Audio_Ad_Service Audio_Ads;
    Stand_In_In_Game_Ad_Service In_Game_Ads;
    Stand_In_Store_Review_Service Store_Review;
    Haptics Haptic_Pulses;

    explicit Installed(const std::string& save_dir)
        : Analytics(Event_File(save_dir, Stand_In_Analytics_Service::File_Name)),
          Attribution(Event_File(save_dir, Stand_In_Attribution_Service::File_Name))
    {
    }

    // Static, so the constructor can call it while the members are still being built. With "saves"
    // and "analytics.jsonl" it gives the path of that file inside "saves".
    static std::string Event_File(const std::string& save_dir, const char* name)
    {
        // Joining an empty folder would give the bare file name, a file in the working directory,
        // so the empty path is passed on instead.
        if (save_dir.empty())
            return "";
        return (std::filesystem::path(save_dir) / name).string();
    }
};

std::unique_ptr<Installed> g_Installed;

Installed& Current()
{
    // Also reached after Reset: the next access quietly starts a new set that has no event files.
    if (!g_Installed)
        g_Installed = std::make_unique<Installed>("");
    return *g_Installed;
}
} // namespace

Ad_Service& Services::Ads()
{
    return Current().Ads;
}

Remote_Config_Service& Services::Remote_Config()
{
    return Current().Remote_Config;
}

Analytics_Service& Services::Analytics()
{
    return Current().Analytics;
}

Attribution_Service& Services::Attribution()
{
    return Current().Attribution;
}

Audio_Ad_Service& Services::Audio_Ads()
{
    return Current().Audio_Ads;
}

In_Game_Ad_Service& Services::In_Game_Ads()
{
    return Current().In_Game_Ads;
}

Store_Review_Service& Services::Store_Review()
{
    return Current().Store_Review;
}

Haptics& Services::Haptics()
{
    return Current().Haptic_Pulses;
}

void Services::Install_Stand_Ins(const std::string& save_dir)
{
    // Build the new set before dropping the old, so nothing reads a half-made one.
    auto fresh = std::make_unique<Installed>(save_dir);
    // The pointer switches to the new set before the old one is deleted, and deleting the old one
    // expires the handles its delayed calls check.
    g_Installed = std::move(fresh);
}

void Services::Reset()
{
    g_Installed.reset();
}

// The same object that Ads returns, seen as its concrete type, so an outcome set here is what the
// game's next request meets.
Stand_In_Ad_Service& Services::Stand_In_Ads()
{
    return Current().Ads;
}

Stand_In_Remote_Config_Service& Services::Stand_In_Remote_Config()
{
    return Current().Remote_Config;
}

Stand_In_Analytics_Service& Services::Stand_In_Analytics()
{
    return Current().Analytics;
}

Stand_In_Attribution_Service& Services::Stand_In_Attribution()
{
    return Current().Attribution;
}

Stand_In_Audio_Ad_Service& Services::Stand_In_Audio_Ads()
{
    return Current().Audio_Ads;
}

Stand_In_In_Game_Ad_Service& Services::Stand_In_In_Game_Ads()
{
    return Current().In_Game_Ads;
}

Stand_In_Store_Review_Service& Services::Stand_In_Store_Review()
{
    return Current().Store_Review;
}
