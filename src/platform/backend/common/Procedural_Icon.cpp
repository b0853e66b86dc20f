/*
 * Draws a picture for a sprite from nothing but its name. Draw asks Shape_For for the shape that
 * the words in the name call for, then lets one drawing function lay coloured fills on a Painter
 * from back to front, and Image turns the float pixels into bytes. A shape is a callable from a
 * point to a signed distance; the small builders make such callables and Minus and Plus join them.
 * A hash of the name gives the tint and the city skyline, so asking again for a name gives the
 * same picture. The order of fills matters throughout, because each one covers what lies under it.
 */
#include "platform/backend/common/Procedural_Icon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Index
//   [SECTION] Painter: signed distances in unit coordinates, anti-aliased fills
//   [SECTION] Names
//   [SECTION] Drawings

namespace
{
//-----------------------------------------------------------------------------
// [SECTION] Painter
//-----------------------------------------------------------------------------

struct P2
{
    float x, y;
};

struct Rgba
{
    // Straight alpha, nominally 0..1. The default makes a colour written with three values opaque.
    float r, g, b, a = 1.0f;
};

// Coordinates run 0..1 across the picture, y down. Every shape is a signed distance (negative
// inside), so edges come out anti-aliased and shapes combine by min / max.
class Painter
{
public:
    // Starts fully transparent. The size must be positive, since Fill divides by it; Draw clamps
    // it before coming here.
    explicit Painter(int size) : m_Size(size), m_Pixels(static_cast<size_t>(size) * size, Rgba{0, 0, 0, 0}) {}

    // Evaluates the shape once for each pixel and blends the colour over what is already there, so
    // the cost grows with the square of the size.
    template <class Sdf> void Fill(Sdf&& sdf, Rgba c)
    {
        const float px = 1.0f / m_Size;
        for (int y = 0; y < m_Size; ++y)
            for (int x = 0; x < m_Size; ++x)
            {
                // Sampled at the pixel's centre: in a picture of size 4 the first column is at x
                // 0.125.
                float d = sdf(P2{(x + 0.5f) * px, (y + 0.5f) * px});
                // d / px is the distance in pixels. An edge through the pixel's centre gives half
                // cover, half a pixel further in gives full cover and half a pixel further out
                // gives none. The colour's own alpha then scales the result.
                float cover = std::clamp(0.5f - d / px, 0.0f, 1.0f) * c.a;
                if (cover <= 0.0f)
                    continue;
                Rgba& dst = m_Pixels[static_cast<size_t>(y) * m_Size + x];
                // The usual "over" blend for straight alpha: colours are weighted by their alpha
                // and divided by the resulting one. White at cover 0.5 over opaque black gives
                // grey 0.5 with alpha 1; over an empty pixel it stays pure white with alpha 0.5,
                // so soft edges pick up no black from the background.
                float out_a = cover + dst.a * (1.0f - cover);
                auto mix = [&](float s, float d0)
                { return out_a > 0.0f ? (s * cover + d0 * dst.a * (1.0f - cover)) / out_a : 0.0f; };
                dst = {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), out_a};
            }
    }

    Icon_Image Image() const
    {
        Icon_Image img;
        img.Width = img.Height = m_Size;
        img.Rgba.reserve(m_Pixels.size() * 4);
        // Clamped before the conversion, as a value beyond 255 would wrap in a byte. 0.5 becomes
        // 127.5 and rounds to 128.
        auto byte = [](float v)
        { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (const Rgba& p : m_Pixels)
            img.Rgba.insert(img.Rgba.end(), {byte(p.r), byte(p.g), byte(p.b), byte(p.a)});
        return img;
    }

private:
    int m_Size;
    std::vector<Rgba> m_Pixels;
};

float Length(P2 p)
{
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// Circle(0.5, 0.5, 0.44) is −0.44 at its centre and 0 at x 0.94.
auto Circle(float cx, float cy, float r)
{
    return [=](P2 p) { return Length({p.x - cx, p.y - cy}) - r; };
}

auto Ring(float cx, float cy, float r, float half_width)
{
    return [=](P2 p) { return std::fabs(Length({p.x - cx, p.y - cy}) - r) - half_width; };
}

// hw and hh are half the full width and height, corners included. Keep the radius no larger than
// the smaller of them, or the shape no longer reaches its stated size.
auto Round_Rect(float cx, float cy, float hw, float hh, float radius)
{
    return [=](P2 p)
    {
        // Folds the four quadrants into one and measures from an inner box that is smaller by the
        // radius on each side.
        float qx = std::fabs(p.x - cx) - hw + radius, qy = std::fabs(p.y - cy) - hh + radius;
        // The first term measures outside the inner box, the second inside it, and one of them is
        // zero at any point. For half sizes 0.42 and 0.2 with radius 0.05, the middle of the right
        // side has qx 0.05 and qy −0.15, giving 0.05 + 0 − 0.05 = 0, exactly on the edge.
        return Length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

float Segment_Distance(P2 p, P2 a, P2 b)
{
    P2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    // Where the point projects onto the segment, 0 at a and 1 at b. The clamp makes the ends
    // round, and the tiny lower bound avoids dividing by zero when a and b coincide.
    float h =
        std::clamp((pa.x * ba.x + pa.y * ba.y) / std::max(1e-9f, ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return Length({pa.x - ba.x * h, pa.y - ba.y * h});
}

// A stroke along a polyline.
auto Stroke(std::vector<P2> points, float half_width)
{
    // The points move into the callable, so the shape owns them and can outlive the list it was
    // built from.
    return [points = std::move(points), half_width](P2 p)
    {
        // With fewer than two points this stays huge and nothing is drawn.
        float d = 1e9f;
        for (size_t i = 1; i < points.size(); ++i)
            d = std::min(d, Segment_Distance(p, points[i - 1], points[i]));
        return d - half_width;
    };
}

// Any simple polygon, inside by the even-odd rule.
auto Polygon(std::vector<P2> points)
{
    return [points = std::move(points)](P2 p)
    {
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, so the outline closes itself and the first
        // point need not be repeated. An empty list skips the loop.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        {
            P2 a = points[j], b = points[i];
            d = std::min(d, Segment_Distance(p, a, b));
            // Counts edges crossed by a ray towards larger x. The comparison treats an end at the
            // point's own height as not below it, so a corner shared by two edges is not counted
            // twice, and a horizontal edge never gets as far as the division by a.y − b.y.
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// Inside a and outside b: negating b's distance swaps its inside and outside, and max keeps what
// both accept. The result holds copies of both shapes.
template <class A, class B> auto Minus(A a, B b)
{
    return [=](P2 p) { return std::max(a(p), -b(p)); };
}

// Inside either shape. Filling a union in one go leaves no seam where soft edges meet.
template <class A, class B> auto Plus(A a, B b)
{
    return [=](P2 p) { return std::min(a(p), b(p)); };
}

std::vector<P2> Star_Points(float cx, float cy, float outer, float inner, int tips)
{
    std::vector<P2> pts;
    for (int i = 0; i < tips * 2; ++i)
    {
        // Starts at minus a quarter turn, which is straight up with y running down, and steps half
        // a turn divided by tips. Five tips give ten points 36 degrees apart, alternating outer
        // and inner radius.
        float a = -1.5707963f + 3.14159265f * i / tips;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return pts;
}

// Hue, saturation and value to RGB. Red for h 0: the ramps give 1, 0, 0, and with the defaults the
// colour is 0.9, 0.315, 0.315.
Rgba Hue(float h, float s = 0.65f, float v = 0.9f)
{
    // Wraps to 0..1, so callers may add offsets to a hue without checking for overflow.
    h = h - std::floor(h);
    float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0f, 1.0f);
    float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0f, 1.0f);
    float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0f, 1.0f);
    return {v * (1 - s + s * r), v * (1 - s + s * g), v * (1 - s + s * b), 1};
}

// 32-bit FNV-1a; the multiplication is meant to wrap. The cast to an unsigned byte gives non-ASCII
// names the same hash whether char is signed or not. Any change here recolours the tinted icons
// and redraws the cities.
uint32_t Hash(std::string_view text)
{
    uint32_t h = 2166136261u;
    for (char c : text)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

const Rgba Gold{1.0f, 0.80f, 0.18f}, Gold_Dark{0.80f, 0.52f, 0.05f}, Gold_Light{1.0f, 0.93f, 0.55f};
const Rgba White{1, 1, 1}, Ink{0.16f, 0.14f, 0.22f}, Red{0.92f, 0.18f, 0.25f}, Green{0.25f, 0.75f, 0.3f};
// Translucent black, to be filled before the shape that lies on it.
const Rgba Shadow{0, 0, 0, 0.22f};

//-----------------------------------------------------------------------------
// [SECTION] Drawings
//-----------------------------------------------------------------------------

void Draw_Coin(Painter& p)
{
    // Set 0.03 lower than the coin, so only a crescent shows below it.
    p.Fill(Circle(0.5f, 0.53f, 0.44f), Shadow);
    p.Fill(Circle(0.5f, 0.5f, 0.44f), Gold_Dark);
    // Smaller than the disc beneath by 0.08, which remains visible as the rim.
    p.Fill(Circle(0.5f, 0.5f, 0.36f), Gold);
    p.Fill(Ring(0.5f, 0.5f, 0.30f, 0.015f), Gold_Dark);
    p.Fill(Round_Rect(0.5f, 0.5f, 0.05f, 0.17f, 0.04f), Gold_Dark);
    p.Fill(Circle(0.38f, 0.36f, 0.06f), Gold_Light);
}

void Draw_Ticket(Painter& p)
{
    const Rgba body{1.0f, 0.55f, 0.25f}, band{1.0f, 0.78f, 0.35f};
    auto stub = Round_Rect(0.5f, 0.5f, 0.44f, 0.27f, 0.05f);
    // Round bites out of both short sides: the notches of a ticket stub.
    auto notched = Minus(Minus(stub, Circle(0.06f, 0.5f, 0.09f)), Circle(0.94f, 0.5f, 0.09f));
    // Looking up a point 0.03 higher moves the drawn shape 0.03 down.
    p.Fill([&](P2 q) { return notched({q.x, q.y - 0.03f}); }, Shadow);
    p.Fill(notched, body);
    // max keeps the overlap of both shapes, so the band stops at the notches instead of painting
    // across them.
    p.Fill([&](P2 q) { return std::max(notched(q), Round_Rect(0.5f, 0.5f, 0.44f, 0.1f, 0.0f)(q)); }, band);
    for (int i = 0; i < 5; ++i) // perforation
        p.Fill(Circle(0.3f, 0.3f + 0.1f * i, 0.018f), White);
    p.Fill(Polygon(Star_Points(0.62f, 0.5f, 0.13f, 0.06f, 5)), White);
}

void Draw_Heart(Painter& p, Rgba c)
{
    // Two overlapping lobes and a triangle for the point, joined so that they fill as one shape.
    auto heart = Plus(Plus(Circle(0.34f, 0.38f, 0.18f), Circle(0.66f, 0.38f, 0.18f)),
                      Polygon({{0.18f, 0.46f}, {0.82f, 0.46f}, {0.5f, 0.85f}}));
    p.Fill(heart, c);
    p.Fill(Circle(0.3f, 0.33f, 0.05f), {1, 1, 1, 0.6f});
}

void Draw_Seven(Painter& p)
{
    auto seven = Polygon({{0.2f, 0.15f},
                          {0.82f, 0.15f},
                          {0.82f, 0.28f},
                          {0.5f, 0.88f},
                          {0.32f, 0.88f},
                          {0.62f, 0.3f},
                          {0.2f, 0.3f}});
    // Subtracting from a distance grows the shape by that much. Filled first, the larger copy is
    // left showing as an outline 0.035 wide.
    p.Fill([&](P2 q) { return seven(q) - 0.035f; }, Ink);
    p.Fill(seven, Red);
}

void Draw_Cherry(Painter& p)
{
    // The stalks come first, so the fruits cover their lower ends.
    p.Fill(Stroke({{0.3f, 0.62f}, {0.5f, 0.2f}, {0.7f, 0.62f}}, 0.025f), Green);
    p.Fill(Polygon({{0.5f, 0.2f}, {0.72f, 0.1f}, {0.66f, 0.25f}}), Green);
    p.Fill(Circle(0.3f, 0.68f, 0.17f), Red);
    p.Fill(Circle(0.7f, 0.68f, 0.17f), Red);
    p.Fill(Circle(0.25f, 0.62f, 0.04f), {1, 1, 1, 0.7f});
    p.Fill(Circle(0.65f, 0.62f, 0.04f), {1, 1, 1, 0.7f});
}

void Draw_Bar(Painter& p)
{
    p.Fill(Round_Rect(0.5f, 0.5f, 0.42f, 0.2f, 0.05f), Ink);
    p.Fill(Round_Rect(0.5f, 0.5f, 0.36f, 0.14f, 0.03f), Gold);
    for (int i = 0; i < 3; ++i)
        p.Fill(Round_Rect(0.3f + 0.2f * i, 0.5f, 0.06f, 0.09f, 0.01f), Ink);
}

void Draw_Star(Painter& p, Rgba c)
{
    // The centre sits below 0.5 because a five-pointed star reaches further up than down: its top
    // tip is at y 0.10 and its lower tips at about 0.90.
    auto star = Polygon(Star_Points(0.5f, 0.54f, 0.44f, 0.19f, 5));
    p.Fill([&](P2 q) { return star(q) - 0.03f; }, Gold_Dark);
    p.Fill(star, c);
}

void Draw_Lock(Painter& p)
{
    const Rgba body{0.55f, 0.58f, 0.66f}, dark{0.3f, 0.32f, 0.4f};
    // The shackle is a closed loop, a rounded bar with a smaller one cut out. Its lower end
    // reaches y 0.62 and disappears under the body, whose top is at 0.42.
    p.Fill(Minus(Round_Rect(0.5f, 0.38f, 0.22f, 0.24f, 0.22f), Round_Rect(0.5f, 0.4f, 0.13f, 0.17f, 0.13f)),
           dark);
    p.Fill(Round_Rect(0.5f, 0.64f, 0.3f, 0.22f, 0.05f), body);
    p.Fill(Circle(0.5f, 0.6f, 0.06f), dark);
    p.Fill(Round_Rect(0.5f, 0.7f, 0.025f, 0.07f, 0.02f), dark);
}

void Draw_Video(Painter& p)
{
    p.Fill(Round_Rect(0.5f, 0.52f, 0.42f, 0.3f, 0.08f), Shadow);
    p.Fill(Round_Rect(0.5f, 0.5f, 0.42f, 0.3f, 0.08f), {0.35f, 0.75f, 0.25f});
    p.Fill(Polygon({{0.4f, 0.32f}, {0.68f, 0.5f}, {0.4f, 0.68f}}), White);
}

void Draw_City(Painter& p, std::string_view name)
{
    // A skyline against a sky disc, the sky's colour, the number of buildings, their heights,
    // widths and colours all drawn from the city's name: each trip card shows a city of its own.
    uint32_t h = Hash(name);
    // A xorshift step, scaled to 0..0.999. Each call advances the shared state, so adding,
    // removing or moving a call changes all the draws after it and with them the look of existing
    // cities.
    auto next = [&h]
    {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        return float(h % 1000u) / 1000.0f;
    };
    const float sky_hue = next();
    p.Fill(Circle(0.5f, 0.5f, 0.44f), Hue(sky_hue, 0.45f, 0.95f));
    // The horizontal position varies from 0.28 to 0.72; half a turn of hue sets the disc off
    // against the sky.
    p.Fill(Circle(0.28f + 0.44f * next(), 0.3f, 0.08f), Hue(sky_hue + 0.5f, 0.25f, 1.0f)); // sun or moon
    // Four to seven, as the scaled draw stays below 4 and is cut to a whole number.
    const int buildings = 4 + int(next() * 4.0f);
    const float left = 0.12f, span = 0.76f, ground = 0.8f;
    float x = left;
    for (int i = 0; i < buildings; ++i)
    {
        // An equal share of the span, varied by a fifth either way.
        const float w = span / float(buildings) * (0.8f + 0.4f * next());
        const float top = 0.28f + 0.38f * next();
        // Widths may add up to more than the span; the limit keeps the right wall at or before
        // 0.88, so the last buildings overlap instead of running out.
        const float cx = std::min(x + w * 0.5f, left + span - w * 0.5f);
        const Rgba wall = Hue(sky_hue + 0.3f + 0.4f * next(), 0.35f, 0.45f + 0.3f * next());
        auto block = Round_Rect(cx, (top + ground) * 0.5f, w * 0.5f, (ground - top) * 0.5f, 0.01f);
        // Cut to the sky disc, as the outer buildings would otherwise stick out of the round
        // picture.
        p.Fill([&](P2 q) { return std::max(block(q), Circle(0.5f, 0.5f, 0.44f)(q)); }, wall);
        // Centred on the roof line, so the lower half merges with the wall and the upper half
        // shows as a dome. The draw is taken either way, which keeps the sequence in step.
        if (next() < 0.4f) // a spire or a dome on some
            p.Fill([&](P2 q) { return std::max(Circle(cx, top, w * 0.3f)(q), Circle(0.5f, 0.5f, 0.44f)(q)); },
                   wall);
        // Rows start 0.05 below the roof: a building with its top at 0.28 gets six, one with its
        // top at 0.66 gets one.
        for (float wy = top + 0.05f; wy < ground - 0.05f; wy += 0.08f) // lit windows
            p.Fill(Round_Rect(cx, wy, w * 0.15f, 0.015f, 0.005f), Rgba{1.0f, 0.95f, 0.6f, 0.85f});
        x += w;
    }
    // The ground strip comes last and starts at y 0.80, where the walls end.
    p.Fill([&](P2 q)
           { return std::max(Round_Rect(0.5f, 0.87f, 0.44f, 0.07f, 0.0f)(q), Circle(0.5f, 0.5f, 0.44f)(q)); },
           Hue(sky_hue + 0.35f, 0.5f, 0.55f));
}

void Draw_Trip(Painter& p)
{
    // A globe with a plane flying over it: the bonus city trips.
    const Rgba sea{0.3f, 0.6f, 0.95f}, land{0.35f, 0.8f, 0.4f};
    p.Fill(Circle(0.5f, 0.5f, 0.4f), sea);
    // Land is cut to the globe by taking the overlap with the sea disc.
    p.Fill([&](P2 q) { return std::max(Circle(0.5f, 0.5f, 0.4f)(q), Circle(0.3f, 0.38f, 0.16f)(q)); }, land);
    p.Fill([&](P2 q) { return std::max(Circle(0.5f, 0.5f, 0.4f)(q), Circle(0.72f, 0.74f, 0.15f)(q)); }, land);
    // Drawn nose up, then turned to fly towards the top right.
    auto plane = Plus(
        Plus(Stroke({{0.5f, 0.2f}, {0.5f, 0.8f}}, 0.055f), Polygon({{0.5f, 0.4f},
                                                                    {0.16f, 0.58f},
                                                                    {0.16f, 0.64f},
                                                                    {0.5f, 0.55f},
                                                                    {0.84f, 0.64f},
                                                                    {0.84f, 0.58f}})),
        Polygon(
            {{0.5f, 0.74f}, {0.36f, 0.84f}, {0.36f, 0.88f}, {0.5f, 0.83f}, {0.64f, 0.88f}, {0.64f, 0.84f}}));
    auto turned = [plane](P2 q)
    {
        // Turns the point looked up, not the drawing. The point (0.712, 0.288) towards the top
        // right is looked up at (0.5, 0.2), the nose of the upright plane.
        const float c = 0.7071f, dx = q.x - 0.5f, dy = q.y - 0.5f;
        return plane(P2{0.5f + c * dx + c * dy, 0.5f - c * dx + c * dy});
    };
    p.Fill([&](P2 q) { return turned({q.x - 0.015f, q.y + 0.03f}); }, Shadow);
    p.Fill(turned, White);
}

void Draw_Gift(Painter& p)
{
    const Rgba box{0.95f, 0.35f, 0.55f};
    p.Fill(Round_Rect(0.5f, 0.62f, 0.34f, 0.26f, 0.03f), box);
    p.Fill(Round_Rect(0.5f, 0.36f, 0.4f, 0.08f, 0.03f), box);
    // One ribbon runs over both lid and box, so it follows them.
    p.Fill(Round_Rect(0.5f, 0.55f, 0.06f, 0.34f, 0.0f), Gold);
    p.Fill(Ring(0.4f, 0.22f, 0.07f, 0.025f), Gold);
    p.Fill(Ring(0.6f, 0.22f, 0.07f, 0.025f), Gold);
}

void Draw_Check(Painter& p)
{
    p.Fill(Circle(0.5f, 0.5f, 0.44f), Green);
    p.Fill(Stroke({{0.28f, 0.52f}, {0.44f, 0.68f}, {0.74f, 0.34f}}, 0.06f), White);
}

void Draw_Close(Painter& p)
{
    p.Fill(Circle(0.5f, 0.5f, 0.44f), {0.9f, 0.25f, 0.3f});
    // Both strokes are joined before filling.
    p.Fill(Plus(Stroke({{0.32f, 0.32f}, {0.68f, 0.68f}}, 0.06f),
                Stroke({{0.68f, 0.32f}, {0.32f, 0.68f}}, 0.06f)),
           White);
}

void Draw_Gear(Painter& p)
{
    const Rgba grey{0.55f, 0.58f, 0.66f};
    auto teeth = [](P2 q)
    {
        float a = std::atan2(q.y - 0.5f, q.x - 0.5f);
        // The outer radius switches between 0.36 and 0.43 eight times round the circle, which
        // makes the teeth. Raising the 0.2 threshold narrows them.
        float r = 0.36f + 0.07f * (std::cos(a * 8.0f) > 0.2f ? 1.0f : 0.0f);
        return Length({q.x - 0.5f, q.y - 0.5f}) - r;
    };
    p.Fill(Minus(teeth, Circle(0.5f, 0.5f, 0.14f)), grey);
}

void Draw_Shoe(Painter& p, Rgba c)
{
    // A high heel: sole, heel and toe.
    auto shoe = Polygon({{0.12f, 0.3f},
                         {0.3f, 0.35f},
                         {0.55f, 0.62f},
                         {0.85f, 0.66f},
                         {0.9f, 0.78f},
                         {0.55f, 0.8f},
                         {0.28f, 0.52f},
                         {0.22f, 0.82f},
                         {0.14f, 0.82f}});
    // The dark copy, grown by 0.02, shows as an outline around the coloured shoe.
    p.Fill([&](P2 q) { return shoe(q) - 0.02f; }, Ink);
    p.Fill(shoe, c);
}

void Draw_Hair(Painter& p, Rgba c)
{
    // Layered: hair behind, then the face over it, then a fringe across the forehead.
    p.Fill(Circle(0.5f, 0.45f, 0.34f), c);
    p.Fill(Round_Rect(0.5f, 0.68f, 0.34f, 0.22f, 0.1f), c);
    p.Fill(Circle(0.5f, 0.52f, 0.2f), {1.0f, 0.85f, 0.72f});
    p.Fill(Round_Rect(0.5f, 0.3f, 0.24f, 0.08f, 0.08f), c);
}

void Draw_Glasses(Painter& p, Rgba c)
{
    // The lenses are slightly see-through and go first, so the frames cover their edges.
    p.Fill(Circle(0.3f, 0.52f, 0.16f), {0.2f, 0.2f, 0.3f, 0.85f});
    p.Fill(Circle(0.7f, 0.52f, 0.16f), {0.2f, 0.2f, 0.3f, 0.85f});
    p.Fill(Ring(0.3f, 0.52f, 0.16f, 0.03f), c);
    p.Fill(Ring(0.7f, 0.52f, 0.16f, 0.03f), c);
    p.Fill(Stroke({{0.44f, 0.48f}, {0.56f, 0.48f}}, 0.025f), c);
}

void Draw_Shirt(Painter& p, Rgba c)
{
    // One closed outline, mirrored about x 0.5: neckline, right sleeve, hem, left sleeve.
    p.Fill(Polygon({{0.3f, 0.15f},
                    {0.42f, 0.2f},
                    {0.58f, 0.2f},
                    {0.7f, 0.15f},
                    {0.92f, 0.35f},
                    {0.8f, 0.48f},
                    {0.72f, 0.42f},
                    {0.72f, 0.85f},
                    {0.28f, 0.85f},
                    {0.28f, 0.42f},
                    {0.2f, 0.48f},
                    {0.08f, 0.35f}}),
           c);
}

void Draw_Trousers(Painter& p, Rgba c)
{
    // The point at (0.5, 0.4) is where the legs part.
    p.Fill(Polygon({{0.28f, 0.12f},
                    {0.72f, 0.12f},
                    {0.8f, 0.88f},
                    {0.58f, 0.88f},
                    {0.5f, 0.4f},
                    {0.42f, 0.88f},
                    {0.2f, 0.88f}}),
           c);
}

void Draw_Tattoo(Painter& p, Rgba c)
{
    // A disc of skin for the heart to lie on, so it has to be filled first.
    p.Fill(Circle(0.5f, 0.5f, 0.44f), {1.0f, 0.87f, 0.75f});
    Draw_Heart(p, c);
}

void Draw_Foot_Effect(Painter& p, Rgba c)
{
    p.Fill(Circle(0.5f, 0.62f, 0.2f), c);
    // Five toes; the comparisons count as 0 or 1. The middle toe sits at y 0.30, its neighbours at
    // 0.34 and the outer two at 0.37.
    for (int i = 0; i < 5; ++i)
        p.Fill(Circle(0.3f + 0.1f * i, 0.34f - 0.04f * (i == 2) + 0.03f * (i == 0 || i == 4), 0.06f), c);
    // Six four-pointed sparkles, alternating between y 0.9 and 0.82.
    for (int i = 0; i < 6; ++i)
        p.Fill(Polygon(Star_Points(0.15f + 0.14f * i, 0.9f - 0.08f * (i % 2), 0.05f, 0.02f, 4)), Gold);
}

void Draw_Arrow(Painter& p)
{
    p.Fill(Polygon({{0.15f, 0.4f},
                    {0.55f, 0.4f},
                    {0.55f, 0.22f},
                    {0.88f, 0.5f},
                    {0.55f, 0.78f},
                    {0.55f, 0.6f},
                    {0.15f, 0.6f}}),
           White);
}

void Draw_Badge(Painter& p, Rgba c)
{
    // The badge's own colour at 70 percent, so the inner disc suits whatever tint comes in.
    Rgba dark{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1};
    p.Fill(Round_Rect(0.5f, 0.52f, 0.4f, 0.4f, 0.12f), Shadow);
    p.Fill(Round_Rect(0.5f, 0.5f, 0.4f, 0.4f, 0.12f), c);
    p.Fill(Circle(0.5f, 0.5f, 0.2f), dark);
    p.Fill(Circle(0.44f, 0.44f, 0.06f), {1, 1, 1, 0.5f});
}
} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Names
//-----------------------------------------------------------------------------

Procedural_Icon::e_Shape Procedural_Icon::Shape_For(std::string_view name)
{
    // Matching ignores case. The unsigned char parameter matters because tolower is undefined for
    // negative values.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::string> tokens;
    std::string token;
    // The added space ends the last word, which would otherwise never be stored. "Trip_Paris"
    // gives "trip" and "paris".
    for (char c : lower + " ")
    {
        // Letters and digits stay together: "top_1" contains the word "top", "top1" does not.
        if (std::isalnum(static_cast<unsigned char>(c)))
            token += c;
        else if (!token.empty())
            tokens.push_back(std::move(token)), token.clear();
    }
    // Short words must be a whole word ("rv", "bg", "7"); longer ones may sit inside one.
    auto has = [&](std::initializer_list<std::string_view> words)
    {
        return std::any_of(words.begin(), words.end(),
                           [&](std::string_view w)
                           {
                               // So "lock" is also found in "unlocked", while "ads" is not found
                               // in "heads". Think of such inner matches when adding a word of
                               // four letters or more.
                               if (w.size() > 3)
                                   return lower.find(w) != std::string::npos;
                               return std::find(tokens.begin(), tokens.end(), w) != tokens.end();
                           });
    };
    // First match wins: widget backgrounds before icons ("Progress_Bar" is no slot symbol).
    if (lower.empty() ||
        has({"panel", "background", "bg", "button", "frame", "window", "progress", "fill", "gauge", "slider",
             "round", "square", "white", "rect", "mask", "blank", "none"}))
        return e_Shape::Plain;
    if (has({"circle", "dot", "disc", "knob"}))
        return e_Shape::Disc;
    if (has({"ticket"}))
        return e_Shape::Ticket;
    if (has({"lock"}))
        return e_Shape::Lock;
    if (has({"video", "rv", "ads", "ad"}))
        return e_Shape::Video;
    // A picture of a garment before any colour word in its name ("top_gold_jacket" is a
    // jacket in gold, not a coin).
    if (has({"shoe", "heel", "boot", "sneaker"}))
        return e_Shape::Shoe;
    if (has({"hair", "wig"}))
        return e_Shape::Hair;
    if (has({"glass"}))
        return e_Shape::Glasses;
    if (has({"upper", "shirt", "top", "dress", "jacket"}))
        return e_Shape::Shirt;
    if (has({"lower", "pant", "trouser", "skirt", "jean", "shorts"}))
        return e_Shape::Trousers;
    if (has({"tattoo"}))
        return e_Shape::Tattoo;
    if (has({"trip", "travel", "plane", "city", "globe", "bonus", "airport"}))
    {
        // "Trip_Paris" is that trip's own city; the bare word is the travel button's globe.
        static const std::vector<std::string> generic = {"trip",  "travel",  "plane", "city",  "globe",
                                                         "bonus", "airport", "icon",  "image", "sprite"};
        // A word that is neither generic nor a plain number names a city: "Trip_Paris" becomes a
        // City, "Trip_2" stays the Trip globe.
        const bool named = std::any_of(
            tokens.begin(), tokens.end(),
            [](const std::string& t)
            {
                return std::find(generic.begin(), generic.end(), t) == generic.end() &&
                       !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
            });
        return named ? e_Shape::City : e_Shape::Trip;
    }
    // Reached only when none of the tests above matched; a new test has to be placed with that
    // order in mind.
    if (has({"coin", "gold", "money"}))
        return e_Shape::Coin;
    if (has({"heart", "love"}))
        return e_Shape::Heart;
    if (has({"seven", "7"}))
        return e_Shape::Seven;
    if (has({"cherry"}))
        return e_Shape::Cherry;
    // Three letters, so only the separate word counts.
    if (has({"bar"}))
        return e_Shape::Bar;
    if (has({"star", "vip", "glamour", "stylish"}))
        return e_Shape::Star;
    if (has({"gift", "reward", "present", "chest"}))
        return e_Shape::Gift;
    if (has({"check", "done", "tick", "complete"}))
        return e_Shape::Check;
    if (has({"close", "cross", "cancel", "x"}))
        return e_Shape::Close;
    if (has({"gear", "setting", "option"}))
        return e_Shape::Gear;
    if (has({"effect", "foot", "trail", "sparkle", "steps"}))
        return e_Shape::Foot_Effect;
    if (has({"arrow", "next"}))
        return e_Shape::Arrow;
    // A name that matches nothing still gets a picture, told apart by its tint.
    return e_Shape::Badge;
}

Icon_Image Procedural_Icon::Draw(std::string_view name, int size)
{
    // Keeps zero and negative sizes away from Painter's division and bounds the memory and time of
    // a large one. The picture can therefore differ from the size asked for: 2000 gives 1024.
    size = std::clamp(size, 4, 1024);
    Painter p(size);
    // Items of one kind differ by a colour taken from the name.
    const Rgba tint = Hue(static_cast<float>(Hash(name) % 1000) / 1000.0f);
    switch (Shape_For(name))
    {
    case e_Shape::Plain:
        // Half sizes of 0.5 fill the whole picture, leaving only the rounded corners clear.
        p.Fill(Round_Rect(0.5f, 0.5f, 0.5f, 0.5f, 0.12f), White);
        break;
    case e_Shape::Disc:
        p.Fill(Circle(0.5f, 0.5f, 0.5f), White);
        break;
    case e_Shape::Coin:
        Draw_Coin(p);
        break;
    case e_Shape::Ticket:
        Draw_Ticket(p);
        break;
    case e_Shape::Heart:
        Draw_Heart(p, Red);
        break;
    case e_Shape::Seven:
        Draw_Seven(p);
        break;
    case e_Shape::Cherry:
        Draw_Cherry(p);
        break;
    case e_Shape::Bar:
        Draw_Bar(p);
        break;
    case e_Shape::Star:
        Draw_Star(p, Gold);
        break;
    case e_Shape::Lock:
        Draw_Lock(p);
        break;
    case e_Shape::Video:
        Draw_Video(p);
        break;
    case e_Shape::Trip:
        Draw_Trip(p);
        break;
    case e_Shape::City:
        // Takes the name as given, so names that differ only in case share the shape but not the
        // skyline.
        Draw_City(p, name);
        break;
    case e_Shape::Gift:
        Draw_Gift(p);
        break;
    case e_Shape::Check:
        Draw_Check(p);
        break;
    case e_Shape::Close:
        Draw_Close(p);
        break;
    case e_Shape::Gear:
        Draw_Gear(p);
        break;
    case e_Shape::Shoe:
        // From here the garments, the tattoo, the foot effect and the badge take the tint, while
        // the icons above keep fixed colours.
        Draw_Shoe(p, tint);
        break;
    case e_Shape::Hair:
        Draw_Hair(p, tint);
        break;
    case e_Shape::Glasses:
        Draw_Glasses(p, tint);
        break;
    case e_Shape::Shirt:
        Draw_Shirt(p, tint);
        break;
    case e_Shape::Trousers:
        Draw_Trousers(p, tint);
        break;
    case e_Shape::Tattoo:
        Draw_Tattoo(p, tint);
        break;
    case e_Shape::Foot_Effect:
        Draw_Foot_Effect(p, tint);
        break;
    case e_Shape::Arrow:
        Draw_Arrow(p);
        break;
    case e_Shape::Badge:
        Draw_Badge(p, tint);
        break;
    }
    return p.Image();
}
