// The usage becomes a nondeterministic automaton (one edge per command or argument, a
// tagged state per option, empty moves for the brackets), and the automaton becomes
// deterministic by the subset construction, with the options met on the way kept per
// member of a subset.
#include "completion_model.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>

namespace corvel::cli {

ValueKind value_kind_of(std::string_view argument_name) {
  static std::set<std::string, std::less<>> const files = {"file", "files", "filename", "filenames", "path", "paths",
                                                           "pathname", "filepath", "infile", "outfile"};
  static std::set<std::string, std::less<>> const directories = {"dir", "dirs", "directory", "directories",
                                                                 "folder", "folders", "dirname"};
  bool directory = false;
  std::string word;
  auto const judge = [&] {
    if (files.count(word)) return true;
    directory = directory || directories.count(word) > 0;
    word.clear();
    return false;
  };
  for (char const c : argument_name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (judge()) {
      return ValueKind::file;
    }
  }
  if (judge()) return ValueKind::file;
  return directory ? ValueKind::directory : ValueKind::none;
}

namespace {

constexpr std::size_t no_state = CompletionState::none;

// The options met on a way, one bit per option.
class Tags {
 public:
  explicit Tags(std::size_t count = 0) : bits_((count + 63) / 64, 0) {}
  void set(std::size_t option) { bits_[option / 64] |= std::uint64_t{1} << (option % 64); }
  bool test(std::size_t option) const { return (bits_[option / 64] >> (option % 64)) & 1u; }
  // Adds other's bits; true when that added any.
  bool merge(Tags const& other) {
    bool grew = false;
    for (std::size_t i = 0; i < bits_.size(); ++i) {
      std::uint64_t const merged = bits_[i] | other.bits_[i];
      grew = grew || merged != bits_[i];
      bits_[i] = merged;
    }
    return grew;
  }
  bool operator<(Tags const& other) const { return bits_ < other.bits_; }
  bool operator==(Tags const& other) const { return bits_ == other.bits_; }

 private:
  std::vector<std::uint64_t> bits_;
};

struct NfaState {
  enum class Edge { none, command, argument };
  std::vector<std::size_t> empty_moves;
  Edge edge = Edge::none;
  std::string word;                 // of a command edge
  ValueKind value = ValueKind::none;  // of an argument edge
  std::size_t target = no_state;
  Tags tags;                        // the option this state stands for, if any
  LineSet line = 0;                 // the usage line of the state; 0 for the joints between lines
};

class Nfa {
 public:
  Nfa(HelpModel const& help, std::size_t option_count) : help_(help), option_count_(option_count) {}

  struct Piece {
    std::size_t entry, exit;
  };

  Piece build(UsageNode const& node) {
    switch (node.kind) {
      case UsageNode::Kind::command:
      case UsageNode::Kind::argument: return leaf(node);
      case UsageNode::Kind::option: {
        std::size_t const state = add();
        states_[state].tags.set(node.option);
        return {state, state};
      }
      case UsageNode::Kind::sequence: return sequence(node.children, false);
      case UsageNode::Kind::optional: return sequence(node.children, true);
      case UsageNode::Kind::one_or_more: {
        Piece const body = sequence(node.children, false);
        link(body.exit, body.entry);
        return body;
      }
      case UsageNode::Kind::either: {
        Piece const joint{add(), add()};
        for (std::size_t const child : node.children) {
          Piece const branch = build(help_.nodes[child]);
          link(joint.entry, branch.entry);
          link(branch.exit, joint.exit);
        }
        return joint;
      }
    }
    return {add(), add()};
  }

  // The whole usage: an either of one branch per usage line (below sequences of one
  // child), or a single line.
  Piece build_usage(UsageNode const& usage) {
    UsageNode const* lines = &usage;
    while (lines->kind == UsageNode::Kind::sequence && lines->children.size() == 1)
      lines = &help_.nodes[lines->children.front()];
    if (lines->kind != UsageNode::Kind::either) {
      line_ = 1;
      return build(usage);
    }
    line_ = 0;
    Piece const joint{add(), add()};
    for (std::size_t i = 0; i < lines->children.size(); ++i) {
      line_ = LineSet{1} << (lines->children.size() > max_usage_lines ? 0 : i);
      Piece const branch = build(help_.nodes[lines->children[i]]);
      link(joint.entry, branch.entry);
      link(branch.exit, joint.exit);
    }
    return joint;
  }

  std::vector<NfaState> const& states() const { return states_; }
  std::size_t option_count() const { return option_count_; }

 private:
  std::size_t add() {
    states_.emplace_back();
    states_.back().tags = Tags(option_count_);
    states_.back().line = line_;
    return states_.size() - 1;
  }
  void link(std::size_t from, std::size_t to) { states_[from].empty_moves.push_back(to); }

  Piece leaf(UsageNode const& node) {
    Piece const piece{add(), add()};
    NfaState& from = states_[piece.entry];
    from.target = piece.exit;
    if (node.kind == UsageNode::Kind::command) {
      from.edge = NfaState::Edge::command;
      from.word = node.name;
    } else {
      from.edge = NfaState::Edge::argument;
      from.value = value_kind_of(node.name);
    }
    return piece;
  }

  // Children in order; with each_optional, every child may also be left out.
  Piece sequence(std::vector<std::size_t> const& children, bool each_optional) {
    std::size_t const entry = add();
    std::size_t last = entry;
    for (std::size_t const child : children) {
      Piece const piece = build(help_.nodes[child]);
      std::size_t const after = add();
      link(last, piece.entry);
      link(piece.exit, after);
      if (each_optional) link(last, after);
      last = after;
    }
    return {entry, last};
  }

  HelpModel const& help_;
  std::size_t option_count_;
  std::vector<NfaState> states_;
  LineSet line_ = 0;  // the line of the states being made
};

// For every state, the options on some way from it to the end of the usage.
std::vector<Tags> options_ahead(Nfa const& nfa) {
  auto const& states = nfa.states();
  std::vector<Tags> ahead;
  for (NfaState const& state : states) ahead.push_back(state.tags);
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t s = states.size(); s-- > 0;) {
      for (std::size_t const next : states[s].empty_moves) grew = ahead[s].merge(ahead[next]) || grew;
      if (states[s].target != no_state) grew = ahead[s].merge(ahead[states[s].target]) || grew;
    }
  }
  return ahead;
}

// A subset: the states reached, each with the options met on the ways to it.
using Subset = std::map<std::size_t, Tags>;

class SubsetConstruction {
 public:
  SubsetConstruction(Nfa const& nfa, CompletionModel& model)
      : nfa_(nfa), model_(model), ahead_(options_ahead(nfa)) {}

  void run(std::size_t start) {
    Subset first;
    first.emplace(start, nfa_.states()[start].tags);
    close(first);
    number_of(first);
    for (std::size_t done = 0; done < subsets_.size(); ++done) describe(done);
  }

 private:
  // Adds what empty moves reach, carrying the options met.
  void close(Subset& subset) const {
    std::vector<std::size_t> work;
    for (auto const& [state, tags] : subset) work.push_back(state);
    while (!work.empty()) {
      std::size_t const state = work.back();
      work.pop_back();
      for (std::size_t const next : nfa_.states()[state].empty_moves) {
        Tags reached = subset.at(state);
        reached.merge(nfa_.states()[next].tags);
        auto const [held, inserted] = subset.emplace(next, reached);
        if (inserted || held->second.merge(reached)) work.push_back(next);
      }
    }
  }

  // Where one positional word leads: through the command edges labelled word (when
  // given) and through every argument edge, since an argument takes any word.
  Subset step(Subset const& from, std::string const* word) const {
    Subset to;
    for (auto const& [state, tags] : from) {
      NfaState const& s = nfa_.states()[state];
      bool const takes = s.edge == NfaState::Edge::argument ||
                         (word && s.edge == NfaState::Edge::command && s.word == *word);
      if (!takes) continue;
      Tags reached = tags;
      reached.merge(nfa_.states()[s.target].tags);
      auto const [held, inserted] = to.emplace(s.target, reached);
      if (!inserted) held->second.merge(reached);
    }
    close(to);
    return to;
  }

  std::size_t number_of(Subset const& subset) {
    if (subset.empty()) return no_state;
    auto const [held, inserted] = numbers_.emplace(subset, subsets_.size());
    if (inserted) {
      if (subsets_.size() == max_completion_states)
        throw CompletionTooLarge("the usage has too many ways through it for a completion script");
      subsets_.push_back(subset);
      model_.states.emplace_back();
    }
    return held->second;
  }

  void describe(std::size_t number) {
    Subset const subset = subsets_[number];
    std::map<std::string, LineSet> words;
    std::vector<LineSet> option_lines(nfa_.option_count(), 0);
    CompletionState described;
    for (auto const& [state, tags] : subset) {
      NfaState const& s = nfa_.states()[state];
      if (s.edge == NfaState::Edge::command) words[s.word] |= s.line;
      if (s.edge == NfaState::Edge::argument && s.value == ValueKind::file) described.file_lines |= s.line;
      if (s.edge == NfaState::Edge::argument && s.value == ValueKind::directory) described.directory_lines |= s.line;
      for (std::size_t option = 0; option < nfa_.option_count(); ++option)
        if (tags.test(option) || ahead_[state].test(option)) option_lines[option] |= s.line;
    }
    for (auto const& [word, lines] : words) described.commands.push_back({word, number_of(step(subset, &word)), lines});
    described.other = number_of(step(subset, nullptr));
    for (std::size_t option = 0; option < nfa_.option_count(); ++option)
      if (option_lines[option] != 0) described.options.push_back({option, option_lines[option]});
    model_.states[number] = std::move(described);
  }

  Nfa const& nfa_;
  CompletionModel& model_;
  std::vector<Tags> const ahead_;
  std::vector<Subset> subsets_;
  std::map<Subset, std::size_t> numbers_;
};

}  // namespace

CompletionModel build_completion_model(HelpModel const& help) {
  CompletionModel model;
  model.program = help.program;
  model.options = help.options;
  for (OptionModel const& option : help.options) model.option_values.push_back(value_kind_of(option.argument_name));
  Nfa nfa(help, help.options.size());
  Nfa::Piece const usage = nfa.build_usage(help.usage());
  model.option_lines.assign(help.options.size(), 0);
  for (NfaState const& state : nfa.states())
    for (std::size_t option = 0; option < help.options.size(); ++option)
      if (state.tags.test(option)) model.option_lines[option] |= state.line;
  SubsetConstruction(nfa, model).run(usage.entry);
  return model;
}

}  // namespace corvel::cli
