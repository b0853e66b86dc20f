#include "platform/physics/Physics_World.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/physics/Character_Joint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Pose_Tracker.h"
#include "platform/physics/Rigid_Body.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"

// [SECTION] Helpers
// [SECTION] Entries
// [SECTION] Impl
// [SECTION] World and layers
// [SECTION] Registration
// [SECTION] Building
// [SECTION] Sync
// [SECTION] Step
// [SECTION] Triggers
// [SECTION] Bodies
// [SECTION] Raycast

//-----------------------------------------------------------------------------
// [SECTION] Helpers
//-----------------------------------------------------------------------------

namespace
{
// A contact point counts as touching from this separation down; Bullet keeps points a
// little apart in its manifolds, which must not count as a touch.
constexpr btScalar k_Touch_Distance = btScalar(1e-4);
constexpr int k_Jointed_Substeps = 4;
constexpr btScalar k_World_Extent = 5000;
constexpr int k_Broadphase_Proxies = 4096;
// Solid static colliders share one Bullet object per few: Bullet walks every object of the
// world several times per step, and a level is mostly static.
constexpr size_t k_Group_Size = 16;

btVector3 To_Bt(Vec3 v)
{
    return {v.x, v.y, v.z};
}
Vec3 From_Bt(const btVector3& v)
{
    return {float(v.x()), float(v.y()), float(v.z())};
}
btQuaternion To_Bt(Quat q)
{
    return {q.x, q.y, q.z, q.w};
}
Quat From_Bt(const btQuaternion& q)
{
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}

btTransform Body_Transform(const World_Pose& p)
{
    return btTransform(To_Bt(p.rotation.Normalized()), To_Bt(p.position));
}

// Where a collider's shape sits: its object's pose moved by the scaled Center.
btTransform Collider_Transform(const World_Pose& p, Vec3 center)
{
    Quat r = p.rotation.Normalized();
    return btTransform(To_Bt(r), To_Bt(p.position + r * Vec3::Scale(p.scale, center)));
}

int Depth_Of(const Game_Object& o)
{
    int d = 0;
    for (const Game_Object* p = o.Parent(); p; p = p->Parent())
        ++d;
    return d;
}

std::unique_ptr<btCollisionShape> Make_Shape(const Collider_Shape& s)
{
    constexpr float k_Min = 1e-4f;
    switch (s.kind)
    {
    case Collider_Shape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(s.radius, k_Min));
    case Collider_Shape::Kind::Capsule:
    {
        const float r = std::max(s.radius, k_Min);
        const float cylinder = std::max(s.height - 2.0f * r, k_Min);
        if (s.axis == 0)
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (s.axis == 2)
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case Collider_Shape::Kind::Box:
    default:
    {
        btVector3 half(std::max(s.half_extents.x, k_Min), std::max(s.half_extents.y, k_Min),
                       std::max(s.half_extents.z, k_Min));
        auto box = std::make_unique<btBoxShape>(half);
        // The margin rounds the corners; keep it small against small boxes like the feet.
        box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.1)));
        return box;
    }
    }
}

enum class Proxy_Kind : uint8_t
{
    Collider, // a collider with a Bullet object of its own
    Body,     // a rigid body; its solid colliders are children of its compound
    Group     // solid static colliders sharing one compound
};

// What the pair filter and the trigger pass read off a Bullet object's user pointer.
struct Proxy_Info
{
    Proxy_Kind proxy_kind = Proxy_Kind::Collider;
    int layer = 0;
    bool trigger = false;
    bool moves = false;          // kinematic or dynamic: static pairs are never tested
    bool dynamic = false;        // solid pairs only matter when one side can be pushed
    bool solid = true;           // a body without solid colliders meets nothing
    const void* owner = nullptr; // the body it is part of or follows: never meets itself
};

const Proxy_Info* Info_Of(const btCollisionObject* o)
{
    return static_cast<const Proxy_Info*>(o->getUserPointer());
}

void Add_Object(btDiscreteDynamicsWorld& world, btCollisionObject* o)
{
    world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// An object that a full broadphase left out has no proxy to move.
void Update_Aabb(btCollisionWorld& world, btCollisionObject* o)
{
    if (o->getBroadphaseHandle())
        world.updateSingleAabb(o);
}

struct Static_Group;
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Entries
//-----------------------------------------------------------------------------

struct Physics_World::Collider_Entry : Proxy_Info
{
    enum class Place : uint8_t
    {
        None,   // waiting for the next build
        Own,    // triggers: an object of its own
        Part,   // solid collider of a body
        Grouped // solid static collider
    };

    Collider* collider = nullptr;
    uint64_t id = 0;  // the collider's stable id
    size_t index = 0; // in Impl::colliders
    Place place = Place::None;
    Body_Entry* body = nullptr; // Part: its body; Own: the body it follows, if any
    Static_Group* group = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // Own
    int child_index = -1;                      // Part, Grouped
    uint32_t watch = Pose_Tracker::No_Watch;   // Own, Grouped
    World_Pose pose;                           // as last given to Bullet
};

struct Physics_World::Body_Entry : Proxy_Info
{
    Rigid_Body* body = nullptr;
    size_t index = 0;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider_Entry*> parts; // solid colliders, in compound order
    std::vector<Joint_Entry*> joints;
    uint32_t watch = Pose_Tracker::No_Watch;
    World_Pose pose;
    bool dirty = true;
    bool in_world = false;
    // Fields as built, to notice changes.
    bool kinematic = false;
    bool gravity = true;
    float mass = 0.0f;
    float drag = 0.0f;
    float angular_drag = 0.0f;
    // A kinematic body's velocity is worked out from the poses of its last step only when
    // something can read it (see Stepping_World); until then these hold that step.
    bool velocity_due = false;
    btScalar due_dt = 0;
    btTransform due_from, due_to;
};

struct Physics_World::Joint_Entry
{
    Character_Joint* joint = nullptr;
    Body_Entry* a = nullptr;
    Body_Entry* b = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
};

namespace
{
struct Static_Group : Proxy_Info
{
    btCollisionObject object;
    btCompoundShape compound{true, int(k_Group_Size)};
    std::vector<Physics_World::Collider_Entry*> parts; // in compound order
    // The compound's box in the world as of its last update, which a ray must cross to meet it.
    btVector3 bounds_min{0, 0, 0}, bounds_max{0, 0, 0};
    bool in_world = false;
    bool dirty = false;
};

// Before each step Bullet works out every kinematic body's velocity from its last two poses (a
// matrix inverse, a product and an arc cosine per body). Only the solver reads it, and only
// where a dynamic body is pushed, besides the game asking a body for it. The walker is
// kinematic but when it falls, so here the step keeps the two poses and the velocity is worked
// out, by Bullet's own code from those same poses, when the solver runs with dynamic bodies in
// the world or the body is asked for it or rebuilt.
class Stepping_World final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::addRigidBody;
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The sweep-and-prune broadphase holds a fixed number of proxies (hundreds of times what a
    // street needs, statics being merged): past it an object is left out of the world, where it
    // meets nothing, and the log says so.
    void addCollisionObject(btCollisionObject* o, int group, int mask) override
    {
        if (Has_Room())
            btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override
    {
        if (Has_Room())
            btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    }

    // Gives the body the velocity its last step left due.
    static void Settle(btRigidBody& rb, Physics_World::Body_Entry& b)
    {
        if (!b.velocity_due)
            return;
        b.velocity_due = false;
        // Bullet's pass reads the poses off the body: it gets the step's, then the body's own
        // poses are put back. The references leave the body's revision count alone, as the
        // pass itself does.
        btTransform& world = rb.getWorldTransform();
        btTransform& previous = rb.getInterpolationWorldTransform();
        const btTransform world_now = world;
        const btTransform previous_now = previous;
        world = b.due_to;
        previous = b.due_from;
        rb.saveKinematicState(b.due_dt);
        world = world_now;
        previous = previous_now;
    }

    void solveConstraints(btContactSolverInfo& info) override
    {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject())
            {
                for (int k = 0; k < m_collisionObjects.size(); ++k)
                    if (btRigidBody* rb = btRigidBody::upcast(m_collisionObjects[k]);
                        rb && rb->isKinematicObject())
                        Settle(*rb, Entry_Of(*rb));
                break;
            }
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

protected:
    void saveKinematicState(btScalar dt) override
    {
        // The same bodies as Bullet's own pass, in the same order.
        for (int i = 0; i < m_collisionObjects.size(); ++i)
        {
            btRigidBody* rb = btRigidBody::upcast(m_collisionObjects[i]);
            if (!rb || rb->getActivationState() == ISLAND_SLEEPING || !rb->isKinematicObject())
                continue;
            if (dt == btScalar(0) || rb->getMotionState())
            {
                rb->saveKinematicState(dt);
                continue;
            }
            // A velocity still due from the step before was never read: this step's replaces it.
            Physics_World::Body_Entry& b = Entry_Of(*rb);
            b.velocity_due = true;
            b.due_dt = dt;
            b.due_from = rb->getInterpolationWorldTransform();
            b.due_to = rb->getWorldTransform();
            rb->getInterpolationWorldTransform() = rb->getWorldTransform();
        }
    }

private:
    bool Has_Room()
    {
        if (getNumCollisionObjects() < k_Broadphase_Proxies)
            return true;
        if (!m_Told_Full)
            Log::Error("physics: more than " + std::to_string(k_Broadphase_Proxies) +
                       " colliding objects; the rest meet nothing");
        m_Told_Full = true;
        return false;
    }
    bool m_Told_Full = false;

    static Physics_World::Body_Entry& Entry_Of(btRigidBody& rb)
    {
        return *static_cast<Physics_World::Body_Entry*>(static_cast<Proxy_Info*>(rb.getUserPointer()));
    }
};

struct Trigger_Pair
{
    uint64_t id_a = 0, id_b = 0; // id_a < id_b
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool a_told = true, b_told = true; // enter delivered to that side
    bool operator<(const Trigger_Pair& o) const { return id_a != o.id_a ? id_a < o.id_a : id_b < o.id_b; }
    bool Same(const Trigger_Pair& o) const { return id_a == o.id_a && id_b == o.id_b; }
};

struct Trigger_Event
{
    Ref<Collider> a, b;
    uint64_t id_a, id_b;
};

Trigger_Pair Make_Pair(Collider* x, Collider* y, uint64_t idx, uint64_t idy)
{
    if (idx > idy)
        return {idy, idx, y, x};
    return {idx, idy, x, y};
}

Physics_World::Collider_Entry* Resolve(const Proxy_Info* p, int child_index)
{
    const std::vector<Physics_World::Collider_Entry*>* parts = nullptr;
    switch (p->proxy_kind)
    {
    case Proxy_Kind::Collider:
        return const_cast<Physics_World::Collider_Entry*>(
            static_cast<const Physics_World::Collider_Entry*>(p));
    case Proxy_Kind::Body:
        parts = &static_cast<const Physics_World::Body_Entry*>(p)->parts;
        break;
    case Proxy_Kind::Group:
        parts = &static_cast<const Static_Group*>(p)->parts;
        break;
    }
    if (child_index >= 0 && size_t(child_index) < parts->size())
        return (*parts)[child_index];
    return parts->size() == 1 ? parts->front() : nullptr;
}

bool Receives(const Collider* c)
{
    return c && c->Object().Active_In_Hierarchy() && !c->Object().Is_Destroyed();
}

// Which proxies may pair: the layer matrix, and only pairs that can push or report.
struct Pair_Filter : btOverlapFilterCallback
{
    const Physics_World* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        const Proxy_Info* a = Info_Of(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Proxy_Info* b = Info_Of(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        if (!a->solid || !b->solid || (!a->moves && !b->moves) || (a->owner && a->owner == b->owner))
            return false;
        if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic)
            return false;
        return world->Layers_Collide(a->layer, b->layer);
    }
};
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Impl
//-----------------------------------------------------------------------------

struct Physics_World::Impl
{
    explicit Impl(Physics_World& owner) : pw(owner) {}
    ~Impl();

    Physics_World& pw;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // Sweep and prune over bounds that hold any street many times over (a body beyond is kept
    // at the edge, still correct); 32-bit, so a prop's box is not rounded out by centimetres.
    // Without the ray accelerator, which would keep a second tree of every proxy up to date
    // each step: the few rays a frame test the proxies' boxes directly.
    bt32BitAxisSweep3 broadphase{btVector3(-k_World_Extent, -k_World_Extent, -k_World_Extent),
                                 btVector3(k_World_Extent, k_World_Extent, k_World_Extent),
                                 unsigned(k_Broadphase_Proxies + 1), nullptr, true};
    btSequentialImpulseConstraintSolver solver;
    Stepping_World world{&dispatcher, &broadphase, &solver, &config};
    Pair_Filter filter;
    btEmptyShape empty_shape;
    Pose_Tracker tracker;

    std::vector<std::unique_ptr<Collider_Entry>> colliders;
    std::vector<std::unique_ptr<Body_Entry>> bodies;
    std::vector<std::unique_ptr<Joint_Entry>> joints;
    std::vector<std::unique_ptr<Static_Group>> groups;
    std::unordered_map<int, Static_Group*> open_group; // by layer: where new statics go
    std::vector<Static_Group*> dirty_groups;
    std::unordered_map<const Game_Object*, Body_Entry*> body_of_object;
    std::vector<Collider_Entry*> pending; // colliders to build
    // Shapes a compound may still point at until its owner is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired_shapes;
    bool attach_dirty = false; // a body appeared: colliders may belong to it now
    bool joints_dirty = false;
    bool refilter = false; // the layer matrix changed
    uint64_t last_collider_id = 0;

    std::vector<Trigger_Pair> pairs; // touching after the last step, sorted
    std::vector<Trigger_Pair> scratch;
    std::vector<std::pair<int, Body_Entry*>> write_back;

    // Building
    Body_Entry* Find_Body(const Game_Object& o) const;
    void Build_Collider(Collider_Entry& e);
    void Unbuild_Collider(Collider_Entry& e);
    void Build_Body(Body_Entry& b);
    void Build_Joint(Joint_Entry& j);
    void Unbuild_Joint(Joint_Entry& j);
    Static_Group& Open_Group(int layer);
    void Mark(Static_Group& g);
    void Update_Groups();
    void Flush();
    btRigidBody* Built_Body(Body_Entry* e);
    // Sync
    void Sync_Collider(Collider_Entry& e);
    void Sync_Body(Body_Entry& b);
    // Triggers
    void Collect_Touching();
    void Deliver_Trigger_Events();
};

Physics_World::Impl::~Impl()
{
    for (auto& j : joints)
        if (j->constraint)
            world.removeConstraint(j->constraint.get());
    for (auto& b : bodies)
        if (b->in_world)
            world.removeRigidBody(b->rb.get());
    for (auto& c : colliders)
        if (c->object)
            world.removeCollisionObject(c->object.get());
    for (auto& g : groups)
        if (g->in_world)
            world.removeCollisionObject(&g->object);
}

//-----------------------------------------------------------------------------
// [SECTION] World and layers
//-----------------------------------------------------------------------------

Physics_World::Physics_World() : m_Impl(std::make_unique<Impl>(*this))
{
    std::fill(std::begin(m_Collide_Rows), std::end(m_Collide_Rows), ~0u);
    m_Impl->filter.world = this;
    m_Impl->world.getPairCache()->setOverlapFilterCallback(&m_Impl->filter);
    // Most of a level never moves: only objects that moved get a new bounding box.
    m_Impl->world.setForceUpdateAllAabbs(false);
    m_Impl->world.setGravity(btVector3(0, btScalar(-9.81), 0));
    // A limb that starts a fall inside a prop is pushed out without being thrown: deep
    // overlaps are resolved by position, never by velocity.
    m_Impl->world.getSolverInfo().m_splitImpulse = 1;
    m_Impl->world.getSolverInfo().m_splitImpulsePenetrationThreshold = btScalar(-1e9);
}

Physics_World::~Physics_World() = default;

Physics_World* Physics_World::Current()
{
    Engine* e = Engine::Current();
    return e ? e->Get_Module<Physics_World>() : nullptr;
}

Physics_World& Physics_World::Of(Engine& engine)
{
    if (auto* w = engine.Get_Module<Physics_World>())
        return *w;
    return *static_cast<Physics_World*>(engine.Add_Module(std::make_unique<Physics_World>()));
}

size_t Physics_World::Trigger_Pair_Count() const
{
    return m_Impl->pairs.size();
}

void Physics_World::Set_Layer_Names(std::vector<std::string> names)
{
    if (names.size() > size_t(Max_Layers))
        names.resize(Max_Layers);
    m_Layer_Names = std::move(names);
}

int Physics_World::Layer_Index(const std::string& name) const
{
    for (size_t i = 0; i < m_Layer_Names.size(); ++i)
        if (m_Layer_Names[i] == name)
            return int(i);
    return -1;
}

uint32_t Physics_World::Layer_Mask(const std::vector<std::string>& names) const
{
    uint32_t mask = 0;
    for (auto& n : names)
        if (int i = Layer_Index(n); i >= 0)
            mask |= 1u << i;
    return mask;
}

void Physics_World::Set_Layers_Collide(int a, int b, bool collide)
{
    if (a < 0 || b < 0 || a >= Max_Layers || b >= Max_Layers || Layers_Collide(a, b) == collide)
        return;
    if (collide)
    {
        m_Collide_Rows[a] |= 1u << b;
        m_Collide_Rows[b] |= 1u << a;
    }
    else
    {
        m_Collide_Rows[a] &= ~(1u << b);
        m_Collide_Rows[b] &= ~(1u << a);
    }
    m_Impl->refilter = true;
}

bool Physics_World::Layers_Collide(int a, int b) const
{
    // Layers outside the matrix meet everything.
    if (a < 0 || b < 0 || a >= Max_Layers || b >= Max_Layers)
        return true;
    return (m_Collide_Rows[a] >> b) & 1u;
}

//-----------------------------------------------------------------------------
// [SECTION] Registration
//-----------------------------------------------------------------------------

namespace
{
template <class T> void Swap_Remove(std::vector<std::unique_ptr<T>>& list, T* entry)
{
    const size_t i = entry->index;
    if (i + 1 != list.size())
    {
        std::swap(list[i], list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

template <class T> void Erase_Value(std::vector<T>& list, const T& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
} // namespace

void Physics_World::Add_Collider(Collider& c)
{
    if (c.m_Entry)
        return;
    auto e = std::make_unique<Collider_Entry>();
    e->collider = &c;
    e->index = m_Impl->colliders.size();
    if (c.m_Physics_Id == 0)
        c.m_Physics_Id = ++m_Impl->last_collider_id;
    e->id = c.m_Physics_Id;
    c.m_Entry = e.get();
    // Built at the next step, so fields set right after Add_Component are taken.
    m_Impl->pending.push_back(e.get());
    m_Impl->colliders.push_back(std::move(e));
}

void Physics_World::Remove_Collider(Collider& c)
{
    Collider_Entry* e = c.m_Entry;
    if (!e)
        return;
    m_Impl->Unbuild_Collider(*e);
    Erase_Value(m_Impl->pending, e);
    c.m_Entry = nullptr;
    Swap_Remove(m_Impl->colliders, e);
}

void Physics_World::Collider_Changed(Collider& c)
{
    Collider_Entry* e = c.m_Entry;
    if (!e || e->place == Collider_Entry::Place::None)
        return;
    m_Impl->Unbuild_Collider(*e);
    m_Impl->pending.push_back(e);
}

void Physics_World::Add_Body(Rigid_Body& b)
{
    if (b.m_Entry)
        return;
    auto e = std::make_unique<Body_Entry>();
    e->proxy_kind = Proxy_Kind::Body;
    e->body = &b;
    e->index = m_Impl->bodies.size();
    b.m_Entry = e.get();
    m_Impl->body_of_object[&b.Object()] = e.get();
    m_Impl->bodies.push_back(std::move(e));
    m_Impl->attach_dirty = true;
    m_Impl->joints_dirty = true;
}

void Physics_World::Remove_Body(Rigid_Body& b)
{
    Body_Entry* e = b.m_Entry;
    if (!e)
        return;
    Impl& im = *m_Impl;
    for (Joint_Entry* j : std::vector<Joint_Entry*>(e->joints))
        im.Unbuild_Joint(*j);
    im.joints_dirty = true;
    // Its colliders go back to waiting: they belong to another body or none now.
    for (auto& c : im.colliders)
        if (c->place != Collider_Entry::Place::None && c->body == e)
        {
            im.Unbuild_Collider(*c);
            im.pending.push_back(c.get());
        }
    if (e->in_world)
        im.world.removeRigidBody(e->rb.get());
    im.tracker.Remove(&e->watch);
    auto it = im.body_of_object.find(&b.Object());
    if (it != im.body_of_object.end() && it->second == e)
        im.body_of_object.erase(it);
    // Another enabled body on the same object takes its place.
    for (auto& other : im.bodies)
        if (other.get() != e && &other->body->Object() == &b.Object())
        {
            im.body_of_object[&b.Object()] = other.get();
            im.attach_dirty = true;
        }
    b.m_Entry = nullptr;
    Swap_Remove(im.bodies, e);
}

void Physics_World::Add_Joint(Character_Joint& j)
{
    if (j.m_Entry)
        return;
    auto e = std::make_unique<Joint_Entry>();
    e->joint = &j;
    j.m_Entry = e.get();
    m_Impl->joints.push_back(std::move(e));
    m_Impl->joints_dirty = true;
}

void Physics_World::Remove_Joint(Character_Joint& j)
{
    Joint_Entry* e = j.m_Entry;
    if (!e)
        return;
    m_Impl->Unbuild_Joint(*e);
    j.m_Entry = nullptr;
    auto& list = m_Impl->joints;
    list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == e; }));
}

//-----------------------------------------------------------------------------
// [SECTION] Building
//-----------------------------------------------------------------------------

Physics_World::Body_Entry* Physics_World::Impl::Find_Body(const Game_Object& o) const
{
    if (body_of_object.empty())
        return nullptr;
    for (const Game_Object* p = &o; p; p = p->Parent())
        if (auto it = body_of_object.find(p); it != body_of_object.end())
            return it->second;
    return nullptr;
}

Static_Group& Physics_World::Impl::Open_Group(int layer)
{
    Static_Group*& open = open_group[layer];
    if (!open || open->parts.size() >= k_Group_Size)
    {
        auto g = std::make_unique<Static_Group>();
        g->proxy_kind = Proxy_Kind::Group;
        g->layer = layer;
        g->object.setCollisionShape(&g->compound);
        g->object.setUserPointer(static_cast<Proxy_Info*>(g.get()));
        g->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        g->object.forceActivationState(ISLAND_SLEEPING);
        open = g.get();
        groups.push_back(std::move(g));
    }
    return *open;
}

void Physics_World::Impl::Mark(Static_Group& g)
{
    if (!g.dirty)
    {
        g.dirty = true;
        dirty_groups.push_back(&g);
    }
}

// Groups that gained, lost or moved children get their new bounding box; empty ones go.
void Physics_World::Impl::Update_Groups()
{
    for (Static_Group* g : dirty_groups)
    {
        g->dirty = false;
        g->solid = !g->parts.empty();
        if (g->parts.empty())
        {
            if (g->in_world)
                world.removeCollisionObject(&g->object);
            auto it = open_group.find(g->layer);
            if (it != open_group.end() && it->second == g)
                open_group.erase(it);
            groups.erase(std::find_if(groups.begin(), groups.end(), [&](auto& p) { return p.get() == g; }));
            continue;
        }
        g->compound.recalculateLocalAabb();
        g->compound.getAabb(g->object.getWorldTransform(), g->bounds_min, g->bounds_max);
        if (!g->in_world)
        {
            Add_Object(world, &g->object);
            g->in_world = true;
        }
        else
            Update_Aabb(world, &g->object);
    }
    dirty_groups.clear();
}

void Physics_World::Impl::Build_Collider(Collider_Entry& e)
{
    using Place = Collider_Entry::Place;
    Collider& c = *e.collider;
    const Game_Object& o = c.Object();
    e.body = Find_Body(o);
    e.trigger = c.Is_Trigger;
    e.layer = o.Layer();
    e.shape = Make_Shape(c.Shape());
    if (e.body && !c.Is_Trigger)
    {
        e.place = Place::Part;
        e.body->parts.push_back(&e);
        e.body->dirty = true;
        return;
    }
    // A static's layer is looked at every few steps only: a level has many, and trigger
    // events and raycasts read the layer afresh anyway.
    tracker.Add(o, &e.watch, static_cast<Proxy_Info*>(&e), e.body || c.Is_Trigger);
    e.pose = tracker.Pose(e.watch);
    const btTransform tf = Collider_Transform(e.pose, c.Center);
    if (!e.body)
    {
        if (!c.Is_Trigger)
        {
            e.place = Place::Grouped;
            Static_Group& g = Open_Group(e.layer);
            e.group = &g;
            e.child_index = int(g.parts.size());
            g.parts.push_back(&e);
            g.compound.addChildShape(tf, e.shape.get());
            Mark(g);
            return;
        }
    }
    // Triggers: an object of their own. Those of a body follow its object like kinematics.
    e.place = Place::Own;
    e.moves = e.body != nullptr;
    e.owner = e.body;
    e.dynamic = false;
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserPointer(static_cast<Proxy_Info*>(&e));
    e.object->setCollisionFlags(
        (e.moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A sleeping static keeps its bounding box until it moves; a moving one never sleeps.
    e.object->forceActivationState(e.moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.object->setWorldTransform(tf);
    Add_Object(world, e.object.get());
}

// Takes a collider out of the simulation; it waits for a build again.
void Physics_World::Impl::Unbuild_Collider(Collider_Entry& e)
{
    using Place = Collider_Entry::Place;
    switch (e.place)
    {
    case Place::None:
        return;
    case Place::Own:
        world.removeCollisionObject(e.object.get());
        e.object.reset();
        e.shape.reset();
        break;
    case Place::Part:
        // The compound keeps pointing at the shape until the body is rebuilt.
        Erase_Value(e.body->parts, &e);
        e.body->dirty = true;
        retired_shapes.push_back(std::move(e.shape));
        break;
    case Place::Grouped:
    {
        Static_Group& g = *e.group;
        const int i = e.child_index;
        g.compound.removeChildShapeByIndex(i); // the last child takes its place
        g.parts[i] = g.parts.back();
        g.parts[i]->child_index = i;
        g.parts.pop_back();
        Mark(g);
        retired_shapes.push_back(std::move(e.shape));
        break;
    }
    }
    tracker.Remove(&e.watch);
    e.place = Place::None;
    e.body = nullptr;
    e.group = nullptr;
    e.child_index = -1;
}

void Physics_World::Impl::Build_Body(Body_Entry& b)
{
    Rigid_Body& r = *b.body;
    const Game_Object& o = r.Object();
    b.dirty = false;
    if (!b.rb)
    {
        b.rb =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &empty_shape));
        b.rb->setUserPointer(static_cast<Proxy_Info*>(&b));
    }
    btRigidBody& rb = *b.rb;
    // A kinematic body made dynamic moves off with the velocity it had.
    Stepping_World::Settle(rb, b);
    if (b.in_world)
        world.removeRigidBody(&rb);

    tracker.Add(o, &b.watch, static_cast<Proxy_Info*>(&b));
    b.pose = tracker.Pose(b.watch);
    const btTransform body_tf = Body_Transform(b.pose);
    if (b.compound)
        retired_shapes.push_back(std::move(b.compound));
    if (!b.parts.empty())
    {
        b.compound = std::make_unique<btCompoundShape>(true, int(b.parts.size()));
        const btTransform inv = body_tf.inverse();
        for (size_t i = 0; i < b.parts.size(); ++i)
        {
            Collider_Entry& p = *b.parts[i];
            p.pose = World_Pose::Of(p.collider->Object());
            b.compound->addChildShape(inv * Collider_Transform(p.pose, p.collider->Center), p.shape.get());
            p.child_index = int(i);
        }
        rb.setCollisionShape(b.compound.get());
    }
    else
        rb.setCollisionShape(&empty_shape);

    b.kinematic = r.Is_Kinematic;
    b.mass = r.Mass;
    b.gravity = r.Use_Gravity;
    b.drag = r.Drag;
    b.angular_drag = r.Angular_Drag;
    b.layer = o.Layer();
    b.solid = !b.parts.empty();
    b.moves = true;
    b.dynamic = !b.kinematic;
    b.owner = &b;

    const int flags = rb.getCollisionFlags() &
                      ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic)
    {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
        // A kinematic body that falls asleep stops following its object.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    else
    {
        rb.setCollisionFlags(flags);
        const btScalar mass = std::max(r.Mass, 1e-3f);
        btVector3 inertia(mass * btScalar(0.1), mass * btScalar(0.1), mass * btScalar(0.1));
        if (b.compound)
            b.compound->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
    rb.setDamping(std::clamp(r.Drag, 0.0f, 1.0f), std::clamp(r.Angular_Drag, 0.0f, 1.0f));
    rb.setFlags(b.gravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                          : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setWorldTransform(body_tf);
    // No made-up velocity from the jump between the old pose and this one.
    rb.setInterpolationWorldTransform(body_tf);
    rb.updateInertiaTensor();
    world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!b.gravity)
        rb.setGravity(btVector3(0, 0, 0));
    b.in_world = true;
}

namespace
{
btMatrix3x3 Basis_From_X(Vec3 axis)
{
    btVector3 x = To_Bt(axis.Normalized());
    if (x.length2() < btScalar(1e-8))
        x = btVector3(1, 0, 0);
    btVector3 y, z;
    btPlaneSpace1(x, y, z);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}
} // namespace

void Physics_World::Impl::Build_Joint(Joint_Entry& j)
{
    Character_Joint& cj = *j.joint;
    auto it = body_of_object.find(&cj.Object());
    if (it == body_of_object.end())
        return;
    Body_Entry* a = it->second;
    Body_Entry* b = nullptr;
    if (cj.Connected_Body.Is_Set())
    {
        Rigid_Body* other = cj.Connected_Body.Get();
        auto found = other ? body_of_object.find(&other->Object()) : body_of_object.end();
        if (found == body_of_object.end())
            return; // waits for the other body
        b = found->second;
    }
    if (!a->in_world || (b && !b->in_world) || a == b)
        return;

    const btTransform a_tf = a->rb->getWorldTransform();
    const Vec3 scale = World_Pose::Of(cj.Object()).scale;
    btTransform frame_a(Basis_From_X(cj.Axis), To_Bt(Vec3::Scale(scale, cj.Anchor)));
    const btTransform world_frame = a_tf * frame_a;

    const bool free_swing = cj.Swing_Limit >= 180.0f;
    if (free_swing && cj.Twist_Limit >= 180.0f)
    {
        if (b)
            j.constraint = std::make_unique<btPoint2PointConstraint>(*a->rb, *b->rb, frame_a.getOrigin(),
                                                                     b->rb->getWorldTransform().inverse() *
                                                                         world_frame.getOrigin());
        else
            j.constraint = std::make_unique<btPoint2PointConstraint>(*a->rb, frame_a.getOrigin());
    }
    else
    {
        std::unique_ptr<btConeTwistConstraint> cone;
        if (b)
            cone = std::make_unique<btConeTwistConstraint>(
                *a->rb, *b->rb, frame_a, b->rb->getWorldTransform().inverse() * world_frame);
        else
            cone = std::make_unique<btConeTwistConstraint>(*a->rb, frame_a);
        const btScalar swing =
            btScalar(std::clamp(free_swing ? 179.0f : cj.Swing_Limit, 0.5f, 179.0f)) * SIMD_RADS_PER_DEG;
        const btScalar twist = btScalar(std::clamp(cj.Twist_Limit, 0.5f, 179.0f)) * SIMD_RADS_PER_DEG;
        cone->setLimit(swing, swing, twist);
        j.constraint = std::move(cone);
    }
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    if (b)
        b->joints.push_back(&j);
    j.constraint->setOverrideNumSolverIterations(40);
    world.addConstraint(j.constraint.get(), !cj.Enable_Collision);
}

void Physics_World::Impl::Unbuild_Joint(Joint_Entry& j)
{
    if (j.constraint)
        world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    for (Body_Entry* b : {j.a, j.b})
        if (b)
            Erase_Value(b->joints, &j);
    j.a = j.b = nullptr;
}

// Brings entries up to date: new and changed colliders, bodies and joints. No callbacks run.
void Physics_World::Impl::Flush()
{
    if (attach_dirty)
    {
        attach_dirty = false;
        for (auto& c : colliders)
            if (c->place != Collider_Entry::Place::None && Find_Body(c->collider->Object()) != c->body)
            {
                Unbuild_Collider(*c);
                pending.push_back(c.get());
            }
    }
    if (!pending.empty())
    {
        std::vector<Collider_Entry*> todo;
        todo.swap(pending);
        for (auto* e : todo)
            if (e->place == Collider_Entry::Place::None)
                Build_Collider(*e);
    }
    for (auto& b : bodies)
        if (b->dirty)
            Build_Body(*b);
    Update_Groups();
    retired_shapes.clear();
    if (joints_dirty)
    {
        joints_dirty = false;
        for (auto& j : joints)
            if (!j->constraint)
                Build_Joint(*j);
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Sync
//-----------------------------------------------------------------------------

void Physics_World::Sync()
{
    Impl& im = *m_Impl;
    for (auto& b : im.bodies)
    {
        Rigid_Body& r = *b->body;
        if (r.m_Has_Move_Position)
        {
            r.Get_Transform().Set_Position(r.m_Move_Position);
            r.m_Has_Move_Position = false;
        }
        if (r.Is_Kinematic != b->kinematic || r.Mass != b->mass || r.Use_Gravity != b->gravity ||
            r.Drag != b->drag || r.Angular_Drag != b->angular_drag)
            b->dirty = true;
    }
    if (im.refilter)
    {
        // The layer matrix changed: every pair is found again.
        im.refilter = false;
        for (auto& b : im.bodies)
            if (b->in_world)
                b->dirty = true;
        for (auto& c : im.colliders)
            if (c->object)
            {
                im.world.removeCollisionObject(c->object.get());
                Add_Object(im.world, c->object.get());
            }
        for (auto& g : im.groups)
            if (g->in_world)
            {
                im.world.removeCollisionObject(&g->object);
                Add_Object(im.world, &g->object);
            }
    }
    im.Flush();
    for (void* user : im.tracker.Changed())
    {
        auto* p = static_cast<Proxy_Info*>(user);
        if (p->proxy_kind == Proxy_Kind::Body)
            im.Sync_Body(*static_cast<Body_Entry*>(p));
        else
            im.Sync_Collider(*static_cast<Collider_Entry*>(p));
    }
    // Colliders that moved into or out of bodies above.
    im.Flush();
}

// An object that moved, changed parent or changed layer: only these get a new pose (and a
// new bounding box when static).
void Physics_World::Impl::Sync_Collider(Collider_Entry& e)
{
    using Place = Collider_Entry::Place;
    const Game_Object& o = e.collider->Object();
    if (Find_Body(o) != e.body)
    {
        // Carried off by a body (or let go): it belongs to that body now.
        Unbuild_Collider(e);
        Build_Collider(e);
        return;
    }
    if (o.Layer() != e.layer)
    {
        if (e.place == Place::Grouped)
        {
            // Another layer: another group.
            Unbuild_Collider(e);
            Build_Collider(e);
            return;
        }
        e.layer = o.Layer();
        world.removeCollisionObject(e.object.get());
        Add_Object(world, e.object.get());
    }
    const World_Pose p = tracker.Pose(e.watch);
    if (p == e.pose)
        return;
    if (!(p.scale == e.pose.scale))
    {
        // A new size: a new shape.
        Unbuild_Collider(e);
        Build_Collider(e);
        return;
    }
    e.pose = p;
    const btTransform tf = Collider_Transform(p, e.collider->Center);
    if (e.place == Place::Grouped)
    {
        e.group->compound.updateChildTransform(e.child_index, tf, false);
        Mark(*e.group);
        return;
    }
    e.object->setWorldTransform(tf);
    if (!e.moves)
        Update_Aabb(world, e.object.get());
}

void Physics_World::Impl::Sync_Body(Body_Entry& b)
{
    const Game_Object& o = b.body->Object();
    if (o.Layer() != b.layer)
    {
        b.layer = o.Layer();
        world.removeRigidBody(b.rb.get());
        world.addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    const World_Pose p = tracker.Pose(b.watch);
    if (p == b.pose)
        return;
    b.pose = p;
    // Kinematic: Bullet derives the velocity from the last pose. Dynamic: the game placed
    // the object, so the body jumps there.
    b.rb->setWorldTransform(Body_Transform(p));
    if (!b.kinematic)
    {
        b.rb->setInterpolationWorldTransform(Body_Transform(p));
        b.rb->activate(true);
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Step
//-----------------------------------------------------------------------------

void Physics_World::Physics_Step(float fixed_dt)
{
    Impl& im = *m_Impl;
    Sync();
    // A joint between kinematic bodies (a walker that is not falling) holds nothing: the solver
    // would spend its forty iterations on rows that move neither side. It counts again as soon
    // as one side can be pushed.
    for (auto& j : im.joints)
        if (j->constraint)
        {
            const bool holds = !j->a->kinematic || (j->b && !j->b->kinematic);
            if (j->constraint->isEnabled() != holds)
                j->constraint->setEnabled(holds);
        }
    if (fixed_dt > 0.0f)
    {
        // Jointed bodies in motion (a falling ragdoll) take finer steps, so that the joints
        // hold through hard landings; a level of kinematic and static things takes one.
        bool jointed_in_motion = false;
        for (auto& b : im.bodies)
            if (b->in_world && !b->kinematic && !b->joints.empty() && b->rb->isActive())
            {
                jointed_in_motion = true;
                break;
            }
        const int substeps = jointed_in_motion ? k_Jointed_Substeps : 1;
        for (int i = 0; i < substeps; ++i)
            im.world.stepSimulation(fixed_dt / btScalar(substeps), 0);
    }

    // Parents before children: a child's world pose is set against its parent's new one.
    im.write_back.clear();
    for (auto& b : im.bodies)
        if (b->in_world && !b->kinematic && b->rb->isActive())
            im.write_back.emplace_back(Depth_Of(b->body->Object()), b.get());
    std::stable_sort(im.write_back.begin(), im.write_back.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : im.write_back)
    {
        const btTransform& tf = b->rb->getWorldTransform();
        Transform& t = b->body->Get_Transform();
        t.Set_Position(From_Bt(tf.getOrigin()));
        t.Set_Rotation(From_Bt(tf.getRotation()));
    }
    for (auto& [depth, b] : im.write_back)
    {
        im.tracker.Refresh(b->watch);
        b->pose = im.tracker.Pose(b->watch);
    }

    im.Collect_Touching();
    im.Deliver_Trigger_Events();
}

//-----------------------------------------------------------------------------
// [SECTION] Triggers
//-----------------------------------------------------------------------------

// Pairs touching now, from the narrow phase's contact points, into scratch (sorted).
void Physics_World::Impl::Collect_Touching()
{
    auto& now = scratch;
    now.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i)
    {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        const Proxy_Info* p0 = Info_Of(m->getBody0());
        const Proxy_Info* p1 = Info_Of(m->getBody1());
        if (!p0 || !p1 || (!p0->trigger && !p1->trigger))
            continue;
        const bool single = p0->proxy_kind == Proxy_Kind::Collider && p1->proxy_kind == Proxy_Kind::Collider;
        for (int k = 0; k < points; ++k)
        {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > k_Touch_Distance)
                continue;
            Collider_Entry* c0 = Resolve(p0, pt.m_index0);
            Collider_Entry* c1 = Resolve(p1, pt.m_index1);
            if (!c0 || !c1 || !(c0->trigger || c1->trigger))
                continue;
            Collider* a = c0->collider;
            Collider* b = c1->collider;
            // Children of a body may sit on other layers than the body.
            if (!pw.Layers_Collide(a->Object().Layer(), b->Object().Layer()))
                continue;
            now.push_back(Make_Pair(a, b, c0->id, c1->id));
            if (single)
                break;
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(), [](auto& x, auto& y) { return x.Same(y); }), now.end());
}

namespace
{
Trigger_Pair* Find_Pair(std::vector<Trigger_Pair>& pairs, uint64_t id_a, uint64_t id_b)
{
    for (auto& p : pairs)
        if (p.id_a == id_a && p.id_b == id_b)
            return &p;
    return nullptr;
}
} // namespace

// Compares with the last step and calls the components. Events are collected first and
// checked again before each call: any callback may switch off or destroy colliders.
void Physics_World::Impl::Deliver_Trigger_Events()
{
    auto& now = scratch;
    if (pairs.empty() && now.empty())
        return;
    std::vector<Trigger_Event> exits, enters;
    std::vector<Trigger_Pair> kept;
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < now.size())
    {
        if (j == now.size() || (i < pairs.size() && pairs[i] < now[j]))
        {
            exits.push_back({pairs[i].a, pairs[i].b, pairs[i].id_a, pairs[i].id_b});
            ++i;
        }
        else if (i == pairs.size() || now[j] < pairs[i])
        {
            enters.push_back({now[j].a, now[j].b, now[j].id_a, now[j].id_b});
            ++j;
        }
        else
        {
            kept.push_back(pairs[i]);
            ++i;
            ++j;
        }
    }
    pairs.swap(kept);
    if (exits.empty() && enters.empty())
        return;

    for (auto& e : exits)
    {
        if (Collider* a = e.a.Get(); Receives(a) && e.b.Get())
            a->Object().Send_Trigger_Exit(*e.b.Get());
        if (Collider* b = e.b.Get(); Receives(b) && e.a.Get())
            b->Object().Send_Trigger_Exit(*e.a.Get());
    }
    for (auto& e : enters)
    {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b || !a->Is_Active_And_Enabled() || !b->Is_Active_And_Enabled())
            continue;
        // Listed before the calls, so a collider destroyed in one still tells the side
        // that heard the enter.
        pairs.push_back({e.id_a, e.id_b, a, b, false, false});
        if (Receives(a))
        {
            Find_Pair(pairs, e.id_a, e.id_b)->a_told = true;
            a->Object().Send_Trigger_Enter(*b);
        }
        a = e.a.Get();
        b = e.b.Get();
        Trigger_Pair* live = Find_Pair(pairs, e.id_a, e.id_b);
        if (live && a && Receives(b))
        {
            live->b_told = true;
            b->Object().Send_Trigger_Enter(*a);
        }
    }
    std::sort(pairs.begin(), pairs.end());
}

void Physics_World::Component_Destroyed(Component& component)
{
    // Told of every component a level frees: the per-class answer, not a cast each time.
    auto* c = Component_As<Collider>(&component);
    if (!c || c->m_Physics_Id == 0)
        return;
    auto& pairs = m_Impl->pairs;
    std::vector<Trigger_Pair> gone;
    for (size_t i = 0; i < pairs.size();)
        if (pairs[i].a == c || pairs[i].b == c)
        {
            gone.push_back(pairs[i]);
            pairs.erase(pairs.begin() + long(i));
        }
        else
            ++i;
    // The collider is still whole here and is never handed out again.
    for (auto& p : gone)
    {
        const bool c_is_a = p.a == c;
        Ref<Collider> other(c_is_a ? p.b : p.a);
        const bool other_told = c_is_a ? p.b_told : p.a_told;
        const bool self_told = c_is_a ? p.a_told : p.b_told;
        if (other_told && Receives(other.Get()))
            other->Object().Send_Trigger_Exit(*c);
        if (self_told && other.Get() && Receives(c) && !c->Object().Is_Destroy_Pending())
            c->Object().Send_Trigger_Exit(*other.Get());
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Bodies
//-----------------------------------------------------------------------------

btRigidBody* Physics_World::Impl::Built_Body(Body_Entry* e)
{
    if (!e)
        return nullptr;
    if (!e->in_world || e->dirty)
        Flush();
    return e->in_world ? e->rb.get() : nullptr;
}

Vec3 Physics_World::Body_Velocity(const Rigid_Body& b) const
{
    btRigidBody* rb = m_Impl->Built_Body(b.m_Entry);
    if (!rb)
        return {};
    Stepping_World::Settle(*rb, *b.m_Entry);
    return From_Bt(rb->getLinearVelocity());
}

void Physics_World::Set_Body_Velocity(Rigid_Body& b, Vec3 v)
{
    btRigidBody* rb = m_Impl->Built_Body(b.m_Entry);
    if (!rb || b.m_Entry->kinematic)
        return;
    rb->setLinearVelocity(To_Bt(v));
    rb->activate(true);
}

bool Physics_World::Body_Sleeping(const Rigid_Body& b) const
{
    btRigidBody* rb = m_Impl->Built_Body(b.m_Entry);
    return rb && !rb->isActive();
}

void Physics_World::Body_Wake_Up(Rigid_Body& b)
{
    if (btRigidBody* rb = m_Impl->Built_Body(b.m_Entry))
        rb->activate(true);
}

//-----------------------------------------------------------------------------
// [SECTION] Raycast
//-----------------------------------------------------------------------------

namespace
{
constexpr btScalar k_Ray_Slack = btScalar(0.01);

struct Ray_Callback : btCollisionWorld::ClosestRayResultCallback
{
    uint32_t mask;
    bool hit_triggers;
    Physics_World::Collider_Entry* hit = nullptr;

    Ray_Callback(const btVector3& from, const btVector3& to, uint32_t m, bool triggers)
        : ClosestRayResultCallback(from, to), mask(m), hit_triggers(triggers)
    {
    }

    static bool In_Mask(int layer, uint32_t mask)
    {
        if (layer < 0 || layer >= Physics_World::Max_Layers)
            return mask == ~0u;
        return (mask >> layer) & 1u;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const Proxy_Info* p = Info_Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!p || !p->solid || (p->trigger && !hit_triggers))
            return false;
        switch (p->proxy_kind)
        {
        case Proxy_Kind::Collider:
            return In_Mask(p->layer, mask);
        case Proxy_Kind::Body:
            // Children of bodies are checked one by one below; a body none of whose parts
            // could count (the walker under the landing probe) is not cast against at all.
            for (const Physics_World::Collider_Entry* part :
                 static_cast<const Physics_World::Body_Entry*>(p)->parts)
                if (In_Mask(part->collider->Object().Layer(), mask))
                    return true;
            return false;
        case Proxy_Kind::Group:
        {
            // The sweep-and-prune broadphase hands every proxy to a ray, and Bullet casts against
            // whatever it is handed: a group the ray passes by is left out here, so a ray costs
            // the groups along it, not all of a long street's. The box is a little wider than
            // the group's, so a hit at its very edge is never lost.
            const auto* g = static_cast<const Static_Group*>(p);
            const btVector3 slack(k_Ray_Slack, k_Ray_Slack, k_Ray_Slack);
            btScalar along = 1;
            btVector3 normal;
            if (!btRayAabb(m_rayFromWorld, m_rayToWorld, g->bounds_min - slack, g->bounds_max + slack, along,
                           normal))
                return false;
            break;
        }
        }
        return true; // children of groups are checked one by one below
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override
    {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Physics_World::Collider_Entry* e = Resolve(Info_Of(r.m_collisionObject), child);
        if (!e || !In_Mask(e->collider->Object().Layer(), mask))
            return m_closestHitFraction;
        hit = e;
        return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    }
};
} // namespace

bool Physics_World::Raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask,
                            Raycast_Hit& hit, bool hit_triggers)
{
    hit = {};
    const Vec3 dir = direction.Normalized();
    if (dir.Sqr_Magnitude() == 0.0f || !(max_distance > 0.0f))
        return false;
    Sync();
    const float length = std::min(max_distance, 1e6f);
    const btVector3 from = To_Bt(origin);
    const btVector3 to = To_Bt(origin + dir * length);
    Ray_Callback cb(from, to, layer_mask, hit_triggers);
    m_Impl->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit)
        return false;
    hit.collider = cb.hit->collider;
    hit.point = From_Bt(cb.m_hitPointWorld);
    hit.normal = From_Bt(cb.m_hitNormalWorld.normalized());
    hit.distance = float(cb.m_closestHitFraction) * length;
    return true;
}
