// Compiled with the scene tests, which is the check: Engine.h gives the names its functions use
// and not the scene model behind them, so a file that names the engine compiles no more than it
// needs, and one that uses Game_Object, Scene or Routine includes their headers itself.
#include "platform/scene/Engine.h"

#include <type_traits>

namespace
{
template <class T, class = void> constexpr bool Is_Complete = false;
template <class T> constexpr bool Is_Complete<T, std::void_t<decltype(sizeof(T))>> = true;

static_assert(Is_Complete<Engine>, "Engine.h compiles on its own");
static_assert(!Is_Complete<Component> && !Is_Complete<Game_Object> && !Is_Complete<Scene>,
              "Engine.h includes the scene model again");
static_assert(!Is_Complete<Routine> && !Is_Complete<Ref<Game_Object>> && !Is_Complete<Subscription>,
              "Engine.h includes the routine, handle or listener headers again");
} // namespace
