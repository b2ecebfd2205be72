// Replies to XPC requests that go out when the last holder lets go of them.
#ifndef CORVEL_XPC_AUTO_REPLY_H
#define CORVEL_XPC_AUTO_REPLY_H

#include <corvel/export.h>
#include <corvel/xpc/object.h>

#include <memory>

namespace corvel::xpc::auto_reply {

// Shared ownership of a pending reply. Copies travel with the work for a request; the
// thread that destroys the last copy sends the reply on its connection. The sender's
// type is the library's own, so a client can only hold, copy and destroy the pointer.
// An empty pointer stands for a reply that could not be made and is never sent.
using sender = std::shared_ptr<void>;

// The reply goes out on the given connection. Empty unless reply is a dictionary and
// conn a connection. The sender holds the very reply object, so changes made through
// the caller's own handle before the last copy ends are sent too.
CORVEL_API sender create_from_dict(dict const& reply, connection const& conn) noexcept;

// The reply goes out on the connection that it names itself; empty when it names none.
CORVEL_API sender create_from_reply(dict const& reply) noexcept;

// A new, empty reply to the request, on the request's connection; empty when the
// request cannot be replied to.
CORVEL_API sender create_from_request(dict const& request) noexcept;

}  // namespace corvel::xpc::auto_reply

#endif  // CORVEL_XPC_AUTO_REPLY_H
