/*
 * Plays the sounds of audio sources through SDL_mixer, from content files or synthesized.
 * Source_Started asks Chunk for the samples; when they are not made yet, a job is queued and the
 * source waits in m_Waiting. Worker turns jobs into samples, and Collect_Ready_Sounds, to be
 * called regularly on the game's thread, wraps them as chunks and starts the waiting sources. The
 * two threads share the jobs, the finished samples and the quit flag under m_Mutex; chunks,
 * channels and waiting sources belong to the game's thread. Nothing plays before Open succeeds.
 */
#include "platform/backend/sdl/Sdl_Audio_Output.h"

#include "platform/audio/Audio_Clip.h"
#include "platform/backend/Host.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/util/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace
{
// A one-shot effect that would start later than this after it was asked for is dropped: late, it
// would belong to nothing on screen.
constexpr double k_Effect_Patience = 0.25;

// Changes pitch by reading the samples faster or slower, which also changes the length: 1000
// samples at pitch 2 become 500. The pitch must be above zero, which Pitch_Key ensures.
std::vector<int16_t> Resample(const std::vector<int16_t>& in, float pitch)
{
    if (pitch == 1.0f || in.empty())
        return in;
    const size_t n = std::max<size_t>(1, static_cast<size_t>(in.size() / pitch));
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i)
    {
        const float at = i * pitch;
        // Rounding in the float position could reach past the end, so both neighbours are held to
        // the last sample.
        const size_t k = std::min(static_cast<size_t>(at), in.size() - 1);
        const size_t k1 = std::min(k + 1, in.size() - 1);
        const float t = at - static_cast<float>(k);
        // Blends the two neighbours: at pitch 1.5, output 1 reads position 1.5, halfway between
        // samples 1 and 2. The result lies between them, so it fits 16 bits.
        out[i] = static_cast<int16_t>(in[k] + (in[k1] - in[k]) * t);
    }
    return out;
}

// Pitch in whole percent, so that nearly equal pitches share one chunk: 1.234 becomes 123. The
// sign is dropped, and the range of 10 to 400 turns a pitch of 0 into 10, which bounds the length
// of the resampled sound.
int Pitch_Key(float pitch)
{
    return std::clamp(static_cast<int>(std::lround(std::fabs(pitch) * 100.0f)), 10, 400);
}

double Now()
{
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}
} // namespace

// Close joins the worker; destroying a thread that is still joinable would end the program.
Sdl_Audio_Output::~Sdl_Audio_Output()
{
    Close();
}

bool Sdl_Audio_Output::Open(const std::string& content_dir, std::string& error)
{
    // A second Open changes nothing, not even the content folder.
    if (m_Open)
        return true;
    m_Content_Dir = content_dir;
    if (Mix_OpenAudio(Sample_Rate, AUDIO_S16SYS, 2, 1024) != 0)
    {
        error = std::string("audio: ") + Mix_GetError();
        return false;
    }
    // The device may settle on another rate or channel count than asked for. Synthesized samples
    // are handed over raw, so they must be made in the format actually in use.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1)
    {
        Mix_CloseAudio();
        error = "audio: the device plays no 16-bit samples";
        return false;
    }
    // Set before the worker starts, because Make reads both without the lock.
    m_Device_Rate = rate;
    m_Device_Channels = channels;
    Mix_AllocateChannels(Channels);
    // One entry per mixer channel, indexed by channel number.
    m_Owner.assign(Channels, nullptr);
    m_Open = true;
    // An earlier Close may have left this true, and a new worker would then end at once.
    m_Quit = false;
#ifndef __EMSCRIPTEN__
    // A browser page has no thread to spare: there the sounds are made between frames.
    m_Thread = std::thread([this] { Worker(); });
#endif
    m_Queued_Generation = 0;
    Queue_Registry();
    Audio_Output::Set(this);
    return true;
}

// Drops the jobs still queued and waits for the sound in the making, if there is one. Without a
// thread there is nothing to do.
void Sdl_Audio_Output::Stop_Worker()
{
    if (!m_Thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
        m_Jobs.clear();
    }
    m_Wake.notify_all();
    // Joined without the lock, as Make needs it to hand over its last sound; holding it here would
    // hang both threads. Afterwards m_Finished can be cleared without it.
    m_Thread.join();
    m_Finished.clear();
}

void Sdl_Audio_Output::Close()
{
    if (!m_Open)
        return;
    // Another output may have been installed since, and that one has to stay.
    if (Audio_Output::Get() == this)
        Audio_Output::Set(nullptr);
    // The order matters: first the worker, so that no more sounds arrive, then the channels, then
    // the chunks they were playing, and the device last.
    Stop_Worker();
    Mix_HaltChannel(-1);
    for (auto& [key, slot] : m_Chunks)
        if (slot.chunk)
            Mix_FreeChunk(slot.chunk);
    m_Chunks.clear();
    m_Owner.clear();
    m_Channel.clear();
    m_Waiting.clear();
    Mix_CloseAudio();
    m_Open = false;
}

void Sdl_Audio_Output::Worker()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            // The condition is tested under the lock and again after each wake-up, so a wake-up
            // without work just waits on. Quitting goes before any job left.
            m_Wake.wait(lock, [this] { return m_Quit || !m_Jobs.empty(); });
            if (m_Quit)
                return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        // Runs without the lock, so the game can queue more sounds meanwhile.
        Make(job);
    }
}

void Sdl_Audio_Output::Make(const Job& job)
{
    const Sound_Synth::Clip clip = Sound_Synth::Synthesize(job.recipe, m_Device_Rate);
    const std::vector<int16_t> mono = Resample(clip.Samples, static_cast<float>(job.key.second) / 100.0f);
    Finished done{job.key, {}};
    done.pcm.reserve(mono.size() * static_cast<size_t>(m_Device_Channels));
    // Repeats each mono sample once per channel, interleaved as the mixer expects: on stereo,
    // samples a, b become a, a, b, b.
    for (int16_t s : mono)
        done.pcm.insert(done.pcm.end(), static_cast<size_t>(m_Device_Channels), s);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Finished.push_back(std::move(done));
}

// Makes sure a job exists for the key, at most one at a time. An urgent request goes to the front
// of the queue, others to the back.
void Sdl_Audio_Output::Queue(const Key& key, bool urgent)
{
    Slot& slot = m_Chunks[key];
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The mark stays set once the sound is made, so it goes only when the whole slot is erased.
    if (slot.queued)
    {
        if (!urgent)
            return;
        // Asked for now: to the front, unless the worker has it already.
        auto it = std::find_if(m_Jobs.begin(), m_Jobs.end(), [&](const Job& j) { return j.key == key; });
        // Not found means the worker has taken it; at the front it is next anyway.
        if (it == m_Jobs.end() || it == m_Jobs.begin())
            return;
        Job job = std::move(*it);
        m_Jobs.erase(it);
        m_Jobs.push_front(std::move(job));
        return;
    }
    slot.queued = true;
    slot.last_asked = ++m_Requests;
    // The recipe travels with the job, so Make does no lookup in Audio_Clip from its thread.
    Job job{key, {}};
    if (const Audio_Clip* clip = Audio_Clip::Find(key.first); clip && clip->Has_Recipe)
        job.recipe = clip->Recipe;
    else
    {
        job.recipe = Sound_Synth::Recipe_For(key.first);
        // The log is written without the lock, so the worker need not wait for it. The set lets
        // the warning through once per name.
        lock.unlock();
        if (m_Warned.insert(key.first).second)
            Log::Warning("sound \"" + key.first + "\" is not defined in sounds.json; it plays as a " +
                         "sound guessed from its name");
        lock.lock();
    }
    slot.music = Sound_Synth::Is_Music(job.recipe.Voice);
    if (urgent)
        m_Jobs.push_front(std::move(job));
    else
        m_Jobs.push_back(std::move(job));
    // Unlocked first, so the woken worker does not run straight into a held lock.
    lock.unlock();
    m_Wake.notify_one();
}

// Gives the samples for a name and pitch, or null while they are being made; the caller then asks
// again later. The chunk belongs to m_Chunks and must not be freed by the caller.
Mix_Chunk* Sdl_Audio_Output::Chunk(const std::string& name, float pitch, bool urgent)
{
    const Key key{name, Pitch_Key(pitch)};
    auto it = m_Chunks.find(key);
    // Keeps the order of use that Forget_Old_Music sorts by.
    if (it != m_Chunks.end())
        it->second.last_asked = ++m_Requests;
    if (it != m_Chunks.end() && it->second.chunk)
        return it->second.chunk;
    // A file is tried only at normal pitch and only while the key has no slot. When it cannot be
    // loaded, Queue creates the slot, so later requests do not read the disk again.
    if (it == m_Chunks.end() && key.second == 100)
    {
        // A file of the content wins over the synthesized sound.
        const Audio_Clip* clip = Audio_Clip::Find(name);
        // A path with ".." could lead out of the content folder; such a clip is synthesized
        // instead.
        if (clip && !clip->File.empty() && clip->File.find("..") == std::string::npos)
        {
            const std::string path = (std::filesystem::path(m_Content_Dir) / clip->File).string();
            // Read through the host, as content may sit inside an app package; SDL_mixer frees
            // its copy of the stream, the chunk keeps the decoded samples.
            std::string bytes, problem;
            if (Host::Read_File(path, bytes, problem, Max_Sound_Bytes) && !bytes.empty())
                if (Mix_Chunk* chunk =
                        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1))
                {
                    m_Chunks[key].chunk = chunk;
                    return chunk;
                }
        }
    }
    Queue(key, urgent);
    return nullptr;
}

void Sdl_Audio_Output::Collect_Ready_Sounds()
{
    if (!m_Open)
        return;
#ifdef __EMSCRIPTEN__
    // One sound a frame, so that making them never holds a frame up for long.
    if (!m_Jobs.empty())
    {
        const Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        Make(job);
    }
#endif
    std::vector<Finished> finished;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Swapping takes the whole batch at once and holds the lock only for a moment.
        finished.swap(m_Finished);
    }
    if (finished.empty())
        return;
    for (Finished& f : finished)
    {
        Slot& slot = m_Chunks[f.key];
        // The chunk will point into this vector, so it must stay unchanged in its slot for as long
        // as the chunk exists.
        slot.pcm = std::move(f.pcm);
        // Points at the samples as they are: no copy, no conversion on this thread.
        slot.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.pcm.data()),
                                       static_cast<Uint32>(slot.pcm.size() * sizeof(int16_t)));
    }
    // Done before the waiting sources start, so none of them is given a chunk that this call then
    // frees.
    Forget_Old_Music();
    const double now = Now();
    for (auto it = m_Waiting.begin(); it != m_Waiting.end();)
    {
        Audio_Source* source = it->second.source.Get();
        // The source is gone or was stopped while it waited, so its sound is no longer wanted.
        if (!source || !source->Is_Playing())
        {
            it = m_Waiting.erase(it);
            continue;
        }
        // Asked again: made, or (should it have been forgotten meanwhile) queued once more.
        Mix_Chunk* chunk =
            Chunk(it->second.key.first, static_cast<float>(it->second.key.second) / 100.0f, false);
        if (!chunk)
        {
            ++it;
            continue;
        }
        // An effect ready 0.3 seconds after the request is dropped, while a loop still starts
        // however late it is.
        const bool late = !source->Loop && now - it->second.since > k_Effect_Patience;
        it = m_Waiting.erase(it);
        if (!late)
            Play_On_Channel(*source, chunk);
    }
}

void Sdl_Audio_Output::Queue_Registry()
{
    // Cheap to call often: the names are walked again only when the registry has changed.
    if (Audio_Clip::Generation() == m_Queued_Generation)
        return;
    m_Queued_Generation = Audio_Clip::Generation();
    // Every effect the content defines: the sounds a player hears within seconds of the start.
    for (const std::string& name : Audio_Clip::Names())
        if (!Audio_Clip::Find(name)->Is_Music())
            Chunk(name, 1.0f, false);
}

// Frees the music asked for longest ago until Music_Kept tracks remain. Effects are not touched.
void Sdl_Audio_Output::Forget_Old_Music()
{
    std::vector<std::map<Key, Slot>::iterator> made;
    for (auto it = m_Chunks.begin(); it != m_Chunks.end(); ++it)
        if (it->second.music && it->second.chunk)
            made.push_back(it);
    if (made.size() <= Music_Kept)
        return;
    std::sort(made.begin(), made.end(),
              [](const auto& a, const auto& b) { return a->second.last_asked < b->second.last_asked; });
    size_t left = made.size();
    for (auto it : made)
    {
        if (left <= Music_Kept)
            break;
        bool playing = false;
        // The mixer still reports the last chunk of a channel that has finished, so the channel
        // must also be playing. Tracks in use are passed over, so more than Music_Kept may remain.
        for (int channel = 0; channel < Channels && !playing; ++channel)
            playing = Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk;
        if (playing)
            continue;
        // Freed before the slot is erased, as the slot holds the samples the chunk points to.
        // Erasing from a map leaves the other iterators in the list valid.
        Mix_FreeChunk(it->second.chunk);
        m_Chunks.erase(it); // made again when it is next played
        --left;
    }
}

void Sdl_Audio_Output::Prepare_Scene_Sounds(const Engine& engine)
{
    if (!m_Open)
        return;
    Queue_Registry();
    std::vector<int> ids;
    for (Scene* scene : engine.Loaded_Scenes())
        ids.push_back(scene->Id());
    // The scan of all objects below runs only when the list of loaded scenes differs from last
    // time.
    if (ids == m_Prepared_Scenes)
        return;
    m_Prepared_Scenes = ids;
    // Requested at normal pitch and without urgency; a source with another pitch has its own
    // version made when it starts.
    for (Scene* scene : engine.Loaded_Scenes())
        for (size_t i = 0; i < scene->Root_Count(); ++i)
            for (Audio_Source* source : scene->Root(i)->Get_Components_In_Children<Audio_Source>(true))
                if (!source->Clip.empty())
                    Chunk(source->Clip, 1.0f, false);
}

// A source's last channel may have passed to another source since, so both maps must agree. If A
// finished on channel 3 and B then got it, m_Owner[3] is B and A has no channel.
int Sdl_Audio_Output::Channel_Of(const Audio_Source& source) const
{
    auto it = m_Channel.find(&source);
    if (it == m_Channel.end() || m_Owner[static_cast<size_t>(it->second)] != &source)
        return -1;
    return it->second;
}

// Volume belongs to the channel and outlasts the sound, so it is set anew after each start. A
// volume of 0.5 gives 64 of the mixer's 128.
void Sdl_Audio_Output::Apply_Volume(int channel, const Audio_Source& source)
{
    const float volume = source.Mute ? 0.0f : std::clamp(source.Volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void Sdl_Audio_Output::Play_On_Channel(Audio_Source& source, Mix_Chunk* chunk)
{
    int channel = Channel_Of(source);
    // A restart cuts the old sound and reuses its channel; -1 lets the mixer pick a free one.
    if (channel >= 0)
        Mix_HaltChannel(channel);
    channel = Mix_PlayChannel(channel, chunk, source.Loop ? -1 : 0);
    if (channel < 0)
        return; // every channel busy: this sound is dropped
    m_Owner[static_cast<size_t>(channel)] = &source;
    m_Channel[&source] = channel;
    Apply_Volume(channel, source);
}

void Sdl_Audio_Output::Source_Started(Audio_Source& source)
{
    if (!m_Open || source.Clip.empty())
        return;
    // A restart replaces the earlier request, so the patience counts from now.
    m_Waiting.erase(&source);
    if (Mix_Chunk* chunk = Chunk(source.Clip, source.Pitch, true))
    {
        Play_On_Channel(source, chunk);
        return;
    }
    // Not made yet: what it played before stops now, as a restart would stop it.
    if (const int channel = Channel_Of(source); channel >= 0)
    {
        Mix_HaltChannel(channel);
        m_Owner[static_cast<size_t>(channel)] = nullptr;
    }
    // Keeps the clip and pitch as they were when asked for, so later changes to the source do not
    // alter what starts. The Ref shows whether the source still exists by then.
    m_Waiting[&source] = {Ref<Audio_Source>(&source), {source.Clip, Pitch_Key(source.Pitch)}, Now()};
}

void Sdl_Audio_Output::Source_Stopped(Audio_Source& source)
{
    if (!m_Open)
        return;
    // Otherwise a sound still being made would start after the stop.
    m_Waiting.erase(&source);
    const int channel = Channel_Of(source);
    if (channel >= 0)
    {
        Mix_HaltChannel(channel);
        m_Owner[static_cast<size_t>(channel)] = nullptr;
    }
    m_Channel.erase(&source);
}

// The flag goes unused: Apply_Volume reads source.Mute, which must already hold the new value.
void Sdl_Audio_Output::Set_Muted(Audio_Source& source, bool)
{
    const int channel = m_Open ? Channel_Of(source) : -1;
    if (channel >= 0)
        Apply_Volume(channel, source);
}

// Volume and mute take effect at once; a new clip, pitch or loop setting waits for the next start.
void Sdl_Audio_Output::Source_Changed(Audio_Source& source)
{
    const int channel = m_Open ? Channel_Of(source) : -1;
    if (channel >= 0)
        Apply_Volume(channel, source);
}
