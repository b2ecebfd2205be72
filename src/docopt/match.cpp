// Matching a pattern tree against the leaves of the argument vector.
//
// Matching is greedy and never backtracks: every node commits to one outcome. A node
// that fails leaves the caller's lists exactly as they were, and no leaf object that
// the caller can see is ever changed.
//
// The lists are not copied for every attempt. One call of match() works on a state
// built once from the caller's lists and records every change in an undo log: a node
// that fails undoes its changes, and an Either undoes each alternative after trying it
// and replays the changes of the one it chooses. The caller's lists are rewritten only
// when the whole match succeeds.
//
// The left list is never reordered, only thinned out, and every leaf takes the first
// element left of its sort: an argument or command the first positional word, an
// option the first leaf of its name. So each sort is read through a cursor that only
// moves past consumed elements, and consuming is marking an element as gone.
//
// Collected entries that this state made itself (every entry but the option leaves of
// the argument vector and what the caller passed in) are private until the match ends,
// so counters are raised in place and list entries grow in a buffer of words that
// becomes their value at the end; changes to anything else replace the entry.
//
// Everything a change made (a new entry, its words, a saved value) is held by the
// change or by the entry itself, so an attempt that is undone and dropped releases it
// at once: memory follows the changes alive, not every attempt ever made.
#include "docopt/pattern.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace docopt {

namespace {

using MatchResult = std::pair<std::size_t, std::shared_ptr<LeafPattern>>;

constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);

// The elements of one sort, in left-list order, read from the first that is not gone.
struct Sort {
  std::vector<std::uint32_t> elements;
  std::uint32_t cursor = 0;
};

struct Slot {
  std::shared_ptr<LeafPattern> leaf;
  bool owned = false;       // made by this state: nobody else can see it
  bool collecting = false;  // an owned list entry: its value is words, set at the end
  std::vector<std::string> words;
};

// Names to numbers: a short list while there are few names, beyond that an open-address
// hash table (linear probing, at most half full) of numbers and hash bits only, which
// keeps a look-up to about one cache line even among hundreds of thousands of names.
// The name of a number comes from name_of; names must not change while indexed.
template <typename NameOf>
class NameIndex {
 public:
  explicit NameIndex(NameOf name_of) : name_of_(name_of) {}

  std::uint32_t find(std::string_view name) const {
    if (table_.empty()) {
      for (std::uint32_t id : list_)
        if (name_of_(id) == name) return id;
      return none;
    }
    return table_[place_of(name, hash(name))].id;
  }

  // name must not be in the index yet.
  void insert(std::string_view name, std::uint32_t id) {
    if (table_.empty() && list_.size() < few) {
      list_.push_back(id);
      return;
    }
    if (2 * (used_ + 1) > table_.size()) grow();
    std::uint32_t const h = hash(name);
    table_[place_of(name, h)] = Entry{id, h};
    ++used_;
  }

  void erase(std::string_view name) {
    if (table_.empty()) {
      for (auto& id : list_) {
        if (name_of_(id) != name) continue;
        id = list_.back();
        list_.pop_back();
        return;
      }
      return;
    }
    std::size_t i = place_of(name, hash(name));
    if (table_[i].id == none) return;
    --used_;
    // Moves later entries of the probe run back into the gap, so that no run is cut.
    std::size_t const mask = table_.size() - 1;
    for (std::size_t j = (i + 1) & mask; table_[j].id != none; j = (j + 1) & mask) {
      std::size_t const home = table_[j].hash & mask;
      bool const movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
      if (!movable) continue;
      table_[i] = table_[j];
      i = j;
    }
    table_[i] = Entry{};
  }

 private:
  struct Entry {
    std::uint32_t id = none;  // none: an empty place
    std::uint32_t hash = 0;
  };
  static constexpr std::size_t few = 8;

  static std::uint32_t hash(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(name));
  }

  // The place that holds name, or the empty place where it belongs.
  std::size_t place_of(std::string_view name, std::uint32_t h) const {
    std::size_t const mask = table_.size() - 1;
    std::size_t i = h & mask;
    while (table_[i].id != none && (table_[i].hash != h || name_of_(table_[i].id) != name)) i = (i + 1) & mask;
    return i;
  }

  void grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.empty() ? 4 * few : 2 * old.size(), Entry{});
    std::size_t const mask = table_.size() - 1;
    auto const put = [&](Entry const& entry) {
      std::size_t i = entry.hash & mask;
      while (table_[i].id != none) i = (i + 1) & mask;
      table_[i] = entry;
    };
    for (Entry const& entry : old)
      if (entry.id != none) put(entry);
    for (std::uint32_t id : list_) put(Entry{id, hash(name_of_(id))});
    used_ += list_.size();
    list_.clear();
  }

  NameOf name_of_;
  std::vector<std::uint32_t> list_;
  std::vector<Entry> table_;
  std::size_t used_ = 0;  // entries in table_
};

class MatchState {
 public:
  MatchState(PatternList& left, LeafList& collected) : left_(left), collected_(collected) {
    std::size_t const n = left.size();
    gone_.assign(n, false);
    remaining_ = n;
    sort_of_.assign(n, none);
    for (std::size_t i = 0; i < n; ++i) {
      Pattern const* node = left[i].get();
      if (node->is_argument()) positional_.elements.push_back(static_cast<std::uint32_t>(i));
      if (node->is_branch()) continue;
      std::string const& name = static_cast<LeafPattern const*>(node)->name();
      std::uint32_t sort = sort_names_.find(name);
      if (sort == none) {
        // A sort is named by its first element, so that one goes in before the name.
        sort = static_cast<std::uint32_t>(named_.size());
        named_.emplace_back();
        named_.back().elements.push_back(static_cast<std::uint32_t>(i));
        sort_names_.insert(name, sort);
      } else {
        named_[sort].elements.push_back(static_cast<std::uint32_t>(i));
      }
      sort_of_[i] = sort;
    }
    slots_.reserve(collected.size() + 4);
    for (auto const& leaf : collected) push_slot(Slot{leaf, false, false, {}});
    log_.reserve(16);
  }

  bool match(Pattern const& node) {
    switch (node.kind()) {
      case Pattern::Kind::Argument:
      case Pattern::Kind::Command:
      case Pattern::Kind::Option:
        return match_leaf(static_cast<LeafPattern const&>(node));
      case Pattern::Kind::Required:
        return match_all(static_cast<BranchPattern const&>(node).children());
      case Pattern::Kind::Optional:
      case Pattern::Kind::OptionsShortcut:
        for (auto const& child : static_cast<BranchPattern const&>(node).children()) match(*child);
        return true;
      case Pattern::Kind::OneOrMore:
        return match_repeated(static_cast<BranchPattern const&>(node).children());
      case Pattern::Kind::Either:
        return match_best(static_cast<BranchPattern const&>(node).children());
    }
    return false;
  }

  // Writes the outcome of a successful match into the caller's lists.
  void commit() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < left_.size(); ++i)
      if (!gone_[i]) left_[kept++] = std::move(left_[i]);
    left_.resize(kept);
    LeafList collected;
    collected.reserve(slots_.size());
    for (auto& slot : slots_) {
      if (slot.collecting) slot.leaf->set_value(value(std::move(slot.words)));
      collected.push_back(std::move(slot.leaf));
    }
    collected_ = std::move(collected);
  }

 private:
  // One undoable change. Undoing and replaying both swap the saved state with the
  // current one, so an entry can be undone and replayed any number of times. What a
  // change keeps aside lives in held, made only when there is something to keep, so
  // that the common changes (consuming, appending, counting, adding words) are small.
  struct Held {
    Slot slot;    // Append, Replace: the entry not in place. AddWords: the undone words
    value saved;  // SetValue: the value not in place
  };
  struct Change {
    enum class Type : std::uint8_t { Consume, Append, Replace, SetValue, CountUp, AddWords };
    explicit Change(Type t) : type(t) {}

    Type type;
    bool undone = false;  // CountUp: whether the change is undone
    std::uint32_t index = 0;  // element of left, or slot of collected
    // Consume: the positional and the named cursor. AddWords: a is the number of words.
    std::uint32_t a = 0;
    std::uint32_t b = none;
    std::unique_ptr<Held> held;

    Held& hold() {
      if (!held) held = std::make_unique<Held>();
      return *held;
    }
  };


 public:
  // The failure of the root's own sequence, and of any sequence in it that is only
  // ever in sequences, fails the whole match, which drops the state: such sequences
  // need not undo anything, and outside all other sequences and alternatives nothing
  // is logged.
  bool match_root(Pattern const& node) {
    if (node.kind() != Pattern::Kind::Required) return match(node);
    for (auto const& child : static_cast<BranchPattern const&>(node).children())
      if (!match_root(*child)) return false;
    return true;
  }

 private:
  // Changes are logged while a node that may have to undo them is matching; once the
  // last such node is done, none will be undone and the log is emptied.
  class UndoFrame {
   public:
    explicit UndoFrame(MatchState& state) : state_(state) { ++state_.open_frames_; }
    UndoFrame(UndoFrame const&) = delete;
    UndoFrame& operator=(UndoFrame const&) = delete;
    ~UndoFrame() {
      if (--state_.open_frames_ == 0) state_.log_.clear();
    }

   private:
    MatchState& state_;
  };

  void record(Change&& change) {
    if (open_frames_ > 0) log_.push_back(std::move(change));
  }

  bool match_all(PatternList const& children) {
    UndoFrame const frame(*this);
    std::size_t const mark = log_.size();
    for (auto const& child : children) {
      if (!match(*child)) {
        undo_to(mark, nullptr);
        return false;
      }
    }
    return true;
  }

  // A pass matches all children in order. Repetition ends when a pass fails or consumes
  // nothing; a failed pass has undone itself. A pass that consumed nothing collected
  // nothing either, and the next one would start from the same lists and do the same,
  // so even after the first pass nothing is gained by another (nested repetitions
  // would otherwise double their passes at every level).
  bool match_repeated(PatternList const& children) {
    bool matched_once = false;
    while (true) {
      std::size_t const before = remaining_;
      if (!match_pass(children)) break;
      matched_once = true;
      if (remaining_ == before) break;
    }
    return matched_once;
  }

  // Whether a pass is only a function of the left list: a pass that consumes nothing
  // collects nothing. So a pass that failed or consumed nothing ends the same way when
  // it is tried again on the same left list, and is not tried again: a repetition
  // around a repetition tries the inner one's last pass once more after each of its
  // own passes, and nested d deep that would cost d * d.
  // Versions only grow, so only passes known at the current version can be met again,
  // and those of older versions are forgotten.
  bool match_pass(PatternList const& children) {
    std::uint64_t const version = left_version_;
    if (known_version_ == version) {
      auto const known = known_passes_.find(&children);
      if (known != known_passes_.end()) return known->second;
    }
    std::size_t const before = remaining_;
    bool const matched = children.size() == 1 ? match(*children.front()) : match_all(children);
    if (matched && remaining_ != before) return true;
    // Nothing consumed, so the version is where it was unless an attempt in the pass
    // consumed and gave back; then it is only known for that old version, which is gone.
    if (left_version_ != version) return matched;
    if (known_version_ != version) {
      known_passes_.clear();
      known_version_ = version;
    }
    known_passes_[&children] = matched;
    return matched;
  }

  // The alternative that leaves the fewest elements wins; the first one on a tie.
  bool match_best(PatternList const& children) {
    UndoFrame const frame(*this);
    std::size_t const mark = log_.size();
    bool found = false;
    std::size_t best_remaining = 0;
    std::vector<Change> best;
    for (auto const& child : children) {
      if (!match(*child)) continue;
      if (!found || remaining_ < best_remaining) {
        found = true;
        best_remaining = remaining_;
        best.clear();
        undo_to(mark, &best);
      } else {
        undo_to(mark, nullptr);
      }
    }
    if (!found) return false;
    for (auto& change : best) {
      toggle(change);
      log_.push_back(std::move(change));
    }
    return true;
  }

  // Undoes the changes after mark; with keep, hands them over in their original order,
  // otherwise drops them with all they hold.
  void undo_to(std::size_t mark, std::vector<Change>* keep) {
    for (std::size_t i = log_.size(); i > mark; --i) {
      if (keep)
        toggle(log_[i - 1]);
      else
        undo_for_good(log_[i - 1]);
    }
    if (keep) {
      keep->reserve(log_.size() - mark);
      for (std::size_t i = mark; i < log_.size(); ++i) keep->push_back(std::move(log_[i]));
    }
    log_.erase(log_.begin() + static_cast<std::ptrdiff_t>(mark), log_.end());
  }

  // Undoes a change that will not be replayed: what it made is dropped, not kept aside.
  void undo_for_good(Change& change) {
    switch (change.type) {
      case Change::Type::Append:
        pop_slot();
        break;
      case Change::Type::AddWords: {
        std::vector<std::string>& buffer = slots_[change.index].words;
        buffer.erase(buffer.end() - static_cast<std::ptrdiff_t>(change.a), buffer.end());
        break;
      }
      default:
        toggle(change);
        break;
    }
  }

  void toggle(Change& change) {
    switch (change.type) {
      case Change::Type::Consume: {
        std::uint32_t const e = change.index;
        ++left_version_;
        gone_[e] = !gone_[e];
        remaining_ += gone_[e] ? std::size_t(-1) : 1;
        std::swap(positional_.cursor, change.a);
        if (sort_of_[e] != none) std::swap(named_[sort_of_[e]].cursor, change.b);
        break;
      }
      case Change::Type::Append:
        if (change.held) {
          push_slot(std::move(change.held->slot));
          change.held.reset();
        } else {
          change.hold().slot = pop_slot();
        }
        break;
      case Change::Type::Replace:
        std::swap(slots_[change.index], change.held->slot);
        break;
      case Change::Type::SetValue: {
        LeafPattern& leaf = *slots_[change.index].leaf;
        value current = leaf.get_value();
        leaf.set_value(std::move(change.held->saved));
        change.held->saved = std::move(current);
        break;
      }
      case Change::Type::CountUp: {
        LeafPattern& leaf = *slots_[change.index].leaf;
        leaf.set_value(value(leaf.get_value().as_long() + (change.undone ? 1 : -1)));
        change.undone = !change.undone;
        break;
      }
      case Change::Type::AddWords: {
        std::vector<std::string>& buffer = slots_[change.index].words;
        auto const from = buffer.end() - static_cast<std::ptrdiff_t>(change.a);
        if (!change.held) {
          // Undo: move the added words aside.
          change.hold().slot.words.assign(std::make_move_iterator(from), std::make_move_iterator(buffer.end()));
          buffer.erase(from, buffer.end());
        } else {
          std::vector<std::string>& stash = change.held->slot.words;
          buffer.insert(buffer.end(), std::make_move_iterator(stash.begin()), std::make_move_iterator(stash.end()));
          change.held.reset();
        }
        break;
      }
    }
  }

  // ---- consuming -----------------------------------------------------------------------

  static std::uint32_t first_present(Sort const& sort, std::vector<bool> const& gone) {
    std::uint32_t c = sort.cursor;
    while (c < sort.elements.size() && gone[sort.elements[c]]) ++c;
    return c;
  }

  // The first positional word not yet consumed, or none.
  std::uint32_t first_positional() const {
    std::uint32_t const c = positional_.cursor;
    return c < positional_.elements.size() ? positional_.elements[c] : none;
  }

  std::uint32_t first_named(std::string const& name) const {
    std::uint32_t const id = sort_names_.find(name);
    if (id == none) return none;
    Sort const& sort = named_[id];
    return sort.cursor < sort.elements.size() ? sort.elements[sort.cursor] : none;
  }

  void consume(std::uint32_t e) {
    Change change{Change::Type::Consume};
    change.index = e;
    change.a = positional_.cursor;
    gone_[e] = true;
    ++left_version_;
    --remaining_;
    positional_.cursor = first_present(positional_, gone_);
    if (sort_of_[e] != none) {
      Sort& sort = named_[sort_of_[e]];
      change.b = sort.cursor;
      sort.cursor = first_present(sort, gone_);
    }
    record(std::move(change));
  }

  // ---- collecting ----------------------------------------------------------------------

  // The first entry with the name, or none.
  std::uint32_t earlier_entry(std::string const& name) const { return entry_names_.find(name); }

  void push_slot(Slot slot) {
    std::string const& name = slot.leaf->name();
    if (entry_names_.find(name) == none) entry_names_.insert(name, static_cast<std::uint32_t>(slots_.size()));
    slots_.push_back(std::move(slot));
  }

  Slot pop_slot() {
    std::string const& name = slots_.back().leaf->name();
    if (entry_names_.find(name) == slots_.size() - 1) entry_names_.erase(name);
    Slot slot = std::move(slots_.back());
    slots_.pop_back();
    return slot;
  }

  void append(Slot slot) {
    push_slot(std::move(slot));
    record(Change{Change::Type::Append});
  }

  void replace(std::uint32_t index, Slot slot) {
    Change change{Change::Type::Replace};
    change.index = index;
    change.hold().slot = std::move(slots_[index]);
    slots_[index] = std::move(slot);
    record(std::move(change));
  }

  // What a matched leaf is made of before it is collected: for an option the very
  // element of left, for an argument or command a new leaf of the pattern's class with
  // the pattern's name. The new leaf is made only when it is collected as it is.
  struct Matched {
    LeafPattern const* pattern;
    std::shared_ptr<LeafPattern> element;  // options only
    value const* word;                     // arguments only: the positional word's value

    value const& get_value() const {
      static value const yes(true);
      if (element) return element->get_value();
      return pattern->kind() == Pattern::Kind::Command ? yes : *word;
    }
    std::shared_ptr<LeafPattern> with_value(value v) const {
      if (element) return element->with_value(std::move(v));
      if (pattern->kind() == Pattern::Kind::Command) return std::make_shared<Command>(pattern->name(), std::move(v));
      return std::make_shared<Argument>(pattern->name(), std::move(v));
    }
    Slot as_is() const {
      if (element) return Slot{element, false, false, {}};
      return Slot{with_value(get_value()), true, false, {}};
    }
  };

  void record_count(Matched const& matched, std::string const& name) {
    std::uint32_t const earlier = earlier_entry(name);
    if (earlier == none) {
      append(Slot{matched.with_value(value(1L)), true, false, {}});
      return;
    }
    Slot& slot = slots_[earlier];
    bool const counted = !slot.collecting && slot.leaf->get_value().is_long();
    long const count = counted ? slot.leaf->get_value().as_long() + 1 : 1;
    if (slot.owned && counted) {
      Change change{Change::Type::CountUp};
      change.index = earlier;
      slot.leaf->set_value(value(count));
      record(std::move(change));
    } else if (slot.owned && !slot.collecting) {
      Change change{Change::Type::SetValue};
      change.index = earlier;
      change.hold().saved = value(count);
      toggle(change);
      record(std::move(change));
    } else {
      replace(earlier, Slot{slot.leaf->with_value(value(count)), true, false, {}});
    }
  }

  void record_words(Matched const& matched, std::string const& name) {
    value const& v = matched.get_value();
    std::uint32_t const earlier = earlier_entry(name);
    if (earlier != none && slots_[earlier].collecting) {
      // An owned list entry grows in place.
      std::vector<std::string>& buffer = slots_[earlier].words;
      std::size_t const before = buffer.size();
      if (v.is_string_list()) {
        buffer.insert(buffer.end(), v.as_string_list().begin(), v.as_string_list().end());
      } else if (v.is_string()) {
        buffer.push_back(v.as_string());
      }
      if (buffer.size() == before) return;
      Change change{Change::Type::AddWords};
      change.index = earlier;
      change.a = static_cast<std::uint32_t>(buffer.size() - before);
      record(std::move(change));
      return;
    }
    std::vector<std::string> words;
    if (earlier != none && slots_[earlier].leaf->get_value().is_string_list())
      words = slots_[earlier].leaf->get_value().as_string_list();
    if (v.is_string_list()) {
      words.insert(words.end(), v.as_string_list().begin(), v.as_string_list().end());
    } else if (v.is_string()) {
      words.push_back(v.as_string());
    }
    // The entry's value is set from its words when the match ends.
    if (earlier == none)
      append(Slot{matched.with_value(value()), true, true, std::move(words)});
    else
      replace(earlier, Slot{slots_[earlier].leaf->with_value(value()), true, true, std::move(words)});
  }

  bool match_leaf(LeafPattern const& pattern) {
    Matched matched{&pattern, nullptr, nullptr};
    std::uint32_t e = none;
    switch (pattern.kind()) {
      case Pattern::Kind::Argument:
        e = first_positional();
        if (e == none) return false;
        matched.word = &static_cast<LeafPattern const&>(*left_[e]).get_value();
        break;
      case Pattern::Kind::Command: {
        e = first_positional();
        if (e == none) return false;
        value const& word = static_cast<LeafPattern const&>(*left_[e]).get_value();
        if (!word.is_string() || word.as_string() != pattern.name()) return false;
        break;
      }
      default:
        e = first_named(pattern.name());
        if (e == none) return false;
        matched.element = std::static_pointer_cast<LeafPattern>(left_[e]);
        break;
    }
    consume(e);
    value const& own = pattern.get_value();
    if (own.is_long())
      record_count(matched, pattern.name());
    else if (own.is_string_list())
      record_words(matched, pattern.name());
    else
      append(matched.as_is());
    return true;
  }

  PatternList& left_;
  LeafList& collected_;

  std::vector<bool> gone_;
  std::size_t remaining_ = 0;
  // Raised whenever an element is consumed or given back: equal versions, equal lists.
  std::uint64_t left_version_ = 0;
  // The outcomes of the passes known at known_version_, by the repeated children.
  std::uint64_t known_version_ = static_cast<std::uint64_t>(-1);
  std::unordered_map<PatternList const*, bool> known_passes_;
  Sort positional_;
  std::vector<Sort> named_;
  std::vector<std::uint32_t> sort_of_;  // the named sort of each element, or none
  struct SortName {
    MatchState const* state;
    std::string_view operator()(std::uint32_t sort) const {
      return static_cast<LeafPattern const&>(*state->left_[state->named_[sort].elements.front()]).name();
    }
  };
  NameIndex<SortName> sort_names_{SortName{this}};  // the names of the named sorts

  std::vector<Slot> slots_;
  struct EntryName {
    MatchState const* state;
    std::string_view operator()(std::uint32_t slot) const { return state->slots_[slot].leaf->name(); }
  };
  NameIndex<EntryName> entry_names_{EntryName{this}};  // the first entry of each name in slots_
  std::vector<Change> log_;
  std::size_t open_frames_ = 0;  // UndoFrames alive
};

bool match_node(Pattern const& node, PatternList& left, LeafList& collected) {
  MatchState state(left, collected);
  if (!state.match_root(node)) return false;
  state.commit();
  return true;
}

}  // namespace

bool LeafPattern::match(PatternList& left, LeafList& collected) const { return match_node(*this, left, collected); }
bool Required::match(PatternList& left, LeafList& collected) const { return match_node(*this, left, collected); }
bool Optional::match(PatternList& left, LeafList& collected) const { return match_node(*this, left, collected); }
bool OneOrMore::match(PatternList& left, LeafList& collected) const { return match_node(*this, left, collected); }
bool Either::match(PatternList& left, LeafList& collected) const { return match_node(*this, left, collected); }

MatchResult Argument::match_one(PatternList const& left) const {
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (left[i]->is_argument())
      return {i, std::make_shared<Argument>(name(), static_cast<LeafPattern const&>(*left[i]).get_value())};
  }
  return {0, nullptr};
}

MatchResult Command::match_one(PatternList const& left) const {
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (!left[i]->is_argument()) continue;
    value const& word = static_cast<LeafPattern const&>(*left[i]).get_value();
    if (word.is_string() && word.as_string() == name()) return {i, std::make_shared<Command>(name(), value(true))};
    break;  // a command only ever looks at the first positional word
  }
  return {0, nullptr};
}

MatchResult Option::match_one(PatternList const& left) const {
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (left[i]->is_branch()) continue;
    auto const& leaf = static_cast<LeafPattern const&>(*left[i]);
    if (leaf.name() == name()) return {i, std::static_pointer_cast<LeafPattern>(left[i])};
  }
  return {0, nullptr};
}

}  // namespace docopt
