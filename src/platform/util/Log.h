#pragma once

#include <string>
#include <string_view>

// The engine's log: plain text lines at three levels. Lines go to the terminal (stderr) and
// to every live Log_Capture. Safe to call from any thread.
class Log
{
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // An error that must reach the terminal in every mode (a save that failed): written as Error,
    // and to stderr even while the terminal is quiet.
    static void Alert(std::string_view text);

    // Silences the terminal only; the captures still receive every line.
    static void Set_Quiet(bool quiet);
    static bool Is_Quiet();
};
