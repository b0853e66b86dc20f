/*
 * Changes the case of UTF-8 text one code point at a time: Convert decodes a character, passes it
 * through Upper or Lower and encodes the result again. Bytes that cannot be decoded bypass the
 * mapping and are copied singly, so they come out as they went in. The mappings are arithmetic on
 * code point ranges and consult no locale, and the search lowers both strings before it compares
 * them. No state is kept between calls.
 */
#include "platform/util/Text_Case.h"

#include <cstdint>

namespace
{
// Decodes one code point at text[i] and moves i past it; malformed bytes come back as themselves.
uint32_t Next_Code_Point(std::string_view text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The leading one bits of the first byte give the length. A continuation byte (10xxxxxx) fits
    // no pattern and gets 0, so it is treated as malformed.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size())
    {
        ++i;
        return 0xFFFFFFFFu; // not decodable: copied through byte by byte
    }
    // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
    {
        if ((byte(i + k) & 0xC0) != 0x80)
        {
            // Steps over the lead byte alone, because the byte that broke the sequence may itself
            // start a good character.
            ++i;
            return 0xFFFFFFFFu;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

void Append_Code_Point(std::string& out, uint32_t cp)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Latin Extended-A pairs: upper case first from U+0100 to U+0137 and U+014A to U+0177, lower
// case first from U+0139 to U+0148 and U+0179 to U+017E.
bool Upper_First_Pair(uint32_t cp)
{
    return (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177);
}
bool Lower_First_Pair(uint32_t cp)
{
    return (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
}

uint32_t Upper(uint32_t cp)
{
    if (cp >= 'a' && cp <= 'z')
        return cp - 0x20;
    // 0xF7 is the division sign, which sits among the letters but has no upper case.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7))
        return cp - 0x20;
    if (cp == 0xFF)
        return 0x178;
    if (cp == 0x131) // dotless i
        return 'I';
    if (cp == 0x17F) // long s
        return 'S';
    // Within a pair block parity tells the case: U+0101 is odd and becomes U+0100. In the
    // lower-first blocks it is the other way round, so U+013A becomes U+0139.
    if (Upper_First_Pair(cp) && (cp % 2) == 1)
        return cp - 1;
    if (Lower_First_Pair(cp) && (cp % 2) == 0)
        return cp - 1;
    if (cp >= 0x430 && cp <= 0x44F)
        return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F)
        return cp - 0x50;
    return cp;
}

uint32_t Lower(uint32_t cp)
{
    if (cp >= 'A' && cp <= 'Z')
        return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    if (cp == 0x178)
        return 0xFF;
    if (cp == 0x130) // capital I with dot
        return 'i';
    if (Upper_First_Pair(cp) && (cp % 2) == 0)
        return cp + 1;
    if (Lower_First_Pair(cp) && (cp % 2) == 1)
        return cp + 1;
    if (cp >= 0x410 && cp <= 0x42F)
        return cp + 0x20;
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    return cp;
}

template <class Map> std::string Convert(std::string_view text, Map map)
{
    std::string out;
    // No mapping needs more bytes than its input, so one allocation is enough; dotless i even
    // shrinks from two bytes to one.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const size_t start = i;
        const uint32_t cp = Next_Code_Point(text, i);
        if (cp == 0xFFFFFFFFu)
            out += text[start];
        else
            Append_Code_Point(out, map(cp));
    }
    return out;
}
} // namespace

std::string Text_Case::To_Upper(std::string_view text)
{
    return Convert(text, Upper);
}

std::string Text_Case::To_Lower(std::string_view text)
{
    return Convert(text, Lower);
}

bool Text_Case::Contains_Ignoring_Case(std::string_view text, std::string_view part)
{
    // An empty part is found in every text, the empty one included.
    return To_Lower(text).find(To_Lower(part)) != std::string::npos;
}
