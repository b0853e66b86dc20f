#pragma once

#include <string>

// Progress of a scene load or unload; done is set on the frame it completes.
struct Async_Operation
{
    bool done = false;
    bool failed = false;
    std::string error; // why it failed, as logged
};
