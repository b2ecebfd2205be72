// docopt::value: the tagged value carried by every option, argument and command,
// and by the entries of a parse result.
#ifndef DOCOPT_DOCOPT_VALUE_H
#define DOCOPT_DOCOPT_VALUE_H

#include <corvel/export.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace docopt {

// Holds one of four kinds of data, or nothing, in a single slot: kind_ records which member of the
// union is alive, and the other operations rely on that record. Constructors build the matching
// member in place, release() destroys it, and adopt_payload() moves one in from another value, so
// kind_ and payload_ must change together. The typed reads check the kind first and throw on a
// mismatch, while equality and the hash switch on it directly.
class value {
 public:
  // The numbers double as indexes into the name table of kind_name, so a new kind needs a new name
  // and a wider bound there.
  enum class Kind : std::int32_t { Empty = 0, Bool = 1, Long = 2, String = 3, StringList = 4 };

  value() noexcept : kind_(Kind::Empty) {}
  value(bool flag) noexcept : kind_(Kind::Bool) { payload_.flag = flag; }
  value(long number) noexcept : kind_(Kind::Long) { payload_.number = number; }
  // Without these two, a string literal would convert to bool and an int would be
  // ambiguous between bool and long.
  value(int number) noexcept : value(static_cast<long>(number)) {}
  value(char const* text) : value(std::string(text)) {}
  value(std::string text) : kind_(Kind::String) { new (&payload_.text) std::string(std::move(text)); }
  value(std::vector<std::string> list) : kind_(Kind::StringList) {
    new (&payload_.list) std::vector<std::string>(std::move(list));
  }

  value(value const& other);
  value(value&& other) noexcept;
  value& operator=(value const& other);
  value& operator=(value&& other) noexcept;
  ~value() { release(); }

  Kind kind() const noexcept { return kind_; }
  // Tells whether there is a value, not whether it is true: value(false) and value(0) both test as
  // true here.
  explicit operator bool() const noexcept { return kind_ != Kind::Empty; }

  bool as_bool() const;
  long as_long() const;
  std::string const& as_string() const;
  std::vector<std::string> const& as_string_list() const;

  // Equality and hashing look at the payload through these.
  bool is_bool() const noexcept { return kind_ == Kind::Bool; }
  bool is_long() const noexcept { return kind_ == Kind::Long; }
  bool is_string() const noexcept { return kind_ == Kind::String; }
  bool is_string_list() const noexcept { return kind_ == Kind::StringList; }

  friend bool operator==(value const& a, value const& b);
  friend bool operator!=(value const& a, value const& b) { return !(a == b); }

  // The name of a kind in messages; "unknown" for a number outside the enumeration.
  static char const* kind_name(Kind kind) noexcept;

 private:
  // The string and the list have their own constructors and destructors, so the union's are
  // written out and do nothing; the enclosing class starts and ends the life of the right member.
  union Payload {
    Payload() noexcept {}
    ~Payload() {}
    bool flag;
    long number;
    std::string text;
    std::vector<std::string> list;
  };

  void require(Kind wanted) const;
  // Leaves kind_ as it was, so after a call the value must get a new payload before anything reads
  // or destroys it.
  void release() noexcept;
  // Moves the payload of a source of the same kind into this (uninitialised) slot.
  void adopt_payload(value&& source) noexcept;

  Kind kind_;
  Payload payload_;

  friend struct std::hash<value>;
};

inline char const* value::kind_name(Kind kind) noexcept {
  auto const index = static_cast<std::int32_t>(kind);
  if (index < 0 || index > 4) return "unknown";
  constexpr char const* names[] = {"empty", "bool", "long", "string", "string-list"};
  return names[index];
}

// If copying the text or list throws, the destructor does not run for this unfinished value, so
// the unbuilt payload is never released.
inline value::value(value const& other) : kind_(other.kind_) {
  switch (kind_) {
    case Kind::Bool: payload_.flag = other.payload_.flag; break;
    case Kind::Long: payload_.number = other.payload_.number; break;
    case Kind::String: new (&payload_.text) std::string(other.payload_.text); break;
    case Kind::StringList:
      new (&payload_.list) std::vector<std::string>(other.payload_.list);
      break;
    case Kind::Empty: break;
  }
}

inline value::value(value&& other) noexcept : kind_(other.kind_) { adopt_payload(std::move(other)); }

// The caller has already set kind_ to the source's kind, and no text or list may be alive in this
// slot, since it would be overwritten without being destroyed.
inline void value::adopt_payload(value&& source) noexcept {
  switch (source.kind_) {
    case Kind::Bool: payload_.flag = source.payload_.flag; break;
    case Kind::Long: payload_.number = source.payload_.number; break;
    case Kind::String:
      new (&payload_.text) std::string(std::move(source.payload_.text));
      // A moved-from string has unspecified content; clearing it leaves the source a valid value
      // of the same kind with an empty text.
      source.payload_.text.clear();
      break;
    case Kind::StringList:
      new (&payload_.list) std::vector<std::string>(std::move(source.payload_.list));
      source.payload_.list.clear();
      break;
    case Kind::Empty: break;
  }
}

inline value& value::operator=(value const& other) {
  // Copy first: if copying throws, this value is untouched, and self-assignment is safe.
  value copy(other);
  return *this = std::move(copy);
}

inline value& value::operator=(value&& other) noexcept {
  // Without this check, self-assignment would destroy the payload and then move from it.
  if (this == &other) return *this;
  // Must come before kind_ changes, because the old kind decides which destructor runs.
  release();
  kind_ = other.kind_;
  adopt_payload(std::move(other));
  return *this;
}

inline void value::release() noexcept {
  switch (kind_) {
    case Kind::String: payload_.text.~basic_string(); break;
    case Kind::StringList: payload_.list.~vector(); break;
    default: break;
  }
}

inline void value::require(Kind wanted) const {
  if (kind_ == wanted) return;
  throw std::runtime_error(std::string("Illegal cast to ") + kind_name(wanted) +
                           "; type is actually " + kind_name(kind_));
}

inline bool value::as_bool() const {
  require(Kind::Bool);
  return payload_.flag;
}

inline long value::as_long() const {
  // A text is converted on each read: "42" gives 42, while "12abc" stops after 2 of 5 characters
  // and throws. Leading blanks pass, as std::stol skips and counts them.
  if (kind_ == Kind::String) {
    std::string const& text = payload_.text;
    std::size_t consumed = 0;
    long const number = std::stol(text, &consumed, 10);  // invalid_argument, out_of_range
    if (consumed != text.size())
      throw std::runtime_error(text + " contains non-numeric characters.");
    return number;
  }
  require(Kind::Long);
  return payload_.number;
}

inline std::string const& value::as_string() const {
  require(Kind::String);
  return payload_.text;
}

inline std::vector<std::string> const& value::as_string_list() const {
  require(Kind::StringList);
  return payload_.list;
}

inline bool operator==(value const& a, value const& b) {
  // Kinds never convert for comparison, so value(1), value(true) and value("1") all differ.
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case value::Kind::Bool: return a.payload_.flag == b.payload_.flag;
    case value::Kind::Long: return a.payload_.number == b.payload_.number;
    case value::Kind::String: return a.payload_.text == b.payload_.text;
    case value::Kind::StringList: return a.payload_.list == b.payload_.list;
    case value::Kind::Empty: return true;
  }
  return true;
}

// Writes null, true/false, the number, "text" or ["a", "b"]; no line end.
CORVEL_API std::ostream& operator<<(std::ostream& out, value const& v);

// seed XOR (v + 0x9e3779b9 + (seed << 6) + (seed >> 2)), on 64-bit unsigned integers.
inline std::uint64_t hash_combine(std::uint64_t seed, std::uint64_t v) noexcept {
  // The shifts make the order of elements matter. Sums wrap at 64 bits; seed 2 with v 0 gives
  // (0x9e3779b9 + 128 + 0) XOR 2 = 0x9e377a3b.
  return seed ^ (v + 0x9e3779b9ULL + (seed << 6) + (seed >> 2));
}

}  // namespace docopt

namespace std {
template <>
struct hash<docopt::value> {
  std::size_t operator()(docopt::value const& v) const noexcept {
    using Kind = docopt::value::Kind;
    switch (v.kind_) {
      case Kind::Bool:
        // Shares its result with the numbers 0 and 1; such collisions are harmless, as equality
        // compares kinds first.
        return v.payload_.flag ? 1 : 0;
      case Kind::Long:
        return static_cast<std::size_t>(static_cast<std::uint64_t>(v.payload_.number));
      case Kind::String:
        return std::hash<std::string>()(v.payload_.text);
      case Kind::StringList: {
        // Starting from the length makes an empty list hash to 0.
        std::uint64_t h = v.payload_.list.size();
        for (auto const& element : v.payload_.list)
          h = docopt::hash_combine(h, std::hash<std::string>()(element));
        return static_cast<std::size_t>(h);
      }
      case Kind::Empty:
        break;
    }
    return static_cast<std::size_t>(0xd7c06285b9de677aULL);
  }
};
}  // namespace std

#endif  // DOCOPT_DOCOPT_VALUE_H
