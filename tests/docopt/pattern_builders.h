// Compact construction and a canonical text dump of pattern trees for tests.
//
//   req({opt("-v"), either({cmd("go"), arg("<x>")})})
//   dump(*tree) == "Required(Option(-v, , 0, false), Either(Command(go, false), Argument(<x>, null)))"
#ifndef CORVEL_TESTS_DOCOPT_PATTERN_BUILDERS_H
#define CORVEL_TESTS_DOCOPT_PATTERN_BUILDERS_H

#include "docopt/pattern.h"

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace docopt_test {

using namespace docopt;

// The default value() is the empty value, which dumps as null, while the command and option
// builders default to false. A test that expects an argument without a default has to keep the two
// apart.
inline std::shared_ptr<Pattern> arg(std::string name, value v = value()) {
  return std::make_shared<Argument>(std::move(name), std::move(v));
}
inline std::shared_ptr<Pattern> cmd(std::string name, value v = value(false)) {
  return std::make_shared<Command>(std::move(name), std::move(v));
}
// "-v" or "--verbose" alone, or both names.
inline std::shared_ptr<Pattern> opt(std::string name, int argcount = 0, value v = value(false)) {
  // rfind with start position 0 can match only at the front, so this is a prefix test: "--verbose"
  // fills the long name and "-v" the short one. An empty name falls through to the second return
  // and leaves both names empty.
  if (name.rfind("--", 0) == 0) return std::make_shared<Option>("", std::move(name), argcount, std::move(v));
  return std::make_shared<Option>(std::move(name), "", argcount, std::move(v));
}
inline std::shared_ptr<Pattern> opt2(std::string short_name, std::string long_name, int argcount = 0,
                                     value v = value(false)) {
  return std::make_shared<Option>(std::move(short_name), std::move(long_name), argcount, std::move(v));
}
// Keeps the concrete Required type, unlike the other builders. The pointer still converts to
// Pattern when it is nested in another child list.
inline std::shared_ptr<Required> req(PatternList children) { return std::make_shared<Required>(std::move(children)); }
inline std::shared_ptr<Pattern> optional(PatternList children) {
  return std::make_shared<Optional>(std::move(children));
}
inline std::shared_ptr<Pattern> one_or_more(PatternList children) {
  return std::make_shared<OneOrMore>(std::move(children));
}
inline std::shared_ptr<Pattern> either(PatternList children) {
  return std::make_shared<Either>(std::move(children));
}
// Called without children it gives an empty shortcut; children are attached after construction
// through set_children.
inline std::shared_ptr<Pattern> shortcut(PatternList children = {}) {
  auto node = std::make_shared<OptionsShortcut>();
  node->set_children(std::move(children));
  return node;
}

// Argument leaves as the argument-vector parser makes them: empty name, String value.
inline std::shared_ptr<Pattern> word(std::string text) { return std::make_shared<Argument>("", value(std::move(text))); }
// An option occurrence from the argument vector.
inline std::shared_ptr<Pattern> given(std::string name, value v = value(true), int argcount = 0) {
  // The value defaults to true here, and the last two parameters are swapped relative to opt, so
  // given("-o", value("x"), 1) becomes opt("-o", 1, value("x")).
  return opt(std::move(name), argcount, std::move(v));
}

inline std::string value_text(value const& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Works by trying the concrete classes in turn, then recursing over the children. A node shared by
// two parents is printed at each place, so the text cannot tell one shared object from two equal
// ones. opt("-o", 1) gives "Option(-o, , 1, null)", because the Option constructor turns false
// into the empty value when an argument is expected.
inline std::string dump(Pattern const& node) {
  if (auto const* o = dynamic_cast<Option const*>(&node))
    return "Option(" + o->short_name() + ", " + o->long_name() + ", " + std::to_string(o->argcount()) + ", " +
           value_text(o->get_value()) + ")";
  // Must come before the Argument test: a Command also casts to Argument and would otherwise be
  // printed as one.
  if (auto const* c = dynamic_cast<Command const*>(&node))
    return "Command(" + c->name() + ", " + value_text(c->get_value()) + ")";
  if (auto const* a = dynamic_cast<Argument const*>(&node))
    return "Argument(" + a->name() + ", " + value_text(a->get_value()) + ")";
  // The reference form of dynamic_cast throws std::bad_cast for a node that is neither one of the
  // leaves above nor a branch.
  auto const& branch = dynamic_cast<BranchPattern const&>(node);
  // Required is the fallback, so a new branch class needs its own test here or it will be dumped
  // as Required.
  std::string kind = dynamic_cast<OptionsShortcut const*>(&node) ? "OptionsShortcut"
                     : dynamic_cast<Optional const*>(&node)      ? "Optional"
                     : dynamic_cast<OneOrMore const*>(&node)     ? "OneOrMore"
                     : dynamic_cast<Either const*>(&node)        ? "Either"
                                                                 : "Required";
  std::string text = kind + "(";
  for (std::size_t i = 0; i < branch.children().size(); ++i) {
    if (i) text += ", ";
    text += dump(*branch.children()[i]);
  }
  return text + ")";
}

// The dumps of a list's nodes, separated by spaces.
inline std::string dump_all(PatternList const& nodes) {
  std::string text;
  for (auto const& node : nodes) {
    // Testing the text instead of an index works because a dump is never empty, so only the first
    // node goes without a separator.
    if (!text.empty()) text += ' ';
    text += dump(*node);
  }
  return text;
}

// "name=value" for each collected leaf, separated by spaces.
inline std::string dump_collected(LeafList const& collected) {
  std::string text;
  for (auto const& leaf : collected) {
    if (!text.empty()) text += ' ';
    // Leaves made by word() have an empty name, so their entry begins with "=".
    text += leaf->name() + "=" + value_text(leaf->get_value());
  }
  return text;
}

}  // namespace docopt_test

#endif  // CORVEL_TESTS_DOCOPT_PATTERN_BUILDERS_H
