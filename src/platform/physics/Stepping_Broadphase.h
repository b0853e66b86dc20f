#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>

// Bullet's dynamic tree broadphase with a short way through the commonest update of a step: a
// moving object whose new box still lies inside its tree leaf. Bullet then only counts the
// call, takes the box and moves the proxy to the current stage list; here that is all it does,
// without the look-ahead and leaf checks around it. Every other update is Bullet's own, so the
// trees, lists, counters and pairs come out exactly as with btDbvtBroadphase.
class Stepping_Broadphase final : public btDbvtBroadphase
{
public:
    btBroadphaseProxy* createProxy(const btVector3& aabb_min, const btVector3& aabb_max, int shape_type,
                                   void* user, int group, int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabb_min, const btVector3& aabb_max,
                 btDispatcher* dispatcher) override;

    // Counts the proxies added, removed and given a box: while it stands still, so do the trees
    // (between steps; a step reorders them).
    uint64_t Changes() const { return m_Changes; }

private:
    uint64_t m_Changes = 0;
};
