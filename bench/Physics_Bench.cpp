/*
 * Times one physics step of the same scene in two ways, so that the gap between the two results is
 * what the engine adds around Bullet. Both benchmarks take their positions from Box_Position and
 * Foot_Position, which depend on an index and a step count alone, so the feet follow the same path
 * in each world. Each takes one step before the timed loop and reports newly begun touches as
 * "enters", a figure that shows whether both worlds detect a like amount of contact.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "platform/physics/Box_Collider.h"
#include "platform/physics/Rigid_Body.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"

// A level-like world: 500 static boxes in a row along z and two foot triggers that walk
// over them, dipping into each box and out again. Once through the engine (one frame of
// exactly one physics step: pose sync, simulation, trigger dispatch), once with Bullet alone.

namespace
{
constexpr int k_Boxes = 500;
constexpr float k_Spacing = 1.2f;
constexpr float k_Step = 0.02f;
const Vec3 k_Box_Size{1.0f, 1.0f, 1.0f};
const Vec3 k_Foot_Size{0.2f, 0.1f, 0.3f};

Vec3 Box_Position(int i)
{
    return {0.0f, 0.5f, k_Spacing * float(i)};
}

// A little forward every step, bobbing through the tops of the boxes; wraps along the row.
Vec3 Foot_Position(int foot, int64_t step)
{
    // At 0.02 s a step the foot moves 0.03 along z, so it needs 40 steps from one box to the next.
    // The second foot walks 0.6, half a spacing, ahead.
    const float t = float(step) * k_Step;
    const float z = std::fmod(t * 1.5f + 0.6f * float(foot), k_Spacing * float(k_Boxes - 1));
    // The centre moves between 0.9 and 1.2 and the foot is 0.1 high, so its underside runs from
    // 0.85 to 1.15. The box tops are at 1.0, which makes touches begin and end.
    const float y = 1.05f + 0.15f * std::sin(t * 6.0f + 1.5f * float(foot));
    return {foot == 0 ? -0.1f : 0.1f, y, z};
}

class Foot_Mover : public Component
{
public:
    int Foot = 0;
    int64_t Steps = 0;
    Rigid_Body* Body = nullptr;
    // Body must be set before the first fixed step, as it is used unchecked. Steps is raised first
    // because position 0 is where the foot was placed.
    void Fixed_Update() override { Body->Move_Position(Foot_Position(Foot, ++Steps)); }
};

class Touch_Counter : public Component
{
public:
    int64_t Enters = 0;
    void On_Trigger_Enter(Collider&) override { ++Enters; }
};
} // namespace

static void BM_Physics_Step_Game(benchmark::State& state)
{
    Log::Set_Quiet(true);
    Engine engine;
    engine.Set_Fixed_Delta_Time(k_Step);
    Game_Object* level = engine.Create_Object("Level");
    for (int i = 0; i < k_Boxes; ++i)
    {
        Game_Object* o = engine.Create_Object("Box", level);
        o->Get_Transform().Set_Position(Box_Position(i));
        o->Add_Component<Box_Collider>()->Size = k_Box_Size;
    }
    std::vector<Touch_Counter*> counters;
    for (int f = 0; f < 2; ++f)
    {
        Game_Object* o = engine.Create_Object(f == 0 ? "L_Foot" : "R_Foot");
        o->Get_Transform().Set_Position(Foot_Position(f, 0));
        auto* rb = o->Add_Component<Rigid_Body>();
        rb->Is_Kinematic = true;
        auto* c = o->Add_Component<Box_Collider>();
        c->Size = k_Foot_Size;
        c->Is_Trigger = true;
        auto* mover = o->Add_Component<Foot_Mover>();
        mover->Foot = f;
        mover->Body = rb;
        counters.push_back(o->Add_Component<Touch_Counter>());
    }
    engine.Run_Frame(k_Step); // builds the world

    for (auto _ : state)
        engine.Run_Frame(k_Step);

    state.counters["enters"] = double(counters[0]->Enters + counters[1]->Enters);
}
BENCHMARK(BM_Physics_Step_Game);

static void BM_Physics_Step_Bare_Bullet(benchmark::State& state)
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    // The broadphase the engine's world uses, set up the same way, so the two differ only in
    // what the engine adds around Bullet.
    bt32BitAxisSweep3 broadphase{btVector3(-5000, -5000, -5000), btVector3(5000, 5000, 5000), 4097u, nullptr,
                                 true};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
    world.setForceUpdateAllAabbs(false);

    // Bullet takes half extents, while the sizes above are full edge lengths.
    btBoxShape box_shape(btVector3(k_Box_Size.x, k_Box_Size.y, k_Box_Size.z) * btScalar(0.5));
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    for (int i = 0; i < k_Boxes; ++i)
    {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&box_shape);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Sleeping boxes, with forced AABB updates turned off above, are spared a bounds update in
        // every step. Their bounds come from the moment they are added, so the transform has to be
        // set before that.
        o->forceActivationState(ISLAND_SLEEPING);
        const Vec3 p = Box_Position(i);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        boxes.push_back(std::move(o));
    }
    btBoxShape foot_shape(btVector3(k_Foot_Size.x, k_Foot_Size.y, k_Foot_Size.z) * btScalar(0.5));
    foot_shape.setMargin(btScalar(0.005));
    btCollisionObject feet[2];
    for (int f = 0; f < 2; ++f)
    {
        feet[f].setCollisionShape(&foot_shape);
        feet[f].setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A foot that fell asleep would keep outdated bounds in the broadphase and miss boxes it
        // reaches.
        feet[f].forceActivationState(DISABLE_DEACTIVATION);
        const Vec3 p = Foot_Position(f, 0);
        feet[f].setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(&feet[f], btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
    }

    // What a hand-written game loop would keep: the pairs touching, to report new ones.
    std::set<std::pair<const btCollisionObject*, const btCollisionObject*>> touching, now;
    int64_t steps = 0, enters = 0;
    auto step = [&]
    {
        ++steps;
        for (int f = 0; f < 2; ++f)
        {
            const Vec3 p = Foot_Position(f, steps);
            feet[f].setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        // Zero substeps makes Bullet advance by exactly k_Step once, without collecting leftover
        // time.
        world.stepSimulation(k_Step, 0);
        now.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (a->hasContactResponse() && b->hasContactResponse())
                continue;
            // A manifold may also hold points that are close but still apart, so one point at or
            // below the limit is needed for a touch.
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= btScalar(1e-4))
                {
                    // Ordering by address gives a pair one key, whichever body Bullet lists first;
                    // otherwise a swap would count as a new touch.
                    now.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
                    break;
                }
        }
        for (auto& p : now)
            if (!touching.count(p))
                ++enters;
        touching.swap(now);
    };
    step();

    for (auto _ : state)
        step();

    state.counters["enters"] = double(enters);
    // The world still points to these objects, and the boxes are destroyed before it, so they are
    // all taken out first.
    for (int f = 0; f < 2; ++f)
        world.removeCollisionObject(&feet[f]);
    for (auto& o : boxes)
        world.removeCollisionObject(o.get());
}
BENCHMARK(BM_Physics_Step_Bare_Bullet);
