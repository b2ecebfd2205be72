// Descriptions of XPC objects.
#include <corvel/xpc/object.h>

#include "platform_order.h"
#include "standin_balance.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using corvel::xpc::dict;
using corvel::xpc::object;
using corvel_test::keys_in_platform_order;
using corvel_test::retain_count;

// The XPC create functions return a reference that the caller owns. Adopting it adds no second
// one, so the handle's release is the last that is due.
object owned(xpc_object_t raw) { return object::adopt(raw); }

// The array retains what is appended, so the handles in the braces may die at the end of the
// calling expression.
object array(std::initializer_list<object> elements) {
  object result = owned(xpc_array_create(nullptr, 0));
  for (object const& element : elements) xpc_array_append_value(result.get(), element.get());
  return result;
}

// Entries go in one by one, but their order here says nothing about the order in the description.
object dictionary(std::initializer_list<std::pair<char const*, object>> entries) {
  object result = owned(xpc_dictionary_create(nullptr, nullptr, 0));
  for (auto const& entry : entries) xpc_dictionary_set_value(result.get(), entry.first, entry.second.get());
  return result;
}

object data(std::vector<std::uint8_t> const& bytes) { return owned(xpc_data_create(bytes.data(), bytes.size())); }

// Sets the local time zone for one test and restores the process's own afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(char const* zone) {
    // Copied at once, because the setenv that follows may invalidate the pointer from getenv.
    if (char const* old = std::getenv("TZ")) saved_ = old;
    set(zone);
  }
  ~ScopedTimeZone() {
    // An unset TZ and an empty one mean different things to the C library, so a variable that was
    // absent is removed again and not set to "".
    if (saved_) {
      set(saved_->c_str());
    } else {
      unsetenv("TZ");
      tzset();
    }
  }
  ScopedTimeZone(ScopedTimeZone const&) = delete;
  ScopedTimeZone& operator=(ScopedTimeZone const&) = delete;

  // tzset makes the C library reread TZ; localtime_r, for one, is not required to do so by itself.
  static void set(char const* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

class DescriptionTest : public corvel_test::XpcTest {
 protected:
  // Gives each test of this fixture UTC, so expected dates do not depend on the machine.
  ScopedTimeZone zone_{"UTC"};
};

TEST_F(DescriptionTest, ScalarsHaveAShortFixedNotation) {
  uuid_t const id{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  struct Case {
    object value;
    char const* expected;
  };
  // The u suffix tells an unsigned 5 from a signed one. Strings are quoted but not escaped, so
  // inner quotes, line breaks and tabs appear raw. Data shows a decimal count and then two hex
  // digits per byte: {1, 171, 255} gives `01 ab ff`, and no bytes leave no trailing space.
  Case const cases[] = {
      {owned(xpc_int64_create(-5)), "-5"},
      {owned(xpc_int64_create(std::numeric_limits<std::int64_t>::min())), "-9223372036854775808"},
      {owned(xpc_uint64_create(5)), "5u"},
      {owned(xpc_uint64_create(std::numeric_limits<std::uint64_t>::max())), "18446744073709551615u"},
      {owned(xpc_double_create(1.5)), "1.500000"},
      {owned(xpc_double_create(-0.25)), "-0.250000"},
      {owned(xpc_double_create(1e20)), "100000000000000000000.000000"},
      {owned(xpc_bool_create(true)), "true"},
      {owned(xpc_bool_create(false)), "false"},
      {owned(xpc_null_create()), "null"},
      {data({1, 171, 255}), "[3 bytes] 01 ab ff"},
      {data({0}), "[1 bytes] 00"},
      {data({}), "[0 bytes]"},
      {owned(xpc_string_create("say \"hi\"\nthen\tgo")), "\"say \"hi\"\nthen\tgo\""},
      {owned(xpc_string_create("")), "\"\""},
      {owned(xpc_uuid_create(id)), "00112233-4455-6677-8899-aabbccddeeff"},
      {owned(corvel_standin_error_create("Connection invalid")), "XPC_ERROR(Connection invalid)"},
      {owned(corvel_standin_error_create(nullptr)), "XPC_ERROR()"},
      {owned(xpc_dictionary_create(nullptr, nullptr, 0)), "{}"},
      {owned(xpc_array_create(nullptr, 0)), "[]"},
  };
  for (Case const& c : cases) EXPECT_EQ(c.value.to_string(), c.expected);
}

TEST_F(DescriptionTest, ADoubleReadsAsStdToStringWritesItAtEveryMagnitude) {
  // The range covers both ends of a fixed six-decimal notation: 1e-7 and the smallest denormal
  // come out as 0.000000, -0.0 keeps its sign, and the largest double needs 309 digits before the
  // point. Comparing texts also lets NaN be checked, which does not equal itself as a number.
  double const doubles[] = {0.0,
                            -0.0,
                            0.1,
                            1e-7,
                            123456789.987654321,
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (double const d : doubles) EXPECT_EQ(owned(xpc_double_create(d)).to_string(), std::to_string(d)) << d;
}

TEST_F(DescriptionTest, NestedArraysIndentByOneTabPerLevel) {
  // A closing bracket takes the indentation of the line that opened it, and a comma follows it
  // only if another element does: `],` here, since 2u comes next.
  object const value = array({owned(xpc_int64_create(1)), array({owned(xpc_bool_create(true))}),
                              owned(xpc_uint64_create(2))});
  EXPECT_EQ(value.to_string(),
            "[\n"
            "\t0: 1,\n"
            "\t1: [\n"
            "\t\t0: true\n"
            "\t],\n"
            "\t2: 2u\n"
            "]");
}

TEST_F(DescriptionTest, ADictionaryEntryHasNoTrailingComma) {
  object const value = dictionary({{"k", owned(xpc_string_create("v"))}});
  EXPECT_EQ(value.to_string(), "{\n\t\"k\": \"v\"\n}");
}

// Each entry's text, by key, joined in the order in which the platform presents the
// dictionary's entries: XPC fixes no order, and the stand-in's is not that of insertion.
std::string entries_in_platform_order(object const& dictionary, std::map<std::string, std::string> const& lines) {
  std::vector<std::string> const keys = keys_in_platform_order(dictionary.get());
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
  // string.
  EXPECT_EQ(keys.size(), lines.size());
  std::string joined;
  for (std::string const& key : keys) {
    if (!joined.empty()) joined += ",\n";
    joined += lines.at(key);
  }
  return joined;
}

TEST_F(DescriptionTest, DictionariesListEntriesInThePlatformsOrder) {
  object const nested = dictionary({{"list", array({})}, {"flag", owned(xpc_bool_create(false))}});
  object const value = dictionary({
      {"first", owned(xpc_int64_create(1))},
      {"nested", nested},
      {"last", owned(xpc_string_create("x"))},
  });
  // Guards the premise of the test: if the platform happened to keep insertion order, a
  // description that wrongly used that order would pass too.
  ASSERT_NE(keys_in_platform_order(value.get()), (std::vector<std::string>{"first", "nested", "last"}))
      << "these keys no longer show that insertion order is not kept";

  // Nested entries carry two tabs and the closing brace one, because this text continues the line
  // that starts with the key. The nested dictionary's order is looked up separately from the outer
  // one's.
  std::string const nested_text =
      "{\n" + entries_in_platform_order(nested, {{"list", "\t\t\"list\": []"}, {"flag", "\t\t\"flag\": false"}}) +
      "\n\t}";
  std::string const expected = "{\n" +
                               entries_in_platform_order(value, {{"first", "\t\"first\": 1"},
                                                                 {"nested", "\t\"nested\": " + nested_text},
                                                                 {"last", "\t\"last\": \"x\""}}) +
                               "\n}";
  EXPECT_EQ(value.to_string(), expected);
}

TEST_F(DescriptionTest, EmptyContainersStayOnTheirElementsLine) {
  object const value = array({dictionary({}), dictionary({{"a", array({dictionary({})})}})});
  EXPECT_EQ(value.to_string(),
            "[\n"
            "\t0: {},\n"
            "\t1: {\n"
            "\t\t\"a\": [\n"
            "\t\t\t0: {}\n"
            "\t\t]\n"
            "\t}\n"
            "]");
}

TEST_F(DescriptionTest, ADerivedHandleDescribesItsObject) {
  dict const value(dictionary({{"n", owned(xpc_int64_create(3))}}));
  EXPECT_EQ(value.to_string(), "{\n\t\"n\": 3\n}");
  // A handle that holds no object reads the same as an XPC null.
  EXPECT_EQ(dict().to_string(), "null");
}

TEST_F(DescriptionTest, DatesRenderInTheLocalZoneToTheSecond) {
  struct Case {
    char const* zone;
    std::int64_t nanoseconds;
    char const* expected;
  };
  // The lowest value, -9223372036.85 seconds, is cut to -9223372036 and so ends in :44, where
  // rounding down would give :43. TZ offsets count hours west of Greenwich: EST5 is five hours
  // behind UTC, and -1 is one hour ahead. Date and time take 19 characters and the space one, so
  // nine zone letters make exactly 29; ten give an empty text.
  Case const cases[] = {
      {"UTC", 0, "1970-01-01 00:00:00 UTC"},
      {"UTC", 1'500'000'000, "1970-01-01 00:00:01 UTC"},
      // The division rounds toward zero, so times before 1970 move up to the next second.
      {"UTC", -1'500'000'000, "1969-12-31 23:59:59 UTC"},
      {"UTC", -1, "1970-01-01 00:00:00 UTC"},
      {"UTC", 1'700'000'000'123'456'789, "2023-11-14 22:13:20 UTC"},
      {"UTC", std::numeric_limits<std::int64_t>::min(), "1677-09-21 00:12:44 UTC"},
      {"EST5", 0, "1969-12-31 19:00:00 EST"},
      {"<ABCDEFGHI>-1", 0, "1970-01-01 01:00:00 ABCDEFGHI"},
      // One zone letter more and the text no longer fits the 29 characters.
      {"<ABCDEFGHIJ>-1", 0, ""},
  };
  for (Case const& c : cases) {
    // Lives for one round of the loop, so each case starts again from the fixture's UTC.
    ScopedTimeZone const zone(c.zone);
    EXPECT_EQ(owned(xpc_date_create(c.nanoseconds)).to_string(), c.expected) << c.zone << " " << c.nanoseconds;
  }
}

TEST_F(DescriptionTest, DatesInsideContainers) {
  object const value = array({owned(xpc_date_create(0))});
  EXPECT_EQ(value.to_string(), "[\n\t0: 1970-01-01 00:00:00 UTC\n]");
}

TEST_F(DescriptionTest, OtherKindsUseThePlatformsDescription) {
  object const service = object::adopt(corvel_standin_connection_create("com.example.service"));
  EXPECT_EQ(service.to_string(), "<connection: com.example.service>");
  object const value = dictionary({{"peer", service}});
  EXPECT_EQ(value.to_string(), "{\n\t\"peer\": <connection: com.example.service>\n}");
  // Held only for the call: the dictionary's reference and this handle's remain.
  EXPECT_EQ(retain_count(service.get()), 2);
}

// Runs the work on a thread with a 512 KB stack, the default size of secondary threads
// and dispatch worker threads on macOS.
void run_on_small_stack(std::function<void()> work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 512 * 1024), 0);
  pthread_t thread;
  // Receives the address of work, a parameter of this function, which stays valid because the join
  // below waits for the thread. An exception that left this lambda would end the process.
  auto const start = [](void* w) -> void* {
    (*static_cast<std::function<void()>*>(w))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, start, &work), 0);
  EXPECT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);
}

// Described by recursion, alternating dictionaries and arrays overflowed a 512 KB stack
// at about 1,500 levels. The text grows with the square of the depth (every line holds
// one tab per level), so 10,000 levels already make about 100 MB of it.
TEST_F(DescriptionTest, AnObjectNestedTenThousandLevelsDeepIsDescribedOnA512KBStack) {
  constexpr std::size_t depth = 10'000;
  auto const is_array = [](std::size_t level) { return level % 2 == 1; };  // level 0 is the outermost

  object nested = owned(xpc_int64_create(7));
  // Builds from the inside out. The test runs before the decrement, so the unsigned level goes
  // from 9,999 down to 0: the innermost container is an array around 7, the outermost a
  // dictionary.
  for (std::size_t level = depth; level-- > 0;) {
    object container = is_array(level) ? array({nested}) : dictionary({{"k", nested}});
    nested = std::move(container);
  }

  // Built with loops, independently of the code under test. Level n puts n + 1 tabs before its
  // content and n before its closing bracket, which over 10,000 levels makes 100,000,000 tabs.
  std::string expected;
  for (std::size_t level = 0; level < depth; ++level) {
    expected += is_array(level) ? "[\n" : "{\n";
    expected.append(level + 1, '\t');
    expected += is_array(level) ? "0: " : "\"k\": ";
  }
  expected += '7';
  for (std::size_t level = depth; level-- > 0;) {
    expected += '\n';
    expected.append(level, '\t');
    expected += is_array(level) ? ']' : '}';
  }

  std::string text;
  // Only the description runs on the small stack; the object is built and released on the test's
  // own thread. The join inside makes text ready to read here.
  run_on_small_stack([&] { text = nested.to_string(); });
  // Has to stop the test on a difference, since std::mismatch below takes no end for expected and
  // would read past a shorter one. Reporting an offset avoids printing two texts of about 100 MB.
  ASSERT_EQ(text.size(), expected.size());
  auto const difference = std::mismatch(text.begin(), text.end(), expected.begin());
  EXPECT_EQ(difference.first, text.end()) << "first difference at offset " << (difference.first - text.begin());
}

}  // namespace
