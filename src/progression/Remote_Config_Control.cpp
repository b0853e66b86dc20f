/*
 * Takes over the remote values once, then tells whoever waits for them. The notification
 * registered in Awake leads to FetchComplete, which fills Config_Values, calls the listeners and
 * last runs the onInitialized hook. Get_Config_Value parses the stored text at each call, so
 * before the takeover it reads the defaults.
 */
#include "progression/Remote_Config_Control.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/util/Log.h"

void Remote_Config_Control::Reflect(Reflector& r)
{
    r.Field("Fetch_In_Editor", &Remote_Config_Control::Fetch_In_Editor);
    r.Field("isInitialized", &Remote_Config_Control::isInitialized);
    r.Field("Config_Values", &Remote_Config_Control::Config_Values);
    r.Method("FetchComplete", &Remote_Config_Control::FetchComplete);
    // Queries and steps a script may call as well.
    r.Method("Get_Config_Value", &Remote_Config_Control::Get_Config_Value);
    r.Method("CallbacksOnOnInitialized", &Remote_Config_Control::CallbacksOnOnInitialized);
}
STOMP_REGISTER_COMPONENT(Remote_Config_Control);

void Remote_Config_Control::Awake()
{
    Ref<Remote_Config_Control> self(this);
    // The service fetches on its own at start; the values come through this notification.
    Service_Listener = Services::Remote_Config().Add_Initialised_Listener(
        [self](bool success)
        {
            if (auto* control = self.Get())
                control->CallbacksOnOnInitialized(success);
        });
}

void Remote_Config_Control::On_Destroy()
{
    Services::Remote_Config().Remove_Initialised_Listener(Service_Listener);
}

void Remote_Config_Control::CallbacksOnOnInitialized(bool)
{
    // The success flag is ignored: a failed start completes too, so the listeners are told either
    // way.
    FetchComplete();
}

void Remote_Config_Control::FetchComplete()
{
    if (isInitialized)
        return;
    // Set before anyone is told, so a listener that calls FetchComplete again returns at once.
    isInitialized = true;
    // No build runs on a phone yet: every run is a development run outside a device, which
    // takes the remote values only when the scene asks for it.
    if (!Fetch_In_Editor)
        Log::Info("Remote Config is not updated. We're in the editor!");
    else
    {
        const auto& service = Services::Remote_Config();
        // Asks only for the keys already listed; the empty fallback text later reads as 0.
        for (auto& [key, value] : Config_Values)
            value = service.Get_String(key, "");
        Log::Info("Remote config is updated");
    }
    Remote_Config_Listeners.Call();
    // Moved out and cleared before the call, so the hook runs once and may set a new one itself.
    if (auto hook = std::move(onInitialized))
    {
        onInitialized = nullptr;
        hook();
    }
}

int Remote_Config_Control::Get_Config_Value(const std::string& key) const
{
    for (const auto& [name, value] : Config_Values)
        if (name == key)
            return Parse_Value(value);
    return 0;
}

int Remote_Config_Control::Parse_Value(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // "12" gives 12. "12a" stops before the end and 3000000000 fits 64 bits but not 32, so both
    // give 0.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return 0;
    return int(value);
}
