/*
 * Advances a clip on game time and writes the frame index to a named texture when it changes. The
 * played time decides the frame, while m_Frame remembers the last one shown, with -1 meaning none.
 * Starting, switching clips and updating all write through Show_Frame.
 */
#include "platform/render/Video_Player.h"

#include <cmath>

#include "platform/render/Render_Texture.h"
#include "platform/scene/Engine.h"

STOMP_REGISTER_COMPONENT(Video_Player);

void Video_Player::Reflect(Reflector& r)
{
    r.Field("Clip", &Video_Player::Clip)
        .Field("Target_Texture", &Video_Player::Target_Texture)
        .Field("Looping", &Video_Player::Looping)
        .Field("Play_On_Awake", &Video_Player::Play_On_Awake)
        .Field("Playback_Speed", &Video_Player::Playback_Speed);
    r.Method("Play", &Video_Player::Play).Method("Stop", &Video_Player::Stop);
}

void Video_Player::Set_Clip(const Video_Clip& clip)
{
    // Only names are compared: a clip of the same name with another rate or count keeps the
    // current position.
    const bool same = clip.Name == Clip.Name;
    Clip = clip;
    if (!same)
    {
        m_Time = 0.0;
        m_Frame = -1;
        if (m_Playing)
            Show_Frame(0);
    }
}

void Video_Player::Play()
{
    if (!Clip.Is_Set())
        return;
    m_Playing = true;
    m_Time = 0.0;
    // Forgetting the shown frame makes Show_Frame write frame 0 even if it was already showing.
    m_Frame = -1;
    Show_Frame(0);
}

void Video_Player::Stop()
{
    m_Playing = false;
    m_Time = 0.0;
    m_Frame = -1;
}

void Video_Player::On_Enable()
{
    if (Play_On_Awake)
        Play();
}

void Video_Player::On_Disable()
{
    Stop();
}

void Video_Player::Update()
{
    if (!m_Playing || !Clip.Is_Set())
        return;
    m_Time += double(Engine::Get().Delta_Time()) * Playback_Speed;
    int frame = int(std::floor(m_Time * Clip.Frame_Rate));
    if (frame >= Clip.Frame_Count)
    {
        if (Looping)
        {
            // With 30 frames at 10 per second, time 3.25 wraps to 0.25 and frame 2. The remainder
            // on the next line keeps rounding from yielding Frame_Count itself.
            m_Time = std::fmod(m_Time, double(Clip.Length()));
            frame = int(std::floor(m_Time * Clip.Frame_Rate)) % Clip.Frame_Count;
        }
        else
        {
            frame = Clip.Frame_Count - 1;
            m_Playing = false;
        }
    }
    Show_Frame(frame);
}

void Video_Player::Show_Frame(int frame)
{
    if (frame == m_Frame)
        return;
    m_Frame = frame;
    // Looked up by name at each write, so no pointer to a released texture is kept.
    if (Render_Texture* texture = Render_Texture::Find(Target_Texture))
        texture->Set_Frame(Clip.Name, frame);
}
