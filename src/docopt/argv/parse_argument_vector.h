// Reading the argument vector into the flat list of leaves that matching consumes.
#ifndef CORVEL_SRC_DOCOPT_ARGV_PARSE_ARGUMENT_VECTOR_H
#define CORVEL_SRC_DOCOPT_ARGV_PARSE_ARGUMENT_VECTOR_H

#include "docopt/common/arena.h"
#include "docopt/usage/option_resolution.h"
#include "docopt/usage/option_table.h"
#include "docopt/usage/tokens.h"

#include <cstddef>
#include <vector>

namespace docopt {

// The argument leaves of a parse as matching and the result read them: a view of a
// list of any allocator, which must outlive it.
class ArgumentLeaves {
 public:
  ArgumentLeaves() noexcept = default;
  template <class Allocator>
  ArgumentLeaves(std::vector<ArgumentLeaf, Allocator> const& list) noexcept
      : data_(list.data()), size_(list.size()) {}

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  ArgumentLeaf const& operator[](std::size_t i) const noexcept { return data_[i]; }
  ArgumentLeaf const* begin() const noexcept { return data_; }
  ArgumentLeaf const* end() const noexcept { return data_ + size_; }

 private:
  ArgumentLeaf const* data_ = nullptr;
  std::size_t size_ = 0;
};

// One option occurrence per option (resolved against, and added to, the table) and one
// positional word per other argument, in the order of the arguments, each with the
// index of the argument it came from. "--" makes it and everything after it
// positional; with options_first, so does the first positional word. The list takes
// its memory from arena (the heap without one). Leaves tokens exhausted. Throws
// ParseError from option resolution, naming the index of the argument at fault.
ArenaVector<ArgumentLeaf> parse_argument_vector(Tokens& tokens, OptionTable& options, bool options_first,
                                                Arena* arena = nullptr);
// The same, appended to leaves, which on a ParseError keeps the leaves read before it
// (those of the faulty argument's earlier letters among them).
void parse_argument_vector(Tokens& tokens, OptionTable& options, bool options_first,
                           ArenaVector<ArgumentLeaf>& leaves);

}  // namespace docopt

#endif  // CORVEL_SRC_DOCOPT_ARGV_PARSE_ARGUMENT_VECTOR_H
