/*
 * Corvel's stand-in for the XPC object and message service on systems that lack it.
 *
 * It offers, under the system's header name, the part of the XPC C interface that Corvel
 * uses, with the system's signatures and ownership rules: a create or copy call returns a
 * reference that the caller owns and must release; a getter's result is borrowed from
 * its container. The null and boolean objects are shared and never freed. Calls that
 * only tests need (making connections, received requests and error objects, reading
 * reference counts) live in <corvel_standin/xpc.h> and exist only here.
 *
 * One difference from the system is forced by the language: the system's dictionary
 * applier is a block, which g++ cannot compile. Here xpc_dictionary_applier_t is a small
 * non-owning reference to any C++ callable bool(const char*, xpc_object_t), so that a
 * call reads as on the system with a lambda where the block would stand. The applier
 * refers to the callable only for the duration of xpc_dictionary_apply.
 */
#ifndef CORVEL_STANDIN_XPC_XPC_H
#define CORVEL_STANDIN_XPC_XPC_H

#include <stddef.h>
#include <stdint.h>
#include <uuid/uuid.h>

#ifdef __cplusplus
#  include <memory>
#  include <type_traits>
#  include <utility>
#else
#  include <stdbool.h>
#endif

/* The project builds with hidden visibility; the stand-in's interface is exported. */
#define XPC_STANDIN_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef void* xpc_object_t;
typedef const struct corvel_standin_xpc_type* xpc_type_t;
typedef struct corvel_standin_connection* xpc_connection_t;

/* Type identities: an object's type is compared with these by address. */
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_dictionary;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_array;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_string;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_int64;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_uint64;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_double;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_bool;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_null;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_data;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_date;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_uuid;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_error;
XPC_STANDIN_EXPORT extern const struct corvel_standin_xpc_type corvel_standin_type_connection;

#define XPC_TYPE_DICTIONARY (&corvel_standin_type_dictionary)
#define XPC_TYPE_ARRAY (&corvel_standin_type_array)
#define XPC_TYPE_STRING (&corvel_standin_type_string)
#define XPC_TYPE_INT64 (&corvel_standin_type_int64)
#define XPC_TYPE_UINT64 (&corvel_standin_type_uint64)
#define XPC_TYPE_DOUBLE (&corvel_standin_type_double)
#define XPC_TYPE_BOOL (&corvel_standin_type_bool)
#define XPC_TYPE_NULL (&corvel_standin_type_null)
#define XPC_TYPE_DATA (&corvel_standin_type_data)
#define XPC_TYPE_DATE (&corvel_standin_type_date)
#define XPC_TYPE_UUID (&corvel_standin_type_uuid)
#define XPC_TYPE_ERROR (&corvel_standin_type_error)
#define XPC_TYPE_CONNECTION (&corvel_standin_type_connection)

/* The two shared boolean objects. A boolean is true exactly when it is the first. */
XPC_STANDIN_EXPORT extern struct corvel_standin_xpc_bool corvel_standin_bool_true;
XPC_STANDIN_EXPORT extern struct corvel_standin_xpc_bool corvel_standin_bool_false;
#define XPC_BOOL_TRUE ((xpc_object_t)&corvel_standin_bool_true)
#define XPC_BOOL_FALSE ((xpc_object_t)&corvel_standin_bool_false)

/* The key under which an error object holds its description string. */
XPC_STANDIN_EXPORT extern const char* const corvel_standin_error_key_description;
#define XPC_ERROR_KEY_DESCRIPTION corvel_standin_error_key_description

/* Reference counting. Both end the process when given a null pointer. */
XPC_STANDIN_EXPORT xpc_object_t xpc_retain(xpc_object_t object);
XPC_STANDIN_EXPORT void xpc_release(xpc_object_t object);

XPC_STANDIN_EXPORT xpc_type_t xpc_get_type(xpc_object_t object);

/* Malloc'd text describing the object; the caller frees it. */
XPC_STANDIN_EXPORT char* xpc_copy_description(xpc_object_t object);

/* Scalars. A getter given an object of another type returns 0, false or NULL. */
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
 * Dictionaries retain what they hold and present their entries in insertion order;
 * setting an existing key replaces its value in place, setting NULL removes the key.
 * The getters also read the entries of an error object.
 */
XPC_STANDIN_EXPORT xpc_object_t xpc_dictionary_create(const char* const* keys, const xpc_object_t* values,
                                                      size_t count);
XPC_STANDIN_EXPORT void xpc_dictionary_set_value(xpc_object_t xdict, const char* key, xpc_object_t value);
XPC_STANDIN_EXPORT xpc_object_t xpc_dictionary_get_value(xpc_object_t xdict, const char* key);
XPC_STANDIN_EXPORT const char* xpc_dictionary_get_string(xpc_object_t xdict, const char* key);
XPC_STANDIN_EXPORT size_t xpc_dictionary_get_count(xpc_object_t xdict);

/*
 * A reply names the connection of the request it answers; only a received request can
 * be replied to, anything else gives NULL. The connection is borrowed from the message.
 */
XPC_STANDIN_EXPORT xpc_object_t xpc_dictionary_create_reply(xpc_object_t original);
XPC_STANDIN_EXPORT xpc_connection_t xpc_dictionary_get_remote_connection(xpc_object_t xdict);

/* Retains the message; the stand-in connection keeps it for tests to read. */
XPC_STANDIN_EXPORT void xpc_connection_send_message(xpc_connection_t connection, xpc_object_t message);

#ifdef __cplusplus
}  // extern "C"
#endif

/* Calls applier(key, value) for each entry until it returns false. */
#ifdef __cplusplus
struct xpc_dictionary_applier_t {
  bool (*invoke)(void* callable, const char* key, xpc_object_t value);
  void* callable;

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, xpc_dictionary_applier_t>>>
  xpc_dictionary_applier_t(F&& f) noexcept  // NOLINT: converts like the system's block literal
      : invoke(&call<std::remove_reference_t<F>>),
        callable(const_cast<void*>(static_cast<const void*>(std::addressof(f)))) {}

 private:
  template <class C>
  static bool call(void* callable, const char* key, xpc_object_t value) {
    return (*static_cast<C*>(callable))(key, value);
  }
};
#else
typedef struct xpc_dictionary_applier_t {
  bool (*invoke)(void* callable, const char* key, xpc_object_t value);
  void* callable;
} xpc_dictionary_applier_t;
#endif

#ifdef __cplusplus
extern "C" {
#endif
XPC_STANDIN_EXPORT bool xpc_dictionary_apply(xpc_object_t xdict, xpc_dictionary_applier_t applier);
#ifdef __cplusplus
}  // extern "C"
#endif

#endif /* CORVEL_STANDIN_XPC_XPC_H */
