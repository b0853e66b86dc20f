#include "platform/audio/Audio_Clip.h"
#include "platform/backend/common/Sound_Synth.h"

#include <benchmark/benchmark.h>

#include <string>

// What the window's sound worker spends making the shipped sounds (the frame never waits for
// it): a level theme's track and a prop's crush, at the device's rate.
namespace
{
const Sound_Synth::Recipe& Shipped(const char* name)
{
    static bool loaded = Audio_Clip::Load_Content(STOMP_CONTENT_DIR);
    (void)loaded;
    static Sound_Synth::Recipe none;
    const Audio_Clip* clip = Audio_Clip::Find(name);
    return clip ? clip->Recipe : none;
}

void BM_Synth_Level_Track(benchmark::State& state)
{
    const Sound_Synth::Recipe& r = Shipped("Music_Downtown");
    size_t samples = 0;
    for (auto _ : state)
    {
        Sound_Synth::Clip c = Sound_Synth::Synthesize(r, 44100);
        samples = c.Samples.size();
        benchmark::DoNotOptimize(c.Samples.data());
    }
    state.counters["seconds_of_music"] = static_cast<double>(samples) / 44100.0;
}
BENCHMARK(BM_Synth_Level_Track)->Unit(benchmark::kMillisecond);

void BM_Synth_Crush(benchmark::State& state)
{
    const Sound_Synth::Recipe& r = Shipped("Crush_House_01");
    for (auto _ : state)
    {
        Sound_Synth::Clip c = Sound_Synth::Synthesize(r, 44100);
        benchmark::DoNotOptimize(c.Samples.data());
    }
}
BENCHMARK(BM_Synth_Crush)->Unit(benchmark::kMillisecond);
} // namespace
