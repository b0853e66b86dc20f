#pragma once

#include <memory>

#include "platform/scene/Small_Block_Allocator.h"

// Shared by an object or component and every handle to it; cleared when the target is
// really destroyed, so a handle can answer "gone" instead of dangling.
struct Life_Token
{
    bool alive = true;

    // Every object and component has one: made from the block pool.
    static std::shared_ptr<Life_Token> Make()
    {
        return std::allocate_shared<Life_Token>(Small_Block_Allocator<Life_Token>());
    }
};
