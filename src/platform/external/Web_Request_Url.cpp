// Which addresses Web_Request fetches: the same rule for every build's transfers.
#include "platform/external/Web_Request.h"

#include <cctype>
#include <string_view>

namespace
{
// Only `text` is lowered, so `prefix` must be given in lowercase.
bool Starts_With_No_Case(const std::string& text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}
} // namespace

bool Web_Request::Is_Http_Url(const std::string& url)
{
    size_t host = 0;
    if (Starts_With_No_Case(url, "http://"))
        host = 7;
    else if (Starts_With_No_Case(url, "https://"))
        host = 8;
    else
        return false;
    return url.size() > host && url[host] != '/';
}
