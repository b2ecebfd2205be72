/*
 * Corvel's own rendering of the part of Apple's <uuid/uuid.h> (libSystem) that Corvel
 * uses, written from Apple's documented declarations, for compiling Corvel for macOS on
 * other systems (CI). It is not Apple's header and is never used on a Mac or installed.
 */
#ifndef CORVEL_DARWIN_UUID_UUID_H
#define CORVEL_DARWIN_UUID_UUID_H

typedef unsigned char __darwin_uuid_t[16];
typedef char __darwin_uuid_string_t[37];
typedef __darwin_uuid_t uuid_t;
typedef __darwin_uuid_string_t uuid_string_t;

#ifdef __cplusplus
extern "C" {
#endif

void uuid_unparse_lower(const uuid_t _Nonnull uu, uuid_string_t _Nonnull out);

#ifdef __cplusplus
}
#endif

#endif /* CORVEL_DARWIN_UUID_UUID_H */
