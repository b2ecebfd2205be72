/*
 * Corvel's stand-in for the one call of the platform's <uuid/uuid.h> that the library
 * uses. On macOS it is part of the C library (libSystem); elsewhere Corvel formats the
 * identifier itself rather than load a library of its own for it, and the call stays
 * inside libcorvel (it is not exported).
 */
#ifndef CORVEL_STANDIN_UUID_UUID_H
#define CORVEL_STANDIN_UUID_UUID_H

#ifdef __cplusplus
extern "C" {
#endif

/* The platform's type: sixteen bytes (the same declaration as the system's, if any). */
typedef unsigned char uuid_t[16];

/* Writes the 36-character lowercase form with hyphens and its terminator to out. */
void uuid_unparse_lower(const uuid_t uu, char* out);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif /* CORVEL_STANDIN_UUID_UUID_H */
