#include "platform/backend/sdl/Sdl_Audio_Output.h"

#include "platform/audio/Audio_Clip.h"
#include "platform/audio/Audio_Source.h"
#include "platform/backend/Host.h"
#include "platform/backend/common/Sound_Synth.h"
#include "platform/scene/Engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace
{
// A mono 16-bit WAV in memory, so the mixer converts it to whatever the device plays.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int rate)
{
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out(44 + data_bytes);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    put32(4, 36 + data_bytes);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1); // mono
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, data_bytes);
    // WAV is little-endian, as every machine we build for.
    std::memcpy(&out[44], samples.data(), data_bytes);
    return out;
}

std::vector<int16_t> Resample(const std::vector<int16_t>& in, float pitch)
{
    if (pitch == 1.0f || in.empty())
        return in;
    const size_t n = std::max<size_t>(1, static_cast<size_t>(in.size() / pitch));
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i)
    {
        const float at = i * pitch;
        const size_t k = std::min(static_cast<size_t>(at), in.size() - 1);
        const size_t k1 = std::min(k + 1, in.size() - 1);
        const float t = at - static_cast<float>(k);
        out[i] = static_cast<int16_t>(in[k] + (in[k1] - in[k]) * t);
    }
    return out;
}

int Pitch_Key(float pitch)
{
    return std::clamp(static_cast<int>(std::lround(std::fabs(pitch) * 100.0f)), 10, 400);
}
} // namespace

Sdl_Audio_Output::~Sdl_Audio_Output()
{
    Close();
}

bool Sdl_Audio_Output::Open(const std::string& content_dir, std::string& error)
{
    if (m_Open)
        return true;
    m_Content_Dir = content_dir;
    if (Mix_OpenAudio(Sample_Rate, AUDIO_S16SYS, 2, 1024) != 0)
    {
        error = std::string("audio: ") + Mix_GetError();
        return false;
    }
    Mix_AllocateChannels(Channels);
    m_Owner.assign(Channels, nullptr);
    m_Open = true;
    // The sounds the game plays by name are ready before the first frame.
    for (const std::string& name : Sound_Synth::Game_Sound_Names())
        Chunk(name, 1.0f);
    Audio_Output::Set(this);
    return true;
}

void Sdl_Audio_Output::Close()
{
    if (!m_Open)
        return;
    if (Audio_Output::Get() == this)
        Audio_Output::Set(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : m_Chunks)
        if (chunk)
            Mix_FreeChunk(chunk);
    m_Chunks.clear();
    m_Owner.clear();
    m_Channel.clear();
    Mix_CloseAudio();
    m_Open = false;
}

void Sdl_Audio_Output::Prepare_Scene_Sounds(const Engine& engine)
{
    if (!m_Open)
        return;
    std::vector<int> ids;
    for (Scene* scene : engine.Loaded_Scenes())
        ids.push_back(scene->Id());
    if (ids == m_Prepared_Scenes)
        return;
    m_Prepared_Scenes = ids;
    for (Scene* scene : engine.Loaded_Scenes())
        for (size_t i = 0; i < scene->Root_Count(); ++i)
            for (Audio_Source* source : scene->Root(i)->Get_Components_In_Children<Audio_Source>(true))
                if (!source->Clip.empty())
                    Chunk(source->Clip, 1.0f);
}

Mix_Chunk* Sdl_Audio_Output::Chunk(const std::string& name, float pitch)
{
    const auto key = std::make_pair(name, Pitch_Key(pitch));
    auto it = m_Chunks.find(key);
    if (it != m_Chunks.end())
        return it->second;

    Mix_Chunk* chunk = nullptr;
    if (key.second == 100)
    {
        // A file of the content wins over the synthesized sound.
        const Audio_Clip* clip = Audio_Clip::Find(name);
        if (clip && !clip->File.empty() && clip->File.find("..") == std::string::npos)
        {
            const std::string path = (std::filesystem::path(m_Content_Dir) / clip->File).string();
            // Read through the host, as content may sit inside an app package; SDL_mixer frees
            // its copy of the stream, the chunk keeps the decoded samples.
            std::string bytes, problem;
            if (Host::Read_File(path, bytes, problem, Max_Sound_Bytes) && !bytes.empty())
                chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        }
    }
    if (!chunk)
    {
        Sound_Synth::Clip clip = Sound_Synth::Synthesize(name, Sample_Rate);
        std::vector<uint8_t> wav = Wav(Resample(clip.Samples, key.second / 100.0f), Sample_Rate);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    m_Chunks.emplace(key, chunk);
    return chunk;
}

int Sdl_Audio_Output::Channel_Of(const Audio_Source& source) const
{
    auto it = m_Channel.find(&source);
    if (it == m_Channel.end() || m_Owner[static_cast<size_t>(it->second)] != &source)
        return -1;
    return it->second;
}

void Sdl_Audio_Output::Apply_Volume(int channel, const Audio_Source& source)
{
    const float volume = source.Mute ? 0.0f : std::clamp(source.Volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void Sdl_Audio_Output::Source_Started(Audio_Source& source)
{
    if (!m_Open || source.Clip.empty())
        return;
    Mix_Chunk* chunk = Chunk(source.Clip, source.Pitch);
    if (!chunk)
        return;
    int channel = Channel_Of(source);
    if (channel >= 0)
        Mix_HaltChannel(channel);
    channel = Mix_PlayChannel(channel, chunk, source.Loop ? -1 : 0);
    if (channel < 0)
        return; // every channel busy: this sound is dropped
    m_Owner[static_cast<size_t>(channel)] = &source;
    m_Channel[&source] = channel;
    Apply_Volume(channel, source);
}

void Sdl_Audio_Output::Source_Stopped(Audio_Source& source)
{
    if (!m_Open)
        return;
    const int channel = Channel_Of(source);
    if (channel >= 0)
    {
        Mix_HaltChannel(channel);
        m_Owner[static_cast<size_t>(channel)] = nullptr;
    }
    m_Channel.erase(&source);
}

void Sdl_Audio_Output::Set_Muted(Audio_Source& source, bool muted)
{
    const int channel = m_Open ? Channel_Of(source) : -1;
    if (channel >= 0)
        Apply_Volume(channel, source);
}

void Sdl_Audio_Output::Source_Changed(Audio_Source& source)
{
    const int channel = m_Open ? Channel_Of(source) : -1;
    if (channel >= 0)
        Apply_Volume(channel, source);
}

void Sdl_Audio_Output::One_Shot(Audio_Source& source, const std::string& clip, float volume)
{
    if (!m_Open || clip.empty())
        return;
    Mix_Chunk* chunk = Chunk(clip, source.Pitch);
    const int channel = chunk ? Mix_PlayChannel(-1, chunk, 0) : -1;
    if (channel < 0)
        return;
    m_Owner[static_cast<size_t>(channel)] = nullptr;
    const float v = source.Mute ? 0.0f : std::clamp(source.Volume * volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}
