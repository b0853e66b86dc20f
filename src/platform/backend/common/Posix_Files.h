#pragma once

#include "platform/backend/Host.h"

#include <cstddef>
#include <string>

// Whole-file reads and private appends with the POSIX calls, shared by both hosts: on desktops
// and phones alike the player's data folder is a plain folder.
namespace Posix_Files
{
// Only a regular file (links followed) of at most max_bytes is read: a pipe, a device or a folder
// in a file's place is refused at once, never waited on.
bool Read(const std::string& path, std::string& bytes, std::string& error, size_t max_bytes);
// Whether Read would take the file, without reading it.
bool Check(const std::string& path, std::string& error, size_t max_bytes);
bool Append(const std::string& path, const std::string& text, std::string& error);
Host::e_Path_Kind Kind(const std::string& path);
// The folder and its missing parents, each one it makes 0700 whatever the umask.
bool Make_Folder(const std::string& path, std::string& error);
// The desktop's data folder for the game (XDG_DATA_HOME, else ~/.local/share), made private to
// the player, ending in '/'. An empty or relative variable counts as unset; without HOME the home
// folder of the user's account serves, with a line that says so. Empty when the user has no home.
std::string Desktop_Data_Dir();
// Absent, or a regular file that is no link.
bool Check_Own(const std::string& path, std::string& error);
} // namespace Posix_Files
