/*
 * For compiling Corvel for macOS on other systems (CI): the build system's <errno.h>,
 * with errno as Apple's C library defines it (through __error), so that a Mach-O object
 * refers to libSystem's symbol. Not Apple's header; never used on a Mac or installed.
 */
#ifndef CORVEL_DARWIN_ERRNO_H
#define CORVEL_DARWIN_ERRNO_H

#include_next <errno.h>

#ifdef __cplusplus
extern "C" {
#endif
extern int* __error(void);
#ifdef __cplusplus
}
#endif
#undef errno
#define errno (*__error())

#endif /* CORVEL_DARWIN_ERRNO_H */
