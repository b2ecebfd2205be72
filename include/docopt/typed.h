// Typed reads of a parse result, with messages that name the option:
//
//   int const jobs = docopt::get<int>(args, "--jobs");           // "--jobs: 'x' is not a whole number"
//   double const ratio = docopt::get_or(args, "--ratio", 0.5);   // the fallback when not given
//   std::optional<std::string> const out = docopt::get<std::optional<std::string>>(args, "--output");
//
// T is bool, a standard integer type (signed char to unsigned long long), double,
// std::string, std::vector<std::string>, or std::optional of one of these. The rules:
//   - a text reads as an integer or a double only as a whole: no blanks, one optional
//     sign, base 10 digits (a double also with a point and an exponent), in the range of T;
//   - a counter (-v...) reads as its count, and as bool as count > 0; a flag as bool;
//   - a text reads as a list of one; a list reads only as a list;
//   - an absent value (an option or argument not given, without a default) reads as
//     std::nullopt, or as get_or's fallback.
// Errors:
//   - a value that the user gave and that does not read as T: DocoptValueError (a
//     DocoptArgumentError, so a misuse): "--jobs: '99999999999999999999' is out of range";
//   - a key that the result does not hold: std::out_of_range, "no key '--dryrun'; did you
//     mean --dry-run?";
//   - a value of a kind that no rule reads as T (a list read as long, an absent value
//     read by get as anything but std::optional): std::logic_error naming the key and both.
#ifndef DOCOPT_TYPED_H
#define DOCOPT_TYPED_H

#include <corvel/export.h>
#include <docopt/docopt.h>
#include <docopt/docopt_value.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace docopt {

namespace typed_detail {

// The entry of key; std::out_of_range naming the closest keys when there is none.
CORVEL_API value const& find(std::map<std::string, value> const& args, std::string const& key);

// Each reads a value that is not Empty as its type, or throws (see above); type names T
// in messages.
CORVEL_API bool read_bool(std::string const& key, value const& v);
CORVEL_API long long read_signed(std::string const& key, value const& v, long long min, long long max,
                                 char const* type);
CORVEL_API unsigned long long read_unsigned(std::string const& key, value const& v, unsigned long long max,
                                            char const* type);
CORVEL_API double read_double(std::string const& key, value const& v);
CORVEL_API std::string read_string(std::string const& key, value const& v);
CORVEL_API std::vector<std::string> read_list(std::string const& key, value const& v);
// The std::logic_error of get<T> for an absent value.
[[noreturn]] CORVEL_API void absent(std::string const& key, char const* type);

template <class T>
struct integer_name;
template <> struct integer_name<signed char> { static constexpr char const* name = "signed char"; };
template <> struct integer_name<short> { static constexpr char const* name = "short"; };
template <> struct integer_name<int> { static constexpr char const* name = "int"; };
template <> struct integer_name<long> { static constexpr char const* name = "long"; };
template <> struct integer_name<long long> { static constexpr char const* name = "long long"; };
template <> struct integer_name<unsigned char> { static constexpr char const* name = "unsigned char"; };
template <> struct integer_name<unsigned short> { static constexpr char const* name = "unsigned short"; };
template <> struct integer_name<unsigned int> { static constexpr char const* name = "unsigned int"; };
template <> struct integer_name<unsigned long> { static constexpr char const* name = "unsigned long"; };
template <> struct integer_name<unsigned long long> { static constexpr char const* name = "unsigned long long"; };

template <class T, class = void>
struct is_integer : std::false_type {};
template <class T>
struct is_integer<T, std::void_t<decltype(integer_name<T>::name)>> : std::true_type {};

// The types that a value reads as, other than std::optional.
template <class T>
struct reader {
  static constexpr bool supported = false;
};
template <>
struct reader<bool> {
  static constexpr bool supported = true;
  static constexpr char const* name = "bool";
  static bool read(std::string const& key, value const& v) { return read_bool(key, v); }
};
template <>
struct reader<double> {
  static constexpr bool supported = true;
  static constexpr char const* name = "double";
  static double read(std::string const& key, value const& v) { return read_double(key, v); }
};
template <>
struct reader<std::string> {
  static constexpr bool supported = true;
  static constexpr char const* name = "std::string";
  static std::string read(std::string const& key, value const& v) { return read_string(key, v); }
};
template <>
struct reader<std::vector<std::string>> {
  static constexpr bool supported = true;
  static constexpr char const* name = "std::vector<std::string>";
  static std::vector<std::string> read(std::string const& key, value const& v) { return read_list(key, v); }
};

template <class T, bool = is_integer<T>::value, bool = std::is_signed<T>::value>
struct integer_reader : reader<T> {};
template <class T>
struct integer_reader<T, true, true> {
  static constexpr bool supported = true;
  static constexpr char const* name = integer_name<T>::name;
  static T read(std::string const& key, value const& v) {
    return static_cast<T>(
        read_signed(key, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), name));
  }
};
template <class T>
struct integer_reader<T, true, false> {
  static constexpr bool supported = true;
  static constexpr char const* name = integer_name<T>::name;
  static T read(std::string const& key, value const& v) {
    return static_cast<T>(read_unsigned(key, v, std::numeric_limits<T>::max(), name));
  }
};

// The reader of T not wrapped in std::optional: an integer type's with its range, else reader<T>.
template <class T>
using plain = integer_reader<T>;

template <class T>
struct typed {
  static constexpr bool supported = plain<T>::supported;
  static T read(std::string const& key, value const& v) {
    if (!v) absent(key, plain<T>::name);
    return plain<T>::read(key, v);
  }
};
template <class U>
struct typed<std::optional<U>> {
  static constexpr bool supported = plain<U>::supported;
  static std::optional<U> read(std::string const& key, value const& v) {
    if (!v) return std::nullopt;
    return plain<U>::read(key, v);
  }
};

template <class T>
constexpr bool supported_v = typed<std::remove_cv_t<T>>::supported && !std::is_reference<T>::value;

}  // namespace typed_detail

// The value of key read as T.
template <class T>
T get(std::map<std::string, value> const& args, std::string const& key) {
  static_assert(typed_detail::supported_v<T>,
                "docopt::get reads bool, the standard integer types, double, std::string, "
                "std::vector<std::string> and std::optional of one of these");
  return typed_detail::typed<std::remove_cv_t<T>>::read(key, typed_detail::find(args, key));
}

// The value of key read as T, or fallback when it is absent (not given, no default).
template <class T>
T get_or(std::map<std::string, value> const& args, std::string const& key, T fallback) {
  static_assert(typed_detail::supported_v<T>,
                "docopt::get_or reads bool, the standard integer types, double, std::string, "
                "std::vector<std::string> and std::optional of one of these");
  value const& v = typed_detail::find(args, key);
  if (!v) return fallback;
  return typed_detail::typed<std::remove_cv_t<T>>::read(key, v);
}

// A text fallback reads the value as std::string: get_or(args, "--output", "-").
inline std::string get_or(std::map<std::string, value> const& args, std::string const& key, char const* fallback) {
  return get_or<std::string>(args, key, fallback);
}

}  // namespace docopt

#endif  // DOCOPT_TYPED_H
