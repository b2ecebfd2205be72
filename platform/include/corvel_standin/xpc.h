/*
 * Calls that only Corvel's XPC stand-in has, for tests: they make the objects that on a
 * real system come from elsewhere (connections, received requests, error objects) and
 * expose the bookkeeping that proves every reference is released exactly once.
 */
#ifndef CORVEL_STANDIN_XPC_H
#define CORVEL_STANDIN_XPC_H

#include <corvel/platform/xpc/xpc.h>

#if defined(__cplusplus) && !defined(__BLOCKS__)
#  include <functional>
#  include <memory>
#  include <type_traits>
#  include <utility>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The object's reference count. The shared null and boolean objects are counted too:
 * they start at 1, their create calls add one, and a release that would take one of
 * them to 0 ends the process, so over-releasing a shared object shows.
 */
XPC_STANDIN_EXPORT long corvel_standin_retain_count(xpc_object_t object);

/* How many objects exist now, the shared ones not counted. */
XPC_STANDIN_EXPORT long corvel_standin_live_objects(void);

/* A new connection (owned by the caller); its description is "<connection: NAME>". */
XPC_STANDIN_EXPORT xpc_connection_t corvel_standin_connection_create(const char* name);

/*
 * The messages sent on the connection so far, oldest first: the copies made at each
 * send, held by the connection until it is cleared or ends. A sent message that names
 * the connection keeps it alive in turn, so tests clear what they have read.
 */
XPC_STANDIN_EXPORT size_t corvel_standin_connection_sent_count(xpc_connection_t connection);
XPC_STANDIN_EXPORT xpc_object_t corvel_standin_connection_sent_message(xpc_connection_t connection, size_t index);
XPC_STANDIN_EXPORT void corvel_standin_connection_clear_sent(xpc_connection_t connection);

/*
 * Hands the event (a message or an error, borrowed for the call) to the connection's
 * event handler on the calling thread, as the connection's queue would; without a
 * handler the event is dropped. Delivering on a cancelled connection ends the process.
 */
XPC_STANDIN_EXPORT void corvel_standin_connection_deliver(xpc_connection_t connection, xpc_object_t event);

/*
 * An empty dictionary (owned by the caller) as if it had been received on the
 * connection: it can be replied to once, and it and its reply name the connection.
 * With NULL it is a received request that names no connection.
 */
XPC_STANDIN_EXPORT xpc_object_t corvel_standin_request_create(xpc_connection_t connection);

/* An error object (owned by the caller) holding the description; with NULL it holds none. */
XPC_STANDIN_EXPORT xpc_object_t corvel_standin_error_create(const char* description);

#ifdef __cplusplus
}  // extern "C"
#endif

#if defined(__cplusplus) && !defined(__BLOCKS__)
/*
 * Without blocks, which the system's calls that take an applier or handler need, the
 * tests pass any C++ callable where the block would stand: an applier refers to it for
 * the duration of the call, an event handler keeps a copy of it.
 */

namespace corvel_standin_detail {

// A non-owning reference to a callable, valid while the callable lives.
template <class Signature>
class callable_ref;

template <class R, class... Args>
class callable_ref<R(Args...)> {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, callable_ref>>>
  callable_ref(F&& f) noexcept  // NOLINT: converts like the system's block literal
      : invoke_(&call<std::remove_reference_t<F>>),
        callable_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))) {}

  R operator()(Args... args) const { return invoke_(callable_, args...); }

 private:
  template <class C>
  static R call(void* callable, Args... args) {
    return (*static_cast<C*>(callable))(args...);
  }

  R (*invoke_)(void*, Args...);
  void* callable_;
};

template <class Applier, class... Args>
bool call_applier(void* applier, Args... args) {
  return (*static_cast<Applier*>(applier))(args...);
}

}  // namespace corvel_standin_detail

using xpc_dictionary_applier_t = corvel_standin_detail::callable_ref<bool(const char* key, xpc_object_t value)>;
using xpc_array_applier_t = corvel_standin_detail::callable_ref<bool(size_t index, xpc_object_t value)>;
using xpc_handler_t = std::function<void(xpc_object_t object)>;

inline bool xpc_dictionary_apply(xpc_object_t xdict, xpc_dictionary_applier_t applier) {
  return corvel_standin_dictionary_apply_f(
      xdict, &applier, &corvel_standin_detail::call_applier<xpc_dictionary_applier_t, const char*, xpc_object_t>);
}

inline bool xpc_array_apply(xpc_object_t xarray, xpc_array_applier_t applier) {
  return corvel_standin_array_apply_f(
      xarray, &applier, &corvel_standin_detail::call_applier<xpc_array_applier_t, size_t, xpc_object_t>);
}

// The connection keeps a copy of the handler, destroyed when it lets go of it.
inline void xpc_connection_set_event_handler(xpc_connection_t connection, xpc_handler_t handler) {
  auto held = std::make_unique<xpc_handler_t>(std::move(handler));
  corvel_standin_connection_set_event_handler_f(
      connection, held.release(), [](void* context, xpc_object_t event) { (*static_cast<xpc_handler_t*>(context))(event); },
      [](void* context) { delete static_cast<xpc_handler_t*>(context); });
}

#endif /* __cplusplus, not __BLOCKS__ */

#endif /* CORVEL_STANDIN_XPC_H */
