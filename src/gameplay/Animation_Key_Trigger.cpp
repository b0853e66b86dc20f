/*
 * Switches on the Animation_Controller found in Awake, either on the development key or when
 * Trigger_Animation is called directly or by its reflected name; without a controller a trigger
 * does nothing.
 */
#include "gameplay/Animation_Key_Trigger.h"

#include "platform/render/Animation_Controller.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Dev_Keys.h"

STOMP_REGISTER_COMPONENT(Animation_Key_Trigger);

void Animation_Key_Trigger::Reflect(Reflector& r)
{
    r.Method("Trigger_Animation", &Animation_Key_Trigger::Trigger_Animation);
}

void Animation_Key_Trigger::Awake()
{
    Animator = Get_Component<Animation_Controller>();
}

void Animation_Key_Trigger::Update()
{
    // A development aid: K starts the animation.
    if (Dev_Keys::Take_Press('K'))
        Trigger_Animation();
}

void Animation_Key_Trigger::Trigger_Animation()
{
    if (Animator)
        Animator->Set_Enabled(true);
}
