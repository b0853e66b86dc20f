/*
 * Finds sounds by the name of their object, starts them on one of two layers and drives the haptic
 * pulses. Awake gathers the sources and sizes the per-layer tables. Both Play overloads look the
 * source up, take its mute from the layer's state and end in Start_Source, which records the
 * source under its layer. That record is what lets Set_Audio_Layer_State reach sounds already
 * started, while the stored state covers those started later. Haptics use none of these tables:
 * single pulses ask Haptics_On, and the continuous one runs on a flag of its own.
 */
#include "services/Audio_Control.h"

#include <algorithm>

#include "platform/audio/Audio_Source.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Random.h"

STOMP_REFLECT_ENUM(Audio_Control::e_Audio_Layers, SFX, Music);

namespace
{
// The enum value is the place in the per-layer vectors: SFX 0, Music 1. A negative value cast to
// the enum turns into a huge size_t, so the single upper-bound checks in the methods below reject
// it too.
size_t Index(Audio_Control::e_Audio_Layers layer)
{
    return static_cast<size_t>(layer);
}
} // namespace

void Audio_Control::Reflect(Reflector& r)
{
    r.Field("Audio_Sources", &Audio_Control::Audio_Sources);
    r.Field("Haptic_Continuous_Active", &Audio_Control::Haptic_Continuous_Active);
    r.Field("Haptics_On", &Audio_Control::Haptics_On);
    r.Field("Audio_Layers", &Audio_Control::Audio_Layers);
    r.Field("Audio_Layer_States", &Audio_Control::Audio_Layer_States);
    // Play with a random pitch shares the name and cannot be told apart by its arguments in a
    // script; scripts play by looping flag.
    r.Method("Play", static_cast<void (Audio_Control::*)(const std::string&, bool, e_Audio_Layers)>(
                         &Audio_Control::Play));
    r.Method("Stop", &Audio_Control::Stop);
    r.Method("Set_Audio_Layer_State", &Audio_Control::Set_Audio_Layer_State);
    r.Method("Set_SFX_On", &Audio_Control::Set_SFX_On);
    r.Method("Set_Music_On", &Audio_Control::Set_Music_On);
    r.Method("Set_Haptics_On", &Audio_Control::Set_Haptics_On);
    r.Method("Play_Success", &Audio_Control::Play_Success);
    r.Method("Play_Fail", &Audio_Control::Play_Fail);
    r.Method("Play_Menu_Click", &Audio_Control::Play_Menu_Click);
    r.Method("Play_Buy_Item", &Audio_Control::Play_Buy_Item);
    r.Method("Play_New_Item", &Audio_Control::Play_New_Item);
    r.Method("Play_Foot_Step", &Audio_Control::Play_Foot_Step);
    r.Method("Play_Small_Coin", &Audio_Control::Play_Small_Coin);
    r.Method("Play_Coin_Collect", &Audio_Control::Play_Coin_Collect);
    r.Method("Play_Crush_Coin", &Audio_Control::Play_Crush_Coin);
    r.Method("Play_Airplane", &Audio_Control::Play_Airplane);
    r.Method("Play_Fever_Mode", &Audio_Control::Play_Fever_Mode);
    r.Method("Stop_Fever_Mode", &Audio_Control::Stop_Fever_Mode);
    r.Method("Play_Haptic_Success", &Audio_Control::Play_Haptic_Success);
    r.Method("Play_Haptic_Step", &Audio_Control::Play_Haptic_Step);
    r.Method("Play_Haptic_Failure", &Audio_Control::Play_Haptic_Failure);
    r.Method("Play_Haptic_Medium", &Audio_Control::Play_Haptic_Medium);
    r.Method("Play_Haptic_Heavy", &Audio_Control::Play_Haptic_Heavy);
    r.Method("Play_Haptic_Continuous", &Audio_Control::Play_Haptic_Continuous);
    r.Method("Stop_Haptic_Continuous", &Audio_Control::Stop_Haptic_Continuous);
    // Queries and steps a script may call as well.
    r.Method("Get_Sound", &Audio_Control::Get_Sound);
}
STOMP_REGISTER_COMPONENT(Audio_Control);

void Audio_Control::Awake()
{
    // The field is reflected and may already hold entries; the loop below only appends.
    Audio_Sources.clear();
    // A source disabled at this moment is left out, and no other method here adds to the list, so
    // enabling it later does not make it playable by name.
    for (Audio_Source* source : Object().Get_Components_In_Children<Audio_Source>(false))
        if (source->Enabled())
            Audio_Sources.emplace_back(source);
    // One entry per layer: nothing played yet, everything audible. The range checks below go by
    // these sizes; with empty vectors each layer would count as off and sounds would start muted.
    Audio_Layers.assign(Layer_Count, {});
    Audio_Layer_States.assign(Layer_Count, 1);
}

// A linear search in which the first match wins, so of two objects with the same name only the
// earlier can be played. References whose source is gone are skipped. An unknown name gives
// nullptr, which Play and Stop take as nothing to do.
Audio_Source* Audio_Control::Get_Sound(const std::string& name) const
{
    for (const Ref<Audio_Source>& source : Audio_Sources)
        if (Audio_Source* s = source.Get(); s && s->Object().Name() == name)
            return s;
    return nullptr;
}

// A layer outside the table counts as off, so its sound starts muted instead of the lookup reading
// past the vector.
bool Audio_Control::Is_Layer_On(e_Audio_Layers layer) const
{
    return Index(layer) < Audio_Layer_States.size() && Audio_Layer_States[Index(layer)] != 0;
}

void Audio_Control::Start_Source(Audio_Source& source, e_Audio_Layers layer)
{
    // Starts before the range check: an unknown layer costs the sound only its place in a list,
    // not its playing.
    source.Play();
    if (Index(layer) >= Audio_Layers.size())
        return;
    auto& list = Audio_Layers[Index(layer)];
    // A source is listed once per layer however often it is replayed; otherwise each footstep or
    // coin would lengthen the list.
    if (std::find(list.begin(), list.end(), &source) == list.end())
        list.emplace_back(&source);
}

void Audio_Control::Play(const std::string& name, bool loop, e_Audio_Layers layer)
{
    Audio_Source* source = Get_Sound(name);
    if (!source)
        return;
    // Set before the start, so a sound on a muted layer is not heard even briefly. It is still
    // started, not skipped, so music begun while its layer is off can become audible when the
    // layer is switched on.
    source->Set_Mute(!Is_Layer_On(layer));
    source->Set_Loop(loop);
    Start_Source(*source, layer);
}

void Audio_Control::Play(const std::string& name, float randomize_pitch, e_Audio_Layers layer)
{
    Audio_Source* source = Get_Sound(name);
    if (!source)
        return;
    source->Set_Mute(!Is_Layer_On(layer));
    // A randomize_pitch of 0.1 draws between 0.9 and 1.1; 0 leaves the pitch at 1.
    source->Set_Pitch(Random::Range(1.0f - randomize_pitch, 1.0f + randomize_pitch));
    Start_Source(*source, layer);
}

void Audio_Control::Stop(const std::string& name)
{
    Audio_Source* source = Get_Sound(name);
    if (!source)
        return;
    source->Stop();
    // The caller names no layer and the source may have been played on both, so it is taken off
    // each list. Layer switches then pass it by until the next Play, which sets its mute afresh
    // from the layer's state.
    for (auto& list : Audio_Layers)
        std::erase_if(list, [source](const Ref<Audio_Source>& s) { return s.Raw() == source; });
}

void Audio_Control::Set_Audio_Layer_State(e_Audio_Layers layer, bool muted)
{
    if (Index(layer) >= Audio_Layer_States.size() || Index(layer) >= Audio_Layers.size())
        return;
    // The stored state is the reverse of the argument and serves sounds started from now on; the
    // loop handles those played before. Both are needed. Set_Music_On(false), for example, arrives
    // as muted = true, stores 0 at index 1 and mutes FeverMode_Music if it has been played.
    Audio_Layer_States[Index(layer)] = muted ? 0 : 1;
    for (const Ref<Audio_Source>& source : Audio_Layers[Index(layer)])
        if (Audio_Source* s = source.Get())
            s->Set_Mute(muted);
}

// The switch speaks of "on" and the layer of "muted", hence the negation here and in Set_Music_On.
void Audio_Control::Set_SFX_On(bool sfx_on)
{
    Set_Audio_Layer_State(e_Audio_Layers::SFX, !sfx_on);
}

void Audio_Control::Set_Music_On(bool music_on)
{
    Set_Audio_Layer_State(e_Audio_Layers::Music, !music_on);
}

void Audio_Control::Set_Haptics_On(bool haptics_on)
{
    // Read at the moment a single pulse is asked for. The continuous routine does not look at it.
    Haptics_On = haptics_on;
}

//--- Named sounds

const std::vector<std::string>& Audio_Control::Named_Sounds()
{
    // Built on the first call and kept, so the returned reference stays valid. Nothing ties these
    // texts to the ones the methods below pass to Play: a renamed or added sound must be changed
    // in both places.
    static const std::vector<std::string> names = {
        "Applause_01", "Fail",         "Menu_Click", "Buy_Item",    "New_Item",       "Foot_Step",
        "Small_Coin",  "Coin_Collect", "Crush_Coin", "Airplane_02", "FeverMode_Music"};
    return names;
}

void Audio_Control::Play_Success()
{
    Play("Applause_01", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_Fail()
{
    Play("Fail", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_Menu_Click()
{
    Play("Menu_Click", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_Buy_Item()
{
    Play("Buy_Item", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_New_Item()
{
    Play("New_Item", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_Foot_Step()
{
    Play("Foot_Step", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_Small_Coin()
{
    Play("Small_Coin", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_Coin_Collect()
{
    Play("Coin_Collect", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_Crush_Coin()
{
    Play("Crush_Coin", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_Airplane()
{
    Play("Airplane_02", false, e_Audio_Layers::SFX);
}

void Audio_Control::Play_Fever_Mode()
{
    // The one named sound that loops and the one on the Music layer. It goes on until
    // Stop_Fever_Mode stops it by the same name.
    Play("FeverMode_Music", true, e_Audio_Layers::Music);
}

void Audio_Control::Stop_Fever_Mode()
{
    Stop("FeverMode_Music");
}

//--- Haptics

void Audio_Control::Play_Haptic_Success()
{
    if (Haptics_On)
        Services::Haptics().Play(Haptics::e_Haptic_Type::Success);
}

void Audio_Control::Play_Haptic_Step()
{
    if (Haptics_On)
        Services::Haptics().Play(Haptics::e_Haptic_Type::Medium_Impact);
}

void Audio_Control::Play_Haptic_Failure()
{
    if (Haptics_On)
        Services::Haptics().Play(Haptics::e_Haptic_Type::Failure);
}

void Audio_Control::Play_Haptic_Continuous()
{
    // The old flag is read before it is set, so repeated calls while it is up do not each start a
    // routine.
    const bool running = Haptic_Continuous_Active;
    Haptic_Continuous_Active = true;
    if (!running)
        Start_Routine(Haptic_Continuous_Routine());
}

void Audio_Control::Stop_Haptic_Continuous()
{
    // The routine is not cancelled here; it sees the cleared flag when its current wait of 0.12
    // seconds ends.
    Haptic_Continuous_Active = false;
}

Routine Audio_Control::Haptic_Continuous_Routine()
{
    // Plays nothing yet: the pulse of a continuous haptic is left to a phone backend.
    while (Haptic_Continuous_Active)
        co_await Wait_Seconds{0.12f};
}
