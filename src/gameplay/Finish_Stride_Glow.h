#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Character_Control;
class Collider;
class Finish_Block;
class Landing_Marker;
class Renderer;

// Shows how the finish stair's blocks are reached: a glow on the block that the stride would
// reach now, where the carried foot would land if released (the landing marker's point), or,
// between strides, the farthest the next stride can reach. Hidden when that is no finish block.
class Finish_Stride_Glow : public Component
{
public:
    Ref<::Character_Control> Character_Control;
    Ref<::Landing_Marker> Landing_Marker;
    Ref<Renderer> Glow;

    // Run-time state, readable by tools.
    Ref<Finish_Block> Target;
    float Reach_Z = 0.0f;

    static void Reflect(Reflector& r);
    void Late_Update() override;

    // Finds the block and places the glow on it from the character as it stands.
    void Refresh();

private:
    struct Block_Colliders
    {
        Finish_Block* block;
        std::vector<Collider*> colliders;
    };
    // The active blocks, in the order of Finish_Block::All(), with the colliders their bounds
    // come from. Walking each block's labels every frame cost more than the rest of the search;
    // the lists are made again whenever any object, component or active state changes, and
    // the bounds themselves are taken fresh each time, so moving blocks are followed.
    void Gather_Blocks();

    std::vector<Block_Colliders> m_Blocks;
    uint64_t m_Blocks_Version = 0;
    bool m_Blocks_Gathered = false;
};
