// A service as it runs on the platform: the connection's event handler (a block, where
// the compiler has blocks) receives a request, makes its automatic reply and queues the
// rest of the work in a copied block that carries the reply's sender. The reply must go
// out once, when that block is released, and not before. Without blocks the handler and
// the work are C++ callables, and the same test runs over them.
#include <corvel/xpc/auto_reply.h>
#include <corvel/xpc/object.h>

#include "standin_balance.h"

#include <cstddef>
#include <memory>
#include <vector>

#if !defined(__BLOCKS__)
#  include <functional>
#endif

namespace {

using corvel::xpc::connection;
using corvel::xpc::dict;
using corvel::xpc::dyn_cast_or_default;
using corvel::xpc::object;
using corvel::xpc::auto_reply::create_from_reply;
using corvel::xpc::auto_reply::sender;

#if defined(__BLOCKS__)
using work_item = void (^)(void);
#else
using work_item = std::function<void()>;
#endif

// Work kept for later, as dispatch_async keeps it: a copy of the block, released once it
// is dropped.
class work_queue {
 public:
  work_queue() = default;
  work_queue(work_queue const&) = delete;
  work_queue& operator=(work_queue const&) = delete;
  ~work_queue() {
    while (!items_.empty()) drop_oldest();
  }

  void add(work_item item) {
#if defined(__BLOCKS__)
    items_.push_back(Block_copy(item));
#else
    items_.push_back(std::move(item));
#endif
  }

  std::size_t size() const { return items_.size(); }
  void run_oldest() const { items_.front()(); }

  void drop_oldest() {
#if defined(__BLOCKS__)
    Block_release(items_.front());
#endif
    items_.erase(items_.begin());
  }

 private:
  std::vector<work_item> items_;
};

// Answers a request {"n": N} with {"answer": 2N}, the answer filled in by the queued work.
class service {
 public:
  explicit service(work_queue& queue) : queue_(queue) {}

  void receive(xpc_object_t event) {
    if (xpc_get_type(event) == XPC_TYPE_ERROR) {
      errors_.push_back(object::retain(event));
      return;
    }
    dict const request = dict::retain(event);
    dict const reply = dict::adopt(xpc_dictionary_create_reply(request.get()));
    sender const pending = create_from_reply(reply);
    if (!pending) return;
    long long const n = dyn_cast_or_default(object::retain(xpc_dictionary_get_value(request.get(), "n")), 0LL);
#if defined(__BLOCKS__)
    queue_.add(^{
      (void)pending;
      answer(reply, n);
    });
#else
    queue_.add([pending, reply, n] {
      (void)pending;
      answer(reply, n);
    });
#endif
  }

  std::vector<object> const& errors() const { return errors_; }

 private:
  static void answer(dict const& reply, long long n) {
    object const value = object::adopt(xpc_int64_create(2 * n));
    xpc_dictionary_set_value(reply.get(), "answer", value.get());
  }

  work_queue& queue_;
  std::vector<object> errors_;
};

// The handler holds a shared pointer to the service, so the service's use count shows
// whether the connection still holds the handler.
void set_handler(connection const& conn, std::shared_ptr<service> const& target) {
  auto* const raw = static_cast<xpc_connection_t>(conn.get());
#if defined(__BLOCKS__)
  std::shared_ptr<service> const held = target;
  xpc_connection_set_event_handler(raw, ^(xpc_object_t event) { held->receive(event); });
#else
  xpc_connection_set_event_handler(raw, [target](xpc_object_t event) { target->receive(event); });
#endif
}

class EventHandlerTest : public corvel_test::XpcTest {
 protected:
  ~EventHandlerTest() override {
    xpc_connection_cancel(raw());
    corvel_standin_connection_clear_sent(raw());
  }

  xpc_connection_t raw() const { return static_cast<xpc_connection_t>(service_.get()); }
  std::size_t sent() const { return corvel_standin_connection_sent_count(raw()); }

  connection const service_ = connection::adopt(corvel_standin_connection_create("com.example.service"));
  work_queue queue_;
};

TEST_F(EventHandlerTest, AReplyCarriedByQueuedWorkGoesOutOnceWhenTheWorkIsReleased) {
  auto const handler = std::make_shared<service>(queue_);
  set_handler(service_, handler);
  EXPECT_EQ(handler.use_count(), 2) << "the connection keeps its own copy of the handler";

  dict const request = dict::adopt(corvel_standin_request_create(raw()));
  object const n = object::adopt(xpc_int64_create(21));
  xpc_dictionary_set_value(request.get(), "n", n.get());
  corvel_standin_connection_deliver(raw(), request.get());

  ASSERT_EQ(queue_.size(), 1u);
  EXPECT_EQ(sent(), 0u) << "the queued work holds the sender";
  queue_.run_oldest();
  EXPECT_EQ(sent(), 0u) << "running the work does not end it";
  queue_.drop_oldest();
  ASSERT_EQ(sent(), 1u);
  xpc_object_t const reply = corvel_standin_connection_sent_message(raw(), 0);
  EXPECT_EQ(dyn_cast_or_default(object::retain(xpc_dictionary_get_value(reply, "answer")), 0), 42);
  EXPECT_EQ(xpc_dictionary_get_remote_connection(reply), raw());

  // The request was replied to: delivered again, it queues nothing and sends nothing.
  corvel_standin_connection_deliver(raw(), request.get());
  EXPECT_EQ(queue_.size(), 0u);
  EXPECT_EQ(sent(), 1u);

  xpc_connection_cancel(raw());
  ASSERT_EQ(handler->errors().size(), 1u);
  EXPECT_TRUE(handler->errors()[0].get() == XPC_ERROR_CONNECTION_INVALID);
  EXPECT_EQ(handler->errors()[0].to_string(), "XPC_ERROR(Connection invalid)");
  EXPECT_EQ(handler.use_count(), 1) << "a cancelled connection lets go of its handler";
}

TEST_F(EventHandlerTest, AConnectionLetsGoOfAHandlerWhenReplacedOrEnded) {
  auto const first = std::make_shared<service>(queue_);
  auto const second = std::make_shared<service>(queue_);
  {
    connection const local = connection::adopt(corvel_standin_connection_create("com.example.local"));
    set_handler(local, first);
    set_handler(local, second);
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(second.use_count(), 2);
  }
  EXPECT_EQ(second.use_count(), 1);
  EXPECT_TRUE(second->errors().empty()) << "an ending connection calls no handler";
}

}  // namespace
