// Typed reads of XPC values. The integer reads all go through the long long one, so
// that every integer type accepts the same object types in the same order; the narrower
// types only convert its result.
#include <corvel/xpc/object.h>

#include <stdexcept>

namespace corvel::xpc {

// Only an XPC string is read. A number is not turned into text, so an int64 of 5 yields the
// default. The result is a copy that does not depend on obj's lifetime.
std::string dyn_cast_or_default(object const& obj, std::string const& default_value) {
  if (obj.type() == XPC_TYPE_STRING) {
    return std::string(xpc_string_get_string_ptr(obj.get()), xpc_string_get_length(obj.get()));
  }
  return default_value;
}

// Without this overload a string literal passed as the default would pick the bool one, since
// pointer to bool is a standard conversion and beats building a std::string.
std::string dyn_cast_or_default(object const& obj, char const* default_value) {
  if (obj.type() == XPC_TYPE_STRING) {
    return std::string(xpc_string_get_string_ptr(obj.get()), xpc_string_get_length(obj.get()));
  }
  // Constructing a std::string from a null pointer is undefined, so a null default becomes an
  // empty string.
  return default_value ? std::string(default_value) : std::string();
}

std::vector<std::uint8_t> dyn_cast_or_default(object const& obj, std::vector<std::uint8_t> const& default_value) {
  if (obj.type() == XPC_TYPE_DATA) {
    std::size_t const length = xpc_data_get_length(obj.get());
    // Empty data is a value in its own right: it yields an empty vector, not the default.
    if (length == 0) return {};
    auto const* bytes = static_cast<std::uint8_t const*>(xpc_data_get_bytes_ptr(obj.get()));
    return std::vector<std::uint8_t>(bytes, bytes + length);
  }
  return default_value;
}

long long dyn_cast_or_default(object const& obj, long long default_value) {
  xpc_type_t const type = obj.type();
  if (type == XPC_TYPE_INT64) return xpc_int64_get_value(obj.get());
  if (type == XPC_TYPE_UINT64) return static_cast<long long>(xpc_uint64_get_value(obj.get()));
  // The literal false selects the bool overload; as the type is already known, that default is
  // never returned.
  if (type == XPC_TYPE_BOOL) return dyn_cast_or_default(obj, false) ? 1 : 0;
  return default_value;
}

long dyn_cast_or_default(object const& obj, long default_value) {
  // The cast selects the long long overload; without it this function would call itself forever.
  return static_cast<long>(dyn_cast_or_default(obj, static_cast<long long>(default_value)));
}

unsigned long dyn_cast_or_default(object const& obj, unsigned long default_value) {
  return static_cast<unsigned long>(dyn_cast_or_default(obj, static_cast<long long>(default_value)));
}

int dyn_cast_or_default(object const& obj, int default_value) {
  return static_cast<int>(dyn_cast_or_default(obj, static_cast<long long>(default_value)));
}

// The default makes the same round trip: 4294967295 fits in long long and comes back unchanged.
unsigned int dyn_cast_or_default(object const& obj, unsigned int default_value) {
  return static_cast<unsigned int>(dyn_cast_or_default(obj, static_cast<long long>(default_value)));
}

// Reads the object directly, so uint64 values above the long long maximum stay intact. A negative
// int64 throws instead of wrapping, and a boolean yields the default.
unsigned long long dyn_cast_or_default(object const& obj, unsigned long long default_value) {
  xpc_type_t const type = obj.type();
  if (type == XPC_TYPE_INT64) {
    std::int64_t const value = xpc_int64_get_value(obj.get());
    if (value < 0) throw std::out_of_range("dyn_cast to uint64_t requires nonnegative values");
    return static_cast<unsigned long long>(value);
  }
  if (type == XPC_TYPE_UINT64) return xpc_uint64_get_value(obj.get());
  return default_value;
}

bool dyn_cast_or_default(object const& obj, bool default_value) {
  xpc_type_t const type = obj.type();
  // XPC booleans are two shared constants, so comparing pointers is enough.
  if (type == XPC_TYPE_BOOL) return obj.get() == XPC_BOOL_TRUE;
  if (type == XPC_TYPE_INT64) return xpc_int64_get_value(obj.get()) != 0;
  if (type == XPC_TYPE_UINT64) return xpc_uint64_get_value(obj.get()) != 0;
  return default_value;
}

// Integers are not converted: an int64 of 3 yields the default.
double dyn_cast_or_default(object const& obj, double default_value) {
  if (obj.type() == XPC_TYPE_DOUBLE) return xpc_double_get_value(obj.get());
  return default_value;
}

}  // namespace corvel::xpc
