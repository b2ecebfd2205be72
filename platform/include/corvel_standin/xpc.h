/*
 * Calls that only Corvel's XPC stand-in has, for tests: they make the objects that on a
 * real system come from elsewhere (connections, received requests, error objects) and
 * expose the bookkeeping that proves every reference is released exactly once.
 */
#ifndef CORVEL_STANDIN_XPC_H
#define CORVEL_STANDIN_XPC_H

#include <corvel/platform/xpc/xpc.h>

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

#endif /* CORVEL_STANDIN_XPC_H */
