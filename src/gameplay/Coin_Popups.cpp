/*
 * Turns coin payouts from crushes into labels and flying coins on the screen. While the component
 * is enabled it is subscribed to the static event of Crush_Object, and each call is projected from
 * world to screen before anything is shown. The payout then either raises the sum in the current
 * label or opens a new one, and coins set off for the counter in both cases. Tweens carry the
 * labels and coins from there, and their completion callbacks destroy the objects and lower the
 * live counts.
 */
#include "gameplay/Coin_Popups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/Crush_Object.h"
#include "platform/math/Math_Utils.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

STOMP_REGISTER_COMPONENT(Coin_Popups);

void Coin_Popups::Reflect(Reflector& r)
{
    r.Field("Coins_Target", &Coin_Popups::Coins_Target)
        .Field("Font_Size", &Coin_Popups::Font_Size)
        .Field("Live_Texts", &Coin_Popups::Live_Texts)
        .Field("Live_Coins", &Coin_Popups::Live_Coins)
        .Field("Merge_Window", &Coin_Popups::Merge_Window)
        .Field("Last_Text", &Coin_Popups::Last_Text)
        .Field("Last_Coins", &Coin_Popups::Last_Coins)
        .Method("Show_Crush_Coins", &Coin_Popups::Show_Crush_Coins);
}

bool Coin_Popups::World_To_Screen(Vec3 world, Vec2& screen)
{
    const Camera* camera = Camera::Main();
    if (!camera)
        return false;
    const Transform& t = camera->Get_Transform();
    // The inverse rotation brings the point into camera space, where z is the depth along the
    // view.
    const Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    // The small positive limit also keeps the divisions by depth below away from zero.
    if (local.z <= 0.01f)
        return false;
    const float w = float(Screen::Width()), h = float(Screen::Height());
    const float tan_half = std::tan(camera->Field_Of_View * 0.5f * Math_Utils::Deg_To_Rad);
    // Dividing by the half height of the view at this depth gives -1 to 1 across the screen. With
    // a 60 degree view at depth 10 the half height is about 5.77, so a local y of 2.89 gives 0.5,
    // which lands at 75% of the screen height.
    const float ndc_y = local.y / (local.z * tan_half);
    const float ndc_x = local.x / (local.z * tan_half * (w / std::max(h, 1.0f)));
    screen = {(ndc_x * 0.5f + 0.5f) * w, (ndc_y * 0.5f + 0.5f) * h};
    return true;
}

void Coin_Popups::On_Enable()
{
    // The listener holds a bare this in a list that outlives the component, so the subscription
    // has to end in On_Disable.
    m_Crushes =
        Crush_Object::Coins_Paid().Subscribe([this](Vec3 at, int coins) { Show_Crush_Coins(at, coins); });
}

void Coin_Popups::On_Disable()
{
    m_Crushes.Cancel();
}

void Coin_Popups::Show_Crush_Coins(Vec3 world_position, int coins)
{
    Vec2 at;
    // The projection comes last because it also fills in the position. A payout that fails here
    // joins no sum and sends no coins.
    if (coins <= 0 || !Object().Active_In_Hierarchy() || !World_To_Screen(world_position, at))
        return;
    Engine& engine = Get_Engine();

    // "+N", rising from the prop, or the sum of one stomp's payouts in the label it opened.
    const double now = engine.Game_Time();
    // The window runs from the opening of the label, as merging does not renew the time. With 0.2
    // s and a label opened at 1.00, a payout at 1.15 joins it, while one at 1.25 opens another.
    if (Text* last = Last_Text.Get(); last && now - m_Last_Shown_At <= double(Merge_Window))
    {
        Last_Coins += coins;
        last->Set_Text("+" + std::to_string(Last_Coins));
    }
    else
        Show_Label(at, coins, now);
    // Gets this payout alone, not the merged sum: two payouts of 30 read "+60" but send one coin
    // each.
    Fly_Coins(at, coins);
}

void Coin_Popups::Show_Label(Vec2 at, int coins, double now)
{
    Engine& engine = Get_Engine();
    Ref<Coin_Popups> self(this);
    Game_Object* label = engine.Create_Object("Plus_Coins", &Object());
    Rect_Transform& lr = Rect_Transform::Require(*label);
    lr.Size_Delta = {360.0f, 110.0f};
    lr.Set_Screen_Position(at);
    Text* text = label->Add_Component<Text>();
    text->Set_Text("+" + std::to_string(coins));
    text->Font_Size = Font_Size;
    text->Bold = true;
    text->Word_Wrap = false;
    text->Set_Colour({1.0f, 0.86f, 0.25f, 1.0f});
    ++Live_Texts;
    Last_Text = text;
    Last_Coins = coins;
    m_Last_Shown_At = now;
    const Vec3 start = label->Get_Transform().Position();
    // Rise is in canvas units while the tween moves the transform's position, so it is scaled
    // first: at a scale of 2, 140 becomes 280.
    const float rise = Rise * lr.Screen_Scale().y;
    Tweens().Move_To(label, start + Vec3(0.0f, rise, 0.0f), Rise_Duration).Set_Ease(Ease::Out_Cubic);
    // The fade waits out the first half of the rise and fills the second, so both end together:
    // with 0.8 s it starts at 0.4 s.
    Tweens()
        .Fade_To([text] { return text->Get_Colour(); }, [text](Colour c) { text->Set_Colour(c); }, 0.0f,
                 Rise_Duration * 0.5f)
        .Set_Delay(Rise_Duration * 0.5f)
        .Set_Owner(text)
        .On_Complete(
            [self, label, &engine]
            {
                if (Coin_Popups* p = self.Get())
                    --p->Live_Texts;
                engine.Destroy(label);
            });
}

void Coin_Popups::Fly_Coins(Vec2 at, int coins)
{
    Engine& engine = Get_Engine();
    Tween_Manager& tweens = Tweens();
    Ref<Coin_Popups> self(this);
    // Coins, flying to the counter.
    Rect_Transform* target = Coins_Target.Get();
    if (!target)
        return;
    const Vec2 to = target->Screen_Pivot();
    // The limit is inclusive: with the defaults 49 sends one coin and 50 sends four.
    const int count = coins >= Big_Payout ? Big_Payout_Coins : 1;
    for (int i = 0; i < count; ++i)
    {
        Game_Object* coin = engine.Create_Object("Flying_Coin", &Object());
        Rect_Transform& cr = Rect_Transform::Require(*coin);
        cr.Size_Delta = {70.0f, 70.0f};
        // Centres the row on the prop: four coins sit at -39, -13, 13 and 39, a single one at 0.
        cr.Set_Screen_Position(at + Vec2(float(i) * 26.0f - float(count - 1) * 13.0f, 0.0f));
        Image* image = coin->Add_Component<Image>();
        image->Set_Sprite("coin");
        image->Preserve_Aspect = true;
        image->Raycast_Target = false;
        ++Live_Coins;
        Ref<Rect_Transform> target_ref(target);
        tweens.Move_To(coin, Vec3(to.x, to.y, 0.0f), Fly_Duration)
            .Set_Ease(Ease::In_Cubic)
            .Set_Delay(0.08f + 0.07f * float(i))
            .On_Complete(
                [self, coin, target_ref, &engine, &tweens]
                {
                    if (Coin_Popups* p = self.Get())
                        --p->Live_Coins;
                    engine.Destroy(coin);
                    // The counter is looked up again on landing, since it may have gone during the
                    // flight.
                    if (Rect_Transform* t = target_ref.Get())
                    {
                        Game_Object* icon = &t->Object();
                        // Coins of one payout land 0.07 s apart but a punch lasts 0.2 s, so the
                        // running one is ended before the next starts.
                        tweens.Kill_Target(icon, true);
                        tweens.Punch_Scale(icon, Vec3(0.25f, 0.25f, 0.0f), 0.2f, 6, 0.5f);
                    }
                });
    }
}
