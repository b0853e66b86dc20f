#pragma once

#include <string>

class Audio_Source;

// Where sounds really play. The SDL backend installs one; without one (headless, tests)
// sources keep their state and nothing is heard. Calls come on the main thread.
class Audio_Output
{
public:
    virtual ~Audio_Output() = default;

    // The source started its clip from the beginning (also when it was already playing).
    virtual void Source_Started(Audio_Source& source) = 0;
    // Stopped by the game, disabled or destroyed; not called when a clip ends on its own.
    virtual void Source_Stopped(Audio_Source& source) = 0;
    virtual void Set_Muted(Audio_Source& source, bool muted) = 0;
    // Volume, pitch or looping changed while playing.
    virtual void Source_Changed(Audio_Source& source) = 0;

    static Audio_Output* Get() { return s_Output; }
    // The output is not owned; pass null to remove it.
    static void Set(Audio_Output* output) { s_Output = output; }

private:
    static inline Audio_Output* s_Output = nullptr;
};
