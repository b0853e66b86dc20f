#pragma once

#include <mutex>
#include <string>
#include <vector>

// While alive, records every log line from any thread. Tests and the scenario runner's
// "log" dump read the lines back; several captures may be alive at once.
class Log_Capture
{
public:
    struct Line
    {
        std::string level; // "INFO", "WARNING" or "ERROR"
        std::string text;
        bool operator==(const Line&) const = default;
    };

    Log_Capture();
    ~Log_Capture();
    Log_Capture(const Log_Capture&) = delete;
    Log_Capture& operator=(const Log_Capture&) = delete;

    std::vector<Line> Lines() const;
    // The lines so far; the capture starts empty again.
    std::vector<Line> Take_Lines();
    // The texts alone, in order, for quick checks.
    std::vector<std::string> Texts() const;

    // Called by Log for each line; hands it to every live capture.
    static void Deliver(const char* level, std::string_view text);

private:
    mutable std::mutex Lines_Mutex;
    std::vector<Line> Captured;
};
