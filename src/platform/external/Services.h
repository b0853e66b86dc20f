#pragma once

#include "platform/external/Ad_Service.h"
#include "platform/external/Analytics_Service.h"
#include "platform/external/Attribution_Service.h"
#include "platform/external/Audio_Ad_Service.h"
#include "platform/external/Haptics.h"
#include "platform/external/In_Game_Ad_Service.h"
#include "platform/external/Remote_Config_Service.h"
#include "platform/external/Store_Review_Service.h"

#include <string>

class Stand_In_Ad_Service;
class Stand_In_Remote_Config_Service;
class Stand_In_Analytics_Service;
class Stand_In_Attribution_Service;
class Stand_In_Audio_Ad_Service;
class Stand_In_In_Game_Ad_Service;
class Stand_In_Store_Review_Service;

// Where the game finds the outside services. The stand-ins are installed on first use (events
// then stay in memory); Install_Stand_Ins gives them the save folder for their event files.
// Main thread only.
class Services
{
public:
    static Ad_Service& Ads();
    static Remote_Config_Service& Remote_Config();
    static Analytics_Service& Analytics();
    static Attribution_Service& Attribution();
    static Audio_Ad_Service& Audio_Ads();
    static In_Game_Ad_Service& In_Game_Ads();
    static Store_Review_Service& Store_Review();
    static ::Haptics& Haptics();

    // Fresh stand-ins; analytics and attribution append to "analytics.jsonl" and
    // "attribution.jsonl" in `save_dir` (nowhere when it is empty).
    static void Install_Stand_Ins(const std::string& save_dir);
    // Drops every service (listeners included); results still pending for them are discarded.
    static void Reset();

    // The stand-ins themselves, for tests and the scenario runner to steer and read.
    static Stand_In_Ad_Service& Stand_In_Ads();
    static Stand_In_Remote_Config_Service& Stand_In_Remote_Config();
    static Stand_In_Analytics_Service& Stand_In_Analytics();
    static Stand_In_Attribution_Service& Stand_In_Attribution();
    static Stand_In_Audio_Ad_Service& Stand_In_Audio_Ads();
    static Stand_In_In_Game_Ad_Service& Stand_In_In_Game_Ads();
    static Stand_In_Store_Review_Service& Stand_In_Store_Review();
};
