// Replies tied to the lifetime of a shared sender: the last owner's release sends them.
#include <corvel/xpc/auto_reply.h>

namespace corvel::xpc::auto_reply {
namespace {

// Written only at creation and read only at its end, so the shared pointer's atomic
// count is all the synchronisation it needs.
class XpcAutoSender {
 public:
  XpcAutoSender(dict const& reply, connection const& conn) noexcept : reply_(reply), connection_(conn) {}
  XpcAutoSender(XpcAutoSender const&) = delete;
  XpcAutoSender& operator=(XpcAutoSender const&) = delete;

  // The members then release the connection and the reply, in that order.
  ~XpcAutoSender() {
    if (connection_.type() == XPC_TYPE_CONNECTION && reply_.type() == XPC_TYPE_DICTIONARY) {
      xpc_connection_send_message(static_cast<xpc_connection_t>(connection_.get()), reply_.get());
    }
  }

 private:
  dict reply_;
  connection connection_;
};

}  // namespace

sender create_from_dict(dict const& reply, connection const& conn) noexcept {
  if (reply.type() != XPC_TYPE_DICTIONARY || conn.type() != XPC_TYPE_CONNECTION) return {};
  return std::make_shared<XpcAutoSender>(reply, conn);
}

sender create_from_reply(dict const& reply) noexcept {
  if (reply.type() != XPC_TYPE_DICTIONARY) return {};
  connection const conn = connection::retain(xpc_dictionary_get_remote_connection(reply.get()));
  if (conn.type() != XPC_TYPE_CONNECTION) return {};
  return create_from_dict(reply, conn);
}

sender create_from_request(dict const& request) noexcept {
  if (request.type() != XPC_TYPE_DICTIONARY) return {};
  object const created = object::adopt(xpc_dictionary_create_reply(request.get()));
  dict const reply(created);
  return create_from_reply(reply);
}

}  // namespace corvel::xpc::auto_reply
