/*
 * Registers Mesh_Renderer as a component; its reflected fields come from Renderer.
 */
#include "platform/render/Mesh_Renderer.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Mesh_Renderer);
