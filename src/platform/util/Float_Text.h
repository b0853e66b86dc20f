#pragma once

#include <cstddef>

// The shortest decimal text that reads back as the same number, written as std::to_chars writes
// it without a format (fixed or scientific, whichever is shorter; fixed on a tie). Saves, scene
// dumps and events hold numbers in this form, so every build must write the same characters;
// a standard library without floating-point to_chars gets the same text from printf digits.
namespace Float_Text
{
// Room for any float or double.
inline constexpr size_t Max_Chars = 32;

// Writes at buffer (Max_Chars or more) and returns the end; no terminating zero.
char* Shortest(char* buffer, float value);
char* Shortest(char* buffer, double value);

// The double that the float's shortest text stands for (0.1f gives 0.1): what a person who
// wrote the value meant. Finite values only.
double As_Written(float value);

// The printf-based forms, used where the library lacks to_chars; exposed so that they can be
// held against to_chars where it exists.
char* Portable_Shortest(char* buffer, float value);
char* Portable_Shortest(char* buffer, double value);
} // namespace Float_Text
