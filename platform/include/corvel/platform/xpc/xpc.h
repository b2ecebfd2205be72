/*
 * Corvel's stand-in for the XPC object and message service on systems that lack it.
 *
 * It offers, under the system's header name, the part of the XPC C interface that Corvel
 * uses, with the system's signatures and ownership rules: a create or copy call returns a
 * reference that the caller owns and must release; a getter's result is borrowed from
 * its container. The null, boolean and error objects are shared and never freed, and the
 * constants that name them point to const objects, as on the system. It forgives no more
 * than the system does: dictionaries present their entries in an order of their own (not
 * the order of insertion), a request can be replied to once, and a sent message is
 * copied at the send. Calls that only tests need (making connections, received requests
 * and error objects, delivering events, reading reference counts) live in
 * <corvel_standin/xpc.h> and exist only here.
 *
 * Appliers and event handlers are blocks, and the calls that take them exist only for a
 * compiler with blocks (__BLOCKS__, clang's -fblocks with a blocks runtime), as on the
 * system. The library behind this header is built without blocks: the block forms below
 * are inline front ends over its entry points with a function and a context (the *_f
 * calls), so that one library serves clients with and without blocks; code built
 * without blocks calls the *_f entry points (the tests' <corvel_standin/xpc.h> adds
 * forms that take any C++ callable).
 */
#ifndef CORVEL_STANDIN_XPC_XPC_H
#define CORVEL_STANDIN_XPC_XPC_H

#include <stddef.h>
#include <stdint.h>
#include "../uuid/uuid.h" /* uuid_t */

#ifndef __cplusplus
#  include <stdbool.h>
#endif

#ifdef __BLOCKS__
#  include <Block.h>
#endif

/* The project builds with hidden visibility; the stand-in's interface is exported. */
#define XPC_STANDIN_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef void* xpc_object_t;
typedef const struct corvel_standin_xpc_type* xpc_type_t;
typedef struct corvel_standin_connection* xpc_connection_t;

/*
 * The shared objects are const, as on the system: the constants point to const objects,
 * so they compare with an xpc_object_t but do not convert to one. A boolean is true
 * exactly when it is XPC_BOOL_TRUE; an object's type is compared with the XPC_TYPE_*
 * constants by address.
 *
 * On the system they are addresses of data symbols. Here they come from calls: a
 * program never holds a copy of an object whose address is its identity, so the library
 * binds its own uses when it is linked and the loader looks none of them up (a dozen
 * look-ups, about 0.7 % of a small program's start). Inside the stand-in itself
 * (CORVEL_STANDIN_IMPLEMENTATION) they name the objects directly.
 */
enum corvel_standin_type_id {
  CORVEL_STANDIN_TYPE_DICTIONARY,
  CORVEL_STANDIN_TYPE_ARRAY,
  CORVEL_STANDIN_TYPE_STRING,
  CORVEL_STANDIN_TYPE_INT64,
  CORVEL_STANDIN_TYPE_UINT64,
  CORVEL_STANDIN_TYPE_DOUBLE,
  CORVEL_STANDIN_TYPE_BOOL,
  CORVEL_STANDIN_TYPE_NULL,
  CORVEL_STANDIN_TYPE_DATA,
  CORVEL_STANDIN_TYPE_DATE,
  CORVEL_STANDIN_TYPE_UUID,
  CORVEL_STANDIN_TYPE_ERROR,
  CORVEL_STANDIN_TYPE_CONNECTION
};
enum corvel_standin_error_id {
  CORVEL_STANDIN_ERROR_CONNECTION_INTERRUPTED,
  CORVEL_STANDIN_ERROR_CONNECTION_INVALID,
  CORVEL_STANDIN_ERROR_TERMINATION_IMMINENT
};
struct corvel_standin_xpc_bool;
struct corvel_standin_xpc_error;

XPC_STANDIN_EXPORT xpc_type_t corvel_standin_type(enum corvel_standin_type_id id);
XPC_STANDIN_EXPORT const struct corvel_standin_xpc_bool* corvel_standin_bool(bool value);
/* The error events of a connection, each with a description string. */
XPC_STANDIN_EXPORT const struct corvel_standin_xpc_error* corvel_standin_error(enum corvel_standin_error_id id);
/* The key under which an error object holds its description string. */
XPC_STANDIN_EXPORT const char* corvel_standin_error_key(void);

#ifdef CORVEL_STANDIN_IMPLEMENTATION
#  define CORVEL_STANDIN_TYPE(name, id) (&corvel_standin_type_##name)
#  define CORVEL_STANDIN_BOOL(name, value) (&corvel_standin_bool_##name)
#  define CORVEL_STANDIN_ERROR(name, id) (&corvel_standin_error_##name)
#  define XPC_ERROR_KEY_DESCRIPTION "XPCErrorDescription"
#else
#  define CORVEL_STANDIN_TYPE(name, id) (corvel_standin_type(id))
#  define CORVEL_STANDIN_BOOL(name, value) (corvel_standin_bool(value))
#  define CORVEL_STANDIN_ERROR(name, id) (corvel_standin_error(id))
#  define XPC_ERROR_KEY_DESCRIPTION (corvel_standin_error_key())
#endif

#define XPC_TYPE_DICTIONARY CORVEL_STANDIN_TYPE(dictionary, CORVEL_STANDIN_TYPE_DICTIONARY)
#define XPC_TYPE_ARRAY CORVEL_STANDIN_TYPE(array, CORVEL_STANDIN_TYPE_ARRAY)
#define XPC_TYPE_STRING CORVEL_STANDIN_TYPE(string, CORVEL_STANDIN_TYPE_STRING)
#define XPC_TYPE_INT64 CORVEL_STANDIN_TYPE(int64, CORVEL_STANDIN_TYPE_INT64)
#define XPC_TYPE_UINT64 CORVEL_STANDIN_TYPE(uint64, CORVEL_STANDIN_TYPE_UINT64)
#define XPC_TYPE_DOUBLE CORVEL_STANDIN_TYPE(double, CORVEL_STANDIN_TYPE_DOUBLE)
#define XPC_TYPE_BOOL CORVEL_STANDIN_TYPE(bool, CORVEL_STANDIN_TYPE_BOOL)
#define XPC_TYPE_NULL CORVEL_STANDIN_TYPE(null, CORVEL_STANDIN_TYPE_NULL)
#define XPC_TYPE_DATA CORVEL_STANDIN_TYPE(data, CORVEL_STANDIN_TYPE_DATA)
#define XPC_TYPE_DATE CORVEL_STANDIN_TYPE(date, CORVEL_STANDIN_TYPE_DATE)
#define XPC_TYPE_UUID CORVEL_STANDIN_TYPE(uuid, CORVEL_STANDIN_TYPE_UUID)
#define XPC_TYPE_ERROR CORVEL_STANDIN_TYPE(error, CORVEL_STANDIN_TYPE_ERROR)
#define XPC_TYPE_CONNECTION CORVEL_STANDIN_TYPE(connection, CORVEL_STANDIN_TYPE_CONNECTION)
#define XPC_BOOL_TRUE CORVEL_STANDIN_BOOL(true, true)
#define XPC_BOOL_FALSE CORVEL_STANDIN_BOOL(false, false)
#define XPC_ERROR_CONNECTION_INTERRUPTED \
  CORVEL_STANDIN_ERROR(connection_interrupted, CORVEL_STANDIN_ERROR_CONNECTION_INTERRUPTED)
#define XPC_ERROR_CONNECTION_INVALID CORVEL_STANDIN_ERROR(connection_invalid, CORVEL_STANDIN_ERROR_CONNECTION_INVALID)
#define XPC_ERROR_TERMINATION_IMMINENT \
  CORVEL_STANDIN_ERROR(termination_imminent, CORVEL_STANDIN_ERROR_TERMINATION_IMMINENT)

/* Reference counting. Both end the process when given a null pointer. */
XPC_STANDIN_EXPORT xpc_object_t xpc_retain(xpc_object_t object);
XPC_STANDIN_EXPORT void xpc_release(xpc_object_t object);

XPC_STANDIN_EXPORT xpc_type_t xpc_get_type(xpc_object_t object);

/* Malloc'd text describing the object; the caller frees it. */
XPC_STANDIN_EXPORT char* xpc_copy_description(xpc_object_t object);

/* Scalars. A getter given an object of another type returns 0, false or NULL, and
   xpc_double_get_value NAN, as the system documents. */
XPC_STANDIN_EXPORT xpc_object_t xpc_null_create(void);
XPC_STANDIN_EXPORT xpc_object_t xpc_bool_create(bool value);
XPC_STANDIN_EXPORT bool xpc_bool_get_value(xpc_object_t xbool);
XPC_STANDIN_EXPORT xpc_object_t xpc_int64_create(int64_t value);
XPC_STANDIN_EXPORT int64_t xpc_int64_get_value(xpc_object_t xint);
XPC_STANDIN_EXPORT xpc_object_t xpc_uint64_create(uint64_t value);
XPC_STANDIN_EXPORT uint64_t xpc_uint64_get_value(xpc_object_t xuint);
XPC_STANDIN_EXPORT xpc_object_t xpc_double_create(double value);
XPC_STANDIN_EXPORT double xpc_double_get_value(xpc_object_t xdouble);

/* Dates: signed nanoseconds since 1970-01-01 00:00:00 UTC. */
XPC_STANDIN_EXPORT xpc_object_t xpc_date_create(int64_t interval);
XPC_STANDIN_EXPORT int64_t xpc_date_get_value(xpc_object_t xdate);

/* Data: a copy of the bytes. */
XPC_STANDIN_EXPORT xpc_object_t xpc_data_create(const void* bytes, size_t length);
XPC_STANDIN_EXPORT const void* xpc_data_get_bytes_ptr(xpc_object_t xdata);
XPC_STANDIN_EXPORT size_t xpc_data_get_length(xpc_object_t xdata);

/* Strings: a copy of a NUL-terminated text. */
XPC_STANDIN_EXPORT xpc_object_t xpc_string_create(const char* string);
XPC_STANDIN_EXPORT size_t xpc_string_get_length(xpc_object_t xstring);
XPC_STANDIN_EXPORT const char* xpc_string_get_string_ptr(xpc_object_t xstring);

XPC_STANDIN_EXPORT xpc_object_t xpc_uuid_create(const uuid_t uuid);
XPC_STANDIN_EXPORT const uint8_t* xpc_uuid_get_bytes(xpc_object_t xuuid);

/* Arrays retain what they hold. Reading past the end ends the process. */
XPC_STANDIN_EXPORT xpc_object_t xpc_array_create(const xpc_object_t* objects, size_t count);
XPC_STANDIN_EXPORT void xpc_array_append_value(xpc_object_t xarray, xpc_object_t value);
XPC_STANDIN_EXPORT size_t xpc_array_get_count(xpc_object_t xarray);
XPC_STANDIN_EXPORT xpc_object_t xpc_array_get_value(xpc_object_t xarray, size_t index);

/*
 * Dictionaries retain what they hold. Their entries come in an order of the
 * dictionary's own, the same for the same keys however they were inserted, and not the
 * order of insertion; setting an existing key replaces its value, setting NULL removes
 * the key. The getters also read the entries of an error object.
 */
XPC_STANDIN_EXPORT xpc_object_t xpc_dictionary_create(const char* const* keys, const xpc_object_t* values,
                                                      size_t count);
XPC_STANDIN_EXPORT void xpc_dictionary_set_value(xpc_object_t xdict, const char* key, xpc_object_t value);
XPC_STANDIN_EXPORT xpc_object_t xpc_dictionary_get_value(xpc_object_t xdict, const char* key);
XPC_STANDIN_EXPORT const char* xpc_dictionary_get_string(xpc_object_t xdict, const char* key);
XPC_STANDIN_EXPORT size_t xpc_dictionary_get_count(xpc_object_t xdict);

/*
 * A reply names the connection of the request it answers. Only a received request can
 * be replied to, and only once: a second call for the same request, and a call for
 * anything else, give NULL. The connection is borrowed from the message.
 */
XPC_STANDIN_EXPORT xpc_object_t xpc_dictionary_create_reply(xpc_object_t original);
XPC_STANDIN_EXPORT xpc_connection_t xpc_dictionary_get_remote_connection(xpc_object_t xdict);

/*
 * Sends a copy of the message, made at the call: changes made to the message afterwards
 * are not sent. The stand-in connection keeps what it sent for tests to read.
 */
XPC_STANDIN_EXPORT void xpc_connection_send_message(xpc_connection_t connection, xpc_object_t message);

/*
 * Cancelling calls the event handler with XPC_ERROR_CONNECTION_INVALID and then lets go
 * of it; later cancels do nothing.
 */
XPC_STANDIN_EXPORT void xpc_connection_cancel(xpc_connection_t connection);

/*
 * The entry points behind the appliers and the event handler, with a function and its
 * context in place of a block. apply calls visit(context, ...) for each entry or element
 * until it returns false. The connection calls invoke(context, event) for its events
 * and dispose(context) once when it lets go of the handler: when another handler takes
 * its place, when the connection is cancelled, or when it ends.
 */
typedef bool (*corvel_standin_dictionary_visit_t)(void* context, const char* key, xpc_object_t value);
typedef bool (*corvel_standin_array_visit_t)(void* context, size_t index, xpc_object_t value);
typedef void (*corvel_standin_handler_invoke_t)(void* context, xpc_object_t event);
typedef void (*corvel_standin_handler_dispose_t)(void* context);

XPC_STANDIN_EXPORT bool corvel_standin_dictionary_apply_f(xpc_object_t xdict, void* context,
                                                          corvel_standin_dictionary_visit_t visit);
XPC_STANDIN_EXPORT bool corvel_standin_array_apply_f(xpc_object_t xarray, void* context,
                                                     corvel_standin_array_visit_t visit);
XPC_STANDIN_EXPORT void corvel_standin_connection_set_event_handler_f(xpc_connection_t connection, void* context,
                                                                      corvel_standin_handler_invoke_t invoke,
                                                                      corvel_standin_handler_dispose_t dispose);

#ifdef __cplusplus
}  // extern "C"
#endif

#ifdef __cplusplus
#  define CORVEL_STANDIN_CAST(type, value) reinterpret_cast<type>(value)
#else
#  define CORVEL_STANDIN_CAST(type, value) ((type)(value))
#endif

#if defined(__BLOCKS__)

typedef bool (^xpc_dictionary_applier_t)(const char* key, xpc_object_t value);
typedef bool (^xpc_array_applier_t)(size_t index, xpc_object_t value);
typedef void (^xpc_handler_t)(xpc_object_t object);

static inline bool corvel_standin_call_dictionary_applier(void* applier, const char* key, xpc_object_t value) {
  return (*CORVEL_STANDIN_CAST(xpc_dictionary_applier_t*, applier))(key, value);
}

static inline bool corvel_standin_call_array_applier(void* applier, size_t index, xpc_object_t value) {
  return (*CORVEL_STANDIN_CAST(xpc_array_applier_t*, applier))(index, value);
}

static inline void corvel_standin_call_handler(void* handler, xpc_object_t event) {
  CORVEL_STANDIN_CAST(xpc_handler_t, handler)(event);
}

static inline void corvel_standin_release_handler(void* handler) {
  Block_release(CORVEL_STANDIN_CAST(xpc_handler_t, handler));
}

static inline bool xpc_dictionary_apply(xpc_object_t xdict, xpc_dictionary_applier_t applier) {
  return corvel_standin_dictionary_apply_f(xdict, &applier, corvel_standin_call_dictionary_applier);
}

static inline bool xpc_array_apply(xpc_object_t xarray, xpc_array_applier_t applier) {
  return corvel_standin_array_apply_f(xarray, &applier, corvel_standin_call_array_applier);
}

/* The connection keeps a copy of the block, released when it lets go of the handler. */
static inline void xpc_connection_set_event_handler(xpc_connection_t connection, xpc_handler_t handler) {
  corvel_standin_connection_set_event_handler_f(connection, CORVEL_STANDIN_CAST(void*, Block_copy(handler)),
                                                corvel_standin_call_handler, corvel_standin_release_handler);
}

#endif /* __BLOCKS__ */

#endif /* CORVEL_STANDIN_XPC_XPC_H */
