/*
 * For compiling Corvel for macOS on other systems (CI): libc++ includes <xlocale.h> on
 * Apple platforms, where the C library declares the locale-taking calls there. The C
 * library headers that stand in for Apple's (the build system's own) declare them in
 * <locale.h>, <stdlib.h> and <wchar.h>, and the few that only Apple's C library has are
 * declared here. Not Apple's header; never used on a Mac or installed.
 */
#ifndef CORVEL_DARWIN_XLOCALE_H
#define CORVEL_DARWIN_XLOCALE_H

#include <locale.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>
#include <ctype.h>

/* Apple's name of the C locale for the _l calls. */
#ifndef LC_C_LOCALE
#  define LC_C_LOCALE ((locale_t)0)
#endif
/* Functions, as on Apple's C library, rather than the C headers' inline macros. */
#undef isdigit_l
#undef isxdigit_l

#ifdef __cplusplus
extern "C" {
#endif

int snprintf_l(char*, size_t, locale_t, const char*, ...);
int asprintf_l(char**, locale_t, const char*, ...);
int sscanf_l(const char*, locale_t, const char*, ...);
size_t mbrtowc_l(wchar_t*, const char*, size_t, mbstate_t*, locale_t);
size_t wcrtomb_l(char*, wchar_t, mbstate_t*, locale_t);
size_t mbrlen_l(const char*, size_t, mbstate_t*, locale_t);
size_t mbsrtowcs_l(wchar_t*, const char**, size_t, mbstate_t*, locale_t);
size_t mbsnrtowcs_l(wchar_t*, const char**, size_t, size_t, mbstate_t*, locale_t);
size_t wcsnrtombs_l(char*, const wchar_t**, size_t, size_t, mbstate_t*, locale_t);
size_t mbtowc_l(wchar_t*, const char*, size_t, locale_t);
int wctob_l(wint_t, locale_t);
wint_t btowc_l(int, locale_t);
int mb_cur_max_l(locale_t);
#define MB_CUR_MAX_L(loc) mb_cur_max_l(loc)
struct lconv* localeconv_l(locale_t);
long long strtoll_l(const char*, char**, int, locale_t);
unsigned long long strtoull_l(const char*, char**, int, locale_t);
long double strtold_l(const char*, char**, locale_t);

#ifdef __cplusplus
}
#endif

#endif /* CORVEL_DARWIN_XLOCALE_H */
