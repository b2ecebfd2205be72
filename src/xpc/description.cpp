// Readable descriptions of XPC objects: one pass over the object tree that appends to a
// single output, with a stack of the containers it is inside.
#include <corvel/xpc/object.h>

#include <uuid/uuid.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace corvel::xpc {
namespace {

struct entry {
  char const* key;
  xpc_object_t value;
};

// A dictionary's entries in the order in which the platform presents them. The room is
// made first, so that nothing allocates (or throws) inside the platform's callback.
std::vector<entry> entries_of(xpc_object_t dictionary) {
  std::vector<entry> entries;
  entries.reserve(xpc_dictionary_get_count(dictionary));
#if defined(__BLOCKS__)
  std::vector<entry>* const target = &entries;
  xpc_dictionary_apply(dictionary, ^bool(char const* key, xpc_object_t value) {
    target->push_back({key, value});
    return true;
  });
#else
  // Without blocks, which the platform's applier needs, only the stand-in can be read:
  // through its entry point with a function and a context (an Apple build has blocks).
  corvel_standin_dictionary_apply_f(dictionary, &entries, [](void* target, char const* key, xpc_object_t value) {
    static_cast<std::vector<entry>*>(target)->push_back({key, value});
    return true;
  });
#endif
  return entries;
}

// A dictionary or array whose opening line is written, and how far its children are.
struct open_container {
  xpc_object_t container;
  bool is_dictionary;
  std::vector<entry> entries;  // a dictionary's
  std::size_t count;
  std::size_t next = 0;
};

// Containers nest as deeply as the sender made them, so the walk keeps its own stack
// of open containers instead of recursing: a message nested a few thousand levels deep
// would overflow the 512 KB stack of a secondary or dispatch worker thread.
class description {
 public:
  explicit description(xpc_object_t root) { append(root); }

  // Writes the open containers' children, one per step, until every container is closed.
  std::string finish() && {
    while (!open_.empty()) step();
    return std::move(text_);
  }

 private:
  // The indentation is one tab per open container.
  void new_line() {
    text_ += '\n';
    text_.append(open_.size(), '\t');
  }

  void step() {
    open_container& top = open_.back();
    if (top.next == top.count) {
      close();
      return;
    }
    std::size_t const i = top.next++;
    if (i != 0) text_ += ',';
    new_line();
    xpc_object_t value;
    if (top.is_dictionary) {
      text_ += '"';
      text_ += top.entries[i].key;
      text_ += "\": ";
      value = top.entries[i].value;
    } else {
      text_ += std::to_string(i);
      text_ += ": ";
      value = xpc_array_get_value(top.container, i);
    }
    append(value);  // may open a container: top is not used after this
  }

  void close() {
    bool const is_dictionary = open_.back().is_dictionary;
    open_.pop_back();
    new_line();
    text_ += is_dictionary ? '}' : ']';
  }

  void open_dictionary(xpc_object_t dictionary) {
    text_ += '{';
    if (xpc_dictionary_get_count(dictionary) == 0) {
      text_ += '}';
      return;
    }
    std::vector<entry> entries = entries_of(dictionary);
    std::size_t const count = entries.size();
    open_.push_back({dictionary, true, std::move(entries), count});
  }

  void open_array(xpc_object_t array) {
    text_ += '[';
    std::size_t const count = xpc_array_get_count(array);
    if (count == 0) {
      text_ += ']';
      return;
    }
    open_.push_back({array, false, {}, count});
  }

  void append(xpc_object_t obj);

  std::string text_;
  std::vector<open_container> open_;
};

void append_data(std::string& out, xpc_object_t data) {
  static char const digits[] = "0123456789abcdef";
  std::size_t const length = xpc_data_get_length(data);
  out += '[';
  out += std::to_string(length);
  out += " bytes]";
  if (length == 0) return;
  auto const* bytes = static_cast<unsigned char const*>(xpc_data_get_bytes_ptr(data));
  for (std::size_t i = 0; i < length; ++i) {
    out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0xf];
  }
}

// A date the C library cannot convert or format within the buffer adds nothing.
void append_date(std::string& out, xpc_object_t date) {
  std::time_t const seconds = static_cast<std::time_t>(xpc_date_get_value(date) / 1000000000);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return;
  char buffer[30];
  std::size_t const length = std::strftime(buffer, sizeof buffer, "%F %T %Z", &local);
  out.append(buffer, length);
}

void append_uuid(std::string& out, xpc_object_t uuid) {
  char buffer[37];
  uuid_unparse_lower(xpc_uuid_get_bytes(uuid), buffer);
  out += buffer;
}

void append_error(std::string& out, xpc_object_t error) {
  out += "XPC_ERROR(";
  if (char const* text = xpc_dictionary_get_string(error, XPC_ERROR_KEY_DESCRIPTION)) out += text;
  out += ')';
}

// Kinds without a notation of their own are described by the platform; the object is
// held for the duration of the call.
void append_platform_description(std::string& out, xpc_object_t obj) {
  object const held = object::retain(obj);
  if (char* text = xpc_copy_description(held.get())) {
    out += text;
    std::free(text);
  }
}

// A double as std::to_string writes it ("%f": fixed notation, six decimals), through
// snprintf itself: std::to_string hands vsnprintf over by address, which costs every
// program that loads the library a symbol binding at start.
void append_double(std::string& out, double value) {
  char text[328];  // "%f" of the largest double: 309 digits, a sign, the point, six decimals
  int const length = std::snprintf(text, sizeof text, "%f", value);
  if (length > 0) out.append(text, static_cast<std::size_t>(length));
}

// Everything but dictionaries and arrays: one piece of text, never a line break of its own.
void append_leaf(std::string& out, xpc_object_t obj, xpc_type_t type) {
  if (type == XPC_TYPE_STRING) {
    out += '"';
    out.append(xpc_string_get_string_ptr(obj), xpc_string_get_length(obj));
    out += '"';
  } else if (type == XPC_TYPE_INT64) {
    out += std::to_string(xpc_int64_get_value(obj));
  } else if (type == XPC_TYPE_UINT64) {
    out += std::to_string(xpc_uint64_get_value(obj));
    out += 'u';
  } else if (type == XPC_TYPE_DOUBLE) {
    append_double(out, xpc_double_get_value(obj));
  } else if (type == XPC_TYPE_BOOL) {
    out += xpc_bool_get_value(obj) ? "true" : "false";
  } else if (type == XPC_TYPE_NULL) {
    out += "null";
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

void description::append(xpc_object_t obj) {
  xpc_type_t const type = obj ? xpc_get_type(obj) : nullptr;
  if (type == XPC_TYPE_DICTIONARY) {
    open_dictionary(obj);
  } else if (type == XPC_TYPE_ARRAY) {
    open_array(obj);
  } else {
    append_leaf(text_, obj, type);
  }
}

}  // namespace

std::string object::to_string() const { return description(get()).finish(); }

}  // namespace corvel::xpc
