#pragma once

// Shared by an object or component and every handle to it; cleared when the target is
// really destroyed, so a handle can answer "gone" instead of dangling.
struct Life_Token
{
    bool alive = true;
};
