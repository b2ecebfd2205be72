// The usage becomes a nondeterministic automaton (one edge per command or argument, a
// state tagged with its group for each part that holds options only, empty moves for
// the brackets), and the automaton becomes deterministic by the subset construction,
// with the groups met on the way kept per member of a subset. Every step counts its
// work against a budget that grows with the help model, so that no help text, however
// hostile, costs more than a bounded multiple of its size: past the budget the model is
// refused.
#include "completion_model.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>

namespace corvel::cli {

// Turns a parsed usage into the deterministic automaton that the completion scripts walk.
// build_completion_model has Nfa lay out states for the usage, each marked with its usage line,
// and SubsetConstruction then explores which sets of those states a row of positional words can
// reach. Options consume no word: they are gathered as Tags along the way, and options_ahead
// supplies those that can still follow. Each distinct subset gets a number, which is its index in
// the model's states, and the start comes first so that it is state 0. Argument names are sorted
// into files and directories while the states are made.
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

// The work allowed (steps of the construction, and members of the subsets it keeps): a
// fixed part, and a part per node and option of the help model.
class Budget {
 public:
  explicit Budget(HelpModel const& help)
      : left_((std::uint64_t{1} << 21) + ((std::uint64_t{help.nodes.size()} + help.options.size()) << 8)) {}
  void spend(std::uint64_t units) {
    if (units > left_)
      throw CompletionTooLarge("the usage is too large for a completion script (the work to make one would grow "
                               "faster than the help text)");
    left_ -= units;
  }

 private:
  std::uint64_t left_;
};

// The groups met on a way, one bit per group.
class Tags {
 public:
  explicit Tags(std::size_t count = 0) : bits_((count + 63) / 64, 0) {}
  void set(std::size_t group) { bits_[group / 64] |= std::uint64_t{1} << (group % 64); }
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
  // Calls f(group) for every bit set in this or in other.
  template <typename F>
  void each_of_both(Tags const& other, F f) const {
    for (std::size_t i = 0; i < bits_.size(); ++i)
      for (std::uint64_t word = bits_[i] | other.bits_[i]; word != 0; word &= word - 1)
        f(i * 64 + static_cast<std::size_t>(__builtin_ctzll(word)));
  }
  std::size_t words() const { return bits_.size(); }
  bool operator<(Tags const& other) const { return bits_ < other.bits_; }
  bool operator==(Tags const& other) const { return bits_ == other.bits_; }

 private:
  std::vector<std::uint64_t> bits_;
};

// What each node of the usage holds, found once per node.
class NodeFacts {
 public:
  explicit NodeFacts(HelpModel const& help) : help_(help), facts_(help.nodes.size()) {}

  // Whether the node holds options only (no command, no argument).
  bool options_only(std::size_t id) { return fact(id).options_only; }
  // Whether the node holds a choice ("|").
  bool has_choice(std::size_t id) { return fact(id).has_choice; }

 private:
  struct Fact {
    bool known = false;
    bool options_only = true;
    bool has_choice = false;
  };
  Fact const& fact(std::size_t id) {
    if (facts_[id].known) return facts_[id];
    UsageNode const& node = help_.nodes[id];
    Fact found;
    found.options_only = node.kind != UsageNode::Kind::command && node.kind != UsageNode::Kind::argument;
    found.has_choice = node.kind == UsageNode::Kind::either;
    for (std::size_t const child : node.children) {
      Fact const& below = fact(child);
      found.options_only = found.options_only && below.options_only;
      found.has_choice = found.has_choice || below.has_choice;
    }
    found.known = true;
    return facts_[id] = found;
  }

  HelpModel const& help_;
  std::vector<Fact> facts_;
};

// The groups: one per node that holds options only and stands where the automaton meets
// it, with its options found once.
class Groups {
 public:
  Groups(HelpModel const& help, Budget& budget)
      : help_(help), budget_(budget), group_of_(help.nodes.size(), no_state), seen_(help.nodes.size(), 0),
        option_seen_(help.options.size(), 0) {}

  std::size_t group_of(std::size_t id) {
    if (group_of_[id] != no_state) return group_of_[id];
    std::uint32_t const stamp = static_cast<std::uint32_t>(groups_.size() + 1);
    std::vector<std::size_t> options;
    std::vector<std::size_t> work = {id};
    while (!work.empty()) {
      std::size_t const at = work.back();
      work.pop_back();
      if (seen_[at] == stamp) continue;
      seen_[at] = stamp;
      UsageNode const& node = help_.nodes[at];
      budget_.spend(1 + node.children.size());
      if (node.kind == UsageNode::Kind::option && option_seen_[node.option] != stamp) {
        option_seen_[node.option] = stamp;
        options.push_back(node.option);
      }
      for (std::size_t const child : node.children) work.push_back(child);
    }
    std::sort(options.begin(), options.end());
    groups_.push_back(std::move(options));
    return group_of_[id] = groups_.size() - 1;
  }

  std::vector<std::vector<std::size_t>>& all() { return groups_; }

 private:
  HelpModel const& help_;
  Budget& budget_;
  std::vector<std::size_t> group_of_;
  std::vector<std::uint32_t> seen_;         // by node: the stamp of the last group that visited it
  std::vector<std::uint32_t> option_seen_;  // by option: the same
  std::vector<std::vector<std::size_t>> groups_;
};

struct NfaState {
  enum class Edge { none, command, argument };
  std::vector<std::size_t> empty_moves;
  Edge edge = Edge::none;
  std::string word;                   // of a command edge
  ValueKind value = ValueKind::none;  // of an argument edge
  std::size_t target = no_state;
  std::size_t group = no_state;       // the group this state stands for, if any
  LineSet line = 0;                   // the line of the state; 0 for the joints between lines
};

class Nfa {
 public:
  Nfa(HelpModel const& help, NodeFacts& facts, Groups& groups, Budget& budget)
      : help_(help), facts_(facts), groups_(groups), budget_(budget) {}

  struct Piece {
    std::size_t entry, exit;
  };

  Piece build(std::size_t id) {
    UsageNode const& node = help_.nodes[id];
    if (facts_.options_only(id)) {
      std::size_t const state = add();
      states_[state].group = groups_.group_of(id);
      return {state, state};
    }
    switch (node.kind) {
      case UsageNode::Kind::command:
      case UsageNode::Kind::argument: return leaf(node);
      case UsageNode::Kind::option: break;  // options only, above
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
          Piece const branch = build(child);
          link(joint.entry, branch.entry);
          link(branch.exit, joint.exit);
        }
        return joint;
      }
    }
    return {add(), add()};
  }

  // The whole usage: an either of one branch per top-level alternative, or a single line.
  Piece build_usage() {
    std::vector<std::size_t> const lines = top_level_alternatives(help_);
    if (lines.size() == 1 && lines.front() == help_.root) {
      line_ = 1;
      return build(help_.root);
    }
    line_ = 0;
    Piece const joint{add(), add()};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      line_ = LineSet{1} << (lines.size() > max_top_level_alternatives ? 0 : i);
      Piece const branch = build(lines[i]);
      link(joint.entry, branch.entry);
      link(branch.exit, joint.exit);
    }
    return joint;
  }

  // The usage's top-level alternatives, its lines: the branches of the either below
  // sequences of one child, or the root alone. Not the usage lines of the help text:
  // "prog (a | b)" has two.
  static std::vector<std::size_t> top_level_alternatives(HelpModel const& help) {
    std::size_t id = help.root;
    while (help.nodes[id].kind == UsageNode::Kind::sequence && help.nodes[id].children.size() == 1)
      id = help.nodes[id].children.front();
    if (help.nodes[id].kind != UsageNode::Kind::either) return {help.root};
    return help.nodes[id].children;
  }

  std::vector<NfaState> const& states() const { return states_; }

 private:
  std::size_t add() {
    budget_.spend(1);
    states_.emplace_back();
    states_.back().line = line_;
    return states_.size() - 1;
  }
  void link(std::size_t from, std::size_t to) { states_[from].empty_moves.push_back(to); }

  Piece leaf(UsageNode const& node) {
    // Both states are made before the reference below is taken, because add may reallocate states_
    // and leave an earlier reference dangling.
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
      Piece const piece = build(child);
      std::size_t const after = add();
      link(last, piece.entry);
      link(piece.exit, after);
      if (each_optional) link(last, after);
      last = after;
    }
    return {entry, last};
  }

  HelpModel const& help_;
  NodeFacts& facts_;
  Groups& groups_;
  Budget& budget_;
  std::vector<NfaState> states_;
  LineSet line_ = 0;  // the line of the states being made
};

// The tags of a state: its own group.
Tags own_tags(NfaState const& state, std::size_t group_count) {
  Tags tags(group_count);
  if (state.group != no_state) tags.set(state.group);
  return tags;
}

// For every state, the groups on some way from it to the end of the usage.
std::vector<Tags> groups_ahead(std::vector<NfaState> const& states, std::size_t group_count, Budget& budget) {
  std::vector<Tags> ahead;
  for (NfaState const& state : states) ahead.push_back(own_tags(state, group_count));
  std::uint64_t const words = (group_count + 63) / 64;
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t s = states.size(); s-- > 0;) {
      budget.spend((states[s].empty_moves.size() + 1) * words);
      for (std::size_t const next : states[s].empty_moves) grew = ahead[s].merge(ahead[next]) || grew;
      if (states[s].target != no_state) grew = ahead[s].merge(ahead[states[s].target]) || grew;
    }
  }
  return ahead;
}

// A subset: the states reached, each with the groups met on the ways to it.
using Subset = std::map<std::size_t, Tags>;

class SubsetConstruction {
 public:
  SubsetConstruction(std::vector<NfaState> const& states, std::size_t group_count, std::size_t max_states,
                     CompletionModel& model, Budget& budget)
      : states_(states), group_count_(group_count), words_((group_count + 63) / 64), max_states_(max_states),
        model_(model), budget_(budget), ahead_(groups_ahead(states, group_count, budget)) {}

  void run(std::size_t start) {
    Subset first;
    first.emplace(start, own_tags(states_[start], group_count_));
    close(first);
    number_of(first);
    for (std::size_t done = 0; done < subsets_.size(); ++done) describe(done);
  }

 private:
  // Adds what empty moves reach, carrying the groups met.
  void close(Subset& subset) {
    std::vector<std::size_t> work;
    for (auto const& [state, tags] : subset) work.push_back(state);
    while (!work.empty()) {
      std::size_t const state = work.back();
      work.pop_back();
      for (std::size_t const next : states_[state].empty_moves) {
        budget_.spend(2 * words_ + 1);
        Tags reached = subset.at(state);
        if (states_[next].group != no_state) reached.set(states_[next].group);
        auto const [held, inserted] = subset.emplace(next, reached);
        if (inserted || held->second.merge(reached)) work.push_back(next);
      }
    }
  }

  using Members = std::vector<Subset::value_type const*>;

  // Where one positional word leads: through the command edges labelled with it (given
  // as commands) and through every argument edge, since an argument takes any word.
  Subset step(Members const& commands, Members const& arguments) {
    Subset to;
    for (Members const* members : {&commands, &arguments}) {
      for (Subset::value_type const* member : *members) {
        budget_.spend(2 * words_ + 1);
        std::size_t const target = states_[member->first].target;
        Tags reached = member->second;
        if (states_[target].group != no_state) reached.set(states_[target].group);
        auto const [held, inserted] = to.emplace(target, reached);
        if (!inserted) held->second.merge(reached);
      }
    }
    close(to);
    return to;
  }

  std::size_t number_of(Subset subset) {
    if (subset.empty()) return no_state;
    budget_.spend(subset.size() * (words_ + 1));
    auto const [held, inserted] = numbers_.emplace(std::move(subset), subsets_.size());
    if (inserted) {
      if (subsets_.size() == max_states_)
        throw CompletionTooLarge("the usage has too many ways through it for a completion script");
      subsets_.push_back(&held->first);
      model_.states.emplace_back();
    }
    return held->second;
  }

  void describe(std::size_t number) {
    Subset const& subset = *subsets_[number];
    std::map<std::string, std::pair<LineSet, Members>> words;  // command word -> its lines and members
    Members arguments;
    std::map<std::size_t, LineSet> group_lines;
    CompletionState described;
    for (auto const& member : subset) {
      auto const& [state, tags] = member;
      NfaState const& s = states_[state];
      budget_.spend(words_ + 1);
      if (s.edge == NfaState::Edge::command) {
        auto& entry = words[s.word];
        entry.first |= s.line;
        entry.second.push_back(&member);
      }
      if (s.edge == NfaState::Edge::argument) {
        arguments.push_back(&member);
        if (s.value == ValueKind::file) described.file_lines |= s.line;
        if (s.value == ValueKind::directory) described.directory_lines |= s.line;
        if (s.value == ValueKind::none) described.free_lines |= s.line;
      }
      tags.each_of_both(ahead_[state], [&](std::size_t group) {
        budget_.spend(1);
        group_lines[group] |= s.line;
      });
    }
    for (auto const& [word, entry] : words)
      described.commands.push_back({word, number_of(step(entry.second, arguments)), entry.first});
    described.other = number_of(step({}, arguments));
    for (auto const& [group, lines] : group_lines)
      if (lines != 0 && !model_.groups[group].empty()) described.groups.push_back({group, lines});
    model_.states[number] = std::move(described);
  }

  std::vector<NfaState> const& states_;
  std::size_t group_count_;
  std::uint64_t words_;
  std::size_t max_states_;
  CompletionModel& model_;
  Budget& budget_;
  std::vector<Tags> const ahead_;
  std::vector<Subset const*> subsets_;  // by number, into numbers_
  std::map<Subset, std::size_t> numbers_;
};

// The options that stand once in a line, in a branch of a choice that nothing repeats.
// The walk goes down every place of the usage, except into the parts of options only
// that hold no choice (such as "[options]"), whose options count as standing elsewhere
// on the line; so it costs what the usage's text does.
class ChoiceWalk {
 public:
  ChoiceWalk(HelpModel const& help, NodeFacts& facts, Groups& groups, Budget& budget)
      : help_(help), facts_(facts), groups_(groups), budget_(budget) {}

  std::vector<ExclusiveOption> run() {
    std::vector<std::size_t> const lines = Nfa::top_level_alternatives(help_);
    if (lines.size() > max_top_level_alternatives) return {};
    std::vector<ExclusiveOption> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      occurrences_.clear();
      elsewhere_.clear();
      candidates_.clear();
      walk(lines[i], false);
      for (ExclusiveOption candidate : candidates_) {
        if (occurrences_[candidate.option] != 1 || stands_elsewhere(candidate.option)) continue;
        candidate.line = LineSet{1} << i;
        found.push_back(candidate);
      }
    }
    return found;
  }

 private:
  void walk(std::size_t id, bool repeated) {
    UsageNode const& node = help_.nodes[id];
    budget_.spend(1 + stack_.size());
    if (facts_.options_only(id) && !facts_.has_choice(id)) {
      if (node.kind == UsageNode::Kind::option) {
        ++occurrences_[node.option];
        for (auto const& [choice, branch] : stack_) candidates_.push_back({node.option, choice, branch, 0});
      } else {
        elsewhere_.push_back(groups_.group_of(id));
      }
      return;
    }
    if (node.kind == UsageNode::Kind::either && !repeated) {
      std::size_t const choice = choices_++;
      for (std::size_t branch = 0; branch < node.children.size(); ++branch) {
        stack_.emplace_back(choice, branch);
        walk(node.children[branch], repeated);
        stack_.pop_back();
      }
      return;
    }
    for (std::size_t const child : node.children) walk(child, repeated || node.kind == UsageNode::Kind::one_or_more);
  }

  bool stands_elsewhere(std::size_t option) {
    for (std::size_t const group : elsewhere_) {
      auto const& options = groups_.all()[group];
      budget_.spend(1);
      if (std::binary_search(options.begin(), options.end(), option)) return true;
    }
    return false;
  }

  HelpModel const& help_;
  NodeFacts& facts_;
  Groups& groups_;
  Budget& budget_;
  std::size_t choices_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> stack_;  // the choices above, and the branch taken
  std::map<std::size_t, std::size_t> occurrences_;          // option -> places on the line
  std::vector<std::size_t> elsewhere_;                      // groups walked past on the line
  std::vector<ExclusiveOption> candidates_;
};

}  // namespace

std::vector<std::pair<std::size_t, LineSet>> allowed_options(CompletionModel const& model,
                                                             CompletionState const& state) {
  std::map<std::size_t, LineSet> lines;
  for (CompletionState::AllowedGroup const& allowed : state.groups)
    for (std::size_t const option : model.groups[allowed.group]) lines[option] |= allowed.lines;
  return {lines.begin(), lines.end()};
}

CompletionModel build_completion_model(HelpModel const& help) {
  CompletionModel model;
  model.program = help.program;
  model.options = help.options;
  for (OptionModel const& option : help.options) model.option_values.push_back(value_kind_of(option.argument_name));
  Budget budget(help);
  NodeFacts facts(help);
  Groups groups(help, budget);
  Nfa nfa(help, facts, groups, budget);
  Nfa::Piece const usage = nfa.build_usage();
  model.exclusive = ChoiceWalk(help, facts, groups, budget).run();
  model.groups = std::move(groups.all());
  model.option_lines.assign(help.options.size(), 0);
  for (NfaState const& state : nfa.states()) {
    if (state.group == no_state) continue;
    for (std::size_t const option : model.groups[state.group]) model.option_lines[option] |= state.line;
  }
  std::size_t const lines = Nfa::top_level_alternatives(help).size();
  SubsetConstruction(nfa.states(), model.groups.size(), max_completion_states * std::max<std::size_t>(1, lines),
                     model, budget)
      .run(usage.entry);
  return model;
}

}  // namespace corvel::cli
