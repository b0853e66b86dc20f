#pragma once

#include <string>

#include "platform/render/Video_Clip.h"
#include "platform/scene/Component.h"

// Plays a Video_Clip into a Render_Texture on game time: the frame index follows the time
// played, wrapping when looping, holding the last frame otherwise.
class Video_Player : public Component
{
public:
    Video_Clip Clip;
    std::string Target_Texture; // Render_Texture name
    bool Looping = true;
    bool Play_On_Awake = true;
    float Playback_Speed = 1.0f;

    static void Reflect(Reflector& r);

    void Set_Clip(const Video_Clip& clip);
    // From the first frame.
    void Play();
    // Stops and goes back to the first frame.
    void Stop();
    bool Is_Playing() const { return m_Playing; }
    int Frame() const { return m_Frame; }
    float Time() const { return float(m_Time); }

    void On_Enable() override;
    void On_Disable() override;
    void Update() override;

private:
    void Show_Frame(int frame);

    bool m_Playing = false;
    double m_Time = 0.0;
    int m_Frame = -1;
};
