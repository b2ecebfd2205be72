// The token stream.
#include "docopt/usage/tokens.h"

#include "docopt/common/arena.h"

#include <new>
#include <stdexcept>

namespace docopt {

Tokens::Tokens(std::vector<std::string_view> tokens, bool parsing_arguments)
    : tokens_(std::move(tokens)), parsing_arguments_(parsing_arguments) {
  seal();
}

// The array has one slot more than there are arguments, in the arena or in tokens_: two arguments
// make three views, with end_ at the third.
Tokens::Tokens(std::vector<std::string> const& arguments, Arena* arena) : parsing_arguments_(true) {
  std::size_t const count = arguments.size();
  std::string_view* views = nullptr;
  if (arena != nullptr) {
    views = static_cast<std::string_view*>(
        arena->allocate((count + 1) * sizeof(std::string_view), alignof(std::string_view)));
  } else {
    tokens_.resize(count + 1);
    views = tokens_.data();
  }
  // Arena memory holds no objects yet, so each view is constructed in place; it points at the
  // argument's own characters.
  for (std::size_t i = 0; i < count; ++i) new (views + i) std::string_view(arguments[i]);
  new (views + count) std::string_view();
  first_ = next_ = views;
  end_ = views + count;
}

void Tokens::throw_past_end() { throw std::out_of_range("Tokens::take past the end"); }

void Tokens::seal() {
  // Appending can move the storage, so the pointers are taken only afterwards.
  tokens_.emplace_back();
  first_ = next_ = tokens_.data();
  end_ = next_ + tokens_.size() - 1;
}

}  // namespace docopt
