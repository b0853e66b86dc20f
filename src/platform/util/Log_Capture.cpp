/*
 * Keeps a registry of live captures and appends a copy of each delivered line to all of them.
 * Locks are taken in the order registry, then a capture's own lines; taking them the other way
 * round could deadlock.
 */
#include "platform/util/Log_Capture.h"

#include <algorithm>

namespace
{
// Captures register here; Deliver holds this lock while it appends, so a capture can
// unregister while a worker thread is logging.
std::mutex& Registry_Mutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<Log_Capture*>& Registry()
{
    static std::vector<Log_Capture*> captures;
    return captures;
}
} // namespace

Log_Capture::Log_Capture()
{
    std::lock_guard lock(Registry_Mutex());
    Registry().push_back(this);
}

Log_Capture::~Log_Capture()
{
    // Waits for a Deliver in progress to finish, so this capture is not written to once it has
    // left the registry.
    std::lock_guard lock(Registry_Mutex());
    auto& captures = Registry();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<Log_Capture::Line> Log_Capture::Lines() const
{
    std::lock_guard lock(Lines_Mutex);
    return Captured;
}

std::vector<Log_Capture::Line> Log_Capture::Take_Lines()
{
    std::lock_guard lock(Lines_Mutex);
    std::vector<Line> taken;
    // Swapping under the lock means a line logged meanwhile lands either in this batch or the
    // next, never in both or neither.
    taken.swap(Captured);
    return taken;
}

std::vector<std::string> Log_Capture::Texts() const
{
    std::lock_guard lock(Lines_Mutex);
    std::vector<std::string> texts;
    texts.reserve(Captured.size());
    for (const Line& line : Captured)
        texts.push_back(line.text);
    return texts;
}

void Log_Capture::Deliver(const char* level, std::string_view text)
{
    std::lock_guard lock(Registry_Mutex());
    for (Log_Capture* capture : Registry())
    {
        std::lock_guard lines_lock(capture->Lines_Mutex);
        capture->Captured.push_back({level, std::string(text)});
    }
}
