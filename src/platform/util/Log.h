#pragma once

#include <string>
#include <string_view>

// The engine's log: plain text lines at three levels. Lines go to the terminal (stderr),
// to an optional file, and to every live Log_Capture. Safe to call from any thread.
class Log
{
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // An error that must reach the terminal in every mode (a save that failed): written as Error,
    // and to stderr even while the terminal is quiet.
    static void Alert(std::string_view text);

    // Silences the terminal only; the file and captures still receive every line.
    static void Set_Quiet(bool quiet);
    static bool Is_Quiet();

    // Also writes every line, with a timestamp, to this file (folders are created, the file is
    // truncated). An empty path stops file output. False, with an error line, when it cannot be opened.
    static bool Set_File(const std::string& path);
};
