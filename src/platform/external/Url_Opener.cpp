/*
 * Filters addresses, then either hands them to the host or, in record mode, collects them. The
 * mode and the list are process-wide and share one mutex.
 */
#include "platform/external/Url_Opener.h"

#include "platform/external/Web_Request.h"
#include "platform/util/Log.h"

#include "platform/backend/Host.h"

#include <mutex>
#include <utility>

namespace
{
std::mutex g_Mutex;
bool g_Record = false;
std::vector<std::string> g_Opened;
// A refused address may hold line breaks; the log keeps one line per message.
std::string Printable(const std::string& url)
{
    std::string text = url;
    for (char& c : text)
    {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and turn
        // into '?', spoiling UTF-8 text.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return text;
}
} // namespace

bool Url_Opener::Is_Openable(const std::string& url)
{
    if (!Web_Request::Is_Http_Url(url))
        return false;
    // Rejects spaces, control characters and DEL anywhere in the address; bytes from 0x80 up pass.
    for (unsigned char c : url)
    {
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

bool Url_Opener::Open(const std::string& url)
{
    if (!Is_Openable(url))
    {
        Log::Warning("Url_Opener: not opening \"" + Printable(url) +
                     "\": only http:// and https:// links without spaces");
        return false;
    }
    // Held through the launch too, so a mode change waits for an Open in progress.
    std::lock_guard lock(g_Mutex);
    if (g_Record)
    {
        g_Opened.push_back(url);
        return true;
    }
    std::string problem;
    if (!Host::Open_Url(url, problem))
    {
        Log::Warning("Url_Opener: could not open \"" + url + "\": " + problem);
        return false;
    }
    return true;
}

void Url_Opener::Set_Record_Mode(bool record)
{
    std::lock_guard lock(g_Mutex);
    g_Record = record;
}

std::vector<std::string> Url_Opener::Take_Opened()
{
    std::lock_guard lock(g_Mutex);
    return std::exchange(g_Opened, {});
}
