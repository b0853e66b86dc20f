/*
 * Keeps the play state of one sound by counting frame time against the clip's length, and reports
 * changes to the installed output if there is one. Since the count does not depend on the output,
 * clips also end on time when nothing is heard. The fields may be written directly: Update
 * compares them with the m_Sent copies and passes on differences, while the setters do so at once
 * through Sync_Output.
 */
#include "platform/audio/Audio_Source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio_Clip.h"
#include "platform/audio/Audio_Output.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"

STOMP_REGISTER_COMPONENT(Audio_Source);

void Audio_Source::Reflect(Reflector& r)
{
    r.Field("Clip", &Audio_Source::Clip)
        .Field("Loop", &Audio_Source::Loop)
        .Field("Mute", &Audio_Source::Mute)
        .Field("Volume", &Audio_Source::Volume)
        .Field("Pitch", &Audio_Source::Pitch)
        .Field("Play_On_Awake", &Audio_Source::Play_On_Awake);
    r.Method("Play", &Audio_Source::Play).Method("Stop", &Audio_Source::Stop);
}

void Audio_Source::Play()
{
    m_Playing = true;
    m_Time = 0.0;
    // Source_Started hands over the whole source, so the current values count as sent; otherwise
    // the next Update would report them again.
    m_Sent_Mute = Mute;
    m_Sent_Volume = Volume;
    m_Sent_Pitch = Pitch;
    m_Sent_Loop = Loop;
    if (Audio_Output* out = Audio_Output::Get())
        out->Source_Started(*this);
}

void Audio_Source::Stop()
{
    // Asked before the flag is cleared, so stopping a silent source, as On_Disable may do, tells
    // the output nothing.
    const bool was_playing = Is_Playing();
    m_Playing = false;
    m_Time = 0.0;
    if (was_playing)
        if (Audio_Output* out = Audio_Output::Get())
            out->Source_Stopped(*this);
}

void Audio_Source::Set_Mute(bool mute)
{
    Mute = mute;
    Sync_Output();
}

void Audio_Source::Set_Pitch(float pitch)
{
    Pitch = pitch;
    Sync_Output();
}

void Audio_Source::Set_Loop(bool loop)
{
    Loop = loop;
    Sync_Output();
}

void Audio_Source::Sync_Output()
{
    Audio_Output* out = Audio_Output::Get();
    // Mute is passed on even while silent; volume, pitch and loop are reported only during play,
    // and Play marks them afresh anyway.
    if (Mute != m_Sent_Mute)
    {
        m_Sent_Mute = Mute;
        if (out)
            out->Set_Muted(*this, Mute);
    }
    if (Volume != m_Sent_Volume || Pitch != m_Sent_Pitch || Loop != m_Sent_Loop)
    {
        m_Sent_Volume = Volume;
        m_Sent_Pitch = Pitch;
        m_Sent_Loop = Loop;
        if (out && Is_Playing())
            out->Source_Changed(*this);
    }
}

void Audio_Source::On_Enable()
{
    if (Play_On_Awake)
        Play();
}

void Audio_Source::On_Disable()
{
    Stop();
}

float Audio_Source::Clip_Length()
{
    // Looked up again only when Clip or the registry changed since the last look.
    const uint64_t generation = Audio_Clip::Generation();
    if (generation != m_Length_Generation || Clip != m_Length_Clip)
    {
        m_Length = Audio_Clip::Duration_Of(Clip);
        m_Length_Clip = Clip;
        m_Length_Generation = generation;
    }
    return m_Length;
}

void Audio_Source::Update()
{
    // Most frames nothing was written, and there is nothing to tell.
    if (Mute != m_Sent_Mute || Volume != m_Sent_Volume || Pitch != m_Sent_Pitch || Loop != m_Sent_Loop)
        Sync_Output();
    if (!m_Playing)
        return; // silent: no time to count
    const float dt = Engine::Get().Delta_Time();
    // At pitch 2 a clip of 3 seconds ends after 1.5. A negative pitch counts forward too, and at 0
    // the time stands still.
    m_Time += double(dt) * std::fabs(Pitch);
    const double length = Clip_Length();
    if (m_Time < length)
        return;
    // A looping clip keeps its overshoot: 2.3 seconds into a clip of 2 becomes 0.3. With length 0
    // the fmod would give NaN, so it is skipped and the source goes on playing; without Loop such
    // a clip ends at its first Update.
    if (!Loop)
        m_Playing = false;
    else if (length > 0.0)
        m_Time = std::fmod(m_Time, length);
}
