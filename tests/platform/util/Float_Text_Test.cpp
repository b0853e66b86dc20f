/*
 * Holds the portable number formatter to the characters that std::to_chars produces, for floats
 * and doubles. Both are wrapped to return strings, then compared over chosen edge values and over
 * many random bit patterns. A last test checks that a float converts to the double its shortest
 * text names.
 */
#include "platform/util/Float_Text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace
{
// Without a precision, to_chars writes the shortest text that reads back as the same value. It
// adds no terminating zero, so the string is built up to the returned end.
template <class F> std::string Library_Text(F value)
{
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

template <class F> std::string Portable_Text(F value)
{
    char buffer[Float_Text::Max_Chars];
    return std::string(buffer, Float_Text::Portable_Shortest(buffer, value));
}

// Copies the bits rather than casting a pointer, which would break the aliasing rules. A float
// takes the low 32 bits.
template <class F> F From_Bits(uint64_t bits)
{
    if constexpr (sizeof(F) == 4)
    {
        const uint32_t b = uint32_t(bits);
        F f;
        std::memcpy(&f, &b, 4);
        return f;
    }
    else
    {
        F f;
        std::memcpy(&f, &bits, 8);
        return f;
    }
}
} // namespace

// The form builds without floating-point to_chars use: it must give the very characters to_chars
// gives, or saves written there would differ from the desktop's.
TEST(Float_Text, Printf_Digits_Give_The_Text_To_Chars_Gives)
{
    using L = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    // Includes both zeros, the type's limits and values where the notation changes: 0.001 stays
    // fixed because 1e-03 is no shorter, while 1e-4 becomes 1e-04.
    const float floats[] = {0.0f,         -0.0f,   0.1f,       1.0f,      -1.5f,        141.71967f,
                            1e-5f,        1e-4f,   0.001f,     123456.0f, 1e7f,         16777216.0f,
                            1e10f,        3.4e38f, 1e-38f,     L::min(),  L::max(),     L::denorm_min(),
                            L::epsilon(), 100.0f,  1000000.0f, 1.0e15f,   9.999999e-5f, 2.5e-3f};
    for (float f : floats)
        EXPECT_EQ(Portable_Text(f), Library_Text(f)) << "float " << Library_Text(f);
    const double doubles[] = {0.0,
                              -0.0,
                              0.1,
                              1.0 / 3.0,
                              1e15,
                              1e16,
                              1e17,
                              123456789012345680000.0,
                              1e22,
                              1e-7,
                              5e-324,
                              D::min(),
                              D::max(),
                              D::epsilon(),
                              0.30000000000000004,
                              1e-4,
                              1e-5,
                              99.5};
    for (double d : doubles)
        EXPECT_EQ(Portable_Text(d), Library_Text(d)) << "double " << Library_Text(d);
    // Checked against literal text, as the random comparison below skips values that are not
    // finite.
    EXPECT_EQ(Portable_Text(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(Portable_Text(-std::numeric_limits<double>::infinity()), "-inf");

    // Every exponent, by random bit patterns.
    std::mt19937_64 random(7);
    // Counts passes from the first failure on, not comparisons. The loop stops at the 11th, so a
    // broken formatter does not flood the output.
    int compared = 0;
    for (int i = 0; i < 200000; ++i)
    {
        const float f = From_Bits<float>(random());
        if (std::isfinite(f) && Portable_Text(f) != Library_Text(f))
            ADD_FAILURE() << "float " << Library_Text(f) << " written as " << Portable_Text(f);
        const double d = From_Bits<double>(random());
        if (std::isfinite(d) && Portable_Text(d) != Library_Text(d))
            ADD_FAILURE() << "double " << Library_Text(d) << " written as " << Portable_Text(d);
        if (HasFailure() && ++compared > 10)
            break;
    }
}

TEST(Float_Text, A_Float_As_Written_Is_The_Double_Its_Text_Names)
{
    // Plain widening of 0.1f gives about 0.10000000149, not 0.1. Values such as -2.5 and 16777216
    // are exact in both types and must stay unchanged.
    const std::pair<float, double> cases[] = {
        {0.1f, 0.1}, {141.71967f, 141.71967}, {-2.5f, -2.5}, {1e-5f, 1e-5}, {16777216.0f, 16777216.0}};
    for (const auto& [f, d] : cases)
        EXPECT_EQ(Float_Text::As_Written(f), d) << Library_Text(f);
}
