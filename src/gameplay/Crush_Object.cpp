#include "gameplay/Crush_Object.h"

#include "core/GDG.h"
#include "core/Main_Game_Control.h"
#include "core/Settings.h"
#include "gameplay/Data_Container.h"
#include "gameplay/Level_Object_Effects.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Wearing_Control.h"
#include "missions/Daily_Mission_Control.h"
#include "platform/render/Animation_Controller.h"
#include "platform/render/Mesh_Renderer.h"
#include "platform/render/Particle_Effect.h"
#include "platform/render/Skinned_Mesh_Renderer.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "progression/Game_Control.h"
#include "services/Audio_Control.h"

STOMP_REGISTER_COMPONENT(Crush_Object);

void Crush_Object::Reflect(Reflector& r)
{
    r.Field("Fail", &Crush_Object::Fail)
        .Field("Slide", &Crush_Object::Slide)
        .Field("Slide_Amount", &Crush_Object::Slide_Amount)
        .Field("Ragdoll", &Crush_Object::Ragdoll)
        .Field("Show_Objects", &Crush_Object::Show_Objects)
        .Field("Hide_Objects", &Crush_Object::Hide_Objects)
        .Field("Delay_Amount", &Crush_Object::Delay_Amount)
        .Field("Delay_Show_Objects", &Crush_Object::Delay_Show_Objects)
        .Field("Delay_Hide_Objects", &Crush_Object::Delay_Hide_Objects)
        .Field("Sound_FX", &Crush_Object::Sound_FX)
        .Field("Sound_FX_02", &Crush_Object::Sound_FX_02)
        .Field("Coins", &Crush_Object::Coins)
        .Field("Wear_Item", &Crush_Object::Wear_Item)
        .Field("Change_Camera", &Crush_Object::Change_Camera)
        .Field("Level_Camera", &Crush_Object::Level_Camera)
        .Field("Camera_Shake", &Crush_Object::Camera_Shake)
        .Field("Enable_Fever", &Crush_Object::Enable_Fever)
        .Field("Send_Analytics_Event", &Crush_Object::Send_Analytics_Event)
        .Field("Event_Name", &Crush_Object::Event_Name)
        .Field("OnButtonPushed", &Crush_Object::OnButtonPushed)
        .Field("Crushed", &Crush_Object::Crushed)
        .Method("Crush", &Crush_Object::Crush)
        .Method("Convert_To_Gold_Materials", &Crush_Object::Convert_To_Gold_Materials)
        .Method("Restore_Original_Materials", &Crush_Object::Restore_Original_Materials);
}

void Crush_Object::Awake()
{
    Crush_Models.clear();
    All_Models.clear();
    Particles.clear();
    Animators.clear();
    const int layer = Level_Object_Effects::Crush_Layer();
    // One pass over the tree finds what each list wants, in tree order: skinned models,
    // particles and animators on active parts only, rigid models on inactive parts too (a
    // flattened version shown later must turn gold with the rest). Every part goes on the
    // layer the foot triggers meet.
    Collect(Object(), Object().Active_In_Hierarchy(), layer);
    All_Models.reserve(All_Models.size() + Crush_Models.size());
    for (auto& m : Crush_Models)
        All_Models.emplace_back(m);
}

void Crush_Object::Collect(Game_Object& o, bool active, int layer)
{
    active = active && o.Active_Self();
    for (size_t i = 0; i < o.Component_Count(); ++i)
    {
        Component* c = o.Component_At(i);
        if (auto* m = Component_As<Mesh_Renderer>(c))
            All_Models.emplace_back(m);
        if (!active)
            continue;
        if (auto* m = Component_As<Skinned_Mesh_Renderer>(c))
            Crush_Models.emplace_back(m);
        else if (auto* p = Component_As<Particle_Effect>(c))
            Particles.emplace_back(p);
        else if (auto* a = Component_As<Animation_Controller>(c))
            Animators.emplace_back(a);
    }
    if (layer >= 0)
        o.Set_Layer(layer);
    for (size_t i = 0; i < o.Child_Count(); ++i)
        Collect(*o.Child(i), active, layer);
}

void Crush_Object::Crush()
{
    if (Crushed)
        return;
    Crushed = true;

    for (const Scene_Callback& callback : OnButtonPushed)
        callback.Invoke();

    for (auto& model : Crush_Models)
        if (model && model->Blend_Shape_Count() > 0)
            model->Set_Blend_Shape_Weight(0, 100.0f);
    Level_Object_Effects::Squash(Object(), Crush_Models);

    Level_Object_Effects::Set_All_Active(Show_Objects, true);
    Level_Object_Effects::Set_All_Active(Hide_Objects, false);

    // On the root controller, so the delayed parts still appear when this object is gone.
    if (Delay_Amount > 0.0f && GDG::MGC)
    {
        if (!Delay_Show_Objects.empty())
            GDG::MGC->Call_Delay([objects = Delay_Show_Objects]
                                 { Level_Object_Effects::Set_All_Active(objects, true); },
                                 Delay_Amount);
        if (!Delay_Hide_Objects.empty())
            GDG::MGC->Call_Delay([objects = Delay_Hide_Objects]
                                 { Level_Object_Effects::Set_All_Active(objects, false); },
                                 Delay_Amount);
    }

    Level_Object_Effects::Play(Particles, Animators);

    // The rules may destroy this object (a failing one in fever); that takes effect at the end
    // of the frame, so the rest of the crush still runs.
    if (GDG::Player_Control)
        GDG::Player_Control->Object_Crushed(this);

    Level_Object_Effects::Play_Sound(Sound_FX);
    Level_Object_Effects::Play_Sound(Sound_FX_02);

    Pay_Coins();

    // She wears the item for a while; shoes among it change how high feet and pelvis stand.
    if (!Wear_Item.empty() && GDG::Player_Control)
    {
        if (::Wearing_Control* wearing = GDG::Player_Control->Wearing_Control.Get())
            wearing->Wear_Temporary(Wear_Item);
        GDG::Player_Control->UpdateLegsPosOnGround();
    }

    if (Change_Camera)
        Level_Object_Effects::Change_Camera(static_cast<int>(Level_Camera));
    if (Send_Analytics_Event)
        Level_Object_Effects::Send_Crush_Event(Event_Name);
}

Listener_List<Vec3, int>& Crush_Object::Coins_Paid()
{
    static Listener_List<Vec3, int> listeners;
    return listeners;
}

void Crush_Object::Pay_Coins()
{
    if (Coins <= 0)
        return;
    if (GDG::Game_Control)
        GDG::Game_Control->Earn_Coins(Coins, true);
    if (GDG::Daily_Mission_Control)
        GDG::Daily_Mission_Control->Gold_Collected(Coins);
    Coins_Paid().Call(Get_Transform().Position() + Vec3(0.0f, 0.25f, 0.0f), Coins);
    if (GDG::Audio_Control)
    {
        if (Coins > 50)
            GDG::Audio_Control->Play_Crush_Coin();
        else
            GDG::Audio_Control->Play_Small_Coin();
    }
}

void Crush_Object::Convert_To_Gold_Materials()
{
    const std::string gold = GDG::Settings ? GDG::Settings->Gold_Material : std::string();
    for (auto& model : All_Models)
    {
        // Parts removed during play end the walk: nothing after them is painted either.
        Renderer* renderer = model.Get();
        if (!renderer)
            break;
        auto* container = renderer->Object().Add_Component<Data_Container>();
        container->Original_Materials = renderer->Materials;
        std::vector<std::string> golden(renderer->Materials.size(), gold);
        renderer->Set_Materials(std::move(golden));
    }
}

void Crush_Object::Restore_Original_Materials()
{
    for (auto& model : All_Models)
    {
        Renderer* renderer = model.Get();
        if (!renderer)
            continue;
        // The first container holds the look from before any fever.
        if (auto* container = renderer->Object().Get_Component<Data_Container>())
            renderer->Set_Materials(container->Original_Materials);
    }
}
