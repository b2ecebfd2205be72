// Readable descriptions of XPC objects: one recursive pass that appends to a single
// output, carrying only the output and the indentation depth.
#include <corvel/xpc/object.h>

#include <uuid/uuid.h>

#include <cstdlib>
#include <ctime>

namespace corvel::xpc {
namespace {

struct description {
  std::string text;
  unsigned depth = 0;

  void new_line() {
    text += '\n';
    text.append(depth, '\t');
  }
};

void append_description(description& out, xpc_object_t obj);

// Calls visit(key, value) for every entry of the dictionary. The platform's applier is
// a block; where the platform is the stand-in it takes a C++ callable instead.
template <class Visit>
void for_each_entry(xpc_object_t dictionary, Visit& visit) {
#if defined(__APPLE__) && defined(__BLOCKS__)
  Visit* const target = &visit;
  xpc_dictionary_apply(dictionary, ^bool(char const* key, xpc_object_t value) {
    (*target)(key, value);
    return true;
  });
#else
  xpc_dictionary_apply(dictionary, [&visit](char const* key, xpc_object_t value) {
    visit(key, value);
    return true;
  });
#endif
}

void append_dictionary(description& out, xpc_object_t dictionary) {
  out.text += '{';
  if (xpc_dictionary_get_count(dictionary) == 0) {
    out.text += '}';
    return;
  }
  ++out.depth;
  auto entry = [&out](char const* key, xpc_object_t value) {
    out.new_line();
    out.text += '"';
    out.text += key;
    out.text += "\": ";
    append_description(out, value);
    out.text += ',';
  };
  for_each_entry(dictionary, entry);
  --out.depth;
  out.text.pop_back();
  out.new_line();
  out.text += '}';
}

void append_array(description& out, xpc_object_t array) {
  out.text += '[';
  std::size_t const count = xpc_array_get_count(array);
  if (count == 0) {
    out.text += ']';
    return;
  }
  ++out.depth;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) out.text += ',';
    out.new_line();
    out.text += std::to_string(i);
    out.text += ": ";
    append_description(out, xpc_array_get_value(array, i));
  }
  --out.depth;
  out.new_line();
  out.text += ']';
}

void append_data(description& out, xpc_object_t data) {
  static char const digits[] = "0123456789abcdef";
  std::size_t const length = xpc_data_get_length(data);
  out.text += '[';
  out.text += std::to_string(length);
  out.text += " bytes]";
  if (length == 0) return;
  auto const* bytes = static_cast<unsigned char const*>(xpc_data_get_bytes_ptr(data));
  for (std::size_t i = 0; i < length; ++i) {
    out.text += ' ';
    out.text += digits[bytes[i] >> 4];
    out.text += digits[bytes[i] & 0xf];
  }
}

// A date the C library cannot convert or format within the buffer adds nothing.
void append_date(description& out, xpc_object_t date) {
  std::time_t const seconds = static_cast<std::time_t>(xpc_date_get_value(date) / 1000000000);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return;
  char buffer[30];
  std::size_t const length = std::strftime(buffer, sizeof buffer, "%F %T %Z", &local);
  out.text.append(buffer, length);
}

void append_uuid(description& out, xpc_object_t uuid) {
  char buffer[37];
  uuid_unparse_lower(xpc_uuid_get_bytes(uuid), buffer);
  out.text += buffer;
}

void append_error(description& out, xpc_object_t error) {
  out.text += "XPC_ERROR(";
  if (char const* text = xpc_dictionary_get_string(error, XPC_ERROR_KEY_DESCRIPTION)) out.text += text;
  out.text += ')';
}

// Kinds without a notation of their own are described by the platform; the object is
// held for the duration of the call.
void append_platform_description(description& out, xpc_object_t obj) {
  object const held = object::retain(obj);
  if (char* text = xpc_copy_description(held.get())) {
    out.text += text;
    std::free(text);
  }
}

void append_description(description& out, xpc_object_t obj) {
  xpc_type_t const type = obj ? xpc_get_type(obj) : nullptr;
  if (type == XPC_TYPE_DICTIONARY) {
    append_dictionary(out, obj);
  } else if (type == XPC_TYPE_ARRAY) {
    append_array(out, obj);
  } else if (type == XPC_TYPE_STRING) {
    out.text += '"';
    out.text.append(xpc_string_get_string_ptr(obj), xpc_string_get_length(obj));
    out.text += '"';
  } else if (type == XPC_TYPE_INT64) {
    out.text += std::to_string(xpc_int64_get_value(obj));
  } else if (type == XPC_TYPE_UINT64) {
    out.text += std::to_string(xpc_uint64_get_value(obj));
    out.text += 'u';
  } else if (type == XPC_TYPE_DOUBLE) {
    out.text += std::to_string(xpc_double_get_value(obj));
  } else if (type == XPC_TYPE_BOOL) {
    out.text += xpc_bool_get_value(obj) ? "true" : "false";
  } else if (type == XPC_TYPE_NULL) {
    out.text += "null";
  } else if (type == XPC_TYPE_DATA) {
    append_data(out, obj);
  } else if (type == XPC_TYPE_DATE) {
    append_date(out, obj);
  } else if (type == XPC_TYPE_UUID) {
    append_uuid(out, obj);
  } else if (type == XPC_TYPE_ERROR) {
    append_error(out, obj);
  } else {
    append_platform_description(out, obj);
  }
}

}  // namespace

std::string object::to_string() const {
  description out;
  append_description(out, get());
  return std::move(out.text);
}

}  // namespace corvel::xpc
