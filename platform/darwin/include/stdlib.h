/*
 * For compiling Corvel for macOS on other systems (CI): the build system's <stdlib.h>,
 * with what Apple's adds and the library uses (getprogname, setprogname), declared as
 * Apple documents them. Not Apple's header; never used on a Mac or installed.
 */
#ifndef CORVEL_DARWIN_STDLIB_H
#define CORVEL_DARWIN_STDLIB_H

#include_next <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

const char* getprogname(void);
void setprogname(const char* name);

#ifdef __cplusplus
}
#endif

#endif /* CORVEL_DARWIN_STDLIB_H */
