#pragma once

#include <string>
#include <vector>

// Opens a web link in the system's browser. Only plain http:// and https:// addresses are
// accepted; the browser is started directly ("xdg-open" with the address as its argument),
// never through a shell, so an address cannot smuggle in a command.
class Url_Opener
{
public:
    // False, with a warning, for an address that is not a plain http(s) link or cannot be started.
    static bool Open(const std::string& url);

    static bool Is_Openable(const std::string& url);

    // Record mode (tests, headless runs): accepted addresses are kept instead of launched.
    static void Set_Record_Mode(bool record);
    // The addresses accepted in record mode so far; the list starts empty again.
    static std::vector<std::string> Take_Opened();
};
