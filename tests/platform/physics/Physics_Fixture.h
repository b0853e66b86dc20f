/*
 * Gives each physics test a fresh engine with a 0.02 s step, helpers that build objects, and a log
 * of trigger calls. SetUp points the probes at the fixture's log, Make puts a probe on every
 * object it creates, and calls delivered while stepping collect in the log until Take_Log empties
 * it. Reset replaces the engine, so pointers and world references obtained earlier must not be
 * used after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Box_Collider.h"
#include "platform/physics/Capsule_Collider.h"
#include "platform/physics/Physics_World.h"
#include "platform/physics/Rigid_Body.h"
#include "platform/physics/Sphere_Collider.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

// Writes every trigger call it gets as "Enter:<other>" / "Exit:<other>" into a shared log,
// prefixed with its own object's name.
class Trigger_Probe : public Component
{
public:
    // Static because the engine creates the probes and they know no fixture. Null outside a test,
    // when Write drops the call. Defined in Trigger_Test.cpp.
    static std::vector<std::string>* s_Log;
    static void Reflect(Reflector&) {}
    void On_Trigger_Enter(Collider& other) override { Write("Enter", other); }
    void On_Trigger_Exit(Collider& other) override { Write("Exit", other); }

private:
    void Write(const char* what, Collider& other)
    {
        if (s_Log)
            s_Log->push_back(Name() + "." + what + ":" + other.Name());
    }
};

// Static means no Rigid_Body at all; the other two have one and differ in Is_Kinematic.
enum class Body_Kind
{
    Static,
    Kinematic,
    Dynamic
};

class Physics_Fixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        Trigger_Probe::s_Log = &log;
        Reset();
    }
    void TearDown() override
    {
        // The engine goes first, so exits reported during its destruction still find a log.
        m_Engine.reset();
        Trigger_Probe::s_Log = nullptr;
    }

    // A fresh engine and world, for each row of a table.
    void Reset()
    {
        // Emptied beforehand, since assigning alone would build the new engine while the old one
        // still exists.
        m_Engine.reset();
        m_Engine = std::make_unique<Engine>();
        engine = m_Engine.get();
        engine->Set_Fixed_Delta_Time(0.02f);
        // Cleared last, to drop whatever the old engine's destruction logged.
        log.clear();
    }

    Physics_World& World() { return Physics_World::Of(*engine); }

    Game_Object* Make(const std::string& name, Vec3 position, Body_Kind kind = Body_Kind::Static)
    {
        Game_Object* o = engine->Create_Object(name);
        o->Get_Transform().Set_Position(position);
        o->Add_Component<Trigger_Probe>();
        if (kind != Body_Kind::Static)
        {
            auto* rb = o->Add_Component<Rigid_Body>();
            rb->Is_Kinematic = kind == Body_Kind::Kinematic;
        }
        return o;
    }
    template <class C> C* Add(const std::string& name, Vec3 position, bool trigger, Body_Kind kind)
    {
        auto* c = Make(name, position, kind)->Add_Component<C>();
        c->Is_Trigger = trigger;
        return c;
    }
    Box_Collider* Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                      Body_Kind kind = Body_Kind::Static)
    {
        auto* c = Add<Box_Collider>(name, position, trigger, kind);
        // The full edge lengths. Set when the component already exists, so the world has to pick
        // the size up afterwards.
        c->Size = size;
        return c;
    }
    Sphere_Collider* Sphere(const std::string& name, Vec3 position, float radius, bool trigger = false,
                            Body_Kind kind = Body_Kind::Static)
    {
        auto* c = Add<Sphere_Collider>(name, position, trigger, kind);
        c->Radius = radius;
        return c;
    }

    // One frame of exactly one physics step.
    void Step(int n = 1)
    {
        // Must equal the fixed delta time set in Reset, or the step counts in the tests no longer
        // match their times.
        for (int i = 0; i < n; ++i)
            engine->Run_Frame(0.02);
    }
    std::vector<std::string> Take_Log()
    {
        std::vector<std::string> out;
        // Swaps contents only, so the address held by the probes stays good.
        out.swap(log);
        return out;
    }

    Engine* engine = nullptr;
    std::vector<std::string> log;

private:
    std::unique_ptr<Engine> m_Engine;
};
