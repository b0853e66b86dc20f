// The file calls of the host that are the same on every system the game runs on: the player's
// data folder is a plain folder, and what is read from disk is read with the same checks.
#include "platform/backend/Host.h"

#include "platform/backend/common/Posix_Files.h"

bool Host::Check_File(const std::string& path, std::string& error, size_t max_bytes)
{
    return Posix_Files::Check(path, error, max_bytes);
}

bool Host::Check_Own_File(const std::string& path, std::string& error)
{
    return Posix_Files::Check_Own(path, error);
}

bool Host::Make_Folder(const std::string& path, std::string& error)
{
    return Posix_Files::Make_Folder(path, error);
}

bool Host::Append_File(const std::string& path, const std::string& text, std::string& error)
{
    return Posix_Files::Append(path, text, error);
}
