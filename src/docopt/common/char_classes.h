// What a character is to the readers of the help text, in one table: to the usage lexer
// (a class, and for a bracket the token it makes) and to the reader of an option
// description's names.
#ifndef CORVEL_SRC_DOCOPT_COMMON_CHAR_CLASSES_H
#define CORVEL_SRC_DOCOPT_COMMON_CHAR_CLASSES_H

#include "docopt/common/string_utils.h"

#include <cstdint>

namespace docopt {
namespace chars {

// To the usage lexer. The order puts the two classes that end a word without a second
// look first.
enum UsageClass : unsigned char { other = 0, bracket_class, space, dot, open_angle, close_angle };

// The brackets of the usage, numbered as the lexer's token kinds number them
// (UsageTokenKind); 0 for any other character.
enum UsageBracket : unsigned char {
  not_a_bracket = 0,
  open_optional = 2,
  open_required,
  close_optional,
  close_required,
  bar,
};

// To a token of an option description's names, "(-{1,2})?(.*?)([,= ]|$)": part of it,
// or a separator that ends it. The reader hands over the names line by line, so no
// line break comes here.
enum NameClass : unsigned char { name_part = 0, separator };

// One column per reader, each indexed by the character.
struct Table {
  UsageClass usage[256] = {};
  UsageBracket bracket[256] = {};
  NameClass name[256] = {};

  constexpr Table() noexcept {
    for (unsigned c = 0; c < 256; ++c)
      if (is_space(static_cast<char>(c))) usage[c] = space;
    for (char c : {'[', ']', '(', ')', '|'}) usage[index(c)] = bracket_class;
    usage[index('.')] = dot;
    usage[index('<')] = open_angle;
    usage[index('>')] = close_angle;
    bracket[index('[')] = open_optional;
    bracket[index('(')] = open_required;
    bracket[index(']')] = close_optional;
    bracket[index(')')] = close_required;
    bracket[index('|')] = bar;
    for (char c : {',', '=', ' '}) name[index(c)] = separator;
  }

  static constexpr unsigned char index(char c) noexcept { return static_cast<unsigned char>(c); }
};

inline constexpr Table table;

inline UsageClass usage_class(char c) noexcept { return table.usage[Table::index(c)]; }
inline UsageBracket usage_bracket(char c) noexcept { return table.bracket[Table::index(c)]; }
inline NameClass name_class(char c) noexcept { return table.name[Table::index(c)]; }

}  // namespace chars
}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_COMMON_CHAR_CLASSES_H
