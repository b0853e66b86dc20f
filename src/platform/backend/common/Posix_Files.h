#pragma once

#include "platform/backend/Host.h"

#include <cstddef>
#include <string>

// Whole-file reads and private appends with the POSIX calls, shared by both hosts: on desktops
// and phones alike the player's data folder is a plain folder.
namespace Posix_Files
{
bool Read(const std::string& path, std::string& bytes, std::string& error, size_t max_bytes);
bool Append(const std::string& path, const std::string& text, std::string& error);
Host::e_Path_Kind Kind(const std::string& path);
bool Make_Folder(const std::string& path, std::string& error);
} // namespace Posix_Files
