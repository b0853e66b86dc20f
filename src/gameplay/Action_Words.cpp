/*
 * Gathers the objects below this one as a list of words, shrinks any whose text would outgrow the
 * canvas at the height of its pop, and shows them one at a time. Show_Word picks one at random,
 * shakes its scale, then fades it and switches it off. Two tweens are shared by all the words, so
 * both are stopped before another word starts.
 */
#include "gameplay/Action_Words.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Text.h"

#include "platform/util/Random.h"
#include <algorithm>
#include <cmath>

namespace
{
// Bold capitals of the game's face run about 0.72 of the font size; leave some room beyond.
constexpr float k_Peak_Glyph_Width = 0.78f;

// Depth first, a child before its own children; the parent itself is not added.
void Collect(const Game_Object& parent, std::vector<Ref<Game_Object>>& out)
{
    for (size_t i = 0; i < parent.Child_Count(); ++i)
    {
        Game_Object* child = parent.Child(i);
        out.emplace_back(child);
        Collect(*child, out);
    }
}
} // namespace

void Action_Words::Reflect(Reflector& r)
{
    r.Field("Words", &Action_Words::Words);
    r.Field("Words_Enabled", &Action_Words::Words_Enabled);
    r.Method("Show_Word", &Action_Words::Show_Word);
    r.Method("Hide_All_Words", &Action_Words::Hide_All_Words);
    r.Method("Enable_Words", &Action_Words::Enable_Words);
    r.Method("Disable_Words", &Action_Words::Disable_Words);
}
STOMP_REGISTER_COMPONENT(Action_Words);

void Action_Words::Awake()
{
    // The list is rebuilt from the hierarchy, so entries already in the reflected field are
    // dropped and a second call cannot double them.
    Words.clear();
    Collect(Object(), Words);
    Lay_Out_Words();
}

float Action_Words::Available_Width() const
{
    const Canvas* canvas = Object().Get_Component_In_Parent<Canvas>();
    return canvas ? canvas->Reference_Resolution.x : 1080.0f;
}

float Action_Words::Peak_Width(const Game_Object& word) const
{
    const Text* text = word.Get_Component<Text>();
    if (!text)
        return 0.0f;
    size_t chars = 0;
    for (unsigned char c : text->Get_Text())
        chars += (c & 0xC0) != 0x80; // code points, not bytes
    // "WOW" at size 100 with Peak_Scale 2 gives 3 * 100 * 0.78 * 2 = 468 units.
    return float(chars) * float(text->Font_Size) * k_Peak_Glyph_Width * Peak_Scale;
}

void Action_Words::Lay_Out_Words()
{
    const float available = Available_Width() * 0.94f; // a margin at either edge
    for (auto& ref : Words)
    {
        Game_Object* word = ref.Get();
        Text* text = word ? word->Get_Component<Text>() : nullptr;
        if (!text)
            continue;
        text->Word_Wrap = false;
        const float peak = Peak_Width(*word);
        // Sizes only shrink. Ten characters at size 100 peak at 1560; with 1015.2 available the
        // size becomes floor(65.07) = 65, which peaks at 1014. Rounding down keeps it inside,
        // except where the floor of 8 takes over.
        if (peak > available && peak > 0.0f)
            text->Font_Size = std::max(8, int(std::floor(float(text->Font_Size) * available / peak)));
    }
}

void Action_Words::Show_Word()
{
    if (!Words_Enabled || Words.empty())
        return;
    Hide_All_Words();
    Game_Object* word = Words[size_t(Random::Range(0, int(Words.size())))].Get();
    if (!word)
        return;
    word->Set_Active(true);
    // A word still popping from the last crush would leave its scale half-shaken.
    Anim_Tween.Kill();
    // A word cut off halfway through its fade is whole again for next time.
    m_Fade_Tween.Kill();
    // Nothing records which word the stopped fade belonged to, so every text is made opaque again.
    for (auto& w : Words)
        if (Text* t = w ? w->Get_Component<Text>() : nullptr)
            t->Set_Alpha(1.0f);
    word->Get_Transform().Set_Local_Scale(Vec3::One());
    // The strength of one here is what Peak_Scale = 2 stands on; change them together, or
    // Lay_Out_Words fits the wrong width.
    Anim_Tween = Tweens().Shake_Scale(word, 1.0f, Vec3::One(), 10, 90.0f, true);
    // Once it has popped the word fades away instead of staying until the next crush.
    Text* text = word->Get_Component<Text>();
    // A word without a Text pops but cannot fade; it stays until Hide_All_Words.
    if (!text)
        return;
    Ref<Game_Object> shown(word);
    m_Fade_Tween = Tweens()
                       .Fade_To([text] { return text->Get_Colour(); },
                                [text](Colour v) { text->Set_Colour(v); }, 0.0f, Fade_Duration)
                       .Set_Delay(Fade_Delay)
                       .Set_Owner(text)
                       .On_Complete(
                           [shown, text]
                           {
                               // The raw text pointer is used only once the Ref shows that its
                               // object still exists.
                               if (Game_Object* w = shown.Get())
                               {
                                   w->Set_Active(false);
                                   text->Set_Alpha(1.0f);
                               }
                           });
}

void Action_Words::Hide_All_Words()
{
    for (auto& word : Words)
        if (word)
            word->Set_Active(false);
}

void Action_Words::Enable_Words()
{
    Words_Enabled = true;
    Object().Set_Active(true);
}

void Action_Words::Disable_Words()
{
    // The flag is needed besides the inactive object, since Show_Word can still be called on it.
    Words_Enabled = false;
    Object().Set_Active(false);
}
