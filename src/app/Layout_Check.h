#pragma once

#include <string>
#include <vector>

// Lays the interface out the way players see it and reports what they could not use or read.
// The content's layout_views.json lists scenarios (the scenario file format) that bring up
// every screen and popup of the main scene; each of their screenshot steps is a view, looked at
// on each screen shape of Shapes(). A view reports, one line per problem
// ("<file>: <object path>: <what>"), a button that can be seen and tapped but lies under an
// element drawn above it that takes the touch, text hidden by such an element or by another
// screen drawn over it, text that does not fit its box at its size, and anything drawn outside
// the screen's safe area. A screen or popup of the main scene that no view shows is a problem
// too, so a new screen cannot slip past.
class Layout_Check
{
public:
    struct Shape
    {
        int Width = 0;
        int Height = 0;
    };
    // Small and large portrait phones and a landscape desktop window.
    static const std::vector<Shape>& Shapes();

    struct Result
    {
        std::vector<std::string> Problems;
        int Views = 0;
        bool Ok() const { return Problems.empty(); }
    };

    static Result Check(const std::string& content_dir);

    // The layout part of `stomp --validate`: the problems on stderr, a summary line on stdout;
    // 0 when nothing is wrong, 1 if something is.
    static int Run(const std::string& content_dir);
    // In the content folder. Content without one (a test's small set) has no views to check.
    static constexpr const char* Views_File = "layout_views.json";
};
