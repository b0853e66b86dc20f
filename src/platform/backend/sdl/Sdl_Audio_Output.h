#pragma once

#include "platform/audio/Audio_Output.h"
#include "platform/audio/Audio_Source.h"
#include "platform/backend/common/Sound_Synth.h"
#include "platform/scene/Ref.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

class Engine;
struct Mix_Chunk;

// Plays the game's audio sources through SDL_mixer. Every clip is a sound made by Sound_Synth
// from its recipe in the clip registry (or the clip's file, when the content has one; a name the
// registry lacks gets a sound guessed from it, with one warning). Sounds are made on a worker
// thread, in the device's own format, so no frame waits for a track to be composed: every effect
// of the registry is queued as soon as the registry is known, a music track when it is first
// played (a level's track starts a few hundredths of a second after its level), and a source that
// starts before its sound is ready starts as soon as it is (a one-shot effect that would come
// late is dropped instead). A track is some megabytes: only the last few played are kept. Each source owns at
// most one mixer channel; mute and volume act on that channel, so a layer muted as a whole silences sounds
// that are still ringing. Pitch resamples the sound (in steps of 1 %).
class Sdl_Audio_Output final : public Audio_Output
{
public:
    static constexpr int Sample_Rate = 44100;
    // A larger sound file is none of the content's.
    static constexpr size_t Max_Sound_Bytes = 64u << 20;
    static constexpr int Channels = 48;
    // Music tracks kept made: a level's, the fever's and those just before.
    static constexpr size_t Music_Kept = 4;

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

    // Queues the sounds of every audio source in the loaded scenes when the scenes changed, so
    // a level's sounds are made before they are asked for.
    void Prepare_Scene_Sounds(const Engine& engine);
    // Once a frame: hands the sounds the worker finished to the mixer (no copy, no conversion)
    // and starts the sources that were waiting for them.
    void Collect_Ready_Sounds();

private:
    // A sound name and a pitch in hundredths.
    using Key = std::pair<std::string, int>;
    struct Slot
    {
        Mix_Chunk* chunk = nullptr;
        std::vector<int16_t> pcm; // the chunk's samples, in the device's format; the chunk points into it
        bool queued = false;
        bool music = false;
        uint64_t last_asked = 0; // when it was last asked for, in requests
    };
    struct Job
    {
        Key key;
        Sound_Synth::Recipe recipe;
    };
    struct Finished
    {
        Key key;
        std::vector<int16_t> pcm;
    };
    struct Waiting
    {
        Ref<Audio_Source> source; // a source that ended on its own may be gone without a word
        Key key;
        double since; // seconds, SDL's clock
    };

    // The chunk when it is ready; otherwise queues it (at the front when `urgent`) and gives null.
    Mix_Chunk* Chunk(const std::string& name, float pitch, bool urgent);
    void Queue(const Key& key, bool urgent);
    // Queues the effects the clip registry defines, once each time it changed.
    void Queue_Registry();
    // Frees the music tracks asked for longest ago, beyond the few kept, that nothing plays.
    void Forget_Old_Music();
    void Play_On_Channel(Audio_Source& source, Mix_Chunk* chunk);
    int Channel_Of(const Audio_Source& source) const;
    void Apply_Volume(int channel, const Audio_Source& source);
    void Worker();
    // Synthesizes one queued sound into m_Finished.
    void Make(const Job& job);
    void Stop_Worker();

    bool m_Open = false;
    std::string m_Content_Dir;
    int m_Device_Rate = Sample_Rate;
    int m_Device_Channels = 2;
    std::map<Key, Slot> m_Chunks;
    // Which source last started each channel; only compared, never followed, so a destroyed
    // source cannot be touched.
    std::vector<const Audio_Source*> m_Owner;
    std::unordered_map<const Audio_Source*, int> m_Channel;
    // Sources started before their sound was made; a stop takes them out.
    std::unordered_map<const Audio_Source*, Waiting> m_Waiting;
    std::vector<int> m_Prepared_Scenes;
    std::set<std::string> m_Warned;
    uint64_t m_Queued_Generation = 0;
    uint64_t m_Requests = 0;

    // Shared with the worker, under m_Mutex.
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Job> m_Jobs;
    std::vector<Finished> m_Finished;
    bool m_Quit = false;
    std::thread m_Thread;
};
