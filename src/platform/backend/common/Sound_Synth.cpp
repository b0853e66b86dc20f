/*
 * Turns a sound's name, voice or recipe into 16-bit samples computed from sine waves and filtered
 * noise. A name is matched by words to a voice and hashed to a seed; the recipe then goes either
 * to Music, which builds a loop, or to Effect, whose clip is resampled for pitch. Both paths sum
 * their layers as floats and end in Finish, which scales the sum and converts it. One Noise
 * generator runs through a clip, so adding, removing or moving a draw changes what follows it. The
 * limits on tempo, bars and pitch are applied in Synthesize's path and again in Seconds, and the
 * two have to agree.
 */
#include "platform/backend/common/Sound_Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

// Index
//   [SECTION] Names and voices
//   [SECTION] Building blocks
//   [SECTION] Effects
//   [SECTION] Music

namespace
{
constexpr float Two_Pi = 6.28318530717958f;

//-----------------------------------------------------------------------------
// [SECTION] Building blocks
//-----------------------------------------------------------------------------

class Noise
{
public:
    // A state of zero would stay zero under the shifts in Next, so seed 0 is replaced by a fixed
    // non-zero value.
    explicit Noise(uint32_t seed) : m_State(seed ? seed : 0x9e3779b9u) {}
    float Next() // -1..1
    {
        // Xorshift: each step can be undone, so a non-zero state never turns into zero. The shifts
        // 13, 17 and 5 in this order run through every non-zero 32-bit state before repeating.
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        // Dividing by 2^31 maps the state to 0..2 and the subtraction centres it: 1073741824 gives
        // 0.5 - 1 = -0.5.
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }
    // Costs one draw. Float rounding can return `hi` itself, so callers that turn the result into
    // an index stop short of the next whole number, as 5.99 does for six choices.
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t m_State;
};

// The mix that layers are added into. Sums may go beyond 1 here, because Finish scales the whole
// buffer afterwards.
struct Buffer
{
    int rate;
    std::vector<float> data;

    // Holds at least one sample, so a zero or tiny length still gives a non-empty clip.
    Buffer(int sample_rate, float seconds)
        : rate(sample_rate), data(static_cast<size_t>(std::max(1.0f, seconds * sample_rate)), 0.0f)
    {
    }
    // Truncates to a whole sample and checks no range; Add_Tone and Add_Noise clamp the start and
    // stop at the buffer's end themselves.
    int Index(float t) const { return static_cast<int>(t * rate); }
    float Length() const { return static_cast<float>(data.size()) / rate; }
};

float Note_Hz(float semitones_from_a4)
{
    // Twelve semitones double the frequency: 3 gives 440 * 2^0.25 = 523.25 Hz, and -12 gives 220
    // Hz.
    return 440.0f * std::pow(2.0f, semitones_from_a4 / 12.0f);
}

// A sine (plus optional harmonics) with a short attack and an exponential decay; the tail is
// faded so notes end at silence within `length`.
void Add_Tone(Buffer& b, float start, float length, float hz, float amp, float decay, float harmonics = 0.0f,
              float glide_to_hz = 0.0f)
{
    // A negative start moves to the first sample. A layer that runs past the buffer is cut there
    // before its fade has finished, so the buffer has to outlast its layers.
    const int i0 = std::max(0, b.Index(start));
    const int n = b.Index(length);
    const float attack = 0.004f;
    // The phase is summed sample by sample instead of taken as f * t, so the wave stays continuous
    // while a glide changes f.
    float phase = 0.0f;
    for (int k = 0; k < n && i0 + k < static_cast<int>(b.data.size()); ++k)
    {
        float t = static_cast<float>(k) / b.rate;
        // A target of 0 means no glide. Otherwise the pitch moves linearly in Hz: from 620 to 260
        // it passes 440 halfway through.
        float f = glide_to_hz > 0.0f ? hz + (glide_to_hz - hz) * (t / length) : hz;
        phase += Two_Pi * f / b.rate;
        // The exponential runs from the start of the note, under the 4 ms attack: a decay of 20
        // leaves 37% after 50 ms.
        float env = std::min(1.0f, t / attack) * std::exp(-decay * t);
        float tail = std::min(1.0f, (length - t) / 0.01f);
        // One number sets both overtones: harmonics of 0.3 adds the second at 0.15 and the third
        // at 0.075.
        float s = std::sin(phase) + harmonics * 0.5f * std::sin(2.0f * phase) +
                  harmonics * 0.25f * std::sin(3.0f * phase);
        b.data[i0 + k] += amp * env * tail * s;
    }
}

// Noise through a one-pole low-pass whose cutoff moves from `from_hz` to `to_hz`.
void Add_Noise(Buffer& b, Noise& noise, float start, float length, float amp, float decay, float from_hz,
               float to_hz)
{
    const int i0 = std::max(0, b.Index(start));
    const int n = b.Index(length);
    float y = 0.0f;
    for (int k = 0; k < n && i0 + k < static_cast<int>(b.data.size()); ++k)
    {
        float t = static_cast<float>(k) / b.rate;
        float cutoff = from_hz + (to_hz - from_hz) * (t / length);
        // Recomputed for each sample because the cutoff moves. At 1000 Hz and 44100 samples a
        // second it is about 0.13, so y goes 13% of the way to each new noise value.
        float a = 1.0f - std::exp(-Two_Pi * cutoff / b.rate);
        // One draw per sample written, so a layer's length and the sample rate decide where the
        // generator stands for the next layer.
        y += a * (noise.Next() - y);
        float env = std::min(1.0f, t / 0.002f) * std::exp(-decay * t) * std::min(1.0f, (length - t) / 0.01f);
        b.data[i0 + k] += amp * env * y;
    }
}

// A drum kick: a fast falling sine.
void Add_Kick(Buffer& b, float start, float amp, float from_hz = 150.0f, float to_hz = 45.0f,
              float length = 0.3f)
{
    // The fall is spread over the whole length, so a longer kick also drops more slowly. The decay
    // stays 12 whatever the length.
    Add_Tone(b, start, length, from_hz, amp, 12.0f, 0.2f, to_hz);
}

// Scales the loudest sample to `peak`, so the amplitudes given to the layers only matter relative
// to one another within a clip.
Sound_Synth::Clip Finish(Buffer& b, bool loop, float peak = 0.8f)
{
    float max_abs = 0.0f;
    for (float s : b.data)
        max_abs = std::max(max_abs, std::fabs(s));
    // With a loudest sample of 2.0 and a peak of 0.8 the gain is 0.4, and that sample is stored as
    // 26214. A silent buffer gets gain 0 instead of a division by almost nothing.
    const float gain = max_abs > 1e-6f ? peak / max_abs : 0.0f;
    Sound_Synth::Clip clip;
    clip.Sample_Rate = b.rate;
    clip.Loop = loop;
    clip.Samples.reserve(b.data.size());
    // The clamp comes before the conversion, so a gain rounded slightly upwards can't push a value
    // out of the 16-bit range.
    for (float s : b.data)
        clip.Samples.push_back(
            static_cast<int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

//-----------------------------------------------------------------------------
// [SECTION] Effects
//-----------------------------------------------------------------------------

// Seconds each effect voice lasts before its pitch is applied.
float Effect_Length(Sound_Synth::e_Voice voice)
{
    using V = Sound_Synth::e_Voice;
    // Each length has to cover the end of the last layer that Effect adds for that voice; a
    // shorter one cuts the layer before its fade and clicks. Seconds reports these same values.
    switch (voice)
    {
    case V::Thump:
        return 0.4f;
    case V::Crush:
        return 0.6f;
    case V::Coin:
        return 0.45f;
    case V::Coin_Shower:
        return 0.9f;
    case V::Click:
        return 0.06f;
    case V::Purchase:
        return 0.7f;
    case V::Unlock:
        return 1.2f;
    case V::Applause:
        return 2.2f;
    case V::Fail:
        return 1.3f;
    case V::Airplane:
        return 2.0f;
    case V::Sprinkle:
        return 1.0f;
    case V::Bell:
        return 1.2f;
    case V::Splash:
        return 0.7f;
    case V::Car:
        return 0.9f;
    case V::House:
        return 1.4f;
    case V::Metal:
        return 1.1f;
    case V::Wood:
        return 0.55f;
    case V::Glass:
        return 0.8f;
    case V::Plastic:
        return 0.35f;
    case V::Stone:
        return 0.9f;
    case V::Fall:
        return 1.0f;
    // Reached for Blip. Synthesize and Seconds deal with the music voices before they get here.
    default:
        return 0.2f;
    }
}

Sound_Synth::Clip Effect(Sound_Synth::e_Voice voice, uint32_t seed, int rate)
{
    using V = Sound_Synth::e_Voice;
    // The first draw goes to the detune even for voices that don't use it. It spans two semitones
    // either way, a factor of about 0.89 to 1.12.
    Noise noise(seed);
    // A little variation per name, so two crushes of different props differ.
    const float detune = std::pow(2.0f, noise.Range(-2.0f, 2.0f) / 12.0f);
    switch (voice)
    {
    case V::Thump:
    {
        // The noise cutoff sinks from 900 to 150 Hz, so the impact grows duller while the kick
        // carries on below it.
        Buffer b(rate, Effect_Length(voice));
        Add_Kick(b, 0.0f, 1.0f, 110.0f * detune, 38.0f, 0.38f);
        Add_Noise(b, noise, 0.0f, 0.2f, 0.5f, 25.0f, 900.0f, 150.0f);
        return Finish(b, false);
    }
    case V::Crush:
    {
        // The debris bursts start between 0.05 and 0.35 s and last 0.08 s, so the latest ends at
        // 0.43 s, under the tail of the main noise.
        Buffer b(rate, Effect_Length(voice));
        Add_Kick(b, 0.0f, 0.8f, 90.0f * detune, 35.0f, 0.4f);
        Add_Noise(b, noise, 0.0f, 0.55f, 1.0f, 7.0f, 5000.0f, 400.0f);
        for (int i = 0; i < 5; ++i) // debris
            Add_Noise(b, noise, noise.Range(0.05f, 0.35f), 0.08f, 0.35f, 40.0f, 3000.0f, 1500.0f);
        return Finish(b, false);
    }
    case V::Coin:
    {
        Buffer b(rate, Effect_Length(voice));
        // The second note, a fourth higher, begins at 0.07 s, just as the first enters its 10 ms
        // fade, so the two cross over without a gap.
        Add_Tone(b, 0.0f, 0.08f, 1568.0f * detune, 0.6f, 20.0f, 0.3f);
        Add_Tone(b, 0.07f, 0.38f, 2093.0f * detune, 0.7f, 9.0f, 0.3f);
        return Finish(b, false, 0.7f);
    }
    case V::Coin_Shower:
    {
        Buffer b(rate, Effect_Length(voice));
        // Semitones of a major chord climbing over more than an octave, from 15 above A4 (1046.5
        // Hz). Neither the detune nor noise is used, so every seed gives the same clip.
        const std::array<float, 5> steps = {0, 4, 7, 12, 16};
        for (size_t i = 0; i < steps.size(); ++i)
            Add_Tone(b, 0.06f * i, 0.5f, Note_Hz(15 + steps[i]), 0.5f, 8.0f, 0.3f);
        return Finish(b, false, 0.7f);
    }
    case V::Click:
    {
        Buffer b(rate, Effect_Length(voice));
        Add_Tone(b, 0.0f, 0.05f, 1800.0f, 0.6f, 90.0f);
        // At 15 ms the burst is barely longer than its own fade, which starts after 5 ms.
        Add_Noise(b, noise, 0.0f, 0.015f, 0.4f, 200.0f, 8000.0f, 6000.0f);
        return Finish(b, false, 0.6f);
    }
    case V::Purchase:
    {
        Buffer b(rate, Effect_Length(voice));
        // Root, fifth and octave above 523 Hz, started 0.08 s apart and left to ring over one
        // another.
        const std::array<float, 3> steps = {0, 7, 12};
        for (size_t i = 0; i < steps.size(); ++i)
            Add_Tone(b, 0.08f * i, 0.45f, Note_Hz(3 + steps[i]), 0.6f, 7.0f, 0.5f);
        Add_Noise(b, noise, 0.0f, 0.1f, 0.2f, 30.0f, 6000.0f, 6000.0f);
        return Finish(b, false);
    }
    case V::Unlock:
    {
        Buffer b(rate, Effect_Length(voice));
        // A major arpeggio of six notes; the last starts at 0.35 s and ends at 1.05 s. The random
        // high tones after it end by 1.1 s, inside the 1.2 s buffer.
        const std::array<float, 6> steps = {0, 4, 7, 12, 16, 19};
        for (size_t i = 0; i < steps.size(); ++i)
            Add_Tone(b, 0.07f * i, 0.7f, Note_Hz(3 + steps[i]), 0.45f, 4.0f, 0.4f);
        for (int i = 0; i < 10; ++i)
            Add_Tone(b, noise.Range(0.2f, 0.9f), 0.2f, noise.Range(2500.0f, 4500.0f), 0.12f, 20.0f);
        return Finish(b, false);
    }
    case V::Applause:
    {
        Buffer b(rate, Effect_Length(voice));
        for (int i = 0; i < 160; ++i) // many hands, thinning out towards the end
        {
            // Squaring an even draw crowds the claps towards the start: a draw of 0.5 lands at
            // 0.475 s, so about half of them begin in the first quarter of the 1.9 s.
            float t = noise.Range(0.0f, 1.0f);
            t = t * t * 1.9f;
            Add_Noise(b, noise, t, 0.05f, noise.Range(0.2f, 0.5f), 60.0f, noise.Range(1500.0f, 4000.0f),
                      900.0f);
        }
        return Finish(b, false, 0.7f);
    }
    case V::Fail:
    {
        Buffer b(rate, Effect_Length(voice));
        // Three notes falling by semitones, then a longer one that slides down two more. That last
        // one ends at 0.75 + 0.55 = 1.3 s, exactly the voice's length.
        const std::array<float, 3> steps = {0, -1, -2};
        for (size_t i = 0; i < steps.size(); ++i)
            Add_Tone(b, 0.25f * i, 0.3f, Note_Hz(-5 + steps[i]), 0.6f, 3.0f, 0.8f);
        Add_Tone(b, 0.75f, 0.55f, Note_Hz(-8), 0.6f, 2.5f, 0.8f, Note_Hz(-10));
        return Finish(b, false);
    }
    case V::Airplane:
    {
        Buffer b(rate, Effect_Length(voice));
        // Both layers last the full two seconds and rise together, the noise by its cutoff and the
        // tone by its pitch, so their fades close the clip.
        Add_Noise(b, noise, 0.0f, 2.0f, 1.0f, 0.6f, 300.0f, 1600.0f);
        Add_Tone(b, 0.0f, 2.0f, 220.0f, 0.25f, 0.8f, 0.6f, 520.0f);
        return Finish(b, false, 0.6f);
    }
    case V::Sprinkle:
    {
        Buffer b(rate, Effect_Length(voice));
        // The small random offset keeps the notes off an even grid. The latest can start at 0.67 s
        // and end at 0.97 s, within the one-second buffer.
        for (int i = 0; i < 14; ++i)
            Add_Tone(b, 0.05f * i + noise.Range(0.0f, 0.02f), 0.3f, Note_Hz(24 + noise.Range(0.0f, 12.0f)),
                     0.35f, 14.0f);
        return Finish(b, false, 0.7f);
    }
    case V::Bell:
    {
        Buffer b(rate, Effect_Length(voice));
        // The upper tones are not whole multiples of f, which makes the sound ring like a struck
        // object. The higher ones are shorter and decay faster.
        const float f = 1046.5f * detune;
        Add_Tone(b, 0.0f, 1.2f, f, 0.6f, 3.5f);
        Add_Tone(b, 0.0f, 0.9f, f * 2.76f, 0.25f, 5.0f);
        Add_Tone(b, 0.0f, 0.6f, f * 5.4f, 0.12f, 8.0f);
        return Finish(b, false, 0.7f);
    }
    case V::Splash:
    {
        Buffer b(rate, Effect_Length(voice));
        Add_Noise(b, noise, 0.0f, 0.65f, 1.0f, 6.0f, 6000.0f, 500.0f);
        // Each drop glides upwards in 60 ms, from at most 1400 Hz to at least 1500 Hz.
        for (int i = 0; i < 8; ++i) // drops
            Add_Tone(b, noise.Range(0.05f, 0.45f), 0.06f, noise.Range(600.0f, 1400.0f), 0.25f, 40.0f, 0.0f,
                     noise.Range(1500.0f, 2500.0f));
        return Finish(b, false);
    }
    case V::Car:
    {
        // Sheet metal folding: a low crunch, panels rattling, then the windows going.
        Buffer b(rate, Effect_Length(voice));
        Add_Kick(b, 0.0f, 0.9f, 85.0f * detune, 32.0f, 0.35f);
        Add_Noise(b, noise, 0.0f, 0.45f, 0.8f, 9.0f, 2600.0f, 500.0f);
        for (int i = 0; i < 6; ++i) // panels
        {
            // One draw sets the pitch of both tones of a panel, but each tone draws its own start,
            // so the two seldom sound together.
            const float f = noise.Range(280.0f, 900.0f) * detune;
            Add_Tone(b, noise.Range(0.0f, 0.25f), 0.3f, f, 0.22f, 14.0f, 0.0f);
            Add_Tone(b, noise.Range(0.0f, 0.25f), 0.25f, f * 2.31f, 0.12f, 18.0f, 0.0f);
        }
        for (int i = 0; i < 7; ++i) // glass
            Add_Tone(b, noise.Range(0.12f, 0.5f), 0.12f, noise.Range(3200.0f, 6400.0f), 0.12f, 35.0f);
        return Finish(b, false);
    }
    case V::House:
    {
        // A building giving way: a deep boom, a long rumble and falling rubble.
        Buffer b(rate, Effect_Length(voice));
        // The kick is stretched to 0.7 s, so the sweep from 70 to 26 Hz is slow enough to hear as
        // a boom rather than a beat.
        Add_Kick(b, 0.0f, 1.0f, 70.0f * detune, 26.0f, 0.7f);
        Add_Noise(b, noise, 0.0f, 1.35f, 0.9f, 2.6f, 900.0f, 90.0f);
        for (int i = 0; i < 14; ++i) // rubble
            Add_Noise(b, noise, noise.Range(0.08f, 1.0f), 0.09f, noise.Range(0.2f, 0.45f), 30.0f,
                      noise.Range(1200.0f, 2600.0f), 400.0f);
        for (int i = 0; i < 4; ++i) // beams
            Add_Tone(b, noise.Range(0.05f, 0.6f), 0.15f, noise.Range(120.0f, 220.0f), 0.3f, 20.0f, 0.8f);
        return Finish(b, false);
    }
    case V::Metal:
    {
        // A clang: inharmonic partials that ring on.
        Buffer b(rate, Effect_Length(voice));
        // A random base pitch on top of the detune keeps two metal sounds apart. The 40 ms noise
        // burst is the strike itself; the tones carry the ringing, the lowest for the full 1.1 s.
        const float f = noise.Range(320.0f, 560.0f) * detune;
        Add_Noise(b, noise, 0.0f, 0.04f, 0.6f, 80.0f, 7000.0f, 3000.0f);
        Add_Tone(b, 0.0f, 1.1f, f, 0.5f, 3.2f);
        Add_Tone(b, 0.0f, 0.9f, f * 2.76f, 0.35f, 4.5f);
        Add_Tone(b, 0.0f, 0.7f, f * 5.40f, 0.22f, 6.0f);
        Add_Tone(b, 0.0f, 0.5f, f * 8.93f, 0.12f, 9.0f);
        return Finish(b, false);
    }
    case V::Wood:
    {
        // Splintering planks: sharp cracks and hollow knocks, quickly over.
        Buffer b(rate, Effect_Length(voice));
        for (int i = 0; i < 3; ++i)
        {
            // The first crack is fixed at 0 so the sound starts at once; the other two fall at
            // random within 0.22 s. Each crack and its knock share one start time.
            const float t = i == 0 ? 0.0f : noise.Range(0.04f, 0.22f);
            Add_Noise(b, noise, t, 0.05f, 0.8f, 60.0f, 6000.0f, 2500.0f);
            Add_Tone(b, t, 0.18f, noise.Range(170.0f, 340.0f) * detune, 0.55f, 22.0f, 0.6f);
        }
        Add_Kick(b, 0.0f, 0.4f, 120.0f * detune, 60.0f, 0.15f);
        return Finish(b, false);
    }
    case V::Glass:
    {
        // Shattering: a bright burst and shards tinkling down.
        Buffer b(rate, Effect_Length(voice));
        Add_Noise(b, noise, 0.0f, 0.25f, 0.8f, 14.0f, 9000.0f, 4000.0f);
        for (int i = 0; i < 22; ++i)
        {
            // The square crowds the shards towards the burst: a draw of 0.5 starts one at 0.15 s.
            // The latest ends at 0.6 + 0.14 = 0.74 s, inside the 0.8 s buffer.
            float t = noise.Range(0.0f, 1.0f);
            Add_Tone(b, t * t * 0.6f, 0.14f, noise.Range(2600.0f, 7200.0f) * detune, noise.Range(0.1f, 0.25f),
                     28.0f);
        }
        return Finish(b, false, 0.7f);
    }
    case V::Plastic:
    {
        // A hollow pop.
        Buffer b(rate, Effect_Length(voice));
        // The quick fall to well under half the pitch makes the pop. Both ends are scaled by the
        // detune, so the interval stays the same.
        Add_Tone(b, 0.0f, 0.2f, 620.0f * detune, 0.7f, 16.0f, 0.5f, 260.0f * detune);
        Add_Noise(b, noise, 0.0f, 0.03f, 0.5f, 90.0f, 5000.0f, 2000.0f);
        return Finish(b, false, 0.7f);
    }
    case V::Stone:
    {
        // Masonry crumbling: gritty, low, many grains.
        Buffer b(rate, Effect_Length(voice));
        Add_Kick(b, 0.0f, 0.8f, 95.0f * detune, 40.0f, 0.3f);
        Add_Noise(b, noise, 0.0f, 0.85f, 0.6f, 5.0f, 1400.0f, 250.0f);
        // Grains of 30 ms over a continuous rumble; the last can end at 0.73 s, before the rumble
        // does.
        for (int i = 0; i < 24; ++i)
            Add_Noise(b, noise, noise.Range(0.0f, 0.7f), 0.03f, noise.Range(0.2f, 0.4f), 80.0f,
                      noise.Range(2000.0f, 3500.0f), 1500.0f);
        return Finish(b, false);
    }
    case V::Fall:
    {
        // A whoosh down, then she lands hard.
        Buffer b(rate, Effect_Length(voice));
        // The whoosh has a buffer of its own so that the rising ramp touches it alone. At 0.4 s it
        // is shorter than b, which keeps the index into b.data in range.
        Buffer whoosh(rate, 0.4f);
        Add_Noise(whoosh, noise, 0.0f, 0.4f, 0.6f, 0.0f, 2400.0f, 300.0f);
        for (size_t i = 0; i < whoosh.data.size(); ++i) // swelling towards the landing
            b.data[i] += whoosh.data[i] * static_cast<float>(i) / static_cast<float>(whoosh.data.size());
        // The landing starts 20 ms before the whoosh ends, so no silence opens between them.
        Add_Kick(b, 0.38f, 1.0f, 75.0f * detune, 28.0f, 0.5f);
        Add_Noise(b, noise, 0.38f, 0.3f, 0.7f, 14.0f, 1800.0f, 200.0f);
        return Finish(b, false);
    }
    default:
    {
        // Only the detune depends on the seed here, so names that fall back to this voice differ
        // by pitch alone.
        Buffer b(rate, Effect_Length(voice));
        Add_Tone(b, 0.0f, 0.18f, 880.0f * detune, 0.6f, 18.0f, 0.3f);
        return Finish(b, false, 0.6f);
    }
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Music
//-----------------------------------------------------------------------------

// A whole track is some hundred thousand note samples: a sine table and an envelope that decays
// by one multiplication a sample keep it to a few milliseconds a second of music.
class Sine_Table
{
public:
    // Has to stay a power of two, since the lookup wraps its index with a mask of Size - 1.
    static constexpr int Size = 4096;
    Sine_Table()
    {
        for (int i = 0; i < Size; ++i)
            m_Values[static_cast<size_t>(i)] = std::sin(Two_Pi * static_cast<float>(i) / Size);
    }
    // phase in turns, 0..1
    float operator()(float phase) const
    {
        // Takes the entry at or below the phase, without interpolation. A phase of exactly 1 gives
        // 4096 & 4095 = 0, the start of the table, instead of reading past its end.
        return m_Values[static_cast<size_t>(static_cast<int>(phase * Size) & (Size - 1))];
    }

private:
    std::array<float, Size> m_Values{};
};

const Sine_Table& Sine()
{
    // Filled on the first call and shared from then on; the language runs this initialisation once
    // even when several threads arrive together.
    static const Sine_Table table;
    return table;
}

struct Partials
{
    std::array<float, 5> amp; // of harmonics 1..5
};

Partials Lead_Partials(Sound_Synth::e_Lead lead)
{
    using L = Sound_Synth::e_Lead;
    // Square keeps odd harmonics at about 1, 1/3 and 1/5; Pluck has all five at 1/n. A value
    // outside the cases gets a plain sine.
    switch (lead)
    {
    case L::Square:
        return {{1.0f, 0.0f, 0.33f, 0.0f, 0.2f}};
    case L::Pluck:
        return {{1.0f, 0.5f, 0.33f, 0.25f, 0.2f}};
    case L::Bell:
        return {{1.0f, 0.0f, 0.0f, 0.3f, 0.0f}};
    case L::Organ:
        return {{1.0f, 0.6f, 0.4f, 0.0f, 0.0f}};
    case L::Flute:
        return {{1.0f, 0.15f, 0.05f, 0.0f, 0.0f}};
    }
    return {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f}};
}

// One note from `start` for `length` samples, clipped to the loop so nothing rings over its end;
// a 5 ms attack and a 10 ms release keep it click-free.
void Add_Note(std::vector<float>& out, int rate, size_t start, size_t length, float hz, float amp,
              float decay_per_s, const Partials& p, float vibrato = 0.0f)
{
    // Has to come before the subtraction below, which is unsigned and would wrap to a huge length.
    if (start >= out.size())
        return;
    // The release is measured from this shortened length, so a note cut by the loop's end still
    // fades out fully.
    length = std::min(length, out.size() - start);
    const Sine_Table& sine = Sine();
    const float attack = 0.005f * rate, release = 0.010f * rate;
    // The factor for one sample; multiplied up over a second it gives e^-decay, so a decay of 3
    // leaves about 5%.
    const float fall = std::exp(-decay_per_s / rate);
    const float dphase = hz / rate;
    float env = 1.0f, phase = 0.0f;
    for (size_t k = 0; k < length; ++k)
    {
        const float kf = static_cast<float>(k);
        // The smaller ramp wins, so a note too short for both peaks below full level instead of
        // jumping.
        const float shape = std::min({1.0f, kf / attack, (static_cast<float>(length) - kf) / release});
        // Swings the pitch 5.5 times a second; a depth of 0.004 moves a 440 Hz note by about 1.8
        // Hz either way.
        const float wobble =
            vibrato > 0.0f ? 1.0f + vibrato * sine(kf / rate * 5.5f - std::floor(kf / rate * 5.5f)) : 1.0f;
        phase += dphase * wobble;
        // Dropping whole turns keeps the phase small, so a long note doesn't lose float precision.
        phase -= std::floor(phase);
        float s = 0.0f;
        for (size_t h = 0; h < p.amp.size(); ++h)
            if (p.amp[h] != 0.0f)
            {
                // A multiple of the phase can reach almost five turns, so it is wrapped again
                // before the lookup.
                const float ph = phase * static_cast<float>(h + 1);
                s += p.amp[h] * sine(ph - std::floor(ph));
            }
        out[start + k] += amp * env * shape * s;
        env *= fall;
    }
}

void Add_Kick_At(std::vector<float>& out, int rate, size_t start, float amp)
{
    // The inner min makes the remaining room 0 for a start past the end, where a plain unsigned
    // subtraction would wrap.
    const size_t n = std::min(static_cast<size_t>(0.28f * rate), out.size() - std::min(out.size(), start));
    const Sine_Table& sine = Sine();
    float phase = 0.0f;
    for (size_t k = 0; k < n; ++k)
    {
        const float t = static_cast<float>(k) / rate;
        // Falls from 150 Hz towards 45 Hz, fast at first: after 50 ms it is already near 71 Hz.
        const float hz = 45.0f + 105.0f * std::exp(-t * 28.0f);
        phase += hz / rate;
        phase -= std::floor(phase);
        const float shape = std::min({1.0f, t / 0.002f, (static_cast<float>(n - k)) / (0.01f * rate)});
        out[start + k] += amp * shape * std::exp(-t * 11.0f) * sine(phase);
    }
}

// Noise through a one-pole filter: low-passed for a snare's body, high-passed for hats.
void Add_Hit(std::vector<float>& out, int rate, size_t start, float seconds, float amp, float decay_per_s,
             float cutoff_hz, bool high_pass, Noise& noise)
{
    if (start >= out.size())
        return;
    const size_t n = std::min(static_cast<size_t>(seconds * rate), out.size() - start);
    // Constant for the whole hit, unlike in Add_Noise: 6000 Hz at 44100 samples a second gives
    // about 0.57.
    const float a = 1.0f - std::exp(-Two_Pi * cutoff_hz / rate);
    const float fall = std::exp(-decay_per_s / rate);
    float y = 0.0f, env = 1.0f;
    for (size_t k = 0; k < n; ++k)
    {
        const float x = noise.Next();
        y += a * (x - y);
        const float shape = std::min(
            {1.0f, static_cast<float>(k) / (0.001f * rate), static_cast<float>(n - k) / (0.005f * rate)});
        // x - y is what the low-pass leaves out, so one filter serves both kinds of hit.
        out[start + k] += amp * env * shape * (high_pass ? x - y : y);
        env *= fall;
    }
}

float Midi_Hz(float midi)
{
    // Note 69 is A4 and each number is a semitone: 60 gives 261.6 Hz.
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

struct Melody_Note
{
    int step;   // sixteenth in the loop
    int length; // sixteenths
    int degree; // scale steps above the tonic, across octaves
};

// A tune in phrases of two bars: A, B, A again, and a last phrase that comes home to the tonic,
// so the loop's end leads back into its start.
std::vector<Melody_Note> Compose_Melody(const Sound_Synth::Music_Track& m,
                                        const std::vector<std::array<int, 3>>& chords, Noise& noise)
{
    // Rhythms of one bar: onsets and lengths in sixteenths.
    static const std::vector<std::vector<std::pair<int, int>>> rhythms = {
        {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
        {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
        {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
        {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 8}},
        {{2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 4}},
        {{0, 6}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
    };
    const int bars = m.Bars;
    std::vector<Melody_Note> out;
    // Chords repeat every four bars, so bars 4 and 5 have the chords of bars 0 and 1 and the
    // repeated tune still fits them.
    auto chord_degrees = [&](int bar) { return chords[static_cast<size_t>(bar) % chords.size()]; };
    // Kept across bars, so each bar goes on from the note where the previous one ended.
    int pitch = 7; // the tonic an octave up
    auto compose_bar = [&](int bar, size_t rhythm, bool closing)
    {
        const auto& r = rhythms[rhythm % rhythms.size()];
        for (size_t i = 0; i < r.size(); ++i)
        {
            const auto [on, len] = r[i];
            const auto chord = chord_degrees(bar);
            const bool strong = on == 0 || on == 8;
            if (closing && i + 1 == r.size())
                pitch = 7; // home
            else if (strong)
            {
                // The chord tone nearest the tune, sometimes the next one up or down.
                int best = pitch, best_d = 99;
                // Chord tones are tried in three octaves, each with a one in five chance of
                // counting two steps farther away. From 8 over the chord {0, 2, 4}, 7 and 9 are
                // both one step off; 7 is tried first and wins unless its draw penalises it and
                // 9's doesn't.
                for (int oct = 0; oct <= 14; oct += 7)
                    for (int c : chord)
                    {
                        const int d = std::abs(c + oct - pitch) + (noise.Next() > 0.6f ? 2 : 0);
                        // The range check comes after the draw, so each such note uses nine draws
                        // whatever is rejected. Degrees stay within 3..13.
                        if (d < best_d && c + oct >= 3 && c + oct <= 13)
                            best = c + oct, best_d = d;
                    }
                pitch = best;
            }
            else
            {
                int move = noise.Next() > 0.0f ? 1 : -1;
                if (noise.Next() > 0.7f)
                    move *= 2;
                // Turning the move round is enough: it is at most two steps and the range spans
                // ten, so from 13 a move of +2 becomes 11.
                if (pitch + move < 3 || pitch + move > 13)
                    move = -move;
                pitch += move;
            }
            out.push_back({bar * 16 + on, len, pitch});
        }
    };
    const size_t rhythm_a = static_cast<size_t>(noise.Range(0.0f, 5.99f));
    // Adds 1 to 5 modulo the six rhythms, so the second rhythm never equals the first.
    const size_t rhythm_b = (rhythm_a + 1 + static_cast<size_t>(noise.Range(0.0f, 4.99f))) % rhythms.size();
    std::vector<Melody_Note> phrase_a;
    for (int bar = 0; bar < bars; ++bar)
    {
        const int in_phrase = bar % 8;
        const bool last = bar == bars - 1;
        // The last bar is composed even where a repeat is due, as in a loop of five or six bars;
        // otherwise the closing note on the tonic would be lost.
        if ((in_phrase == 4 || in_phrase == 5) && !last)
        {
            // A again: the tune's first bars return as they were.
            const int from = (in_phrase - 4) * 16, to = from + 16;
            // Notes are moved to the current bar: in bar 5 a note from step 20 lands on 20 - 16 +
            // 80 = 84. The pitch follows along, so the next composed bar continues from the
            // repeat.
            for (const Melody_Note& n : phrase_a)
                if (n.step >= from && n.step < to)
                {
                    out.push_back({n.step - from + bar * 16, n.length, n.degree});
                    pitch = n.degree;
                }
            continue;
        }
        compose_bar(bar, (in_phrase % 2 == 0) ? rhythm_a : rhythm_b, last);
        // At this point `out` holds exactly bars 0 and 1. The copy is taken now because later bars
        // are appended to the same vector.
        if (bar == 1)
            phrase_a.assign(out.begin(), out.end());
    }
    return out;
}

// Drum, bass and chord patterns of a bar, in sixteenths.
struct Groove_Pattern
{
    std::vector<int> kick, snare, hat, open_hat;
    std::vector<std::pair<int, int>> bass;  // step, interval above the chord's root (12: octave)
    std::vector<std::pair<int, int>> chord; // step, length of a chord stab
    bool swing = false;
};

Groove_Pattern Pattern_Of(Sound_Synth::e_Groove groove)
{
    using G = Sound_Synth::e_Groove;
    // The braces fill the fields in the order they are declared. A pattern that leaves out the
    // last one keeps swing false.
    switch (groove)
    {
    // The closed hats skip steps 2, 6, 10 and 14, where the open hat plays, and the bass jumps
    // between root and octave on every eighth.
    case G::Disco:
        return {{0, 4, 8, 12},
                {4, 12},
                {0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15},
                {2, 6, 10, 14},
                {{0, 0}, {2, 12}, {4, 0}, {6, 12}, {8, 0}, {10, 12}, {12, 0}, {14, 12}},
                {{2, 2}, {6, 2}, {10, 2}, {14, 2}}};
    case G::Shuffle:
        // Bass, snare and chords sit on quarters, so within this pattern the swing moves only the
        // hats between them; melody notes on those steps shift as well.
        return {{0, 8},
                {4, 12},
                {0, 2, 4, 6, 8, 10, 12, 14},
                {},
                {{0, 0}, {4, 4}, {8, 7}, {12, 9}},
                {{4, 3}, {12, 3}},
                true};
    case G::Bounce:
        return {{0, 8},
                {4, 12},
                {0, 4, 8, 12},
                {14},
                {{0, 0}, {4, 7}, {8, 0}, {12, 7}},
                {{2, 2}, {6, 2}, {10, 2}, {14, 2}}};
    case G::Half_Time:
        // A single snare in the middle of the bar and one chord held for all sixteen steps make
        // the beat feel half as fast.
        return {{0, 6, 10}, {8}, {0, 2, 4, 6, 8, 10, 12, 14}, {14}, {{0, 0}, {6, 0}, {10, 7}}, {{0, 16}}};
    // Pop shares the return after the switch with values that match no case.
    case G::Pop:
        break;
    }
    return {{0, 8, 10},
            {4, 12},
            {0, 2, 4, 6, 8, 10, 12, 14},
            {14},
            {{0, 0}, {3, 0}, {6, 7}, {8, 0}, {11, 0}, {14, 12}},
            {{0, 8}, {8, 8}}};
}

Sound_Synth::Clip Music(const Sound_Synth::Music_Track& track, int rate)
{
    // Works on a copy so the limits don't reach the caller's track. They also bound the buffer
    // allocated below.
    Sound_Synth::Music_Track m = track;
    m.Tempo = std::clamp(m.Tempo, 40.0f, 240.0f);
    m.Bars = std::clamp(m.Bars, 1, 32);
    Noise noise(m.Seed);
    // Whole samples a sixteenth, so the loop is exactly its bars long.
    const size_t six = static_cast<size_t>(std::lround(60.0 / m.Tempo / 4.0 * rate));
    const size_t steps = static_cast<size_t>(m.Bars) * 16;
    std::vector<float> out(six * steps, 0.0f);

    static const std::array<int, 7> major = {0, 2, 4, 5, 7, 9, 11};
    static const std::array<int, 7> minor = {0, 2, 3, 5, 7, 8, 10};
    const auto& scale = m.Minor ? minor : major;
    auto semis = [&](int degree)
    {
        // Rounds down for negative degrees too, where plain division would round towards zero: -1
        // gives octave -1 and scale step 6, so 11 - 12 = -1 semitone in major.
        const int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
        return scale[static_cast<size_t>(degree - oct * 7)] + 12 * oct;
    };
    // Progressions as scale degrees of each bar's chord root.
    static const std::vector<std::array<int, 4>> major_progressions = {
        {0, 4, 5, 3}, {0, 5, 3, 4}, {5, 3, 0, 4}, {0, 3, 4, 3}, {0, 2, 3, 4}, {3, 4, 0, 0}};
    static const std::vector<std::array<int, 4>> minor_progressions = {
        {0, 5, 2, 6}, {0, 3, 6, 2}, {0, 6, 5, 6}, {0, 3, 4, 0}};
    const auto& progressions = m.Minor ? minor_progressions : major_progressions;
    // 0.999 keeps the index below the size: at most 5.994 of six or 3.996 of four, cut to 5 and 3.
    const auto& prog = progressions[static_cast<size_t>(noise.Range(0.0f, 0.999f) * progressions.size())];
    std::vector<std::array<int, 3>> chords;
    // Every other scale step makes a triad, major or minor as the scale decides: root 5 in major
    // gives degrees 5, 7, 9, or semitones 9, 12 and 16.
    for (int root : prog)
        chords.push_back({root, root + 2, root + 4});

    const Groove_Pattern g = Pattern_Of(m.Groove);
    auto at = [&](int step)
    {
        // Only the third sixteenth of each beat is delayed; with 5906 samples a step it comes 1968
        // later. Every part takes its start from here, so they swing together.
        size_t s = static_cast<size_t>(step) * six;
        if (g.swing && step % 4 == 2)
            s += six / 3; // the off-beat eighth late: a triplet feel
        return s;
    };
    const int tonic = 60 + m.Key % 12; // the lead around C4..B4
    const Partials bass_tone{{1.0f, 0.45f, 0.2f, 0.0f, 0.0f}};
    const Partials pad_tone{{1.0f, 0.3f, 0.1f, 0.0f, 0.0f}};
    const Partials lead = Lead_Partials(m.Lead);
    // These two leads die away while a note is held; the others nearly keep their level.
    const float lead_decay =
        m.Lead == Sound_Synth::e_Lead::Pluck || m.Lead == Sound_Synth::e_Lead::Bell ? 6.0f : 1.2f;

    for (int bar = 0; bar < m.Bars; ++bar)
    {
        const auto& chord = chords[static_cast<size_t>(bar) % chords.size()];
        const int base = bar * 16;
        const bool fill = bar == m.Bars - 1;
        for (int s : g.kick)
            Add_Kick_At(out, rate, at(base + s), 0.85f);
        for (int s : g.snare)
        {
            Add_Hit(out, rate, at(base + s), 0.18f, 0.38f, 22.0f, 2500.0f, false, noise);
            // A short 190 Hz tone under the noise gives the snare its drum body.
            Add_Note(out, rate, at(base + s), six * 2, 190.0f, 0.18f, 30.0f, {{1.0f, 0, 0, 0, 0}});
        }
        // Each hit of the run is louder than the one before, from 0.15 to 0.30, on top of the
        // bar's usual snares.
        if (fill) // a snare run into the loop's start
            for (int s = 12; s < 16; ++s)
                Add_Hit(out, rate, at(base + s), 0.1f, 0.15f + 0.05f * (s - 12), 30.0f, 3000.0f, false,
                        noise);
        for (int s : g.hat)
            Add_Hit(out, rate, at(base + s), 0.05f, s % 4 == 0 ? 0.12f : 0.08f, 70.0f, 6000.0f, true, noise);
        for (int s : g.open_hat)
            Add_Hit(out, rate, at(base + s), 0.2f, 0.1f, 14.0f, 6000.0f, true, noise);
        // Two octaves under the tonic: with key 0 and root degree 5 in major it is 60 - 24 + 9 =
        // 45, or 110 Hz.
        const int root = tonic - 24 + semis(chord[0]);
        // Stopping a quarter of a step before two full steps leaves a small gap between
        // neighbouring bass notes.
        for (auto [s, interval] : g.bass)
            Add_Note(out, rate, at(base + s), six * 2 - six / 4, Midi_Hz(static_cast<float>(root + interval)),
                     0.5f, 3.0f, bass_tone);
        // Each tone is quiet because three sound at once. Chords longer than four steps decay
        // slowly as a pad, shorter ones quickly as a stab.
        for (auto [s, len] : g.chord)
            for (int d : chord)
                Add_Note(out, rate, at(base + s), six * static_cast<size_t>(len) - six / 4,
                         Midi_Hz(static_cast<float>(tonic - 12 + semis(d))), 0.09f, len > 4 ? 1.5f : 8.0f,
                         pad_tone);
    }
    // The tune is drawn after the drums have used the same generator, so changing a hit's length,
    // the groove or the sample rate changes the melody too.
    for (const Melody_Note& n : Compose_Melody(m, chords, noise))
        Add_Note(out, rate, at(n.step), six * static_cast<size_t>(n.length) - six / 5,
                 Midi_Hz(static_cast<float>(tonic + semis(n.degree))), 0.3f, lead_decay, lead, 0.004f);

    // Only a carrier for Finish: its one second of silence is replaced by the whole track.
    Buffer b(rate, 1.0f);
    b.data = std::move(out);
    return Finish(b, true, 0.6f);
}

std::vector<int16_t> Resample(const std::vector<int16_t>& in, float pitch)
{
    // Written as a negated comparison so that NaN, like zero and negative pitches, returns the
    // input unchanged.
    if (pitch == 1.0f || in.empty() || !(pitch > 0.0f))
        return in;
    // A higher pitch means fewer samples: 2 halves the count and 0.5 doubles it. At least one is
    // kept.
    const size_t n = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(in.size()) / pitch));
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i)
    {
        const double at = static_cast<double>(i) * pitch;
        // Both neighbours are held at the last sample: {0, 100} at pitch 0.5 becomes 0, 50, 100,
        // 100.
        const size_t k = std::min(static_cast<size_t>(at), in.size() - 1);
        const size_t k1 = std::min(k + 1, in.size() - 1);
        const double t = at - static_cast<double>(k);
        out[i] = static_cast<int16_t>(std::lround(in[k] + (in[k1] - in[k]) * t));
    }
    return out;
}

template <class E, size_t N>
bool Find_Name(const std::array<std::pair<const char*, E>, N>& names, std::string_view name, E& out)
{
    // An exact, case-sensitive search. `out` is written only on a match, so a caller's default
    // survives an unknown name.
    for (const auto& [n, v] : names)
        if (name == n)
        {
            out = v;
            return true;
        }
    return false;
}

template <class E, size_t N> std::string Join(const std::array<std::pair<const char*, E>, N>& names)
{
    std::string out;
    for (const auto& [n, v] : names)
        out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

using V = Sound_Synth::e_Voice;
// The count has to equal the number of entries: a larger one would leave null names at the end for
// Find_Name and Join to read. The order here is the order Voice_Names lists them in.
const std::array<std::pair<const char*, V>, 24> k_Voices = {{
    {"Thump", V::Thump},
    {"Crush", V::Crush},
    {"Coin", V::Coin},
    {"Coin_Shower", V::Coin_Shower},
    {"Click", V::Click},
    {"Purchase", V::Purchase},
    {"Unlock", V::Unlock},
    {"Applause", V::Applause},
    {"Fail", V::Fail},
    {"Airplane", V::Airplane},
    {"Sprinkle", V::Sprinkle},
    {"Bell", V::Bell},
    {"Splash", V::Splash},
    {"Music", V::Music},
    {"Fever_Music", V::Fever_Music},
    {"Blip", V::Blip},
    {"Car", V::Car},
    {"House", V::House},
    {"Metal", V::Metal},
    {"Wood", V::Wood},
    {"Glass", V::Glass},
    {"Plastic", V::Plastic},
    {"Stone", V::Stone},
    {"Fall", V::Fall},
}};
using G = Sound_Synth::e_Groove;
const std::array<std::pair<const char*, G>, 5> k_Grooves = {{{"Pop", G::Pop},
                                                             {"Disco", G::Disco},
                                                             {"Shuffle", G::Shuffle},
                                                             {"Bounce", G::Bounce},
                                                             {"Half_Time", G::Half_Time}}};
using L = Sound_Synth::e_Lead;
const std::array<std::pair<const char*, L>, 5> k_Leads = {{{"Square", L::Square},
                                                           {"Pluck", L::Pluck},
                                                           {"Bell", L::Bell},
                                                           {"Organ", L::Organ},
                                                           {"Flute", L::Flute}}};
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Names and voices
//-----------------------------------------------------------------------------

uint32_t Sound_Synth::Hash(std::string_view text)
{
    // 32-bit FNV-1a. The cast to an unsigned byte gives the same hash whether char is signed or
    // not. The result seeds guessed sounds, so changing it changes how names sound.
    uint32_t h = 2166136261u;
    for (char c : text)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

const std::vector<std::string>& Sound_Synth::Game_Sound_Names()
{
    static const std::vector<std::string> names = {
        "Applause_01", "Fail",         "Menu_Click", "Buy_Item",    "New_Item",        "Foot_Step",
        "Small_Coin",  "Coin_Collect", "Crush_Coin", "Airplane_02", "FeverMode_Music", "Sprinkle_02",
        "Bell_01",     "Splash_01",    "Crush_01",   "Fall_01",     "Metal_Hit",       "Slip_01",
        "Music_01",    "Music_02",     "Music_03",   "Music_04"};
    return names;
}

bool Sound_Synth::Voice_Named(std::string_view name, e_Voice& out)
{
    return Find_Name(k_Voices, name, out);
}

bool Sound_Synth::Groove_Named(std::string_view name, e_Groove& out)
{
    return Find_Name(k_Grooves, name, out);
}

bool Sound_Synth::Lead_Named(std::string_view name, e_Lead& out)
{
    return Find_Name(k_Leads, name, out);
}

std::string Sound_Synth::Voice_Names()
{
    return Join(k_Voices);
}

std::string Sound_Synth::Groove_Names()
{
    return Join(k_Grooves);
}

std::string Sound_Synth::Lead_Names()
{
    return Join(k_Leads);
}

bool Sound_Synth::Key_Named(std::string_view name, int& out)
{
    // Semitones above C for the natural notes; only capital letters match.
    static const std::array<std::pair<char, int>, 7> letters = {
        {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}}};
    if (name.empty() || name.size() > 2)
        return false;
    auto it = std::find_if(letters.begin(), letters.end(), [&](const auto& l) { return l.first == name[0]; });
    if (it == letters.end())
        return false;
    int key = it->second;
    if (name.size() == 2)
    {
        if (name[1] == '#')
            ++key;
        else if (name[1] == 'b')
            --key;
        else
            return false;
    }
    // Adding 12 first keeps the remainder from going negative: "Cb" is -1 and becomes 11, while
    // "B#" is 12 and becomes 0.
    out = (key + 12) % 12;
    return true;
}

Sound_Synth::e_Voice Sound_Synth::Voice_For(std::string_view name)
{
    std::string lower(name);
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](std::initializer_list<std::string_view> words)
    {
        // Words match anywhere in the name, so a narrower word has to be tested above a wider one.
        return std::any_of(words.begin(), words.end(),
                           [&](std::string_view w) { return lower.find(w) != std::string::npos; });
    };
    // First match wins: "Crush_Coin" is a coin sound, "FeverMode_Music" the fever loop.
    if (has({"fever"}))
        return e_Voice::Fever_Music;
    if (has({"music", "theme", "bgm", "song"}))
        return e_Voice::Music;
    if (has({"applause", "success", "cheer", "win"}))
        return e_Voice::Applause;
    if (has({"fail", "lose"}))
        return e_Voice::Fail;
    if (has({"click", "button", "tap", "menu"}))
        return e_Voice::Click;
    if (has({"buy", "purchase"}))
        return e_Voice::Purchase;
    if (has({"new_item", "unlock", "reward"}))
        return e_Voice::Unlock;
    // Tested before the coin words, so "Coin_Collect" gets the shower and "Small_Coin" the single
    // coin.
    if (has({"collect"}))
        return e_Voice::Coin_Shower;
    if (has({"coin", "gold", "money"}))
        return e_Voice::Coin;
    // "Fall_01" ends here as a Thump. The Fall voice and the material voices such as Car or Glass
    // are never guessed from a name; they have to be asked for.
    if (has({"step", "foot", "stomp", "thump", "fall"}))
        return e_Voice::Thump;
    if (has({"crush", "break", "smash", "crash", "destroy", "metal", "hit"}))
        return e_Voice::Crush;
    if (has({"airplane", "plane", "jet", "travel"}))
        return e_Voice::Airplane;
    if (has({"sprinkle", "sparkle", "magic", "confetti"}))
        return e_Voice::Sprinkle;
    if (has({"bell", "ticket", "ding"}))
        return e_Voice::Bell;
    if (has({"splash", "water", "slip", "slide"}))
        return e_Voice::Splash;
    return e_Voice::Blip;
}

Sound_Synth::Recipe Sound_Synth::Recipe_For(std::string_view name)
{
    Recipe r;
    r.Voice = Voice_For(name);
    r.Seed = Hash(name);
    if (Is_Music(r.Voice))
    {
        // A short loop in a key of its own: enough to tell a guessed track from silence.
        const bool fever = r.Voice == e_Voice::Fever_Music;
        r.Music.Tempo = fever ? 128.0f : 112.0f;
        r.Music.Groove = fever ? e_Groove::Disco : e_Groove::Pop;
        // The key and the tune both come from the name's hash, so two guessed tracks usually
        // differ even at the same tempo and groove.
        r.Music.Key = static_cast<int>(r.Seed % 12u);
        r.Music.Bars = 2;
        r.Music.Seed = r.Seed;
    }
    return r;
}

Sound_Synth::Clip Sound_Synth::Synthesize(std::string_view name, int sample_rate)
{
    return Synthesize(Recipe_For(name), sample_rate);
}

Sound_Synth::Clip Sound_Synth::Synthesize(e_Voice voice, uint32_t seed, int sample_rate)
{
    Recipe r = Recipe_For("");
    r.Voice = voice;
    r.Seed = seed;
    if (Is_Music(voice))
    {
        // Borrows tempo, groove and bar count from the guess for a name of that kind, then puts
        // the caller's seed in place of the one hashed from the name.
        const Recipe guess = Recipe_For(voice == e_Voice::Fever_Music ? "Fever" : "Music");
        r.Music = guess.Music;
        r.Music.Key = static_cast<int>(seed % 12u);
        r.Music.Seed = seed;
    }
    return Synthesize(r, sample_rate);
}

Sound_Synth::Clip Sound_Synth::Synthesize(const Recipe& recipe, int sample_rate)
{
    // Limited before use, so buffer sizes and filter coefficients below rest on a rate from 8000
    // to 192000.
    sample_rate = std::clamp(sample_rate, 8000, 192000);
    // Music returns before the resampling, so a recipe's Pitch has no effect on it.
    if (Is_Music(recipe.Voice))
        return Music(recipe.Music, sample_rate);
    Clip clip = Effect(recipe.Voice, recipe.Seed, sample_rate);
    // Sample_Rate stays as it was; only the number of samples changes, which moves pitch and
    // duration together.
    clip.Samples = Resample(clip.Samples, std::clamp(recipe.Pitch, 0.25f, 4.0f));
    return clip;
}

double Sound_Synth::Seconds(const Recipe& recipe)
{
    if (Is_Music(recipe.Voice))
    {
        const double tempo = std::clamp(recipe.Music.Tempo, 40.0f, 240.0f);
        // Four beats a bar: two bars at tempo 112 give about 4.286 s. The clip itself can differ
        // slightly, since Music rounds each sixteenth to whole samples.
        return 60.0 / tempo * 4.0 * std::clamp(recipe.Music.Bars, 1, 32);
    }
    // Divides as Resample does: Wood at pitch 0.5 lasts 0.55 / 0.5 = 1.1 s.
    return Effect_Length(recipe.Voice) / std::clamp(recipe.Pitch, 0.25f, 4.0f);
}
