#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Small_Block_Allocator.h"

class Game_Object;
class Component;

// What an object or a scene owns: children, roots and components. Every level makes and frees
// a few thousand of these lists, so their storage comes from the block pool too.
using Object_List =
    std::vector<std::unique_ptr<Game_Object>, Small_Block_Allocator<std::unique_ptr<Game_Object>>>;
using Component_List =
    std::vector<std::unique_ptr<Component>, Small_Block_Allocator<std::unique_ptr<Component>>>;
