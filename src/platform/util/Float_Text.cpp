/*
 * Turns a float or double into its shortest round-trip text. Shortest goes through Library, which
 * uses std::to_chars where the standard library offers it and Portable where it does not;
 * Portable_Shortest calls Portable directly. Portable tries more and more digits until the text
 * reads back as the same value, then writes the shorter of the fixed and scientific layouts.
 * As_Written parses Shortest's text again as a double.
 */
#include "platform/util/Float_Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

namespace
{
template <class F> F Read_Back(const char* text);
// A float has to be read back at float precision: "0.1" read as a double does not equal 0.1f, and
// the search would run on to needless digits.
template <> float Read_Back<float>(const char* text)
{
    return std::strtof(text, nullptr);
}
template <> double Read_Back<double>(const char* text)
{
    return std::strtod(text, nullptr);
}

// The fewest significant digits that read back as value, correctly rounded (so, of all texts
// that short, the one nearest the value), then laid out as to_chars lays them out.
template <class F> char* Portable(char* out, F value)
{
    char* p = out;
    // Tests the sign bit rather than value < 0, so negative zero comes out as "-0".
    if (std::signbit(value))
        *p++ = '-';
    const F magnitude = value < 0 ? -value : value;
    if (std::isnan(value))
        return static_cast<char*>(std::memcpy(p, "nan", 3)) + 3;
    if (std::isinf(value))
        return static_cast<char*>(std::memcpy(p, "inf", 3)) + 3;
    if (magnitude == 0)
    {
        *p++ = '0';
        return p;
    }
    // 9 digits identify any float and 17 any double, so the loop can accept the last try without
    // reading it back. For 0.1f the first try, "1e-01", already matches.
    constexpr int Max_Digits = sizeof(F) == 4 ? 9 : 17;
    char sci[48];
    for (int digits = 1; digits <= Max_Digits; ++digits)
    {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(magnitude));
        if (digits == Max_Digits || Read_Back<F>(sci) == magnitude)
            break;
    }
    // sci is "d.ddde±xx": its digits and decimal exponent.
    std::string mantissa;
    const char* c = sci;
    for (; *c && *c != 'e'; ++c)
        if (*c != '.')
            mantissa += *c;
    const int exponent = std::atoi(c + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    const int n = static_cast<int>(mantissa.size());

    std::string scientific = mantissa.substr(0, 1);
    if (n > 1)
        scientific += "." + mantissa.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific += tail;

    std::string fixed;
    if (exponent >= 0)
    {
        // The digits end at or before the units place. For the float 1073741824 the shortest
        // digits are 10737418 with exponent 9; filling up with zeros would give 1073741800, so the
        // value is printed in full.
        if (n <= exponent + 1)
        {
            // A whole number longer than its shortest digits is written exactly, as to_chars does.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
            fixed = whole;
        }
        else
            fixed = mantissa.substr(0, size_t(exponent + 1)) + "." + mantissa.substr(size_t(exponent + 1));
    }
    else
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + mantissa;

    // 0.001 and 1e-03 are both five characters, so the fixed form wins; for 0.0001 the scientific
    // 1e-04 is shorter by one.
    const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
    return static_cast<char*>(std::memcpy(p, shorter.data(), shorter.size())) + shorter.size();
}

template <class F> char* Library(char* out, F value)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(out, out + Float_Text::Max_Chars, value).ptr;
#else
    return Portable(out, value);
#endif
}
} // namespace

char* Float_Text::Shortest(char* buffer, float value)
{
    return Library(buffer, value);
}

char* Float_Text::Shortest(char* buffer, double value)
{
    return Library(buffer, value);
}

char* Float_Text::Portable_Shortest(char* buffer, float value)
{
    return Portable(buffer, value);
}

char* Float_Text::Portable_Shortest(char* buffer, double value)
{
    return Portable(buffer, value);
}

double Float_Text::As_Written(float value)
{
    // One character more than Max_Chars, for the terminator that Shortest does not write and
    // strtod needs.
    char text[Max_Chars + 1];
    char* end = Shortest(text, value);
    *end = '\0';
#if defined(__cpp_lib_to_chars)
    double result = value;
    std::from_chars(text, end, result);
    return result;
#else
    return std::strtod(text, nullptr);
#endif
}
