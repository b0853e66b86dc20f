#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The game's sounds made from nothing: thumps for stomps, crunches per material for crushed
// props, chimes for coins, clicks for menus, looping tracks for music. The content says how each
// sound is made (a Recipe, from sounds.json); a name without one still gets a voice guessed from
// its name. Same recipe and rate, same samples. Pure functions: safe on any thread.
class Sound_Synth
{
public:
    enum class e_Voice
    {
        Thump,
        Crush,
        Coin,
        Coin_Shower,
        Click,
        Purchase,
        Unlock,
        Applause,
        Fail,
        Airplane,
        Sprinkle,
        Bell,
        Splash,
        Music,
        Fever_Music,
        Blip,
        // What a crushed prop is made of.
        Car,
        House,
        Metal,
        Wood,
        Glass,
        Plastic,
        Stone,
        Fall
    };

    // How the drums, bass and chords of a track move.
    enum class e_Groove
    {
        Pop,       // kick on 1 and 3, snare on 2 and 4, straight eighths
        Disco,     // four on the floor, open hats on the off-beats, octave bass
        Shuffle,   // swung eighths, walking bass
        Bounce,    // off-beat chord stabs over a root-fifth bass
        Half_Time, // snare on 3 only: laid back
    };

    enum class e_Lead
    {
        Square,
        Pluck,
        Bell,
        Organ,
        Flute
    };

    // A looping track: a tune over a chord progression with bass and drums, whole bars long.
    struct Music_Track
    {
        float Tempo = 112.0f; // beats a minute
        int Key = 0;          // the tonic in semitones above C
        bool Minor = false;
        int Bars = 8; // of four beats; the loop's length
        e_Groove Groove = e_Groove::Pop;
        e_Lead Lead = e_Lead::Square;
        uint32_t Seed = 1; // picks the progression, the tune and the fills
    };

    struct Recipe
    {
        e_Voice Voice = e_Voice::Blip;
        uint32_t Seed = 0;
        // Effects: above 1 smaller and higher, below 1 bigger and lower.
        float Pitch = 1.0f;
        Music_Track Music; // for Music and Fever_Music
    };

    struct Clip
    {
        int Sample_Rate = 44100;
        std::vector<int16_t> Samples; // mono
        bool Loop = false;            // whole bars: plays seamlessly on repeat
    };

    // The names the game itself plays, the levels' music included; level data may add more.
    static const std::vector<std::string>& Game_Sound_Names();

    static e_Voice Voice_For(std::string_view name);
    // The recipe a name without one gets: its guessed voice, seeded by the name.
    static Recipe Recipe_For(std::string_view name);
    static Clip Synthesize(std::string_view name, int sample_rate = 44100);
    static Clip Synthesize(e_Voice voice, uint32_t seed, int sample_rate = 44100);
    static Clip Synthesize(const Recipe& recipe, int sample_rate = 44100);
    // How long the recipe's sound lasts, without making it.
    static double Seconds(const Recipe& recipe);
    static bool Is_Music(e_Voice voice) { return voice == e_Voice::Music || voice == e_Voice::Fever_Music; }

    // Names as the content writes them ("Car", "Music", "Shuffle", "Pluck"); false for none.
    static bool Voice_Named(std::string_view name, e_Voice& out);
    static bool Groove_Named(std::string_view name, e_Groove& out);
    static bool Lead_Named(std::string_view name, e_Lead& out);
    // "C", "F#", "Bb": semitones above C; false for anything else.
    static bool Key_Named(std::string_view name, int& out);
    // The names above joined with ", ", for error messages.
    static std::string Voice_Names();
    static std::string Groove_Names();
    static std::string Lead_Names();

    static uint32_t Hash(std::string_view text);
};
