// Numbers from the texts of a parse result, read strictly: the whole text, no blanks,
// one optional sign, base 10. The typed reads (<docopt/typed.h>) use them.
#ifndef CORVEL_SRC_DOCOPT_COMMON_READ_NUMBER_H
#define CORVEL_SRC_DOCOPT_COMMON_READ_NUMBER_H

#include <charconv>
#include <string_view>

// Whether the standard library reads floating-point numbers with std::from_chars
// (libstdc++ does from version 11; libc++ 14 does not).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define CORVEL_FLOAT_FROM_CHARS 1
#else
#define CORVEL_FLOAT_FROM_CHARS 0
#endif

namespace docopt {

enum class NumberRead { ok, not_a_number, out_of_range };

// A whole number: an optional "+" or "-", then one or more digits 0 to 9, nothing else.
// Gives the sign and the magnitude; out_of_range when the magnitude exceeds 64 bits.
NumberRead read_whole_number(std::string_view text, bool& negative, unsigned long long& magnitude) noexcept;

// A decimal number: an optional "+" or "-", then digits with at most one point (at least
// one digit, "5.", ".5"), then optionally "e" or "E", an optional sign and digits. No
// hexadecimal, no "inf" or "nan". out_of_range when its magnitude rounds to infinity, or
// to zero although a digit is not zero. Reads with read_decimal_from_chars where the
// standard library has it, else with read_decimal_strtod.
NumberRead read_decimal(std::string_view text, double& number);

// The two ways of converting, each on its own for the test that proves them equal.
// read_decimal_strtod converts in the "C" locale, whatever the program's locale.
NumberRead read_decimal_strtod(std::string_view text, double& number);
#if CORVEL_FLOAT_FROM_CHARS
NumberRead read_decimal_from_chars(std::string_view text, double& number) noexcept;
#endif

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_COMMON_READ_NUMBER_H
