#pragma once

struct Command_Line;

// stomp --bench-render [--frames N]: draws a fixed camera path through levels in the window
// and prints one JSON line of draw calls, GL calls and CPU milliseconds per frame, for a frame
// that only clears, the first regular level and the 272-prop benchmark city; then the most
// draw calls of any frame on every shipped level. Exits 1 when a level passes the draw-call
// ceiling. Meant for `xvfb-run` with the software renderer on one thread (LP_NUM_THREADS=0).
class Render_Bench_Runner
{
public:
    static constexpr int Draw_Call_Ceiling = 150;
    static int Run(const Command_Line& cmd);
};
