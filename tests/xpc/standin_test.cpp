// The stand-in forgives nothing that the platform would not: each test pins one way in
// which the platform is stricter than a naive stand-in would be, so that code tested
// here does not rely on a leniency it would not meet on a Mac.
#include <corvel/xpc/object.h>

#include "platform_order.h"
#include "standin_balance.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using corvel::xpc::object;
using corvel_test::keys_in_platform_order;
using corvel_test::shared_true;

object owned(xpc_object_t raw) { return object::adopt(raw); }

object dictionary_with(std::vector<std::string> const& keys) {
  object result = owned(xpc_dictionary_create(nullptr, nullptr, 0));
  for (std::string const& key : keys) {
    object const value = owned(xpc_string_create(key.c_str()));
    xpc_dictionary_set_value(result.get(), key.c_str(), value.get());
  }
  return result;
}

using StandinTest = corvel_test::XpcTest;

// "may not be called again": the platform gives NULL for a second reply.
TEST_F(StandinTest, ARequestCanBeRepliedToOnce) {
  object const service = owned(corvel_standin_connection_create("com.example.service"));
  object const request = owned(corvel_standin_request_create(static_cast<xpc_connection_t>(service.get())));
  object const first = owned(xpc_dictionary_create_reply(request.get()));
  EXPECT_EQ(first.type(), XPC_TYPE_DICTIONARY);
  EXPECT_EQ(xpc_dictionary_create_reply(request.get()), nullptr);
  EXPECT_EQ(xpc_dictionary_create_reply(first.get()), nullptr) << "a reply is no received request";
  object const plain = owned(xpc_dictionary_create(nullptr, nullptr, 0));
  EXPECT_EQ(xpc_dictionary_create_reply(plain.get()), nullptr);
}

// "There is no guaranteed order of iteration": the stand-in's order depends on the keys
// alone, so outputs are reproducible, and it is not the order of insertion.
TEST_F(StandinTest, DictionariesPresentTheirEntriesInAnOrderOfTheirOwn) {
  std::vector<std::string> const forward{"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
  std::vector<std::string> const backward(forward.rbegin(), forward.rend());
  std::vector<std::string> const order = keys_in_platform_order(dictionary_with(forward).get());
  EXPECT_EQ(keys_in_platform_order(dictionary_with(backward).get()), order);
  EXPECT_NE(order, forward);
  EXPECT_NE(order, backward);

  // Replacing a value keeps the entry's place; removing one leaves the rest in order.
  object const d = dictionary_with(forward);
  object const replacement = owned(xpc_int64_create(1));
  xpc_dictionary_set_value(d.get(), order.back().c_str(), replacement.get());
  EXPECT_EQ(keys_in_platform_order(d.get()), order);
  EXPECT_EQ(xpc_dictionary_get_value(d.get(), order.back().c_str()), replacement.get());
  xpc_dictionary_set_value(d.get(), order.front().c_str(), nullptr);
  EXPECT_EQ(keys_in_platform_order(d.get()), std::vector<std::string>(order.begin() + 1, order.end()));
}

TEST_F(StandinTest, AppliersStopWhenTheyReturnFalse) {
  object const d = dictionary_with({"a", "b", "c"});
  object const a = owned(xpc_array_create(nullptr, 0));
  for (int i = 0; i < 3; ++i) xpc_array_append_value(a.get(), d.get());
  std::size_t visits = 0;
  std::size_t* const count = &visits;
#if defined(__BLOCKS__)
  EXPECT_FALSE(xpc_dictionary_apply(d.get(), ^bool(char const*, xpc_object_t) { return ++*count < 2; }));
  EXPECT_FALSE(xpc_array_apply(a.get(), ^bool(std::size_t index, xpc_object_t value) {
    ++*count;
    return index == 0 && value != nullptr;
  }));
#else
  EXPECT_FALSE(xpc_dictionary_apply(d.get(), [count](char const*, xpc_object_t) { return ++*count < 2; }));
  EXPECT_FALSE(xpc_array_apply(a.get(), [count](std::size_t index, xpc_object_t value) {
    ++*count;
    return index == 0 && value != nullptr;
  }));
#endif
  EXPECT_EQ(visits, 4u);
}

// "logically copied by the connection": what was sent does not change with the message.
TEST_F(StandinTest, ASentMessageIsCopiedAtTheSend) {
  object const service = owned(corvel_standin_connection_create("com.example.service"));
  auto* const raw = static_cast<xpc_connection_t>(service.get());
  object const list = owned(xpc_array_create(nullptr, 0));
  object const message = dictionary_with({"name"});
  xpc_dictionary_set_value(message.get(), "list", list.get());
  std::string const at_the_send = message.to_string();

  xpc_connection_send_message(raw, message.get());
  object const later = owned(xpc_int64_create(2));
  xpc_dictionary_set_value(message.get(), "later", later.get());
  xpc_array_append_value(list.get(), later.get());

  ASSERT_EQ(corvel_standin_connection_sent_count(raw), 1u);
  xpc_object_t const sent = corvel_standin_connection_sent_message(raw, 0);
  EXPECT_NE(sent, message.get());
  EXPECT_EQ(object::retain(sent).to_string(), at_the_send);
  EXPECT_NE(message.to_string(), at_the_send);
  corvel_standin_connection_clear_sent(raw);
}

// In C++ the platform's shared objects have const object types: they compare with an
// xpc_object_t but cannot be passed where one is wanted.
template <class Constant>
constexpr bool is_const_object = std::is_pointer_v<Constant> && std::is_const_v<std::remove_pointer_t<Constant>> &&
                                 !std::is_convertible_v<Constant, xpc_object_t>;
static_assert(is_const_object<decltype(XPC_BOOL_TRUE)>);
static_assert(is_const_object<decltype(XPC_BOOL_FALSE)>);
static_assert(is_const_object<decltype(XPC_ERROR_CONNECTION_INVALID)>);
static_assert(is_const_object<decltype(XPC_ERROR_CONNECTION_INTERRUPTED)>);
static_assert(is_const_object<decltype(XPC_ERROR_TERMINATION_IMMINENT)>);

TEST_F(StandinTest, TheSharedConstantsAreTheObjectsTheCallsHandOut) {
  EXPECT_TRUE(shared_true() == XPC_BOOL_TRUE);
  EXPECT_TRUE(corvel_test::shared_false() == XPC_BOOL_FALSE);
  EXPECT_FALSE(shared_true() == XPC_BOOL_FALSE);
}

// Blocks where the compiler has them, as on the platform; a C++ callable otherwise.
#if defined(__BLOCKS__)
static_assert(std::is_same_v<xpc_dictionary_applier_t, bool (^)(char const*, xpc_object_t)>);
static_assert(std::is_same_v<xpc_array_applier_t, bool (^)(std::size_t, xpc_object_t)>);
static_assert(std::is_same_v<xpc_handler_t, void (^)(xpc_object_t)>);
#else
static_assert(std::is_constructible_v<xpc_dictionary_applier_t, bool (&)(char const*, xpc_object_t)>);
static_assert(std::is_constructible_v<xpc_handler_t, void (*)(xpc_object_t)>);
#endif

}  // namespace
