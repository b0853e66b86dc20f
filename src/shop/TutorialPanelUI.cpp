/*
 * Walks the player through a list of buttons by laying an invisible copy over each real one and
 * pointing a hand at it. AddButton queues a step and can make its copy at once; OnButtonClicked
 * destroys the current copy, moves Button_Index on and makes the next. Update keeps the current
 * copy and the visible hand in place. After the last step the panel switches itself off, empties
 * the list and resets the index.
 */
#include "shop/TutorialPanelUI.h"

#include <cmath>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Rect_Transform.h"

void TutorialPanelUI::Reflect(Reflector& r)
{
    r.Field("Hand_Rect", &TutorialPanelUI::Hand_Rect);
    r.Field("ButtonsList", &TutorialPanelUI::ButtonsList);
    r.Field("Button_Index", &TutorialPanelUI::Button_Index);
    r.Field("Button_Offset", &TutorialPanelUI::Button_Offset);
    r.Method("UpdateHandPosition", &TutorialPanelUI::UpdateHandPosition);
    r.Method("OnButtonClicked", &TutorialPanelUI::OnButtonClicked);
    // Queries and steps a script may call as well.
    r.Method("AddButton", &TutorialPanelUI::AddButton);
}
STOMP_REGISTER_COMPONENT(TutorialPanelUI);

void TutorialPanelUI::Awake()
{
    // Steps added before Awake are lost, so AddButton has to come after it.
    ButtonsList.clear();
    if (Game_Object* hand = Hand_Rect.Get())
        hand->Set_Active(false);
}

void TutorialPanelUI::Update()
{
    if (Game_Object* hand = Hand_Rect.Get())
    {
        // The scale swings between 0.8 and 1.2, one full beat in about 1.26 seconds (2 pi / 5).
        const float s = 1.0f + 0.2f * std::sin(5.0f * float(Time::Game_Time()));
        hand->Get_Transform().Set_Local_Scale({s, s, s});
    }
    // The real button may still move (a window growing open, a layout settling): the current
    // copy stays over it.
    if (Button_Index >= 0 && Button_Index < int(ButtonsList.size()))
    {
        const FTutorialButton& step = ButtonsList[size_t(Button_Index)];
        Game_Object* real = step.Tutorial_Button.Get();
        Game_Object* copy = step.Cloned_Tutorial_Button.Get();
        auto* real_rect = real ? real->Get_Component<Rect_Transform>() : nullptr;
        auto* copy_rect = copy ? copy->Get_Component<Rect_Transform>() : nullptr;
        if (real_rect && copy_rect)
        {
            // Starting again from the real pivot on each update keeps the offset from adding up.
            copy_rect->Set_Screen_Position(real_rect->Screen_Pivot());
            copy_rect->Set_Anchored_Position(copy_rect->Get_Anchored_Position() - Button_Offset);
            if (Game_Object* hand = Hand_Rect.Get(); hand && hand->Active_Self())
                Rect_Transform::Require(*hand).Set_Screen_Position(copy_rect->Screen_Rect().Center());
        }
    }
}

void TutorialPanelUI::AddButton(Game_Object* button, bool IsCloned, Vec2 Offset)
{
    if (!button)
        return;
    FTutorialButton step(button);
    // One offset serves the whole panel: the last AddButton call sets it for every step.
    Button_Offset = Offset;
    // The copy is made before the push because the list stores its own copy of step, which must
    // carry the reference to the clone.
    if (IsCloned)
        CloneButton(step);
    ButtonsList.push_back(step);
}

void TutorialPanelUI::CloneButton(FTutorialButton& step)
{
    Game_Object* real = step.Tutorial_Button.Get();
    if (!real)
        return;
    Game_Object* copy = Instantiate(*real, &Object());
    step.Cloned_Tutorial_Button = copy;
    // Beneath the panel's own elements (the hand), exactly over the real button.
    copy->Set_Sibling_Index(0);
    copy->Set_Active(true);
    auto& copy_rect = Rect_Transform::Require(*copy);
    if (auto* real_rect = real->Get_Component<Rect_Transform>())
        copy_rect.Set_Screen_Position(real_rect->Screen_Pivot());
    // A step that is no button of its own (a tab) still has to take the tap that moves on.
    auto* button = copy->Get_Component<Button>();
    if (!button)
        button = copy->Add_Component<Button>();
    m_Copy_Clicked = button->Subscribe([this] { OnButtonClicked(); });
    auto* group = copy->Get_Component<Canvas_Group>();
    if (!group)
        group = copy->Add_Component<Canvas_Group>();
    // Only the copy is made transparent, so the player sees the real button.
    group->Set_Alpha(0.0f);
    copy_rect.Set_Anchored_Position(copy_rect.Get_Anchored_Position() - Button_Offset);
}

void TutorialPanelUI::UpdateHandPosition()
{
    Start_Routine(Place_Hand());
}

Routine TutorialPanelUI::Place_Hand()
{
    // List and index are read after the wait, since a tap during it may have ended the step or the
    // whole list.
    co_await Wait_Seconds{Hand_Delay};
    Game_Object* hand = Hand_Rect.Get();
    if (!hand || Button_Index < 0 || Button_Index >= int(ButtonsList.size()))
        co_return;
    Game_Object* copy = ButtonsList[size_t(Button_Index)].Cloned_Tutorial_Button.Get();
    if (!copy)
        co_return;
    if (!hand->Active_Self())
        hand->Set_Active(true);
    if (auto* copy_rect = copy->Get_Component<Rect_Transform>())
        Rect_Transform::Require(*hand).Set_Screen_Position(copy_rect->Screen_Rect().Center());
}

void TutorialPanelUI::OnButtonClicked()
{
    if (Button_Index >= 0 && Button_Index < int(ButtonsList.size()))
        if (Game_Object* copy = ButtonsList[size_t(Button_Index)].Cloned_Tutorial_Button.Get())
            Destroy(copy);
    // With two steps, the first tap gives 1 and copies the second button; the next gives 2, which
    // ends the tutorial.
    Button_Index += 1;
    if (Button_Index < int(ButtonsList.size()))
    {
        CloneButton(ButtonsList[size_t(Button_Index)]);
        UpdateHandPosition();
        return;
    }
    Object().Set_Active(false);
    ButtonsList.clear();
    Button_Index = 0;
}
