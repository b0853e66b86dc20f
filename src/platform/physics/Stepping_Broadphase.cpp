#include "platform/physics/Stepping_Broadphase.h"

btBroadphaseProxy* Stepping_Broadphase::createProxy(const btVector3& aabb_min, const btVector3& aabb_max,
                                                    int shape_type, void* user, int group, int mask,
                                                    btDispatcher* dispatcher)
{
    ++m_Changes;
    return btDbvtBroadphase::createProxy(aabb_min, aabb_max, shape_type, user, group, mask, dispatcher);
}

void Stepping_Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    ++m_Changes;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void Stepping_Broadphase::setAabb(btBroadphaseProxy* abs_proxy, const btVector3& aabb_min,
                                  const btVector3& aabb_max, btDispatcher* dispatcher)
{
    ++m_Changes;
    auto* proxy = static_cast<btDbvtProxy*>(abs_proxy);
    if (proxy->stage != STAGECOUNT)
    {
        // In the dynamic set, a box its leaf still holds leaves the tree alone (no new pairs
        // either): Bullet's update returns before touching it.
        const btDbvtVolume box = btDbvtVolume::FromMM(aabb_min, aabb_max);
        const btDbvtVolume& leaf = proxy->leaf->volume;
        if (Intersect(leaf, box) && leaf.Contain(box))
        {
            ++m_updates_call;
            // Off its stage list and onto the front of the current one, as Bullet relinks it.
            btDbvtProxy*& from = m_stageRoots[proxy->stage];
            if (proxy->links[0])
                proxy->links[0]->links[1] = proxy->links[1];
            else
                from = proxy->links[1];
            if (proxy->links[1])
                proxy->links[1]->links[0] = proxy->links[0];
            proxy->m_aabbMin = aabb_min;
            proxy->m_aabbMax = aabb_max;
            proxy->stage = m_stageCurrent;
            btDbvtProxy*& to = m_stageRoots[m_stageCurrent];
            proxy->links[0] = nullptr;
            proxy->links[1] = to;
            if (to)
                to->links[0] = proxy;
            to = proxy;
            return;
        }
    }
    btDbvtBroadphase::setAabb(abs_proxy, aabb_min, aabb_max, dispatcher);
}
