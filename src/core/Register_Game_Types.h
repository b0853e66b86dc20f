#pragma once

// Registers every component type of the game (idempotent). The app calls it, after the engine's,
// before it loads a scene; the body is generated from the game's STOMP_REGISTER_COMPONENT lines.
void Register_Game_Types();
