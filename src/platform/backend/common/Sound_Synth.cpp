/*
 * Makes every game sound in code from its name alone. The name picks a voice by the words in it
 * and is hashed into a seed; the voice's recipe then mixes tones and filtered noise into a float
 * buffer, which is scaled to a set peak and turned into 16-bit samples. All randomness comes from
 * one generator started by the seed, so the same name and rate give the same sound, and adding or
 * moving a random draw changes those after it.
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
    // A state of zero would stay zero through the shifts and xors below, so that seed is replaced.
    explicit Noise(uint32_t seed) : m_State(seed ? seed : 0x9e3779b9u) {}
    float Next() // -1..1
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        // Dividing by 2 to the power 31 maps the 32-bit state to 0..2 before the shift down:
        // 3221225472 becomes 1.5 and then 0.5.
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }
    // Rescales -1..1 to lo..hi: a draw of 0.5 between 2 and 6 gives 2 + 4 * 0.75 = 5.
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t m_State;
};

// One channel of samples that the building blocks add into. Values may go beyond 1 while mixing,
// as Finish scales the whole.
struct Buffer
{
    int rate;
    std::vector<float> data;

    // Keeps at least one sample, even for a length of zero.
    Buffer(int sample_rate, float seconds)
        : rate(sample_rate), data(static_cast<size_t>(std::max(1.0f, seconds * sample_rate)), 0.0f)
    {
    }
    int Index(float t) const { return static_cast<int>(t * rate); }
    float Length() const { return static_cast<float>(data.size()) / rate; }
};

// Each 12 semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and 3 about 523.
float Note_Hz(float semitones_from_a4)
{
    return 440.0f * std::pow(2.0f, semitones_from_a4 / 12.0f);
}

// A sine (plus optional harmonics) with a short attack and an exponential decay; the tail is
// faded so notes end at silence within `length`.
void Add_Tone(Buffer& b, float start, float length, float hz, float amp, float decay, float harmonics = 0.0f,
              float glide_to_hz = 0.0f)
{
    // A negative start moves to the first sample, and the loop also stops at the buffer's end, so
    // a note that runs over is cut instead of writing outside.
    const int i0 = std::max(0, b.Index(start));
    const int n = b.Index(length);
    const float attack = 0.004f;
    float phase = 0.0f;
    for (int k = 0; k < n && i0 + k < static_cast<int>(b.data.size()); ++k)
    {
        float t = static_cast<float>(k) / b.rate;
        float f = glide_to_hz > 0.0f ? hz + (glide_to_hz - hz) * (t / length) : hz;
        // Phase is summed sample by sample, which keeps the wave unbroken while the frequency
        // glides; computing it from t and the current frequency would bend the pitch wrongly.
        phase += Two_Pi * f / b.rate;
        // Rising from zero over 4 ms avoids a click at the start.
        float env = std::min(1.0f, t / attack) * std::exp(-decay * t);
        // Fades the last 10 ms: in a note of 0.05 s, t = 0.045 gives 0.5.
        float tail = std::min(1.0f, (length - t) / 0.01f);
        // The second and third harmonics get a half and a quarter of the given weight; zero leaves
        // a pure sine.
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
        // Turns the cutoff into the share of the gap closed per sample. At 900 Hz and a rate of
        // 44100 it is about 0.12; for any positive cutoff it stays between 0 and 1, so the filter
        // cannot run away.
        float a = 1.0f - std::exp(-Two_Pi * cutoff / b.rate);
        // Takes one random value per sample, so the draws that follow depend on the sample rate as
        // well as the seed.
        y += a * (noise.Next() - y);
        float env = std::min(1.0f, t / 0.002f) * std::exp(-decay * t) * std::min(1.0f, (length - t) / 0.01f);
        b.data[i0 + k] += amp * env * y;
    }
}

// A drum kick: a fast falling sine.
void Add_Kick(Buffer& b, float start, float amp, float from_hz = 150.0f, float to_hz = 45.0f,
              float length = 0.3f)
{
    Add_Tone(b, start, length, from_hz, amp, 12.0f, 0.2f, to_hz);
}

// Because the loudest sample is brought to `peak`, amplitudes in the recipes only matter relative
// to each other within one sound. A loudest value of 2 with a peak of 0.8 gives a gain of 0.4.
Sound_Synth::Clip Finish(Buffer& b, bool loop, float peak = 0.8f)
{
    float max_abs = 0.0f;
    for (float s : b.data)
        max_abs = std::max(max_abs, std::fabs(s));
    // A silent buffer stays silent instead of dividing by zero.
    const float gain = max_abs > 1e-6f ? peak / max_abs : 0.0f;
    Sound_Synth::Clip clip;
    clip.Sample_Rate = b.rate;
    clip.Loop = loop;
    clip.Samples.reserve(b.data.size());
    for (float s : b.data)
        clip.Samples.push_back(
            static_cast<int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

//-----------------------------------------------------------------------------
// [SECTION] Effects
//-----------------------------------------------------------------------------

Sound_Synth::Clip Effect(Sound_Synth::e_Voice voice, uint32_t seed, int rate)
{
    using V = Sound_Synth::e_Voice;
    // The first draw goes to the detune below, even for voices that do not use it. Two semitones
    // either way give a factor from about 0.89 to 1.12.
    Noise noise(seed);
    // A little variation per name, so two crushes of different props differ.
    const float detune = std::pow(2.0f, noise.Range(-2.0f, 2.0f) / 12.0f);
    switch (voice)
    {
    case V::Thump:
    {
        Buffer b(rate, 0.4f);
        Add_Kick(b, 0.0f, 1.0f, 110.0f * detune, 38.0f, 0.38f);
        Add_Noise(b, noise, 0.0f, 0.2f, 0.5f, 25.0f, 900.0f, 150.0f);
        return Finish(b, false);
    }
    case V::Crush:
    {
        Buffer b(rate, 0.6f);
        Add_Kick(b, 0.0f, 0.8f, 90.0f * detune, 35.0f, 0.4f);
        Add_Noise(b, noise, 0.0f, 0.55f, 1.0f, 7.0f, 5000.0f, 400.0f);
        // The latest piece starts at 0.35 s and lasts 0.08 s, so all debris ends inside the 0.6 s
        // buffer.
        for (int i = 0; i < 5; ++i) // debris
            Add_Noise(b, noise, noise.Range(0.05f, 0.35f), 0.08f, 0.35f, 40.0f, 3000.0f, 1500.0f);
        return Finish(b, false);
    }
    case V::Coin:
    {
        Buffer b(rate, 0.45f);
        // The second, higher note starts 10 ms before the first ends, which leaves no gap, and it
        // finishes exactly with the buffer at 0.45 s.
        Add_Tone(b, 0.0f, 0.08f, 1568.0f * detune, 0.6f, 20.0f, 0.3f);
        Add_Tone(b, 0.07f, 0.38f, 2093.0f * detune, 0.7f, 9.0f, 0.3f);
        return Finish(b, false, 0.7f);
    }
    case V::Coin_Shower:
    {
        Buffer b(rate, 0.9f);
        // Semitones above the first note, a major chord climbing into the next octave. The last
        // note starts at 0.24 s and ends at 0.74 s.
        const std::array<float, 5> steps = {0, 4, 7, 12, 16};
        for (size_t i = 0; i < steps.size(); ++i)
            Add_Tone(b, 0.06f * i, 0.5f, Note_Hz(15 + steps[i]), 0.5f, 8.0f, 0.3f);
        return Finish(b, false, 0.7f);
    }
    case V::Click:
    {
        Buffer b(rate, 0.06f);
        Add_Tone(b, 0.0f, 0.05f, 1800.0f, 0.6f, 90.0f);
        // A burst of 15 ms gives the click its edge; only this part varies with the seed, as the
        // tone is not detuned.
        Add_Noise(b, noise, 0.0f, 0.015f, 0.4f, 200.0f, 8000.0f, 6000.0f);
        return Finish(b, false, 0.6f);
    }
    case V::Purchase:
    {
        Buffer b(rate, 0.7f);
        // Root, fifth and octave, each starting 80 ms after the one before and ringing over it.
        const std::array<float, 3> steps = {0, 7, 12};
        for (size_t i = 0; i < steps.size(); ++i)
            Add_Tone(b, 0.08f * i, 0.45f, Note_Hz(3 + steps[i]), 0.6f, 7.0f, 0.5f);
        Add_Noise(b, noise, 0.0f, 0.1f, 0.2f, 30.0f, 6000.0f, 6000.0f);
        return Finish(b, false);
    }
    case V::Unlock:
    {
        Buffer b(rate, 1.2f);
        const std::array<float, 6> steps = {0, 4, 7, 12, 16, 19};
        for (size_t i = 0; i < steps.size(); ++i)
            Add_Tone(b, 0.07f * i, 0.7f, Note_Hz(3 + steps[i]), 0.45f, 4.0f, 0.4f);
        // Short high tones scattered over the climbing chord; the latest ends by 1.1 s, within the
        // buffer.
        for (int i = 0; i < 10; ++i)
            Add_Tone(b, noise.Range(0.2f, 0.9f), 0.2f, noise.Range(2500.0f, 4500.0f), 0.12f, 20.0f);
        return Finish(b, false);
    }
    case V::Applause:
    {
        Buffer b(rate, 2.2f);
        for (int i = 0; i < 160; ++i) // many hands, thinning out towards the end
        {
            float t = noise.Range(0.0f, 1.0f);
            // Squaring crowds the claps towards the start: a draw of 0.5 lands at 0.475 s, so
            // about half of them fall in the first quarter. The latest ends at 1.95 s.
            t = t * t * 1.9f;
            Add_Noise(b, noise, t, 0.05f, noise.Range(0.2f, 0.5f), 60.0f, noise.Range(1500.0f, 4000.0f),
                      900.0f);
        }
        return Finish(b, false, 0.7f);
    }
    case V::Fail:
    {
        Buffer b(rate, 1.3f);
        // Three notes stepping down a semitone at a time, then a longer one that slides down two
        // more and ends with the buffer at 1.3 s.
        const std::array<float, 3> steps = {0, -1, -2};
        for (size_t i = 0; i < steps.size(); ++i)
            Add_Tone(b, 0.25f * i, 0.3f, Note_Hz(-5 + steps[i]), 0.6f, 3.0f, 0.8f);
        Add_Tone(b, 0.75f, 0.55f, Note_Hz(-8), 0.6f, 2.5f, 0.8f, Note_Hz(-10));
        return Finish(b, false);
    }
    case V::Airplane:
    {
        Buffer b(rate, 2.0f);
        // The noise opens from dull to bright while the tone below climbs from 220 to 520 Hz, so
        // both rise together.
        Add_Noise(b, noise, 0.0f, 2.0f, 1.0f, 0.6f, 300.0f, 1600.0f);
        Add_Tone(b, 0.0f, 2.0f, 220.0f, 0.25f, 0.8f, 0.6f, 520.0f);
        return Finish(b, false, 0.6f);
    }
    case V::Sprinkle:
    {
        Buffer b(rate, 1.0f);
        // The random delay of up to 20 ms is shorter than the 50 ms spacing, so the notes keep
        // their order. The last one ends by 0.97 s.
        for (int i = 0; i < 14; ++i)
            Add_Tone(b, 0.05f * i + noise.Range(0.0f, 0.02f), 0.3f, Note_Hz(24 + noise.Range(0.0f, 12.0f)),
                     0.35f, 14.0f);
        return Finish(b, false, 0.7f);
    }
    case V::Bell:
    {
        Buffer b(rate, 1.2f);
        const float f = 1046.5f * detune;
        Add_Tone(b, 0.0f, 1.2f, f, 0.6f, 3.5f);
        // The upper partials are not whole multiples of the base, which makes the tone sound like
        // struck metal, and they die away sooner than it does.
        Add_Tone(b, 0.0f, 0.9f, f * 2.76f, 0.25f, 5.0f);
        Add_Tone(b, 0.0f, 0.6f, f * 5.4f, 0.12f, 8.0f);
        return Finish(b, false, 0.7f);
    }
    case V::Splash:
    {
        Buffer b(rate, 0.7f);
        Add_Noise(b, noise, 0.0f, 0.65f, 1.0f, 6.0f, 6000.0f, 500.0f);
        // The start and end pitch ranges do not overlap, so every drop glides upwards.
        for (int i = 0; i < 8; ++i) // drops
            Add_Tone(b, noise.Range(0.05f, 0.45f), 0.06f, noise.Range(600.0f, 1400.0f), 0.25f, 40.0f, 0.0f,
                     noise.Range(1500.0f, 2500.0f));
        return Finish(b, false);
    }
    // Blip has no case of its own and lands here. The two music voices do not, since Synthesize
    // sends them to Music first.
    default:
    {
        Buffer b(rate, 0.2f);
        Add_Tone(b, 0.0f, 0.18f, 880.0f * detune, 0.6f, 18.0f, 0.3f);
        return Finish(b, false, 0.6f);
    }
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Music
//-----------------------------------------------------------------------------

// Two bars of drums, bass and chords; every note ends inside the loop, so it repeats without a
// click.
Sound_Synth::Clip Music(bool fever, uint32_t seed, int rate)
{
    Noise noise(seed);
    const float bpm = fever ? 150.0f : 112.0f;
    const float beat = 60.0f / bpm;
    const int beats = 8;
    // Whole samples per beat, so the loop length is exact.
    const int beat_samples = static_cast<int>(beat * rate);
    // The length given here is replaced at once by a whole number of beats. At 150 beats a minute
    // and a rate of 44100, a beat is 17640 samples and the loop 141120, or 3.2 s.
    Buffer b(rate, 1.0f);
    b.data.assign(static_cast<size_t>(beat_samples) * beats, 0.0f);
    // Taken back from the rounded sample count, so the beat times fit the loop length instead of
    // drifting from it.
    const float step = static_cast<float>(beat_samples) / rate;
    // The fever key is fixed. Otherwise the draw is cut to a whole semitone towards zero, so -2.7
    // gives -2; a fraction would put the song between keys.
    const float key = fever ? 3.0f : static_cast<float>(static_cast<int>(noise.Range(-5.0f, 3.0f)));
    // I - V - vi - IV, two beats each.
    const std::array<std::array<float, 3>, 4> chords = {{{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}}};

    for (int i = 0; i < beats; ++i)
    {
        const float t = i * step;
        // Beats 0 and 1 use the first chord and beats 6 and 7 the fourth.
        const auto& chord = chords[static_cast<size_t>(i / 2) % chords.size()];
        // Capped at nine tenths of a beat, so the kick of the last beat still ends before the loop
        // restarts.
        Add_Kick(b, t, 0.9f, 140.0f, 45.0f, std::min(0.3f, step * 0.9f));
        // A short bright hiss halfway between beats, over by three quarters of the beat.
        Add_Noise(b, noise, t + step * 0.5f, step * 0.25f, 0.25f, 40.0f, 9000.0f, 7000.0f);
        if (i % 2 == 1)
            Add_Noise(b, noise, t, step * 0.4f, 0.45f, 18.0f, 3000.0f, 1200.0f); // snare
        // The bass plays the chord's first note two octaves below the chord.
        Add_Tone(b, t, step * 0.9f, Note_Hz(key - 24 + chord[0]), 0.45f, 3.0f, 0.6f);
        for (float n : chord)
            Add_Tone(b, t, step * 0.95f, Note_Hz(key + n), 0.12f, 2.0f, 0.3f);
        const int arps = fever ? 4 : 2;
        // Steps through the chord an octave up. With four steps in fever the remainder brings the
        // first note back as the fourth, which ends at 0.975 of the beat.
        for (int a = 0; a < arps; ++a)
            Add_Tone(b, t + a * step / arps, step / arps * 0.9f, Note_Hz(key + 12 + chord[a % 3]), 0.15f,
                     8.0f, 0.2f);
    }
    return Finish(b, true, 0.7f);
}

// The cast makes bytes above 127 hash alike whether char is signed or not, and unsigned overflow
// wraps by definition. An empty name gives the starting value.
uint32_t Hash(std::string_view text)
{
    uint32_t h = 2166136261u;
    for (char c : text)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Names and voices
//-----------------------------------------------------------------------------

const std::vector<std::string>& Sound_Synth::Game_Sound_Names()
{
    static const std::vector<std::string> names = {
        "Applause_01", "Fail",         "Menu_Click", "Buy_Item",    "New_Item",        "Foot_Step",
        "Small_Coin",  "Coin_Collect", "Crush_Coin", "Airplane_02", "FeverMode_Music", "Sprinkle_02",
        "Bell_01",     "Splash_01",    "Crush_01",   "Fall_01",     "Metal_Hit",       "Slip_01",
        "Music_01",    "Music_02",     "Music_03",   "Music_04"};
    return names;
}

Sound_Synth::e_Voice Sound_Synth::Voice_For(std::string_view name)
{
    std::string lower(name);
    // tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Finds words anywhere in the lowered name, not only as whole words, so "Window" would count
    // as "win". The words listed must therefore be lower case.
    auto has = [&](std::initializer_list<std::string_view> words)
    {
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
    // Stands before the plain coin words, so "Coin_Collect" gets the shower and "Small_Coin" the
    // single coin.
    if (has({"collect"}))
        return e_Voice::Coin_Shower;
    if (has({"coin", "gold", "money"}))
        return e_Voice::Coin;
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
    // A name with no known word still gets a sound, its pitch varied by the seed.
    return e_Voice::Blip;
}

// The hash sees the name as written while the voice ignores case, so "Coin" and "coin" share a
// voice but differ in seed.
Sound_Synth::Clip Sound_Synth::Synthesize(std::string_view name, int sample_rate)
{
    return Synthesize(Voice_For(name), Hash(name), sample_rate);
}

Sound_Synth::Clip Sound_Synth::Synthesize(e_Voice voice, uint32_t seed, int sample_rate)
{
    // Keeps a zero or negative rate from reaching the divisions by it and limits the memory a clip
    // can take. The clip reports the rate used, which may differ from the one asked for.
    sample_rate = std::clamp(sample_rate, 8000, 192000);
    if (voice == e_Voice::Music || voice == e_Voice::Fever_Music)
        return Music(voice == e_Voice::Fever_Music, seed, sample_rate);
    return Effect(voice, seed, sample_rate);
}
