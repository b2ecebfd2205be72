// Strict reading of whole and decimal numbers: the syntax is checked here, the
// conversion is std::from_chars (or, for doubles where the standard library lacks it,
// strtod in the "C" locale, which reads the same syntax to the same, correctly rounded,
// number).
#if defined(__linux__) && !defined(_GNU_SOURCE)
#define _GNU_SOURCE 1  // strtod_l
#endif
#include "docopt/common/read_number.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

namespace docopt {

namespace {

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Takes off one leading sign.
std::string_view unsigned_part(std::string_view text, bool& negative) noexcept {
  negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return text;
}

std::size_t digits_at(std::string_view text, std::size_t position) noexcept {
  std::size_t end = position;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - position;
}

// Whether body (without its sign) is digits with at most one point, at least one
// digit, and an optional exponent; whether any digit of the significand is not zero.
bool is_decimal(std::string_view body, bool& nonzero) noexcept {
  std::size_t position = 0;
  std::size_t const whole = digits_at(body, position);
  position += whole;
  std::size_t fraction = 0;
  if (position < body.size() && body[position] == '.') {
    fraction = digits_at(body, ++position);
    position += fraction;
  }
  if (whole + fraction == 0) return false;
  nonzero = body.substr(0, position).find_first_of("123456789") != std::string_view::npos;
  if (position < body.size() && (body[position] == 'e' || body[position] == 'E')) {
    ++position;
    if (position < body.size() && (body[position] == '+' || body[position] == '-')) ++position;
    std::size_t const exponent = digits_at(body, position);
    if (exponent == 0) return false;
    position += exponent;
  }
  return position == body.size();
}

// The verdict on a converted magnitude: infinity, or zero from digits that are not all
// zero, is out of range; the smallest (subnormal) numbers are kept.
NumberRead judged(double magnitude, bool nonzero, bool negative, double& number) noexcept {
  if (std::isinf(magnitude) || (magnitude == 0 && nonzero)) return NumberRead::out_of_range;
  number = negative ? -magnitude : magnitude;
  return NumberRead::ok;
}

}  // namespace

NumberRead read_whole_number(std::string_view text, bool& negative, unsigned long long& magnitude) noexcept {
  std::string_view const body = unsigned_part(text, negative);
  if (body.empty() || digits_at(body, 0) != body.size()) return NumberRead::not_a_number;
  auto const [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude, 10);
  if (error == std::errc::result_out_of_range) return NumberRead::out_of_range;
  if (error != std::errc() || end != body.data() + body.size()) return NumberRead::not_a_number;
  return NumberRead::ok;
}

#if CORVEL_FLOAT_FROM_CHARS
NumberRead read_decimal_from_chars(std::string_view text, double& number) noexcept {
  bool negative = false;
  bool nonzero = false;
  std::string_view const body = unsigned_part(text, negative);
  if (!is_decimal(body, nonzero)) return NumberRead::not_a_number;
  double magnitude = 0;
  auto const [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  if (error == std::errc::result_out_of_range) return NumberRead::out_of_range;
  if (error != std::errc() || end != body.data() + body.size()) return NumberRead::not_a_number;
  return judged(magnitude, nonzero, negative, number);
}
#endif

NumberRead read_decimal_strtod(std::string_view text, double& number) {
  bool negative = false;
  bool nonzero = false;
  std::string_view const body = unsigned_part(text, negative);
  if (!is_decimal(body, nonzero)) return NumberRead::not_a_number;
  // The point is "." whatever locale the program set.
  static locale_t const c_locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  std::string const terminated(body);
  char* end = nullptr;
  double const magnitude = c_locale != locale_t(nullptr) ? strtod_l(terminated.c_str(), &end, c_locale)
                                                         : std::strtod(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size()) return NumberRead::not_a_number;
  // Not errno's ERANGE, which strtod sets for subnormal results too: judged keeps
  // those, as from_chars does.
  return judged(magnitude, nonzero, negative, number);
}

NumberRead read_decimal(std::string_view text, double& number) {
#if CORVEL_FLOAT_FROM_CHARS
  return read_decimal_from_chars(text, number);
#else
  return read_decimal_strtod(text, number);
#endif
}

}  // namespace docopt
