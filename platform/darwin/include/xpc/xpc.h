/*
 * Corvel's own rendering of the part of Apple's <xpc/xpc.h> (libxpc, in libSystem) that
 * Corvel and its clients use, written from Apple's documented declarations: the real
 * names, types, nullability and availability, and the calls that take a block declared
 * only for a compiler with blocks, as Apple's header does. It serves to compile Corvel
 * for macOS on other systems (CI); it is not Apple's header, holds nothing of it, and is
 * never used on a Mac or installed.
 */
#ifndef CORVEL_DARWIN_XPC_XPC_H
#define CORVEL_DARWIN_XPC_XPC_H

#include <os/object.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <uuid/uuid.h>

/* extern keeps the const data symbols below as references: without it, C++ would treat them as
   definitions with internal linkage. Default visibility lets them bind to the system's library
   even when the including code is built with hidden visibility. */
#define XPC_EXPORT extern __attribute__((visibility("default"))) __attribute__((availability(macos, introduced = 10.7)))
#define XPC_WARN_RESULT __attribute__((warn_unused_result))
/* Promises that the callee does not keep the block after it returns. The two apply calls carry it;
   the event handler does not, since a connection calls its handler later. */
#define XPC_NOESCAPE __attribute__((noescape))

#if OS_OBJECT_USE_OBJC
/* Expands to the protocol OS_xpc_object and the type NSObject<OS_xpc_object>* named xpc_object_t,
   which lets ARC count references to it. */
OS_OBJECT_DECL(xpc_object);
/* Here a connection has the same static type as every other object, so the compiler cannot catch
   one passed for the other. */
#  define XPC_DECL(name) typedef xpc_object_t name##_t
/* The & takes the address of the object; it is not a binary "and". The cast drops const, and under
   ARC its __bridge transfers no ownership. */
#  define XPC_GLOBAL_OBJECT(object) ((OS_OBJECT_BRIDGE xpc_object_t) & (object))
#  define XPC_RETURNS_RETAINED OS_OBJECT_RETURNS_RETAINED
#else
/* An xpc_connection_t converts to void* implicitly, so a connection can be passed to xpc_retain or
   xpc_release without a cast. */
typedef void* xpc_object_t;
#  define XPC_DECL(name) typedef struct _##name##_s* name##_t
/* With no cast the result points to const: it compares with an xpc_object_t but does not convert
   to one implicitly in C++. */
#  define XPC_GLOBAL_OBJECT(object) (&(object))
#  define XPC_RETURNS_RETAINED
#endif

#ifdef __cplusplus
extern "C" {
#endif

#pragma clang assume_nonnull begin

/* Outside Objective-C this gives struct _xpc_connection_s*, a pointer type of its own. */
XPC_DECL(xpc_connection);

/* The struct stays incomplete, so a type is only an address: compare the result of xpc_get_type
   with the XPC_TYPE_* constants by ==. */
typedef const struct _xpc_type_s* xpc_type_t;

#define XPC_TYPE_CONNECTION (&_xpc_type_connection)
XPC_EXPORT const struct _xpc_type_s _xpc_type_connection;
#define XPC_TYPE_NULL (&_xpc_type_null)
XPC_EXPORT const struct _xpc_type_s _xpc_type_null;
#define XPC_TYPE_BOOL (&_xpc_type_bool)
XPC_EXPORT const struct _xpc_type_s _xpc_type_bool;
#define XPC_TYPE_INT64 (&_xpc_type_int64)
XPC_EXPORT const struct _xpc_type_s _xpc_type_int64;
#define XPC_TYPE_UINT64 (&_xpc_type_uint64)
XPC_EXPORT const struct _xpc_type_s _xpc_type_uint64;
#define XPC_TYPE_DOUBLE (&_xpc_type_double)
XPC_EXPORT const struct _xpc_type_s _xpc_type_double;
#define XPC_TYPE_DATE (&_xpc_type_date)
XPC_EXPORT const struct _xpc_type_s _xpc_type_date;
#define XPC_TYPE_DATA (&_xpc_type_data)
XPC_EXPORT const struct _xpc_type_s _xpc_type_data;
#define XPC_TYPE_STRING (&_xpc_type_string)
XPC_EXPORT const struct _xpc_type_s _xpc_type_string;
#define XPC_TYPE_UUID (&_xpc_type_uuid)
XPC_EXPORT const struct _xpc_type_s _xpc_type_uuid;
#define XPC_TYPE_ARRAY (&_xpc_type_array)
XPC_EXPORT const struct _xpc_type_s _xpc_type_array;
#define XPC_TYPE_DICTIONARY (&_xpc_type_dictionary)
XPC_EXPORT const struct _xpc_type_s _xpc_type_dictionary;
#define XPC_TYPE_ERROR (&_xpc_type_error)
XPC_EXPORT const struct _xpc_type_s _xpc_type_error;

#define XPC_BOOL_TRUE XPC_GLOBAL_OBJECT(_xpc_bool_true)
#define XPC_BOOL_FALSE XPC_GLOBAL_OBJECT(_xpc_bool_false)
XPC_EXPORT const struct _xpc_bool_s _xpc_bool_true;
XPC_EXPORT const struct _xpc_bool_s _xpc_bool_false;

/* This names a variable, not a literal, so it cannot be joined to adjacent string literals. */
#define XPC_ERROR_KEY_DESCRIPTION _xpc_error_key_description
XPC_EXPORT const char* const _xpc_error_key_description;
/* An event handler recognises this event by address. The object has the dictionary struct's tag,
   but its type is XPC_TYPE_ERROR. */
#define XPC_ERROR_CONNECTION_INTERRUPTED XPC_GLOBAL_OBJECT(_xpc_error_connection_interrupted)
XPC_EXPORT const struct _xpc_dictionary_s _xpc_error_connection_interrupted;
#define XPC_ERROR_CONNECTION_INVALID XPC_GLOBAL_OBJECT(_xpc_error_connection_invalid)
XPC_EXPORT const struct _xpc_dictionary_s _xpc_error_connection_invalid;

/* Reference counting: retain and release are ARC's for Objective-C objects. */
XPC_EXPORT xpc_object_t xpc_retain(xpc_object_t object);
#if OS_OBJECT_USE_OBJC_RETAIN_RELEASE
#  undef xpc_retain
/* Defined after the function's declaration, which the macro would otherwise rewrite. It is active
   only under ARC, which rejects an explicit retain message, so a manual call there stops the
   compilation. */
#  define xpc_retain(object) ({ xpc_object_t _o = (object); [_o retain]; })
#endif
XPC_EXPORT void xpc_release(xpc_object_t object);
#if OS_OBJECT_USE_OBJC_RETAIN_RELEASE
#  undef xpc_release
#  define xpc_release(object) ({ xpc_object_t _o = (object); [_o release]; })
#endif

XPC_EXPORT XPC_WARN_RESULT xpc_type_t xpc_get_type(xpc_object_t object);
/* The caller frees this text with free, not xpc_release. */
XPC_EXPORT XPC_WARN_RESULT char* xpc_copy_description(xpc_object_t object);

/* A create call returns a reference that the caller owns. The attribute tells ARC so; elsewhere
   the caller balances it with xpc_release. */
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t xpc_null_create(void);
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t xpc_bool_create(bool value);
XPC_EXPORT XPC_WARN_RESULT bool xpc_bool_get_value(xpc_object_t xbool);
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t xpc_int64_create(int64_t value);
/* Zero is also the answer for an object of another type, so check xpc_get_type where the
   difference matters. */
XPC_EXPORT XPC_WARN_RESULT int64_t xpc_int64_get_value(xpc_object_t xint);
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t xpc_uint64_create(uint64_t value);
XPC_EXPORT XPC_WARN_RESULT uint64_t xpc_uint64_get_value(xpc_object_t xuint);
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t xpc_double_create(double value);
/* NAN for an object of another type. */
XPC_EXPORT XPC_WARN_RESULT double xpc_double_get_value(xpc_object_t xdouble);
/* Signed nanoseconds since 1970 UTC: 1500000000 is 1.5 seconds after the epoch, and negative
   values lie before it. */
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t xpc_date_create(int64_t interval);
XPC_EXPORT XPC_WARN_RESULT int64_t xpc_date_get_value(xpc_object_t xdate);
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t xpc_data_create(const void* _Nullable bytes, size_t length);
/* Borrowed from the object, so the pointer must not be used after the object's last release. */
XPC_EXPORT XPC_WARN_RESULT const void* _Nullable xpc_data_get_bytes_ptr(xpc_object_t xdata);
XPC_EXPORT XPC_WARN_RESULT size_t xpc_data_get_length(xpc_object_t xdata);
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t xpc_string_create(const char* string);
/* The terminator is not counted: "abc" gives 3. */
XPC_EXPORT XPC_WARN_RESULT size_t xpc_string_get_length(xpc_object_t xstring);
XPC_EXPORT XPC_WARN_RESULT const char* _Nullable xpc_string_get_string_ptr(xpc_object_t xstring);
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t xpc_uuid_create(const uuid_t uuid);
/* Points to 16 raw bytes inside the object, with no terminator. */
XPC_EXPORT XPC_WARN_RESULT const uint8_t* _Nullable xpc_uuid_get_bytes(xpc_object_t xuuid);

XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t
xpc_array_create(const xpc_object_t _Nonnull* _Nullable objects, size_t count);
/* The array takes its own reference; the caller still releases the one it holds. */
XPC_EXPORT void xpc_array_append_value(xpc_object_t xarray, xpc_object_t value);
XPC_EXPORT XPC_WARN_RESULT size_t xpc_array_get_count(xpc_object_t xarray);
/* The element is borrowed, and index must be below xpc_array_get_count. */
XPC_EXPORT XPC_WARN_RESULT xpc_object_t xpc_array_get_value(xpc_object_t xarray, size_t index);

XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t
xpc_dictionary_create(const char* _Nonnull const* _Nullable keys, const xpc_object_t _Nullable* _Nullable values,
                      size_t count);
/* NULL when the message is not one that expects a reply, so test the result before filling it. */
XPC_EXPORT XPC_RETURNS_RETAINED XPC_WARN_RESULT xpc_object_t _Nullable xpc_dictionary_create_reply(xpc_object_t original);
/* A NULL value removes the key, which differs from storing an XPC null object. */
XPC_EXPORT void xpc_dictionary_set_value(xpc_object_t xdict, const char* key, xpc_object_t _Nullable value);
XPC_EXPORT XPC_WARN_RESULT xpc_object_t _Nullable xpc_dictionary_get_value(xpc_object_t xdict, const char* key);
XPC_EXPORT XPC_WARN_RESULT size_t xpc_dictionary_get_count(xpc_object_t xdict);
XPC_EXPORT XPC_WARN_RESULT const char* _Nullable xpc_dictionary_get_string(xpc_object_t xdict, const char* key);
XPC_EXPORT XPC_WARN_RESULT xpc_connection_t _Nullable xpc_dictionary_get_remote_connection(xpc_object_t xdict);

XPC_EXPORT void xpc_connection_send_message(xpc_connection_t connection, xpc_object_t message);
XPC_EXPORT void xpc_connection_cancel(xpc_connection_t connection);
/* A new connection starts suspended; set its event handler before this call. */
XPC_EXPORT void xpc_connection_resume(xpc_connection_t connection);

/* The calls that take a block exist only for a compiler with blocks. */
#if __BLOCKS__
typedef bool (^xpc_dictionary_applier_t)(const char* _Nonnull key, xpc_object_t _Nonnull value);
/* The applier returns true to go on; returning false ends the walk and makes the call itself
   return false. */
XPC_EXPORT bool xpc_dictionary_apply(xpc_object_t xdict, XPC_NOESCAPE xpc_dictionary_applier_t applier);
typedef bool (^xpc_array_applier_t)(size_t index, xpc_object_t _Nonnull value);
XPC_EXPORT bool xpc_array_apply(xpc_object_t xarray, XPC_NOESCAPE xpc_array_applier_t applier);
typedef void (^xpc_handler_t)(xpc_object_t object);
/* The handler receives errors as well as messages, so it should check the type of its argument
   before reading it as a dictionary. */
XPC_EXPORT void xpc_connection_set_event_handler(xpc_connection_t connection, xpc_handler_t handler);
#endif

#pragma clang assume_nonnull end

#ifdef __cplusplus
}
#endif

#endif /* CORVEL_DARWIN_XPC_XPC_H */
