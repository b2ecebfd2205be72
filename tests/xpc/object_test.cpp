// Handles and typed reads.
#include <corvel/xpc/object.h>

#include "standin_balance.h"

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using corvel::xpc::connection;
using corvel::xpc::dict;
using corvel::xpc::dyn_cast_or_default;
using corvel::xpc::object;
using corvel_test::retain_count;
using corvel_test::shared_null;
using Bytes = std::vector<std::uint8_t>;

// Checks who owns a reference after each handle operation, and what a typed read returns for each
// kind of object. The handle tests compare raw pointers and reference counts, while the typed-read
// tests run tables of sample, default and expected value over a set of named objects. Both groups
// derive from a fixture that records the number of live objects and the counts of the shared
// objects before a test, then compares them once the derived fixture's members are gone. A surplus
// or missing release therefore fails a test even when its own expectations hold.
constexpr std::int64_t two_to_32 = std::int64_t{1} << 32;
// Unsigned, because 2^63 is one more than the largest int64 value.
constexpr std::uint64_t two_to_63 = std::uint64_t{1} << 63;

using HandleTest = corvel_test::XpcTest;

TEST_F(HandleTest, AdoptTakesOverTheCallersReference) {
  long const live = corvel_standin_live_objects();
  xpc_object_t const raw = xpc_int64_create(1);
  {
    // The handle takes the reference that the create call gave, so the count stays 1 and the end
    // of the block frees the object. After that raw dangles, and only the live count may be
    // consulted.
    object const held = object::adopt(raw);
    EXPECT_EQ(held.get(), raw);
    EXPECT_EQ(retain_count(raw), 1);
  }
  EXPECT_EQ(corvel_standin_live_objects(), live);
}

// The test keeps the reference from the create call, which is what makes raw still valid after the
// block. The count goes 1, 2, 1.
TEST_F(HandleTest, RetainAddsAReferenceAndDestructionReleasesIt) {
  xpc_object_t const raw = xpc_string_create("borrowed");
  {
    object const held = object::retain(raw);
    EXPECT_EQ(held.get(), raw);
    EXPECT_EQ(retain_count(raw), 2);
  }
  EXPECT_EQ(retain_count(raw), 1);
  // Gives back the test's own reference; without this the fixture would find one live object too
  // many.
  xpc_release(raw);
}

TEST_F(HandleTest, EveryWayToANullPointerHoldsTheSharedNullObject) {
  long const before = retain_count(shared_null());
  {
    // The vector copies its elements from a temporary list, and those temporaries are gone by the
    // end of this declaration. Only the nine handles in the vector count afterwards, so the count
    // is before + 9.
    std::vector<object> const handles{object(),          object::adopt(nullptr), object::retain(nullptr), dict(),
                                      dict::adopt(nullptr), dict::retain(nullptr),  connection(),
                                      connection::adopt(nullptr), connection::retain(nullptr)};
    for (object const& handle : handles) {
      EXPECT_EQ(handle.get(), shared_null());
      EXPECT_EQ(handle.type(), XPC_TYPE_NULL);
    }
    // Each handle owns one reference, released like any other.
    EXPECT_EQ(retain_count(shared_null()), before + static_cast<long>(handles.size()));
  }
  EXPECT_EQ(retain_count(shared_null()), before);
}

// Follows one object's count through each copy and move: 1 on creation, 2 with copy, 3 with
// assigned, still 3 after the move construction, 2 after the move assignment and 1 at the end.
TEST_F(HandleTest, CopiesRetainAndMovesTransferWithoutRetaining) {
  object original = object::adopt(xpc_int64_create(7));
  xpc_object_t const raw = original.get();

  object copy = original;
  EXPECT_EQ(copy.get(), raw);
  EXPECT_EQ(retain_count(raw), 2);

  object assigned;
  assigned = copy;
  EXPECT_EQ(retain_count(raw), 3);
  object const& alias = assigned;
  // A self-assignment through a reference: it must neither lose the object nor change its count.
  assigned = alias;
  EXPECT_EQ(assigned.get(), raw);
  EXPECT_EQ(retain_count(raw), 3);

  object moved = std::move(copy);
  EXPECT_EQ(moved.get(), raw);
  EXPECT_EQ(copy.get(), shared_null());  // NOLINT: a moved-from handle holds the shared null object
  EXPECT_EQ(retain_count(raw), 3);

  // The reference that assigned held goes; the one moved held takes its place.
  assigned = std::move(moved);
  // Before this step original, assigned and moved each held a reference; now only original and
  // assigned do.
  EXPECT_EQ(assigned.get(), raw);
  EXPECT_EQ(moved.get(), shared_null());  // NOLINT
  EXPECT_EQ(retain_count(raw), 2);

  // Assigning a null handle releases what assigned held, which leaves original as the only owner.
  assigned = object();
  EXPECT_EQ(retain_count(raw), 1);
  EXPECT_EQ(original.get(), raw);
}

TEST_F(HandleTest, SwapExchangesObjectsWithoutTouchingTheirCounts) {
  object a = object::adopt(xpc_int64_create(1));
  object b = object::adopt(xpc_uint64_create(2));
  xpc_object_t const raw_a = a.get();
  xpc_object_t const raw_b = b.get();
  a.swap(b);
  EXPECT_EQ(a.get(), raw_b);
  EXPECT_EQ(b.get(), raw_a);
  EXPECT_EQ(retain_count(raw_a), 1);
  EXPECT_EQ(retain_count(raw_b), 1);
}

// A conversion to dict retains the object when it is a dictionary. Otherwise the dict holds the
// shared null object and the source's count stays as it was.
TEST_F(HandleTest, DictHoldsDictionariesOnly) {
  object const dictionary = object::adopt(xpc_dictionary_create(nullptr, nullptr, 0));
  object const number = object::adopt(xpc_int64_create(3));

  dict const from_dictionary(dictionary);
  EXPECT_EQ(from_dictionary.get(), dictionary.get());
  EXPECT_EQ(retain_count(dictionary.get()), 2);

  dict const from_number(number);
  EXPECT_EQ(from_number.get(), shared_null());
  EXPECT_EQ(retain_count(number.get()), 1);

  dict const retained = dict::retain(dictionary.get());
  EXPECT_EQ(retained.get(), dictionary.get());
  // The three owners are dictionary, from_dictionary and retained.
  EXPECT_EQ(retain_count(dictionary.get()), 3);
  EXPECT_EQ(dict::retain(number.get()).get(), shared_null());
  EXPECT_EQ(retain_count(number.get()), 1);
}

TEST_F(HandleTest, DictAdoptReleasesAnOwnedObjectThatIsNoDictionary) {
  long const live = corvel_standin_live_objects();
  // Adopting hands over the reference even when the type does not fit, so the array must be freed
  // here and not merely replaced by null. The live count would otherwise stay one too high.
  dict const adopted = dict::adopt(xpc_array_create(nullptr, 0));
  EXPECT_EQ(adopted.get(), shared_null());
  EXPECT_EQ(corvel_standin_live_objects(), live);

  xpc_object_t const raw = xpc_dictionary_create(nullptr, nullptr, 0);
  dict const owner = dict::adopt(raw);
  EXPECT_EQ(owner.get(), raw);
  EXPECT_EQ(retain_count(raw), 1);
}

// Unlike dict, connection keeps an object of another type and retains it as usual. Code that needs
// a real connection has to look at type() first.
TEST_F(HandleTest, ConnectionTakesAnyObjectAndLeavesTheTypeToItsUsers) {
  connection const real = connection::adopt(corvel_standin_connection_create("com.example.service"));
  EXPECT_EQ(real.type(), XPC_TYPE_CONNECTION);
  EXPECT_EQ(retain_count(real.get()), 1);

  object const number = object::adopt(xpc_int64_create(3));
  connection const other(number);
  EXPECT_EQ(other.get(), number.get());
  EXPECT_EQ(other.type(), XPC_TYPE_INT64);
  EXPECT_EQ(retain_count(number.get()), 2);
}

// Typed reads. Each table names sample objects that the fixture made once.
class DynCastTest : public corvel_test::XpcTest {
 protected:
  // Runs anew for each test, after the base fixture has recorded its balance, so these objects
  // count as additions that must be gone again by the end. Names are the keys that the tables use.
  DynCastTest() {
    Bytes const bytes{1, 171, 255};
    uuid_t const id{};
    add("int64 -1", xpc_int64_create(-1));
    add("int64 0", xpc_int64_create(0));
    add("int64 7", xpc_int64_create(7));
    // Chosen for narrowing: the low 32 bits of 2^32 + 5 are just 5.
    add("int64 2^32+5", xpc_int64_create(two_to_32 + 5));
    add("int64 min", xpc_int64_create(std::numeric_limits<std::int64_t>::min()));
    add("uint64 0", xpc_uint64_create(0));
    add("uint64 5", xpc_uint64_create(5));
    add("uint64 2^63", xpc_uint64_create(two_to_63));
    add("uint64 max", xpc_uint64_create(std::numeric_limits<std::uint64_t>::max()));
    add("true", xpc_bool_create(true));
    add("false", xpc_bool_create(false));
    add("double 1.5", xpc_double_create(1.5));
    add("string", xpc_string_create("text"));
    add("empty string", xpc_string_create(""));
    add("data", xpc_data_create(bytes.data(), bytes.size()));
    add("empty data", xpc_data_create(nullptr, 0));
    add("null", xpc_null_create());
    add("dictionary", xpc_dictionary_create(nullptr, nullptr, 0));
    add("date", xpc_date_create(7));
    add("uuid", xpc_uuid_create(id));
  }

  // An unknown name throws std::out_of_range, so a misspelt table row fails instead of reading
  // some empty handle.
  object const& sample(std::string const& name) const { return samples_.at(name); }

  // The default has type T, and that type selects the overload under test.
  template <class T>
  struct Row {
    char const* sample;
    T default_value;
    T expected;
  };

  // T cannot be deduced from a braced table, so callers must name it, as in check<long>({...}).
  // The sample's name is printed with a failure to identify the row.
  template <class T>
  void check(std::vector<Row<T>> const& rows) const {
    for (auto const& row : rows) {
      EXPECT_EQ(dyn_cast_or_default(sample(row.sample), row.default_value), row.expected) << row.sample;
    }
  }

 private:
  // Takes over the caller's reference. With a name already present, emplace keeps the first object
  // and the second is released.
  void add(char const* name, xpc_object_t owned) { samples_.emplace(name, object::adopt(owned)); }

  std::map<std::string, object> samples_;
};

TEST_F(DynCastTest, OverloadsFollowTheDefaultsType) {
  object const& o = sample("null");
  // A literal needs an overload of its own: with only bool and std::string on offer, the language
  // would prefer the pointer's built-in conversion to bool.
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, "text")), std::string>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, std::string())), std::string>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, Bytes())), Bytes>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, 1)), int>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, 1u)), unsigned int>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, 1l)), long>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, 1ul)), unsigned long>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, 1ll)), long long>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, 1ull)), unsigned long long>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, true)), bool>);
  static_assert(std::is_same_v<decltype(dyn_cast_or_default(o, 1.0)), double>);
  // A derived handle reads like any object.
  dict const d(sample("dictionary"));
  // A dictionary is no number, so the default comes back.
  EXPECT_EQ(dyn_cast_or_default(d, 4), 4);
}

TEST_F(DynCastTest, StringReadsOnlyStrings) {
  // An empty string is a value like any other and does not give way to the default.
  check<std::string>({
      {"string", "default", "text"},
      {"empty string", "default", ""},
      {"int64 7", "default", "default"},
      {"true", "default", "default"},
      {"data", "default", "default"},
      {"null", "default", "default"},
  });
}

TEST_F(DynCastTest, CharPointerDefaultBecomesAString) {
  // Row has a single type for default and result, but here a char pointer goes in and a string
  // comes out. A null default must not be turned into a string directly; it yields an empty one.
  struct Case {
    char const* sample;
    char const* default_value;
    std::string expected;
  };
  Case const cases[] = {
      {"string", "default", "text"},  {"empty string", "default", ""}, {"int64 7", "default", "default"},
      {"null", "default", "default"}, {"null", nullptr, ""},           {"string", nullptr, "text"},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(dyn_cast_or_default(sample(c.sample), c.default_value), c.expected) << c.sample;
  }
}

TEST_F(DynCastTest, DataReadsOnlyDataEvenWhenEmpty) {
  check<Bytes>({
      {"data", {9}, {1, 171, 255}},
      {"empty data", {9}, {}},
      {"string", {9}, {9}},
      {"uint64 5", {9}, {9}},
      {"null", {9}, {9}},
  });
}

TEST_F(DynCastTest, LongLongTakesInt64ThenUint64ThenBool) {
  constexpr long long min = std::numeric_limits<long long>::min();
  // Unsigned values above the signed range keep their 64 bits: 2^63 becomes the minimum and 2^64 -
  // 1 becomes -1. A date gives the default although it was made from an integer.
  check<long long>({
      {"int64 -1", 9, -1},
      {"int64 min", 9, min},
      {"uint64 5", 9, 5},
      {"uint64 2^63", 9, min},
      {"uint64 max", 9, -1},
      {"true", 9, 1},
      {"false", 9, 0},
      {"double 1.5", 9, 9},
      {"string", 9, 9},
      {"date", 9, 9},
      {"null", -9, -9},
  });
}

TEST_F(DynCastTest, LongReadsLikeLongLong) {
  // These rows expect a 64-bit long, since 2^63 comes back as its minimum.
  check<long>({
      {"int64 -1", 9, -1},
      {"uint64 2^63", 9, std::numeric_limits<long>::min()},
      {"true", 9, 1},
      {"double 1.5", 9, 9},
      {"null", std::numeric_limits<long>::max(), std::numeric_limits<long>::max()},
  });
}

TEST_F(DynCastTest, UnsignedLongWrapsNegativeValues) {
  constexpr unsigned long max = std::numeric_limits<unsigned long>::max();
  // The signed -1 becomes 2^64 - 1, the same result as reading the largest uint64.
  check<unsigned long>({
      {"int64 -1", 9, max},
      {"uint64 2^63", 9, two_to_63},
      {"uint64 max", 9, max},
      {"true", 9, 1},
      {"string", 9, 9},
      {"null", max, max},
  });
}

TEST_F(DynCastTest, IntKeepsTheLow32Bits) {
  // Values are cut, not clamped or refused: 4294967301 reads as 5.
  check<int>({
      {"int64 2^32+5", 9, 5},
      {"int64 -1", 9, -1},
      {"uint64 5", 9, 5},
      {"true", 9, 1},
      {"false", 9, 0},
      {"double 1.5", 9, 9},
      {"string", 9, 9},
      {"null", -7, -7},
  });
}

TEST_F(DynCastTest, UnsignedIntKeepsTheLow32Bits) {
  constexpr unsigned int max = std::numeric_limits<unsigned int>::max();
  check<unsigned int>({
      {"int64 -1", 9, max},
      {"int64 2^32+5", 9, 5},
      {"uint64 max", 9, max},
      {"true", 9, 1},
      {"double 1.5", 9, 9},
      // The default is widened with zeros, so the largest one comes back unchanged.
      {"null", max, max},
  });
}

TEST_F(DynCastTest, UnsignedLongLongTakesNoBooleans) {
  constexpr unsigned long long max = std::numeric_limits<unsigned long long>::max();
  // Booleans give the default 9 here, whereas the other integer overloads read them as 1 and 0.
  check<unsigned long long>({
      {"int64 7", 9, 7},
      {"int64 0", 9, 0},
      {"uint64 2^63", 9, two_to_63},
      {"uint64 max", 9, max},
      {"true", 9, 9},
      {"false", 9, 9},
      {"double 1.5", 9, 9},
      {"null", max, max},
  });
}

// A negative value is neither wrapped, as for unsigned long, nor replaced by the default. Zero is
// still accepted, as the table above shows.
TEST_F(DynCastTest, UnsignedLongLongRejectsNegativeInt64) {
  for (char const* name : {"int64 -1", "int64 min"}) {
    try {
      dyn_cast_or_default(sample(name), 9ull);
      ADD_FAILURE() << name << " was read";
    } catch (std::out_of_range const& e) {
      // An unknown sample name would throw the same exception type, so the text tells the two
      // apart.
      EXPECT_STREQ(e.what(), "dyn_cast to uint64_t requires nonnegative values") << name;
    }
  }
}

TEST_F(DynCastTest, BoolTakesTheSharedTrueObjectAndNonZeroIntegers) {
  // With both defaults tried, a result that merely echoes the default cannot pass for a value that
  // was read.
  for (bool const default_value : {false, true}) {
    // The 2^63 row has only zeros in its low 32 bits, so a test for nonzero made after narrowing
    // to int would wrongly give false.
    check<bool>({
        {"true", default_value, true},
        {"false", default_value, false},
        {"int64 7", default_value, true},
        {"int64 -1", default_value, true},
        {"int64 0", default_value, false},
        {"uint64 2^63", default_value, true},
        {"uint64 0", default_value, false},
        {"double 1.5", default_value, default_value},
        {"string", default_value, default_value},
        {"null", default_value, default_value},
    });
  }
}

TEST_F(DynCastTest, DoubleReadsOnlyDoubles) {
  // Integers are not converted: 7 gives the default 9.0, not 7.0.
  check<double>({
      {"double 1.5", 9.0, 1.5},
      {"int64 7", 9.0, 9.0},
      {"uint64 5", 9.0, 9.0},
      {"true", 9.0, 9.0},
      {"null", -0.5, -0.5},
  });
}

}  // namespace
