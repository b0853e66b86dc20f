#pragma once

// Registers every component type of the engine (idempotent). The app calls it before it loads
// a scene; the body is generated from the engine's STOMP_REGISTER_COMPONENT lines.
void Register_Platform_Types();
