/*
 * Runs one scene through two Bullet worlds side by side and compares them exactly after each step,
 * which holds Stepping_Broadphase to the behaviour of btDbvtBroadphase. Side owns a complete
 * world, Add builds an object once per side, and Both applies a change to the two in turn. Random
 * numbers are drawn once and handed to both sides, since a draw per side would make the worlds
 * part. Expect_Same looks into Bullet's own lists and trees, so a difference shows at the step
 * where it arises and not later as a drifting body.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/Stepping_Broadphase.h"

// The physics world's broadphase against Bullet's own: two worlds get the same objects and the
// same moves, and after every step their broadphases, pairs and bodies must agree bit for bit.
namespace
{
struct Side
{
    explicit Side(bool ours)
    {
        if (ours)
            broadphase = std::make_unique<Stepping_Broadphase>();
        else
            broadphase = std::make_unique<btDbvtBroadphase>();
        // The world keeps raw pointers to these parts. They are declared before it, so they exist
        // by now and are destroyed after it.
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, broadphase.get(), &solver, &config);
    }
    // The bodies are declared after the world and so are destroyed before it. They have to leave
    // it here, or the world's destructor would walk over freed bodies.
    ~Side()
    {
        for (auto& b : bodies)
            if (b->getBroadphaseHandle())
                world->removeRigidBody(b.get());
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// Compares bytes, not values, so 0 and -0 count as different. The fourth float is left out because
// it is no coordinate. This relies on btScalar being float.
bool Same(const btVector3& a, const btVector3& b)
{
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0;
}

bool Same(const btTransform& a, const btTransform& b)
{
    return Same(a.getOrigin(), b.getOrigin()) && Same(a.getBasis()[0], b.getBasis()[0]) &&
           Same(a.getBasis()[1], b.getBasis()[1]) && Same(a.getBasis()[2], b.getBasis()[2]);
}

// Everything the two broadphases and worlds hold that a step reads or reports, compared.
void Expect_Same(Side& a, Side& b, const std::string& when)
{
    SCOPED_TRACE(when);
    btDbvtBroadphase& pa = *a.broadphase;
    btDbvtBroadphase& pb = *b.broadphase;
    EXPECT_EQ(pa.m_updates_call, pb.m_updates_call);
    EXPECT_EQ(pa.m_updates_done, pb.m_updates_done);
    EXPECT_EQ(pa.m_stageCurrent, pb.m_stageCurrent);
    // While this count is above zero Bullet goes on optimizing the tree of fixed objects a little
    // each step, so a difference here would reshape the tree later on.
    EXPECT_EQ(pa.m_fixedleft, pb.m_fixedleft);
    EXPECT_EQ(pa.m_sets[0].m_leaves, pb.m_sets[0].m_leaves);
    EXPECT_EQ(pa.m_sets[1].m_leaves, pb.m_sets[1].m_leaves);
    // The lists below STAGECOUNT hold proxies that moved lately, and the one at STAGECOUNT holds
    // those that have settled, hence the <=. Ids are collected by walking the links, so the order
    // within a list is compared too.
    for (int s = 0; s <= btDbvtBroadphase::STAGECOUNT; ++s)
    {
        std::vector<int> la, lb;
        for (btDbvtProxy* p = pa.m_stageRoots[s]; p; p = p->links[1])
            la.push_back(p->m_uniqueId);
        for (btDbvtProxy* p = pb.m_stageRoots[s]; p; p = p->links[1])
            lb.push_back(p->m_uniqueId);
        EXPECT_EQ(la, lb) << "stage " << s;
    }
    // The loop indexes both sides with one counter, so unequal sizes must end the comparison here.
    // The same goes for the pair and manifold counts below.
    ASSERT_EQ(a.bodies.size(), b.bodies.size());
    for (size_t i = 0; i < a.bodies.size(); ++i)
    {
        btRigidBody& x = *a.bodies[i];
        btRigidBody& y = *b.bodies[i];
        ASSERT_EQ(x.getBroadphaseHandle() != nullptr, y.getBroadphaseHandle() != nullptr) << i;
        EXPECT_TRUE(Same(x.getWorldTransform(), y.getWorldTransform())) << i;
        EXPECT_EQ(x.getActivationState(), y.getActivationState()) << i;
        if (!x.getBroadphaseHandle())
            continue;
        auto* hx = static_cast<btDbvtProxy*>(x.getBroadphaseHandle());
        auto* hy = static_cast<btDbvtProxy*>(y.getBroadphaseHandle());
        // The proxy holds the box last set for the body, while its leaf in the tree may hold a
        // larger one with room to move. The two can differ on their own, so both are checked.
        EXPECT_TRUE(Same(hx->m_aabbMin, hy->m_aabbMin) && Same(hx->m_aabbMax, hy->m_aabbMax)) << i;
        EXPECT_EQ(hx->stage, hy->stage) << i;
        EXPECT_TRUE(Same(hx->leaf->volume.Mins(), hy->leaf->volume.Mins()) &&
                    Same(hx->leaf->volume.Maxs(), hy->leaf->volume.Maxs()))
            << i;
    }
    btBroadphasePairArray& qa = a.world->getPairCache()->getOverlappingPairArray();
    btBroadphasePairArray& qb = b.world->getPairCache()->getOverlappingPairArray();
    ASSERT_EQ(qa.size(), qb.size());
    // Pairs are matched by index, so they must also come in the same order. That order decides how
    // contacts reach the solver, whose result depends on it.
    for (int i = 0; i < qa.size(); ++i)
    {
        EXPECT_EQ(qa[i].m_pProxy0->m_uniqueId, qb[i].m_pProxy0->m_uniqueId) << i;
        EXPECT_EQ(qa[i].m_pProxy1->m_uniqueId, qb[i].m_pProxy1->m_uniqueId) << i;
    }
    ASSERT_EQ(a.dispatcher.getNumManifolds(), b.dispatcher.getNumManifolds());
    for (int i = 0; i < a.dispatcher.getNumManifolds(); ++i)
    {
        const btPersistentManifold* ma = a.dispatcher.getManifoldByIndexInternal(i);
        const btPersistentManifold* mb = b.dispatcher.getManifoldByIndexInternal(i);
        ASSERT_EQ(ma->getNumContacts(), mb->getNumContacts()) << i;
        for (int k = 0; k < ma->getNumContacts(); ++k)
            EXPECT_TRUE(
                Same(ma->getContactPoint(k).m_positionWorldOnB, mb->getContactPoint(k).m_positionWorldOnB));
    }
}

// A street's worth of objects on both sides: a ground and props that never move, a walker's
// kinematic limbs (compounds) that move on some steps only, short hops and long jumps, and
// boxes that fall onto the props, settle and fall asleep.
class Stepping_Broadphase_Test : public ::testing::Test
{
protected:
    Side ref{false}, ours{true};
    // A fixed seed, so the same scene and moves are drawn on each run and a failing step can be
    // reached again.
    std::mt19937 rng{7};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    // Kind 1 is a kinematic compound of three overlapping boxes, kind 2 a sphere of mass 1, and
    // other values a static box. The size is a half extent or a radius.
    void Add(int kind, const btTransform& at, float size)
    {
        for (Side* s : {&ref, &ours})
        {
            std::unique_ptr<btCollisionShape> shape;
            if (kind == 1)
            {
                auto c = std::make_unique<btCompoundShape>();
                for (int k = 0; k < 3; ++k)
                {
                    // A compound stores plain pointers to its children, so the side has to own
                    // them and keep them alive.
                    s->shapes.push_back(std::make_unique<btBoxShape>(btVector3(size, size * 2, size)));
                    c->addChildShape(
                        btTransform(btQuaternion::getIdentity(), btVector3(0, btScalar(k) * size, 0)),
                        s->shapes.back().get());
                }
                shape = std::move(c);
            }
            else if (kind == 2)
                shape = std::make_unique<btSphereShape>(size);
            else
                shape = std::make_unique<btBoxShape>(btVector3(size, size, size));
            // Bullet takes mass 0 as static, so only the spheres fall.
            const btScalar mass = kind == 2 ? 1 : 0;
            btVector3 inertia(0, 0, 0);
            if (mass > 0)
                shape->calculateLocalInertia(mass, inertia);
            auto body = std::make_unique<btRigidBody>(mass, nullptr, shape.get(), inertia);
            body->setWorldTransform(at);
            if (kind == 1)
            {
                // Mass 0 has set the static flag, which must give way to the kinematic one before
                // addRigidBody. Bullet puts a body that is static at that moment to sleep and
                // leaves it out of its list of non-static bodies.
                body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
                body->setActivationState(DISABLE_DEACTIVATION);
            }
            s->world->addRigidBody(body.get());
            s->shapes.push_back(std::move(shape));
            s->bodies.push_back(std::move(body));
        }
    }

    // The same change on both sides.
    template <class F> void Both(F f)
    {
        f(ref);
        f(ours);
    }
};

TEST_F(Stepping_Broadphase_Test, A_Street_Steps_Exactly_As_With_Bullets_Own_Broadphase)
{
    // Half extent 5 around y = -5 puts the ground's top at y = 0.
    Add(0, btTransform(btQuaternion::getIdentity(), btVector3(0, -5, 0)), 5);
    for (int i = 0; i < 40; ++i)
        Add(0,
            btTransform(btQuaternion::getIdentity(),
                        btVector3(Uniform(-4, 4), Uniform(0, 0.5f), Uniform(-4, 4))),
            Uniform(0.1f, 0.6f));
    // Bodies are added in blocks, so plain indices tell them apart: the ground and 40 props take 0
    // to 40, the limbs 41 to 48, and the fallers start at 49.
    const size_t first_limb = ref.bodies.size();
    for (int i = 0; i < 8; ++i)
        Add(1, btTransform(btQuaternion::getIdentity(), btVector3(Uniform(-2, 2), 1, Uniform(-2, 2))), 0.15f);
    const size_t first_faller = ref.bodies.size();
    for (int i = 0; i < 12; ++i)
        Add(2,
            btTransform(btQuaternion::getIdentity(),
                        btVector3(Uniform(-3, 3), Uniform(1, 4), Uniform(-3, 3))),
            Uniform(0.1f, 0.3f));

    for (int step = 0; step < 600; ++step)
    {
        for (size_t i = first_limb; i < first_faller; ++i)
        {
            // One roll decides for the limb: half the time it rests, 35 times in 100 it shifts
            // slightly, 10 times it turns, and 5 times it jumps.
            const float roll = Uniform(0, 1);
            if (roll < 0.5f)
                continue; // stands still this step
            // Read from ref alone but set on both sides, whose poses are equal at this point.
            btTransform t = ref.bodies[i]->getWorldTransform();
            if (roll < 0.85f)
                t.getOrigin() += btVector3(Uniform(-0.01f, 0.01f), Uniform(-0.01f, 0.01f), Uniform(0, 0.02f));
            else if (roll < 0.95f)
                t.setRotation(btQuaternion(btVector3(0, 1, 0), Uniform(-1, 1)));
            else
                t.setOrigin(btVector3(Uniform(-4, 4), Uniform(0.5f, 2), Uniform(-4, 4))); // far
            Both([&](Side& s) { s.bodies[i]->setWorldTransform(t); });
        }
        // A limb's parts move inside its compound, at once or with the box worked out a step
        // later, and its margin grows: the same pose, another box.
        const size_t limb = first_limb + size_t(step) % (first_faller - first_limb);
        // The first match wins, so a step makes at most one of these changes: step 50 gives 1,
        // step 30 gives 2, step 60 gives 4. The limb goes round with the step as well; at step 50
        // it is 50 % 8 = 2, the third.
        const int change = step % 97 == 50    ? 1
                           : step % 89 == 30  ? 2
                           : step % 89 == 31  ? 3
                           : step % 113 == 60 ? 4
                                              : 0;
        if (change)
            Both(
                [&](Side& s)
                {
                    auto* c = dynamic_cast<btCompoundShape*>(s.bodies[limb]->getCollisionShape());
                    if (!c)
                        return; // a limb that became a sphere
                    // updateChildTransform also works out the compound's box again, unless its
                    // last argument is false, as for change 2.
                    if (change == 1)
                        c->updateChildTransform(
                            2, btTransform(btQuaternion::getIdentity(), btVector3(0, 0.6f, 0.1f)));
                    else if (change == 2)
                        c->updateChildTransform(
                            1, btTransform(btQuaternion::getIdentity(), btVector3(0.2f, 0.3f, 0)), false);
                    else if (change == 3)
                        c->recalculateLocalAabb();
                    else
                        c->setMargin(c->getMargin() + btScalar(0.01));
                });
        // Steps 70, 201, 332, 463 and 594 pick limbs 6, 1, 4, 7 and 2, so five of the eight end up
        // as spheres.
        if (step % 131 == 70)
        {
            // Taken out and put back with another shape at the very same pose.
            const size_t i = first_limb + size_t(step) % (first_faller - first_limb);
            Both(
                [&](Side& s)
                {
                    btRigidBody& b = *s.bodies[i];
                    // Removal drops the body's pairs along with the contact algorithms chosen for
                    // its old shape type, which would not suit a sphere.
                    s.world->removeRigidBody(&b);
                    s.shapes.push_back(std::make_unique<btSphereShape>(btScalar(0.3)));
                    b.setCollisionShape(s.shapes.back().get());
                    s.world->addRigidBody(&b);
                });
        }
        // By default Bullet works out the boxes of all bodies in each step. From here on it skips
        // inactive ones, so the run covers both ways.
        if (step == 300)
            Both([&](Side& s) { s.world->setForceUpdateAllAabbs(false); });
        // With 0 substeps Bullet takes the time given as one whole step, without splitting or
        // interpolating it.
        Both([&](Side& s) { s.world->stepSimulation(btScalar(1) / 60, 0); });
        Expect_Same(ref, ours, "step " + std::to_string(step));
        // An assert in Expect_Same leaves that function only, so the loop has to stop by itself.
        if (HasFatalFailure())
            return;
    }
    // The fallers met the props and came to rest on them.
    EXPECT_GT(ref.dispatcher.getNumManifolds(), 0);
    int asleep = 0;
    for (size_t i = first_faller; i < ref.bodies.size(); ++i)
        asleep += ref.bodies[i]->getActivationState() == ISLAND_SLEEPING;
    // Without a sleeper the run would not have compared how resting bodies are handled.
    EXPECT_GT(asleep, 0);
}
} // namespace
