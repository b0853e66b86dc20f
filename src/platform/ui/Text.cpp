/*
 * Estimates a text's size from fixed proportions of the font size, without measuring glyphs. Lines
 * break just at newlines here, so Word_Wrap does not affect either estimate.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Text);

namespace
{
// Average advance of a glyph and the line height, as fractions of the font size.
constexpr float Glyph_Width = 0.55f;
constexpr float Bold_Glyph_Width = 0.6f;
constexpr float Line_Height = 1.2f;
} // namespace

void Text::Reflect(Reflector& r)
{
    Graphic::Reflect(r);
    r.Field("Content", &Text::m_Content)
        .Field("Font_Size", &Text::Font_Size)
        .Field("Alignment", &Text::Alignment)
        .Field("Bold", &Text::Bold)
        .Field("Font", &Text::Font)
        .Field("Word_Wrap", &Text::Word_Wrap)
        .Method("Set_Text", &Text::Set_Text);
}

float Text::Preferred_Width() const
{
    // Widest line, counting UTF-8 code points rather than bytes.
    size_t widest = 0, current = 0;
    // Bytes of the form 10xxxxxx continue a code point and are skipped, so a two-byte letter
    // counts once.
    for (unsigned char c : m_Content)
    {
        if (c == '\n')
        {
            widest = std::max(widest, current);
            current = 0;
        }
        else if ((c & 0xC0) != 0x80)
            ++current;
    }
    // The last line has no newline to close it, so it is compared here.
    widest = std::max(widest, current);
    return float(widest) * float(Font_Size) * (Bold ? Bold_Glyph_Width : Glyph_Width);
}

float Text::Preferred_Height() const
{
    if (m_Content.empty())
        return 0.0f;
    // A trailing newline opens another line: "a\n" at size 20 is 2 * 20 * 1.2 = 48 high.
    size_t lines = 1 + size_t(std::count(m_Content.begin(), m_Content.end(), '\n'));
    return float(lines) * float(Font_Size) * Line_Height;
}
