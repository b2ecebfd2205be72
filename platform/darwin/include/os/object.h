/*
 * Corvel's own rendering of the part of Apple's <os/object.h> that the XPC header uses,
 * written from Apple's documented declarations, for compiling Corvel for macOS on other
 * systems (CI). It is not Apple's header and is never used on a Mac or installed.
 *
 * In Objective-C, OS objects (XPC's among them) are Objective-C objects, unless the
 * program defines OS_OBJECT_USE_OBJC to 0; under ARC their retain and release are ARC's.
 */
#ifndef CORVEL_DARWIN_OS_OBJECT_H
#define CORVEL_DARWIN_OS_OBJECT_H

#ifndef OS_OBJECT_USE_OBJC
#  if defined(__OBJC__)
#    define OS_OBJECT_USE_OBJC 1
#  else
#    define OS_OBJECT_USE_OBJC 0
#  endif
#endif

#if OS_OBJECT_USE_OBJC
#  import <objc/NSObject.h>
#  define OS_OBJECT_CLASS(name) OS_##name
#  define OS_OBJECT_DECL_PROTOCOL(name, ...) @protocol OS_OBJECT_CLASS(name) __VA_ARGS__ @end
#  define OS_OBJECT_DECL_IMPL(name, ...) OS_OBJECT_DECL_PROTOCOL(name, __VA_ARGS__) \
     typedef NSObject<OS_OBJECT_CLASS(name)> * __attribute__((objc_independent_class)) name##_t
#  define OS_OBJECT_DECL(name) OS_OBJECT_DECL_IMPL(name, <NSObject>)
#  define OS_OBJECT_DECL_SUBCLASS(name, super) OS_OBJECT_DECL_IMPL(name, <OS_OBJECT_CLASS(super)>)
#  if defined(__has_feature) && __has_feature(objc_arc)
#    define OS_OBJECT_BRIDGE __bridge
#    define OS_OBJECT_USE_OBJC_RETAIN_RELEASE 1
#  else
#    define OS_OBJECT_BRIDGE
#    define OS_OBJECT_USE_OBJC_RETAIN_RELEASE 0
#  endif
#  define OS_OBJECT_RETURNS_RETAINED __attribute__((__ns_returns_retained__))
#else
#  define OS_OBJECT_BRIDGE
#  define OS_OBJECT_USE_OBJC_RETAIN_RELEASE 0
#  define OS_OBJECT_RETURNS_RETAINED
#endif

#endif /* CORVEL_DARWIN_OS_OBJECT_H */
