/*
 * For compiling Corvel for macOS on other systems (CI): the C string functions as Apple's
 * <string.h> declares them, plain C declarations that libc++ wraps in its const-correct
 * overloads. The build system's own C headers declare them otherwise in C++ (with
 * assembler names that a Mach-O object must not carry). Written from the C standard and
 * Apple's documentation; not Apple's header; never used on a Mac or installed.
 */
#ifndef CORVEL_DARWIN_STRING_H
#define CORVEL_DARWIN_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void* memchr(const void* s, int c, size_t n);
int memcmp(const void* s1, const void* s2, size_t n);
void* memcpy(void* dst, const void* src, size_t n);
void* memmove(void* dst, const void* src, size_t len);
void* memset(void* b, int c, size_t len);
char* strcat(char* s1, const char* s2);
char* strchr(const char* s, int c);
int strcmp(const char* s1, const char* s2);
int strcoll(const char* s1, const char* s2);
char* strcpy(char* dst, const char* src);
size_t strcspn(const char* s, const char* charset);
char* strerror(int errnum);
int strerror_r(int errnum, char* strerrbuf, size_t buflen);
size_t strlen(const char* s);
char* strncat(char* s1, const char* s2, size_t n);
int strncmp(const char* s1, const char* s2, size_t n);
char* strncpy(char* dst, const char* src, size_t n);
size_t strnlen(const char* s, size_t maxlen);
char* strdup(const char* s1);
char* strndup(const char* s1, size_t n);
char* strpbrk(const char* s, const char* charset);
char* strrchr(const char* s, int c);
size_t strspn(const char* s, const char* charset);
char* strstr(const char* big, const char* little);
char* strtok(char* str, const char* sep);
char* strtok_r(char* str, const char* sep, char** lasts);
size_t strxfrm(char* s1, const char* s2, size_t n);
size_t strlcpy(char* dst, const char* src, size_t size);
size_t strlcat(char* dst, const char* src, size_t size);
void bzero(void* s, size_t n);

#ifdef __cplusplus
}
#endif

#endif /* CORVEL_DARWIN_STRING_H */
