/*
 * Checks how a sound source keeps time and what it reports, with a recording output standing in
 * for the real backend. The fixture registers two clips and hooks up the recorder; each test then
 * builds sources on objects of its own engine, steps frames of fixed length and compares either
 * the playing state or the recorded calls. The clip registry and the current output are static and
 * so shared between tests, which is why they are set up and cleared around each one. The remaining
 * tests load JSON sound files and check both the clips and the logged complaints.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/Audio_Clip.h"
#include "platform/audio/Audio_Output.h"
#include "platform/audio/Audio_Source.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log_Capture.h"

namespace
{
// Records what the backend would be told.
class Recording_Output : public Audio_Output
{
public:
    // Each entry is the event plus the clip name at the moment of the call, so comparing the whole
    // list checks order, number and clip at once.
    void Source_Started(Audio_Source& s) override { calls.push_back("start " + s.Clip); }
    void Source_Stopped(Audio_Source& s) override { calls.push_back("stop " + s.Clip); }
    void Set_Muted(Audio_Source& s, bool muted) override
    {
        calls.push_back((muted ? "mute " : "unmute ") + s.Clip);
    }
    void Source_Changed(Audio_Source& s) override { calls.push_back("change " + s.Clip); }
    std::vector<std::string> calls;
};

class Audio_Source_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is static: clips left by an earlier test would change lookups and the
        // counts checked below.
        Audio_Clip::Clear();
        Audio_Clip::Add({"Foot_Step", 0.5f, ""});
        Audio_Clip::Add({"FeverMode_Music", 8.0f, ""});
        Audio_Output::Set(&output);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture and is destroyed before the engine, as members
        // go in reverse order of declaration. Unhooking it here keeps a source that stops during
        // the engine's teardown from calling a dead object.
        Audio_Output::Set(nullptr);
        Audio_Clip::Clear();
    }
    // Makes a fresh object named after the clip for every source. The clip is assigned after the
    // component is added, so nothing has started when the pointer is returned; the tests don't
    // delete it.
    Audio_Source* Source(const std::string& clip)
    {
        auto* s = engine.Create_Object(clip)->Add_Component<Audio_Source>();
        s->Clip = clip;
        return s;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Run_Frame(1.0 / 60);
    }

    Engine engine;
    Recording_Output output;
};

TEST_F(Audio_Source_Test, Playing_Ends_After_The_Clip_Length_Divided_By_Pitch_Unless_Looping)
{
    struct Case
    {
        float pitch;
        bool loop;
        int frames_playing; // still playing after this many frames
    };
    // Foot_Step lasts 0.5 s, which is 30 frames of 1/60 s at pitch 1, 15 at pitch 2 and 60 at
    // pitch 0.5. Each count is one frame short of that, and the looping case runs twenty clip
    // lengths.
    const Case cases[] = {{1.0f, false, 29}, {2.0f, false, 14}, {0.5f, false, 59}, {1.0f, true, 600}};
    for (const Case& c : cases)
    {
        Audio_Source* s = Source("Foot_Step");
        s->Pitch = c.pitch;
        s->Loop = c.loop;
        s->Play();
        Frames(c.frames_playing);
        EXPECT_TRUE(s->Is_Playing()) << c.pitch << " " << c.loop;
        if (!c.loop)
        {
            // One more frame must end it, so the pair of checks pins the end to an exact frame
            // instead of a range.
            Frames(1);
            EXPECT_FALSE(s->Is_Playing()) << c.pitch;
        }
    }
}

TEST_F(Audio_Source_Test, Play_Restarts_And_Stop_Ends_At_Once)
{
    Audio_Source* s = Source("Foot_Step");
    s->Play();
    Frames(20);
    s->Play(); // from the beginning again
    // 40 frames in all is past the 30 the clip lasts, so it can still be playing only if the
    // second Play put the time back to zero.
    Frames(20);
    EXPECT_TRUE(s->Is_Playing());
    s->Stop();
    EXPECT_FALSE(s->Is_Playing());
    // Restarting reports a second start with no stop between; only the explicit Stop is reported
    // as one.
    EXPECT_EQ(output.calls,
              (std::vector<std::string>{"start Foot_Step", "start Foot_Step", "stop Foot_Step"}));
}

// A muted layer mutes sounds that have already ended, so muting reaches the output whether or
// not the source plays, and direct field writes reach it on the next frame.
TEST_F(Audio_Source_Test, Mute_Volume_And_Pitch_Reach_The_Output)
{
    Audio_Source* s = Source("FeverMode_Music");
    // The setter reports at once, even before Play, so "mute" comes ahead of "start" in the list.
    s->Set_Mute(true);
    s->Play();
    s->Set_Mute(false);
    s->Volume = 0.5f;
    // Volume is a plain field, so its change is noticed only when a frame runs; without this frame
    // "change" would be absent from the list.
    Frames(1);
    s->Stop();
    // Written directly after the stop: the silent source must still pass the mute on in the next
    // frame.
    s->Mute = true;
    Frames(1);
    EXPECT_EQ(output.calls, (std::vector<std::string>{"mute FeverMode_Music", "start FeverMode_Music",
                                                      "unmute FeverMode_Music", "change FeverMode_Music",
                                                      "stop FeverMode_Music", "mute FeverMode_Music"}));
}

TEST_F(Audio_Source_Test, Unknown_Clip_Ends_On_The_Next_Frame_And_Nothing_Plays_Without_Output)
{
    // Takes the recorder away again, so the empty call list at the end shows that playing works
    // with no output set.
    Audio_Output::Set(nullptr);
    Audio_Source* s = Source("No_Such_Sound");
    s->Play();
    // Play doesn't refuse an unknown name: the source counts as playing until the first frame
    // finds no length for it.
    EXPECT_TRUE(s->Is_Playing());
    Frames(1);
    EXPECT_FALSE(s->Is_Playing());
    EXPECT_TRUE(output.calls.empty());
}

TEST_F(Audio_Source_Test, Switched_Off_Or_Destroyed_Source_Stops_Its_Sound)
{
    Audio_Source* a = Source("FeverMode_Music");
    // A looping sound can't run out, so the stop must come from switching the object off.
    a->Loop = true;
    a->Play();
    a->Object().Set_Active(false);
    EXPECT_FALSE(a->Is_Playing());
    Audio_Source* b = Source("Foot_Step");
    b->Play();
    engine.Destroy(&b->Object());
    // Destroy takes effect when the frame ends, so the stop is looked for after one. A single
    // frame is far short of the 0.5 s clip, which rules out a natural end.
    Frames(1);
    EXPECT_EQ(output.calls, (std::vector<std::string>{"start FeverMode_Music", "stop FeverMode_Music",
                                                      "start Foot_Step", "stop Foot_Step"}));
}

TEST_F(Audio_Source_Test, Play_On_Awake_Starts_When_Switched_On)
{
    auto* s = engine.Create_Object("Ambience")->Add_Component<Audio_Source>();
    EXPECT_FALSE(s->Is_Playing());
    s->Clip = "FeverMode_Music";
    // The flag is set after the component was added, too late for its first awakening. Switching
    // the object off and on gives it another one, now with the flag set.
    s->Play_On_Awake = true;
    s->Object().Set_Active(false);
    s->Object().Set_Active(true);
    EXPECT_TRUE(s->Is_Playing());
}

TEST_F(Audio_Source_Test, Sounds_File_Gives_Durations_And_Names_Bad_Entries)
{
    // The process id in the name keeps test runs at the same time from writing over each other's
    // file.
    const auto dir =
        std::filesystem::temp_directory_path() / ("stomp_audio_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "sounds.json")
        << R"({"Menu_Click": 0.2, "Applause_01": {"Duration": 2.5, "File": "sounds/applause.ogg"},
        "Bad": "long", "Bad_File": {"Duration": 1, "File": 3}})";
    // Drops the two clips of the fixture, so the count below covers the file alone.
    Audio_Clip::Clear();
    Log_Capture log;
    // Bad entries are logged but don't fail the load.
    ASSERT_TRUE(Audio_Clip::Load_Content(dir.string()));
    EXPECT_FLOAT_EQ(Audio_Clip::Duration_Of("Menu_Click"), 0.2f);
    ASSERT_NE(Audio_Clip::Find("Applause_01"), nullptr);
    EXPECT_EQ(Audio_Clip::Find("Applause_01")->File, "sounds/applause.ogg");
    EXPECT_FLOAT_EQ(Audio_Clip::Duration_Of("Applause_01"), 2.5f);
    // Bad_File has a valid duration, yet its wrong File field drops the whole entry; only
    // Menu_Click and Applause_01 remain.
    EXPECT_EQ(Audio_Clip::Count(), 2u);
    const std::string path = (dir / "sounds.json").string();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{path + ": /Bad: expected a duration of 0 seconds or more",
                                        path + ": /Bad_File/File: expected a text"}));
    // A folder without a sounds file counts as nothing to load, not as a failure.
    EXPECT_TRUE(Audio_Clip::Load_Content("/nonexistent"));
    std::filesystem::remove_all(dir);
}
} // namespace

// The clip's length is read as it stands in every frame, however the clip or the registry
// changed after the sound started. Frames of 1/8 s keep every sum exact.
TEST_F(Audio_Source_Test, A_Playing_Clip_Ends_By_The_Length_Its_Name_Has_Now)
{
    struct Case
    {
        const char* what;
        std::function<void(Audio_Source&)> change; // applied after two frames (0.25 s played)
        int frames;                                // frames in all until silent
    };
    // Expected frames are the length in force divided by 0.125 s: 0.5 s gives 4, 2 s gives 16,
    // 0.75 s gives 6. Where the name has no length any more, the sound ends on the very next
    // frame, the third.
    const Case cases[] = {
        {"unchanged", [](Audio_Source&) {}, 4},
        {"clip field written as a script would", [](Audio_Source& s) { s.Clip = "Long"; }, 16},
        {"same name given a new length",
         [](Audio_Source&) {
             Audio_Clip::Add({"Beep", 1.0f, ""});
         },
         8},
        {"registry cleared", [](Audio_Source&) { Audio_Clip::Clear(); }, 3},
        {"cleared and the name added back longer",
         [](Audio_Source&)
         {
             Audio_Clip::Clear();
             Audio_Clip::Add({"Beep", 0.75f, ""});
         },
         6},
        {"unknown name", [](Audio_Source& s) { s.Clip = "No_Such_Clip"; }, 3},
    };
    for (const Case& c : cases)
    {
        // Adding a name again replaces its clip, so each case starts from the same lengths
        // whatever the one before did to the registry.
        Audio_Clip::Add({"Beep", 0.5f, ""});
        Audio_Clip::Add({"Long", 2.0f, ""});
        Audio_Source* s = Source("Beep");
        s->Play();
        int frames = 0;
        for (; frames < 2; ++frames)
            engine.Run_Frame(0.125);
        ASSERT_TRUE(s->Is_Playing()) << c.what;
        c.change(*s);
        // The limit of 40 is well above the longest case, 16, and turns a sound that never ends
        // into a failed check instead of a hang.
        while (s->Is_Playing() && frames < 40)
        {
            engine.Run_Frame(0.125);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.what;
    }
}

TEST_F(Audio_Source_Test, A_Looping_Clip_Wraps_By_Its_Current_Length)
{
    Audio_Clip::Add({"Long", 2.0f, ""});
    Audio_Source* s = Source("Foot_Step");
    s->Loop = true;
    s->Play();
    for (int i = 0; i < 5; ++i)
        engine.Run_Frame(0.125);
    EXPECT_FLOAT_EQ(s->Time(), 0.125f); // 0.625 s into a 0.5 s clip
    s->Clip = "Long";
    engine.Run_Frame(0.125);
    EXPECT_FLOAT_EQ(s->Time(), 0.25f); // within the longer clip: no wrap
    Audio_Clip::Add({"Long", 0.2f, ""});
    engine.Run_Frame(0.125);
    // The time played so far is kept when the length changes: 0.25 + 0.125 = 0.375 s, less one
    // length of 0.2 s, leaves 0.175 s.
    EXPECT_FLOAT_EQ(s->Time(), 0.175f); // 0.375 s into the shortened clip
    EXPECT_TRUE(s->Is_Playing());
}

// A recipe is read whole or not at all: a half-read one would play as something nobody asked for.
TEST_F(Audio_Source_Test, A_Sound_Recipe_Is_Read_Whole_Or_Named_As_Wrong)
{
    struct Case
    {
        const char* entry;
        const char* error; // the line after "<file>: /X", empty when the entry is sound
    };
    const Case cases[] = {
        {R"({"Voice": "Glass", "Pitch": 1.2, "Seed": 9})", ""},
        {R"({"Music": {"Tempo": 120, "Key": "F#", "Scale": "Minor", "Groove": "Shuffle", "Lead": "Bell",
             "Bars": 4, "Seed": 2}})",
         ""},
        {R"({"Voice": "Fever_Music", "Music": {"Tempo": 128}})", ""},
        {R"({"Voice": "Banjo"})", "/Voice: expected one of Thump, Crush, Coin"},
        {R"({"Voice": "Car", "Pich": 2})",
         "/Pich: unknown field (known: Voice, Seed, Pitch, Music, Duration, File)"},
        {R"({"Voice": "Car", "Pitch": 9})", "/Pitch: expected a number from 0.25 to 4"},
        {R"({"Voice": "Car", "Music": {}})",
         "/Voice: a clip with Music needs the voice Music or Fever_Music"},
        {R"({"Music": {"Tempo": 20}})", "/Music/Tempo: expected a number from 40 to 240"},
        {R"({"Music": {"Key": "H"}})", "/Music/Key: expected one of C, C#, Db, D, ... B"},
        {R"({"Music": {"Scale": "Dorian"}})", "/Music/Scale: expected Major or Minor"},
        {R"({"Music": {"Groove": "Polka"}})",
         "/Music/Groove: expected one of Pop, Disco, Shuffle, Bounce, Half_Time"},
        {R"({"Music": {"Bars": 0}})", "/Music/Bars: expected a number from 1 to 32"},
        {R"({"Music": {"Tempo": 110, "Swing": 1}})", "/Music/Swing: unknown field"},
        {R"({"Music": 5})", "/Music: expected an object of Tempo, Key, Scale, Groove, Lead, Bars and Seed"},
    };
    const auto dir =
        std::filesystem::temp_directory_path() / ("stomp_recipe_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "sounds.json").string();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        std::ofstream(path) << "{\"X\": " << c.entry << "}";
        // Cleared for each case so that finding X, or not finding it, tells about this load alone.
        Audio_Clip::Clear();
        Log_Capture log;
        ASSERT_TRUE(Audio_Clip::Load(path));
        if (*c.error == '\0')
        {
            ASSERT_NE(Audio_Clip::Find("X"), nullptr);
            EXPECT_TRUE(Audio_Clip::Find("X")->Has_Recipe);
            EXPECT_GT(Audio_Clip::Duration_Of("X"), 0.0f) << "the length comes from the recipe";
            EXPECT_TRUE(log.Texts().empty());
            continue;
        }
        EXPECT_EQ(Audio_Clip::Find("X"), nullptr);
        ASSERT_EQ(log.Texts().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The table may then leave off the end of a long message, such as the rest of the
        // voice list.
        EXPECT_EQ(log.Texts()[0].rfind(path + ": /X" + c.error, 0), 0u) << log.Texts()[0];
    }
    // What is read is what was written.
    std::ofstream(path) << R"({"M": {"Music": {"Tempo": 104, "Key": "Bb", "Scale": "Minor", "Bars": 4}}})";
    Audio_Clip::Clear();
    ASSERT_TRUE(Audio_Clip::Load(path));
    const Audio_Clip* m = Audio_Clip::Find("M");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Is_Music());
    EXPECT_FLOAT_EQ(m->Recipe.Music.Tempo, 104.0f);
    // Keys are numbered in semitones up from C, so B flat is 10.
    EXPECT_EQ(m->Recipe.Music.Key, 10);
    EXPECT_TRUE(m->Recipe.Music.Minor);
    // Four bars of four beats at 104 beats a minute: 16 * 60 / 104, about 9.23 s.
    EXPECT_NEAR(m->Duration, 4 * 4 * 60.0 / 104.0, 1e-3);
    std::filesystem::remove_all(dir);
}
