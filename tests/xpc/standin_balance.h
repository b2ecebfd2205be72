// A fixture base for XPC tests: every test must end with as many stand-in objects alive
// as it started with, and with the shared null and boolean objects' reference counts
// where they were, so that each retain in the library met exactly one release.
#ifndef CORVEL_TESTS_XPC_STANDIN_BALANCE_H
#define CORVEL_TESTS_XPC_STANDIN_BALANCE_H

#include <corvel_standin/xpc.h>

#include <gtest/gtest.h>

namespace corvel_test {

// The shared objects as the plain object pointers that the platform's calls take (the
// constants XPC_BOOL_TRUE and XPC_BOOL_FALSE point to const objects). The references
// that the create calls gave are returned at once.
inline xpc_object_t shared(xpc_object_t created) {
  xpc_release(created);
  return created;
}
inline xpc_object_t shared_null() { return shared(xpc_null_create()); }
inline xpc_object_t shared_true() { return shared(xpc_bool_create(true)); }
inline xpc_object_t shared_false() { return shared(xpc_bool_create(false)); }

inline long retain_count(xpc_object_t object) { return corvel_standin_retain_count(object); }

class StandinBalance {
 public:
  StandinBalance()
      : live_(corvel_standin_live_objects()),
        null_(retain_count(shared_null())),
        true_(retain_count(shared_true())),
        false_(retain_count(shared_false())) {}
  StandinBalance(StandinBalance const&) = delete;
  StandinBalance& operator=(StandinBalance const&) = delete;

  // Runs after the fixture's own members have gone.
  ~StandinBalance() {
    EXPECT_EQ(corvel_standin_live_objects(), live_) << "stand-in objects leaked or freed twice";
    EXPECT_EQ(retain_count(shared_null()), null_) << "shared null object";
    EXPECT_EQ(retain_count(shared_true()), true_) << "shared true object";
    EXPECT_EQ(retain_count(shared_false()), false_) << "shared false object";
  }

 private:
  long const live_;
  long const null_;
  long const true_;
  long const false_;
};

// Derived fixtures' members end before the balance is checked.
class XpcTest : public ::testing::Test {
 private:
  StandinBalance balance_;
};

}  // namespace corvel_test

#endif  // CORVEL_TESTS_XPC_STANDIN_BALANCE_H
