// The one export macro of the library. Symbols are hidden by default; CORVEL_API
// marks the functions and type information that form the library's boundary.
#ifndef CORVEL_EXPORT_H
#define CORVEL_EXPORT_H

#if defined(CORVEL_STATIC)
#  define CORVEL_API
#elif defined(_WIN32)
#  if defined(CORVEL_BUILDING)
#    define CORVEL_API __declspec(dllexport)
#  else
#    define CORVEL_API __declspec(dllimport)
#  endif
#else
#  define CORVEL_API __attribute__((visibility("default")))
#endif

#endif  // CORVEL_EXPORT_H
