#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

// Bullet's dynamic tree broadphase with a short way through the commonest update of a step: a
// moving object whose new box still lies inside its tree leaf. Bullet then only counts the
// call, takes the box and moves the proxy to the current stage list; here that is all it does,
// without the look-ahead and leaf checks around it. Every other update is Bullet's own, so the
// trees, lists, counters and pairs come out exactly as with btDbvtBroadphase.
class Stepping_Broadphase final : public btDbvtBroadphase
{
public:
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabb_min, const btVector3& aabb_max,
                 btDispatcher* dispatcher) override;
};
