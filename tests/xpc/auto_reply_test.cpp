// Automatic replies.
#include <corvel/xpc/auto_reply.h>

#include "standin_balance.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using corvel::xpc::connection;
using corvel::xpc::dict;
using corvel::xpc::dyn_cast_or_default;
using corvel::xpc::object;
using corvel::xpc::auto_reply::create_from_dict;
using corvel::xpc::auto_reply::create_from_reply;
using corvel::xpc::auto_reply::create_from_request;
using corvel::xpc::auto_reply::sender;
using corvel_test::retain_count;

// Borrows the pointer: no reference is added, so the result is usable only while the handle or
// another owner lives. The cast checks nothing at run time.
xpc_connection_t as_connection(object const& handle) { return static_cast<xpc_connection_t>(handle.get()); }

// A sent message is kept by the connection's record and itself holds the connection, so neither
// count could reach zero unaided. The destructor body runs before the members are destroyed, which
// is the last moment at which the handles can still be used to clear the records.
class AutoReplyTest : public corvel_test::XpcTest {
 protected:
  // Sent messages name the connection that holds them; letting go of them breaks the
  // cycle before the handles end.
  ~AutoReplyTest() override {
    corvel_standin_connection_clear_sent(as_connection(service_));
    corvel_standin_connection_clear_sent(as_connection(other_));
  }

  // Adopting takes over the reference that the create call returns, so a fresh connection has a
  // count of 1 and the tests can reason from that number.
  static connection make_connection(char const* name) {
    return connection::adopt(corvel_standin_connection_create(name));
  }

  // Makes a new request on each call. A test about replying twice to one request must keep the
  // result in a variable.
  dict request() const { return dict::adopt(corvel_standin_request_create(as_connection(service_))); }
  // Names no connection and was not received from one, so a sender can be made from it only when
  // the connection is given separately.
  static dict plain_dictionary() { return dict::adopt(xpc_dictionary_create(nullptr, nullptr, 0)); }

  static std::size_t sent(connection const& on) { return corvel_standin_connection_sent_count(as_connection(on)); }
  // The message still belongs to the connection's record: it must not be released here and is gone
  // once the record is cleared.
  static xpc_object_t sent_message(connection const& on, std::size_t index) {
    return corvel_standin_connection_sent_message(as_connection(on), index);
  }

  // Two connections let a test see which one a sender chose, and not merely that something was
  // sent.
  connection const service_ = make_connection("com.example.service");
  connection const other_ = make_connection("com.example.other");
};

TEST_F(AutoReplyTest, ARequestsReplyGoesOutWhenTheLastCopyEnds) {
  // The request handle is a temporary that ends with this statement, so the sender has to work
  // without it.
  sender first = create_from_request(request());
  ASSERT_NE(first, nullptr);
  sender second = first;
  // One of two copies ends, which must not send yet; the reply is due only when the second ends as
  // well.
  first.reset();
  EXPECT_EQ(sent(service_), 0u);
  second.reset();
  ASSERT_EQ(sent(service_), 1u);

  xpc_object_t const reply = sent_message(service_, 0);
  EXPECT_EQ(xpc_get_type(reply), XPC_TYPE_DICTIONARY);
  EXPECT_EQ(xpc_dictionary_get_count(reply), 0u);
  EXPECT_EQ(xpc_dictionary_get_remote_connection(reply), as_connection(service_));
  // Nothing but the connection's record holds the reply any more.
  EXPECT_EQ(retain_count(reply), 1);
}

// The platform copies a message when it is sent: what the reply holds at the end of the
// last copy goes out, and nothing done to it later.
TEST_F(AutoReplyTest, ACallersReplyGoesOutWithChangesMadeBeforeTheEnd) {
  // This handle has the only reference to the reply, so the count of 2 below means that the sender
  // added one of its own instead of copying the dictionary.
  dict const reply = dict::adopt(xpc_dictionary_create_reply(request().get()));
  sender pending = create_from_reply(reply);
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(retain_count(reply.get()), 2) << "the sender holds the very reply";

  object const answer = object::adopt(xpc_int64_create(42));
  xpc_dictionary_set_value(reply.get(), "answer", answer.get());
  // The last copy ends here, between the two changes: "answer" is already in the dictionary and
  // "late" is not.
  pending.reset();
  object const late = object::adopt(xpc_bool_create(true));
  xpc_dictionary_set_value(reply.get(), "late", late.get());

  ASSERT_EQ(sent(service_), 1u);
  xpc_object_t const out = sent_message(service_, 0);
  EXPECT_NE(out, reply.get());
  // Reading a value from a dictionary lends it without a reference. It is retained here so that
  // the temporary handle has one to release; adopting it would take the dictionary's own.
  EXPECT_EQ(dyn_cast_or_default(object::retain(xpc_dictionary_get_value(out, "answer")), 0), 42);
  EXPECT_EQ(xpc_dictionary_get_value(out, "late"), nullptr);
  EXPECT_EQ(xpc_dictionary_get_count(out), 1u);
}

TEST_F(AutoReplyTest, AGivenConnectionIsUsedWhateverTheReplyNames) {
  // The reply names service_ through its request, while the sender is given other_. The two counts
  // below show which of them wins.
  dict const reply = dict::adopt(xpc_dictionary_create_reply(request().get()));
  sender pending = create_from_dict(reply, other_);
  ASSERT_NE(pending, nullptr);
  // One reference is the fixture's handle, the other the sender's.
  EXPECT_EQ(retain_count(other_.get()), 2);
  pending.reset();
  EXPECT_EQ(sent(service_), 0u);
  ASSERT_EQ(sent(other_), 1u);
  EXPECT_EQ(xpc_get_type(sent_message(other_, 0)), XPC_TYPE_DICTIONARY);

  // A dictionary that names no connection can be sent too when one is given. The count then
  // reaches 2 because the first message is still on record.
  sender plain = create_from_dict(plain_dictionary(), other_);
  ASSERT_NE(plain, nullptr);
  plain.reset();
  EXPECT_EQ(sent(other_), 2u);
}

TEST_F(AutoReplyTest, TheSenderHoldsItsOwnReferences) {
  // Held as a raw pointer so that this test owns exactly one reference, which it gives back by
  // hand at the end.
  xpc_connection_t const raw = corvel_standin_connection_create("com.example.short");
  // Declared outside the block so that it outlives the request's handle, which ends with the
  // block.
  sender pending;
  {
    dict const incoming = dict::adopt(corvel_standin_request_create(raw));
    pending = create_from_request(incoming);
  }
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(retain_count(raw), 3) << "this test's, the sender's and the one its reply holds";
  // From 3 the count loses the sender's reference and that of the reply it held, and gains one
  // from the copy that was sent, which makes 2.
  pending.reset();
  ASSERT_EQ(corvel_standin_connection_sent_count(raw), 1u);
  EXPECT_EQ(retain_count(raw), 2) << "this test's and the one the sent reply holds";
  corvel_standin_connection_clear_sent(raw);
  EXPECT_EQ(retain_count(raw), 1);
  xpc_release(raw);
}

// The platform makes one reply per request; asked again it gives NULL, so a second
// sender for the same request is empty and only the first one sends.
TEST_F(AutoReplyTest, OnlyTheFirstSenderForARequestSends) {
  // Kept in one variable, since both senders must be made from the very same request.
  dict const incoming = request();
  sender first = create_from_request(incoming);
  sender second = create_from_request(incoming);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  second.reset();
  EXPECT_EQ(sent(service_), 0u);
  first.reset();
  EXPECT_EQ(sent(service_), 1u);
  EXPECT_EQ(create_from_request(incoming), nullptr) << "the request was replied to already";
  EXPECT_EQ(sent(service_), 1u);
}

TEST_F(AutoReplyTest, FailuresGiveEmptyResultsThatSendNothing) {
  struct Case {
    char const* what;
    // Built only when called, so each row's sender begins and ends within its own turn of the loop
    // below.
    std::function<sender()> make;
  };
  // Names service_, and so accounts for the second reference in the final count of 2.
  dict const reply = dict::adopt(xpc_dictionary_create_reply(request().get()));
  object const number = object::adopt(xpc_int64_create(1));
  Case const cases[] = {
      {"dict: the reply is the null object", [&] { return create_from_dict(dict(), service_); }},
      {"dict: the connection is the null object", [&] { return create_from_dict(reply, connection()); }},
      {"dict: the connection is a number", [&] { return create_from_dict(reply, connection(number)); }},
      {"reply: the null object", [] { return create_from_reply(dict()); }},
      {"reply: names no connection", [] { return create_from_reply(plain_dictionary()); }},
      {"request: the null object", [] { return create_from_request(dict()); }},
      {"request: not a received message", [] { return create_from_request(plain_dictionary()); }},
      {"request: itself a reply", [&] { return create_from_request(reply); }},
      {"request: names no connection",
       [] { return create_from_request(dict::adopt(corvel_standin_request_create(nullptr))); }},
  };
  // Copying an empty sender and ending both copies must be harmless as well, so each row goes
  // through the whole life of a sender.
  for (Case const& c : cases) {
    sender result = c.make();
    EXPECT_EQ(result, nullptr) << c.what;
    sender copy = result;
    copy.reset();
    result.reset();
  }
  EXPECT_EQ(sent(service_), 0u);
  EXPECT_EQ(retain_count(service_.get()), 2) << "only the reply still names the service";
}

// The copies of one reply end on 16 threads at the same moment, again and again; the
// reply must go out exactly once each time, from whichever thread ends last.
TEST_F(AutoReplyTest, CopiesEndingOnManyThreadsSendOnce) {
  constexpr int threads = 16;
  constexpr int rounds = 300;
  for (int round = 0; round < rounds; ++round) {
    // The sender that fills the vector is a temporary and ends with this statement, leaving
    // exactly 16 copies. Kept in a variable it would be a seventeenth, and nothing would be sent
    // while the threads run.
    std::vector<sender> copies(threads, create_from_request(request()));
    ASSERT_NE(copies.front(), nullptr);
    std::atomic<int> ready{0};
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (int i = 0; i < threads; ++i) {
      workers.emplace_back([&copies, &ready, i] {
        // Each thread reports in and then waits for the others, so that the resets fall as close
        // together as possible.
        ready.fetch_add(1);
        while (ready.load() < threads) std::this_thread::yield();
        // Each thread touches only its own element; what they share is the ownership behind the
        // copies.
        copies[static_cast<std::size_t>(i)].reset();
      });
    }
    // The threads use copies and ready by reference, so they must end before this round's
    // variables do. Joining also guarantees that all resets are done before the count is read.
    for (std::thread& worker : workers) worker.join();
    ASSERT_EQ(sent(service_), 1u) << "round " << round;
    // Starts the next round from zero, so the expected count is 1 each time.
    corvel_standin_connection_clear_sent(as_connection(service_));
  }
}

}  // namespace
