// Owning handles of XPC objects and typed reads of XPC values with a default.
#ifndef CORVEL_XPC_OBJECT_H
#define CORVEL_XPC_OBJECT_H

#include <corvel/export.h>

// The platform's own header on Apple systems; elsewhere the stand-in's, which is part
// of libcorvel there and installed in Corvel's own folder, so that no include path of
// the platform's is needed.
#if defined(__APPLE__)
#  include <xpc/xpc.h>
#else
#  include <corvel/platform/xpc/xpc.h>
#endif

// Under ARC, XPC objects are Objective-C objects (OS_OBJECT_USE_OBJC) and ARC forbids
// the explicit retain and release that xpc_retain and xpc_release become; the handles
// below count references by hand, and their inline code is shared with the library.
#if defined(__OBJC__) && defined(__has_feature)
#  if __has_feature(objc_arc) && defined(OS_OBJECT_USE_OBJC) && OS_OBJECT_USE_OBJC
#    error "<corvel/xpc/object.h> counts XPC references itself (xpc_retain, xpc_release), which ARC forbids for Objective-C XPC objects: compile this file with -fno-objc-arc, or with -DOS_OBJECT_USE_OBJC=0 (XPC objects as C pointers, which ARC leaves alone)"
#  endif
#endif

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvel::xpc {

// One reference to an XPC object, released when the handle ends. The held pointer is
// never null: a handle made from a null pointer, default-made or moved from holds the
// shared null object instead, so the pointer can always be given to the platform.
//
// A raw pointer becomes a handle in one of two explicit ways, following the platform's
// ownership rules: adopt() takes over a reference that the caller owns (the result of a
// create or copy call), retain() takes a new reference to an object that the caller
// only borrows (the result of a getter).
class object {
 public:
  object() noexcept : object_(xpc_null_create()) {}

  static object adopt(xpc_object_t owned) noexcept { return object(owned); }
  static object retain(xpc_object_t borrowed) noexcept { return object(borrowed ? xpc_retain(borrowed) : nullptr); }

  object(object const& other) noexcept : object_(other.object_ ? xpc_retain(other.object_) : xpc_null_create()) {}
  object(object&& other) noexcept : object_(std::exchange(other.object_, xpc_null_create())) {}
  object& operator=(object other) noexcept {
    swap(other);
    return *this;
  }
  ~object() {
    xpc_release(object_);
    object_ = nullptr;
  }

  void swap(object& other) noexcept { std::swap(object_, other.object_); }

  // The held pointer, borrowed from the handle.
  xpc_object_t get() const noexcept { return object_; }
  xpc_type_t type() const noexcept { return xpc_get_type(object_); }

  // A readable multi-line description: containers one element per line, indented by
  // tabs; scalars in a short fixed notation; other kinds as the platform describes them.
  CORVEL_API std::string to_string() const;

 private:
  explicit object(xpc_object_t owned) noexcept : object_(owned ? owned : xpc_null_create()) {}

  xpc_object_t object_;
};

// dict and connection hold an object handle rather than derive from one: they read as
// an object (object const&), but there is no writable object& to them, so nothing can
// assign another kind of object into a dict through a base reference.

// A handle that holds a dictionary or, failing that, the shared null object.
class dict {
 public:
  dict() noexcept = default;
  // Retains the other handle's object when it is a dictionary.
  explicit dict(object const& other) noexcept : object_(other.type() == XPC_TYPE_DICTIONARY ? other : object()) {}

  // An owned object that is not a dictionary is released at once.
  static dict adopt(xpc_object_t owned) noexcept { return dict(object::adopt(owned)); }
  static dict retain(xpc_object_t borrowed) noexcept { return dict(object::retain(borrowed)); }

  operator object const&() const noexcept { return object_; }  // NOLINT: reads as any object
  xpc_object_t get() const noexcept { return object_.get(); }
  xpc_type_t type() const noexcept { return object_.type(); }
  std::string to_string() const { return object_.to_string(); }

  void swap(dict& other) noexcept { object_.swap(other.object_); }

 private:
  object object_;
};

// A handle meant for a connection. It takes any object, so its users check the type
// (XPC_TYPE_CONNECTION) before they use it as one.
class connection {
 public:
  connection() noexcept = default;
  explicit connection(object const& other) noexcept : object_(other) {}

  static connection adopt(xpc_object_t owned) noexcept { return connection(object::adopt(owned)); }
  static connection retain(xpc_object_t borrowed) noexcept { return connection(object::retain(borrowed)); }

  operator object const&() const noexcept { return object_; }  // NOLINT: reads as any object
  xpc_object_t get() const noexcept { return object_.get(); }
  xpc_type_t type() const noexcept { return object_.type(); }
  std::string to_string() const { return object_.to_string(); }

  void swap(connection& other) noexcept { object_.swap(other.object_); }

 private:
  object object_;
};

// The object's value in the default's type when its XPC type allows it, else the
// default. Integers are read from int64, uint64 and bool objects (in that order) and
// converted without range checks, except that a negative int64 read as unsigned long
// long throws std::out_of_range. Strings, data and doubles are read only from their own
// types. A null char const* default stands for the empty string.
//
// The overload is chosen by the default's type, and the fixed-width types are typedefs
// of different types on different platforms:
//
//   default's type                   macOS (x86_64, arm64)   Linux x86_64 (glibc)
//   int64_t                          long long               long
//   uint64_t                         unsigned long long      unsigned long
//   int32_t                          int                     int
//   uint32_t                         unsigned int            unsigned int
//   int8_t, int16_t, uint8_t,        int (promoted)          int (promoted)
//   uint16_t
//   size_t, uintptr_t                unsigned long           unsigned long
//   ptrdiff_t, intptr_t              long                    long
//
// long reads exactly as long long, so an int64_t default gives the same result on both.
// A uint64_t default does not: on macOS it selects the unsigned long long reading, which
// throws for a negative int64 and returns the default for a bool object, while on Linux
// it selects the unsigned long reading, which wraps a negative int64 and reads a bool
// as 0 or 1. Where that matters, pass an unsigned long long or unsigned long default.
CORVEL_API std::string dyn_cast_or_default(object const& obj, std::string const& default_value);
CORVEL_API std::string dyn_cast_or_default(object const& obj, char const* default_value);
CORVEL_API std::vector<std::uint8_t> dyn_cast_or_default(object const& obj,
                                                          std::vector<std::uint8_t> const& default_value);
CORVEL_API long long dyn_cast_or_default(object const& obj, long long default_value);
CORVEL_API long dyn_cast_or_default(object const& obj, long default_value);
CORVEL_API unsigned long dyn_cast_or_default(object const& obj, unsigned long default_value);
CORVEL_API int dyn_cast_or_default(object const& obj, int default_value);
CORVEL_API unsigned int dyn_cast_or_default(object const& obj, unsigned int default_value);
CORVEL_API unsigned long long dyn_cast_or_default(object const& obj, unsigned long long default_value);
CORVEL_API bool dyn_cast_or_default(object const& obj, bool default_value);
CORVEL_API double dyn_cast_or_default(object const& obj, double default_value);

}  // namespace corvel::xpc

#endif  // CORVEL_XPC_OBJECT_H
