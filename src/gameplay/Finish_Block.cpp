/*
 * Keeps every block in a shared instance list from construction to destruction, and plays the
 * block's effects when a foot lands on it. Awake gathers the particles and animators that
 * Stepped_On plays, so it has to run first. The multiplier and the finish flag are only held here;
 * the foot trigger reads them and passes them on to the player.
 */
#include "gameplay/Finish_Block.h"

#include <algorithm>

#include "core/GDG.h"
#include "gameplay/Level_Object_Effects.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animation_Controller.h"
#include "platform/render/Particle_Effect.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Instance_List.h"

STOMP_REGISTER_COMPONENT(Finish_Block);

Finish_Block::Finish_Block()
{
    Instance_List<Finish_Block>::Add(this);
}

Finish_Block::~Finish_Block()
{
    Instance_List<Finish_Block>::Remove(this);
}

const std::vector<Finish_Block*>& Finish_Block::All()
{
    return Instance_List<Finish_Block>::All();
}

void Finish_Block::Reflect(Reflector& r)
{
    r.Field("Multiply", &Finish_Block::Multiply)
        .Field("Finish_On_Step", &Finish_Block::Finish_On_Step)
        .Field("Sound_FX", &Finish_Block::Sound_FX)
        .Method("Stepped_On", &Finish_Block::Stepped_On);
}

void Finish_Block::Awake()
{
    // A multiplier of 0 or -3 becomes 1; larger values stay as set.
    Multiply = std::max(Multiply, 1);
    Particles = Level_Object_Effects::Find_Particles(Object());
    Animators = Level_Object_Effects::Find_Animators(Object());
    // May be null: Stepped_On then has no movement to stop.
    Moving_Animator = Object().Get_Component_In_Parent<Animation_Controller>();
}

void Finish_Block::Stepped_On()
{
    // Switching its own volume off means the block cannot be stepped on twice.
    if (auto* volume = Get_Component<Collider>())
        volume->Set_Enabled(false);
    Level_Object_Effects::Play(Particles, Animators);
    // The finish line stops travelling once reached.
    if (Moving_Animator)
        Moving_Animator->Set_Enabled(false);
    Level_Object_Effects::Play_Sound(Sound_FX);
}
