#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

// A sound player on an object. Its state runs on game time: a clip started with Play is
// playing for its duration divided by the pitch, for ever when looping. The fields can be
// written directly; changes reach the audio output on the next frame, or at once through the
// setters.
class Audio_Source : public Component
{
public:
    std::string Clip;
    bool Loop = false;
    bool Mute = false;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Play_On_Awake = false;

    static void Reflect(Reflector& r);

    // Starts Clip from the beginning, restarting it when it plays.
    void Play();
    void Stop();
    bool Is_Playing() const { return m_Playing; }
    // Seconds played of the current clip (pitch applied).
    float Time() const { return float(m_Time); }

    void Set_Mute(bool mute);
    void Set_Pitch(float pitch);
    void Set_Loop(bool loop);

    void On_Enable() override;
    void On_Disable() override;
    void Update() override;

private:
    void Sync_Output();
    // The duration of Clip in the clip registry.
    float Clip_Length();

    bool m_Playing = false;
    double m_Time = 0.0; // frame times summed in double: a clip ends on the frame it should
    // What the output was last told.
    bool m_Sent_Mute = false;
    float m_Sent_Volume = 1.0f;
    float m_Sent_Pitch = 1.0f;
    bool m_Sent_Loop = false;
    // The last duration looked up, for which clip name and registry generation.
    std::string m_Length_Clip;
    uint64_t m_Length_Generation = 0;
    float m_Length = 0.0f;
};
