#pragma once

#include "platform/audio/Audio_Output.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Engine;
struct Mix_Chunk;

// Plays the game's audio sources through SDL_mixer. Every clip is a sound made by Sound_Synth
// from its name (or the clip's file, when the content has one): the game's own sounds are
// made when the output opens, others the first time they play. Each source owns at most one
// mixer channel; mute and volume act on that channel, so a layer muted as a whole silences
// sounds that are still ringing. Pitch resamples the sound (in steps of 1 %).
class Sdl_Audio_Output final : public Audio_Output
{
public:
    static constexpr int Sample_Rate = 44100;
    // A larger sound file is none of the content's.
    static constexpr size_t Max_Sound_Bytes = 64u << 20;
    static constexpr int Channels = 48;

    Sdl_Audio_Output() = default;
    ~Sdl_Audio_Output() override;
    Sdl_Audio_Output(const Sdl_Audio_Output&) = delete;
    Sdl_Audio_Output& operator=(const Sdl_Audio_Output&) = delete;

    // Opens the mixer on SDL's audio subsystem (which must be started) and installs itself as
    // the audio output. False with `error` when there is no audio device: the game runs silent.
    bool Open(const std::string& content_dir, std::string& error);
    void Close();
    bool Is_Open() const { return m_Open; }
    // Where the clips' files are; sounds already made stay as they are.
    void Set_Content_Dir(const std::string& dir) { m_Content_Dir = dir; }

    void Source_Started(Audio_Source& source) override;
    void Source_Stopped(Audio_Source& source) override;
    void Set_Muted(Audio_Source& source, bool muted) override;
    void Source_Changed(Audio_Source& source) override;
    void One_Shot(Audio_Source& source, const std::string& clip, float volume) override;

    // Makes the sounds of every audio source in the loaded scenes when the scenes changed, so
    // a level's music is ready when its level starts rather than costing a frame later.
    void Prepare_Scene_Sounds(const Engine& engine);

    // Clips made so far (tests, the log).
    size_t Clip_Count() const { return m_Chunks.size(); }

private:
    Mix_Chunk* Chunk(const std::string& name, float pitch);
    int Channel_Of(const Audio_Source& source) const;
    void Apply_Volume(int channel, const Audio_Source& source);

    bool m_Open = false;
    std::string m_Content_Dir;
    // Sound name and pitch in hundredths.
    std::map<std::pair<std::string, int>, Mix_Chunk*> m_Chunks;
    // Which source last started each channel; only compared, never followed, so a destroyed
    // source cannot be touched.
    std::vector<const Audio_Source*> m_Owner;
    std::unordered_map<const Audio_Source*, int> m_Channel;
    std::vector<int> m_Prepared_Scenes;
};
