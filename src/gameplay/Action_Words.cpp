#include "gameplay/Action_Words.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tweens.h"
#include "platform/util/Random.h"

namespace
{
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
    Words.clear();
    Collect(Object(), Words);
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
    word->Get_Transform().Set_Local_Scale(Vec3::One());
    Anim_Tween = Tweens::Shake_Scale(word, 1.0f, Vec3::One(), 10, 90.0f, true);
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
    Words_Enabled = false;
    Object().Set_Active(false);
}
