// parse_usage_section: the usage grammar, read in one loop over the tokens without
// recursion. Atoms push their nodes onto one stack (PatternBuilder); an open bracket
// notes where its group begins, a "|" ends an alternative, and a closing bracket
// replaces the group's part of the stack by one node, as a "..." does the atom before
// it.
//
// The tokens of a usage section come straight from its characters (UsageLexer), each
// with its kind, so a token is looked at once. Most tokens repeat nodes met before: a
// word finds its leaf by its name number, a flag letter by the letter, and a group of
// one child (most groups: "[-q]", "<x>...") by its child.
#include "docopt/usage/parse_usage_section.h"

#include "docopt/usage/pattern_builder.h"
#include "docopt/usage/usage_lexer.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/common/parse_error.h"
#include "docopt/usage/tokens.h"

#include <docopt/docopt.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docopt {

namespace {

class Grammar {
 public:
  // The grammar's own tables live in scratch, which outlives the grammar.
  Grammar(Usage& usage, UsageLexer& source, Arena& scratch) : usage_(usage), source_(source), nodes_(usage, scratch) {}

  void read() {
    nodes_.reserve(source_.size_hint());
    open_[0] = Frame{0, 0, GroupSerials{1, 1}, Kind::Required};
    for (UsageToken token = source_.next(); token.kind != UsageTokenKind::end;) token = step(token);
    if (depth_ != 0) throw_mismatched(open_[depth_].kind);
    if (open_[0].alternative != 0) end_alternatives(open_[0]);
    nodes_.finish();
  }

 private:
  // A group being read: its nodes are those of the builder's stack from base on, those
  // of its current alternative from alternative on. After a "|" the alternatives before
  // it are one node each, so alternative > base tells that the group has several.
  struct Frame {
    std::uint32_t base;
    std::uint32_t alternative;
    GroupSerials serials;
    Kind kind;  // Optional or Required
  };

  // The innermost group's serials, for the leaves' mentions.
  GroupSerials const& group() const noexcept { return open_[depth_].serials; }

  // Reads one token and gives the next one.
  UsageToken step(UsageToken token) {
    switch (token.kind) {
      case UsageTokenKind::open_optional: open(Kind::Optional); break;
      case UsageTokenKind::open_required: open(Kind::Required); break;
      case UsageTokenKind::close_optional: close(Kind::Optional, token); break;
      case UsageTokenKind::close_required: close(Kind::Required, token); break;
      case UsageTokenKind::bar: next_alternative(); break;
      case UsageTokenKind::program_break:
        close(Kind::Required, token);
        next_alternatives_line();
        break;
      case UsageTokenKind::dots:
        if (repeatable_ != npos) {
          repeat();
          break;
        }
        // A "..." that follows nothing to repeat is a command.
        [[fallthrough]];
      case UsageTokenKind::word: return word(token.text());
      case UsageTokenKind::end: break;
    }
    return source_.next();
  }

  // "-" and "--" are commands; any other word that begins with a dash is an option.
  UsageToken word(std::string_view text) {
    if (text[0] == '-' && text.size() > 1) {
      if (text[1] != '-') return short_options(text);
      if (text.size() > 2) return long_option(text);
    }
    repeatable_ = nodes_.size();
    if (text.size() == 7 && text == "options") {
      nodes_.make_branch(Kind::OptionsShortcut, nodes_.size());
    } else {
      nodes_.push_word_leaf(text, group());
    }
    return source_.next();
  }

  void open(Kind kind) {
    if (depth_ >= static_cast<std::size_t>(max_usage_nesting)) throw_nested_too_deeply();
    std::uint32_t const serial = nodes_.next_serial();
    auto const top = static_cast<std::uint32_t>(nodes_.size());
    open_[++depth_] = Frame{top, top, GroupSerials{serial, serial}, kind};
    repeatable_ = npos;
  }

  void close(Kind kind, UsageToken token) {
    if (depth_ == 0) throw_unexpected_ending(token);
    Frame const& frame = open_[depth_];
    if (frame.kind != kind) throw_mismatched(frame.kind);
    std::size_t const base = frame.base;
    --depth_;
    repeatable_ = base;
    // Most groups hold one atom: "[-q]", "[<x>...]".
    if (frame.alternative == base && nodes_.size() == base + 1) {
      nodes_.wrap_one(kind, base);
      return;
    }
    if (frame.alternative != base) end_alternatives(frame);
    nodes_.make_branch(kind, base);
  }

  void next_alternative() {
    Frame& frame = open_[depth_];
    make_alternative(frame.alternative);
    frame.alternative = static_cast<std::uint32_t>(nodes_.size());
    frame.serials.alternative = nodes_.next_serial();
    repeatable_ = npos;
  }

  // The "| (" of a program name, after its ")". Only a program name outside brackets
  // begins a usage line; inside a group it begins an alternative of that group, and
  // what follows the group's end belongs to the line before it too.
  void next_alternatives_line() {
    bool const new_line = depth_ == 0;
    next_alternative();
    open(Kind::Required);
    if (new_line) nodes_.begin_line();
  }

  // An alternative of one node is that node; of several, their sequence.
  void make_alternative(std::size_t base) {
    if (nodes_.size() - base != 1) nodes_.make_branch(Kind::Required, base);
  }

  void end_alternatives(Frame const& frame) {
    make_alternative(frame.alternative);
    nodes_.make_branch(Kind::Either, frame.base);
  }

  void repeat() {
    // Most repeat one node: "<x>...", "[-v...]".
    nodes_.make_branch(Kind::OneOrMore, repeatable_);
    usage_.repetitions.push_back(nodes_.at(repeatable_));
    repeatable_ = npos;
  }

  // Out of line and cold, so that the hot functions that check for these errors need
  // not make room for building a message.
  [[noreturn, gnu::cold, gnu::noinline]] static void throw_mismatched(Kind open_kind) {
    throw ParseError(ParseError::Kind::mismatched_bracket, open_kind == Kind::Optional ? "[" : "(");
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void throw_nested_too_deeply() {
    throw ParseError(ParseError::Kind::nested_too_deeply);
  }
  [[noreturn, gnu::cold, gnu::noinline]] void throw_unexpected_ending(UsageToken token) {
    throw ParseError(ParseError::Kind::unexpected_ending, remainder(token));
  }

  // The token (not taken yet) and every token after it, joined by single spaces.
  std::string remainder(UsageToken token) {
    std::string rest(token.text());
    if (token.kind == UsageTokenKind::program_break) rest += " | (";
    for (UsageToken t = source_.next(); t.kind != UsageTokenKind::end; t = source_.next()) {
      rest += ' ';
      rest += t.text();
      if (t.kind == UsageTokenKind::program_break) rest += " | (";
    }
    return rest;
  }

  // Option resolution reads the stream after the option token when the option takes
  // an argument: it gets the option token and the next token, and what it leaves of
  // them is read on. A program name taken as an argument leaves its "| (".
  UsageToken after_resolution(Tokens const& tokens, UsageToken next) {
    if (!tokens.at_end()) return next;
    if (next.kind == UsageTokenKind::program_break) next_alternatives_line();
    return source_.next();
  }

  // An option that is its sole entry (sole_long_entry, a fast path) is that entry at
  // once; resolution would find the same and leave the next token alone.
  UsageToken long_option(std::string_view text) {
    repeatable_ = nodes_.size();
    std::uint32_t const entry = sole_long_entry(usage_.options, text);
    if (entry != none) {
      push_option_leaf(entry);
      return source_.next();
    }
    return resolved_long_option(text);
  }

  // Out of line, as the one below: few options need resolution, and the token loop,
  // into which the word cases are inlined, is the smaller for it.
  [[gnu::noinline]] UsageToken resolved_long_option(std::string_view text) {
    UsageToken const next = source_.next();
    std::string_view const pair[] = {text, next.text(), std::string_view()};
    Tokens tokens(pair, 2, false);
    push_option_leaf(resolve_long_option(tokens, usage_.options).option);
    return after_resolution(tokens, next);
  }

  // The entry of a flag letter that has just one, or none: such a letter is its entry
  // at once, which resolution would find too. While the usage is read, an entry is added
  // only for a name that has none, so a name with one entry keeps just that one.
  std::uint32_t sole_flag(char letter) const {
    OptionTable::Found const found = usage_.options.find_letter(letter);
    return found.count == 1 && usage_.options[found.first].argcount == 0 ? found.first : none;
  }

  UsageToken short_options(std::string_view stack) {
    repeatable_ = nodes_.size();
    std::size_t position = 1;  // past the "-"
    for (; position < stack.size(); ++position) {
      std::uint32_t const entry = sole_flag(stack[position]);
      if (entry == none) break;
      push_option_leaf(entry);
    }
    if (position == stack.size()) return source_.next();
    return resolved_short_options(stack, position);
  }

  // The letters of a stack from the first that is not a flag with one entry on. Apart
  // and out of line, as resolved_long_option: folded into short_options it costs 1.1 %
  // of a git-like call.
  [[gnu::noinline]] UsageToken resolved_short_options(std::string_view stack, std::size_t position) {
    UsageToken const next = source_.next();
    std::string_view const pair[] = {stack, next.text(), std::string_view()};
    Tokens tokens(pair, 2, false);
    tokens.skip();
    while (position < stack.size()) {
      std::uint32_t entry = sole_flag(stack[position]);
      if (entry != none)
        ++position;
      else
        entry = resolve_short_option(tokens, usage_.options, stack, position).option;
      push_option_leaf(entry);
    }
    return after_resolution(tokens, next);
  }

  void push_option_leaf(std::uint32_t entry) { nodes_.push_option_leaf(entry, group()); }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  Usage& usage_;
  UsageLexer& source_;
  PatternBuilder nodes_;
  // The groups being read, the whole usage first: depth_ of them are brackets.
  std::array<Frame, max_usage_nesting + 1> open_;
  std::size_t depth_ = 0;
  // Where the nodes of the atom just read begin, while a "..." may repeat it.
  std::size_t repeatable_ = npos;
};

}  // namespace

// The grammar's tables are scratch, but they live in the usage's arena with the rest:
// its first block holds them and the later stages' tables for a help text of about a
// hundred lines, and a second arena on the stack would double the stack a parse takes.
void parse_usage_tokens(Usage& usage, UsageLexer& lexer) { Grammar(usage, lexer, usage.arena).read(); }

void parse_usage_section(Usage& usage, std::string_view section) {
  UsageLexer lexer(section, usage.formal, &usage.arena);
  parse_usage_tokens(usage, lexer);
}

}  // namespace docopt
