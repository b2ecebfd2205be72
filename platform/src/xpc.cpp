// The XPC stand-in. Objects are plain structs behind one header that holds the type
// identity and an atomic reference count; the type decides how an object is read,
// described, copied and destroyed. The shared null, boolean and error objects are
// constant-initialised statics that are never destroyed, so they stay valid for releases
// made at exit.
//
// Misuse that the system answers with a crash (a null object, reading past the end of
// an array, sending on something that is not a connection, releasing a shared object
// more often than it was retained) ends the process here too.
//
// Objects nest as deeply as their users make them, so nothing here walks a tree on the
// call stack: ending an object and copying a message both keep their own work list.
#define CORVEL_STANDIN_IMPLEMENTATION  // the constants name the objects below
#include <corvel_standin/xpc.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Implements reference-counted message objects, and a connection that records what is sent on it
// so that tests can read it back. A create call hands out one reference; containers, requests and
// replies take further ones through retained(), and release() passes an object whose last
// reference went to end(), which runs destroy() on it. Object handles arrive as untyped pointers,
// so calls go through checked(), as() or as_entries() before they read one. A connection keeps its
// message copies and its one event handler under a mutex, and runs handler code only once that
// mutex is free.
struct corvel_standin_xpc_type {
  const char* name;
};

namespace standin {

// Counts Heap objects that are not shared: the Heap constructor adds one and its destructor takes
// one off, so a leaked reference shows as a count that does not return to its earlier value.
std::atomic<long> live_objects{0};

// There is no virtual destructor: deleting through an Object pointer would skip the members of the
// real type, so destroy() must cast to the exact type first. The constructor is constexpr so that
// static objects need no code run at start-up.
struct Object {
  constexpr Object(xpc_type_t object_type, bool is_shared) noexcept : type(object_type), shared(is_shared) {}
  Object(Object const&) = delete;
  Object& operator=(Object const&) = delete;

  xpc_type_t const type;
  // Marks an object whose count must not reach 0. For error objects it also tells two different
  // layouts apart, see as_entries().
  bool const shared;
  // Mutable because the shared objects are const, as the system declares them.
  mutable std::atomic<long> refs{1};
};

// An object from new. It counts as live until destroyed, unless it is shared (made once
// and never freed).
struct Heap : Object {
  explicit Heap(xpc_type_t object_type, bool is_shared = false) noexcept : Object(object_type, is_shared) {
    if (!shared) ++live_objects;
  }
  ~Heap() {
    if (!shared) --live_objects;
  }
  Heap(Heap const&) = delete;
  Heap& operator=(Heap const&) = delete;
};

// Dictionaries and error objects. The entries are kept sorted by a hash of the key (and
// the key), which gives an iteration order that depends only on the keys. A received
// request is a dictionary that can be replied to once; it and its reply name (and
// retain) their connection.
struct Dictionary : Heap {
  // The hash is stored so that lookups and message copies need not compute it again for entries
  // already present. The value is a reference that the entry owns.
  struct Entry {
    std::uint64_t hash;
    std::string key;
    Object* value;
  };

  explicit Dictionary(xpc_type_t object_type, bool is_shared = false) : Heap(object_type, is_shared) {}

  std::vector<Entry> entries;
  // An owned reference, taken with retained() wherever it is set and given back in destroy(); null
  // when the message names no connection.
  corvel_standin_connection* remote = nullptr;
  bool received = false;
  // Atomic so that of several threads replying to the same request exactly one gets a reply.
  std::atomic<bool> replied{false};
};

}  // namespace standin

using standin::Object;

// The shared objects, reached from outside through corvel_standin_type, _bool and
// _error (see <xpc/xpc.h>): no symbol of theirs is exported.
static const corvel_standin_xpc_type corvel_standin_type_dictionary{"dictionary"};
// The text only feeds describe(); types are told apart by the address of these objects, so each
// type needs exactly one of them.
static const corvel_standin_xpc_type corvel_standin_type_array{"array"};
static const corvel_standin_xpc_type corvel_standin_type_string{"string"};
static const corvel_standin_xpc_type corvel_standin_type_int64{"int64"};
static const corvel_standin_xpc_type corvel_standin_type_uint64{"uint64"};
static const corvel_standin_xpc_type corvel_standin_type_double{"double"};
static const corvel_standin_xpc_type corvel_standin_type_bool{"bool"};
static const corvel_standin_xpc_type corvel_standin_type_null{"null"};
static const corvel_standin_xpc_type corvel_standin_type_data{"data"};
static const corvel_standin_xpc_type corvel_standin_type_date{"date"};
static const corvel_standin_xpc_type corvel_standin_type_uuid{"uuid"};
static const corvel_standin_xpc_type corvel_standin_type_error{"error"};
static const corvel_standin_xpc_type corvel_standin_type_connection{"connection"};

// Derives from Object and not from Heap, so the two booleans are left out of the live count and
// can be initialised as constants.
struct corvel_standin_xpc_bool : Object {
  constexpr explicit corvel_standin_xpc_bool(bool v) noexcept : Object(XPC_TYPE_BOOL, true), value(v) {}
  bool const value;
};

// A shared error. Its one entry, the description, lives in a dictionary made on first
// use and never freed.
struct corvel_standin_xpc_error : Object {
  constexpr explicit corvel_standin_xpc_error(const char* text) noexcept : Object(XPC_TYPE_ERROR, true), description(text) {}
  standin::Dictionary* entries() const;

  const char* const description;
  // Made on first use, under the lock (a std::mutex rather than std::call_once, whose
  // thread-local state the loader would bind at every program's start).
  mutable std::mutex making;
  // Guarded by the lock above. Null until the first read, then set once to a dictionary that is
  // already filled.
  mutable standin::Dictionary* made_entries = nullptr;
};

struct corvel_standin_connection : standin::Heap {
  // The connection's hold on an event handler; ending it disposes of the handler.
  struct Handler {
    Handler(void* handler_context, corvel_standin_handler_invoke_t handler_invoke,
            corvel_standin_handler_dispose_t handler_dispose) noexcept
        : context(handler_context), invoke(handler_invoke), dispose(handler_dispose) {}
    // Runs when the last shared_ptr goes, which may be at the end of a call in progress and not
    // when the connection drops the handler. The dispose function may be null, and then the
    // context is left alone.
    ~Handler() {
      if (dispose) dispose(context);
    }
    Handler(Handler const&) = delete;
    Handler& operator=(Handler const&) = delete;

    void* const context;
    corvel_standin_handler_invoke_t const invoke;
    corvel_standin_handler_dispose_t const dispose;
  };

  // A null name is stored as an empty one, since a std::string cannot be built from a null
  // pointer.
  explicit corvel_standin_connection(const char* connection_name)
      : Heap(XPC_TYPE_CONNECTION), name(connection_name ? connection_name : "") {}

  std::string const name;
  // Guards sent, handler and cancelled. It is not recursive, so code that may call back into the
  // connection, such as a handler or the release of a message, must run without it.
  std::mutex mutex;
  // Each element is a reference that the connection owns, oldest first.
  std::vector<Object*> sent;
  std::shared_ptr<Handler> handler;  // shared with any call of it in progress
  // Set once by xpc_connection_cancel and not reset. From then on, setting a handler or delivering
  // an event ends the process.
  bool cancelled = false;
};

static const corvel_standin_xpc_bool corvel_standin_bool_true{true};
static const corvel_standin_xpc_bool corvel_standin_bool_false{false};
static const corvel_standin_xpc_error corvel_standin_error_connection_interrupted{"Connection interrupted"};
static const corvel_standin_xpc_error corvel_standin_error_connection_invalid{"Connection invalid"};
static const corvel_standin_xpc_error corvel_standin_error_termination_imminent{"Termination imminent"};

extern "C" {
xpc_type_t corvel_standin_type(corvel_standin_type_id id) {
  // Indexed directly by the id, with no range check, so the order here must match the numbering of
  // the ids.
  static xpc_type_t const types[] = {
      XPC_TYPE_DICTIONARY, XPC_TYPE_ARRAY, XPC_TYPE_STRING, XPC_TYPE_INT64, XPC_TYPE_UINT64,
      XPC_TYPE_DOUBLE,     XPC_TYPE_BOOL,  XPC_TYPE_NULL,   XPC_TYPE_DATA,  XPC_TYPE_DATE,
      XPC_TYPE_UUID,       XPC_TYPE_ERROR, XPC_TYPE_CONNECTION};
  return types[id];
}

const corvel_standin_xpc_bool* corvel_standin_bool(bool value) { return value ? XPC_BOOL_TRUE : XPC_BOOL_FALSE; }

const corvel_standin_xpc_error* corvel_standin_error(corvel_standin_error_id id) {
  // As with the types, the position of each error must equal its id.
  static corvel_standin_xpc_error const* const errors[] = {
      XPC_ERROR_CONNECTION_INTERRUPTED, XPC_ERROR_CONNECTION_INVALID, XPC_ERROR_TERMINATION_IMMINENT};
  return errors[id];
}

const char* corvel_standin_error_key(void) { return XPC_ERROR_KEY_DESCRIPTION; }
}

namespace standin {
namespace {

struct Null : Object {
  constexpr Null() noexcept : Object(XPC_TYPE_NULL, true) {}
};
Null null_object;

template <class T>
struct Scalar : Heap {
  // int64 and date objects share one C++ type, so only the type identity passed in here keeps them
  // apart: reading a date with xpc_int64_get_value gives 0.
  Scalar(xpc_type_t object_type, T v) : Heap(object_type), value(v) {}
  T const value;
};
using Int64 = Scalar<int64_t>;
using Uint64 = Scalar<uint64_t>;
using Double = Scalar<double>;
using Date = Scalar<int64_t>;

struct String : Heap {
  // Copies up to the first NUL. The text must not be null; xpc_string_create checks that before it
  // gets here.
  explicit String(const char* text, bool is_shared = false) : Heap(XPC_TYPE_STRING, is_shared), value(text) {}
  std::string const value;
};

struct Data : Heap {
  // Null bytes give an empty object whatever the length says: with a null pointer and length 5
  // both ends of the range are null, and nothing is read.
  Data(const void* bytes, size_t length)
      : Heap(XPC_TYPE_DATA),
        value(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + (bytes ? length : 0)) {}
  std::vector<uint8_t> const value;
};

struct Uuid : Heap {
  explicit Uuid(const unsigned char* bytes) : Heap(XPC_TYPE_UUID) { std::memcpy(value, bytes, sizeof value); }
  uint8_t value[16];
};

struct Array : Heap {
  Array() : Heap(XPC_TYPE_ARRAY) {}
  std::vector<Object*> values;
};

// Aborts at the point of misuse, so a broken ownership rule stops a test at once instead of
// corrupting memory later.
[[noreturn]] void misuse() { std::abort(); }

// Catches only a null pointer. Whether the object has the type a call needs is for the caller to
// check, usually with as().
Object* checked(xpc_object_t object) {
  if (!object) misuse();
  return static_cast<Object*>(object);
}

// The shared objects are const; the platform hands them out as plain object pointers.
xpc_object_t as_object(Object const* object) { return const_cast<Object*>(object); }

// Gives null for a null object or one of another type, which lets getters fall back to a default
// and mutators call misuse(). T must be the struct that belongs to the type, because the cast
// itself checks nothing.
template <class T>
T* as(xpc_object_t object, xpc_type_t type) {
  return object && static_cast<Object*>(object)->type == type ? static_cast<T*>(static_cast<Object*>(object))
                                                              : nullptr;
}

// Finds the entries behind a dictionary or an error, and gives null for anything else. Only
// readers use it; xpc_dictionary_set_value accepts the dictionary type alone, so an error's
// entries cannot be changed from outside.
Dictionary* as_entries(xpc_object_t object) {
  if (Dictionary* d = as<Dictionary>(object, XPC_TYPE_DICTIONARY)) return d;
  auto* const error = static_cast<Object*>(object);
  if (!error || error->type != XPC_TYPE_ERROR) return nullptr;
  // Two structs carry the error type. A shared one is a corvel_standin_xpc_error that keeps its
  // dictionary apart, while one from corvel_standin_error_create is a Dictionary itself. The
  // dictionary that entries() returns is also marked shared, so it must not be passed back in here
  // as an object.
  if (error->shared) return static_cast<corvel_standin_xpc_error*>(error)->entries();
  return static_cast<Dictionary*>(error);
}

corvel_standin_connection* checked_connection(xpc_connection_t connection) {
  if (!connection || connection->type != XPC_TYPE_CONNECTION) misuse();
  return connection;
}

template <class T>
T* retained(T* object) {
  // Relaxed order is enough, because the caller already holds or borrows a reference that keeps
  // the object alive; only the last release has to synchronise.
  object->refs.fetch_add(1, std::memory_order_relaxed);
  return object;
}

void release(Object* object);

// Releases what the object holds and frees it.
void destroy(Object* object) {
  xpc_type_t const type = object->type;
  // Both are Scalar<int64_t>, so one delete serves them.
  if (type == XPC_TYPE_INT64 || type == XPC_TYPE_DATE) {
    delete static_cast<Int64*>(object);
  } else if (type == XPC_TYPE_UINT64) {
    delete static_cast<Uint64*>(object);
  } else if (type == XPC_TYPE_DOUBLE) {
    delete static_cast<Double*>(object);
  } else if (type == XPC_TYPE_STRING) {
    delete static_cast<String*>(object);
  } else if (type == XPC_TYPE_DATA) {
    delete static_cast<Data*>(object);
  } else if (type == XPC_TYPE_UUID) {
    delete static_cast<Uuid*>(object);
  } else if (type == XPC_TYPE_ARRAY) {
    auto* array = static_cast<Array*>(object);
    for (Object* value : array->values) release(value);
    // The values are plain pointers, so deleting the array frees none of them; the loop before it
    // gives back its references.
    delete array;
  } else if (type == XPC_TYPE_DICTIONARY || type == XPC_TYPE_ERROR) {
    // An error that gets here is a Dictionary: the shared ones have another layout, but release()
    // ends the process before their count can reach 0.
    auto* dictionary = static_cast<Dictionary*>(object);
    for (auto& entry : dictionary->entries) release(entry.value);
    if (dictionary->remote) release(dictionary->remote);
    delete dictionary;
  } else if (type == XPC_TYPE_CONNECTION) {
    auto* connection = static_cast<corvel_standin_connection*>(object);
    for (Object* message : connection->sent) release(message);
    delete connection;  // disposes of its event handler
  } else {
    misuse();
  }
}

// The objects whose last reference went while this thread was already ending objects.
// Ending one object may end what it holds, and those what they hold: they wait here
// instead of ending on a deeper call.
thread_local std::vector<Object*>* ending = nullptr;

// The outermost call on a thread owns the list and drains it; calls made from within destroy()
// only add to it. For an array that holds an array that holds a string, the inner array is queued
// while the outer one is destroyed, then the string while the inner one is, so the stack stays
// equally deep at any nesting.
void end(Object* object) {
  if (ending) {
    ending->push_back(object);
    return;
  }
  std::vector<Object*> waiting{object};
  ending = &waiting;
  while (!waiting.empty()) {
    // Taken off the list before it is destroyed, because destroy() may push to the same vector,
    // which can move its storage and change its last element.
    Object* const next = waiting.back();
    waiting.pop_back();
    destroy(next);
  }
  // Reset before the vector goes out of scope; otherwise the next release on this thread would
  // push to a list that no longer exists.
  ending = nullptr;
}

void release(Object* object) {
  // The release half publishes this thread's writes to the object, and the acquire half lets the
  // thread that drops the last reference see everyone's writes before it destroys the object.
  long const before = object->refs.fetch_sub(1, std::memory_order_acq_rel);
  // Uses the count before the subtraction: 0 or less means the object was already over-released,
  // and 1 on a shared object means its base reference would go. A shared boolean created once goes
  // from 1 to 2; its first release sees 2 and passes, a second sees 1 and aborts.
  if (before <= 0 || (before == 1 && object->shared)) misuse();
  if (before == 1) end(object);
}

template <class T, class... Args>
xpc_object_t make(Args&&... args) {
  // Converted to Object* before it becomes an untyped pointer, because checked() and as() cast it
  // back to exactly that type.
  return static_cast<Object*>(new T(std::forward<Args>(args)...));
}

char* copy_text(std::string const& text) {
  // Uses malloc because the caller releases the text with free. The extra byte takes the
  // terminating NUL; if memory runs out the result is null.
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Containers show only their size, not their contents, so the length of the text does not grow
// with nesting and no recursion is needed. An int64 of 5 reads "<int64: 5>".
std::string describe(Object* object) {
  xpc_type_t const type = object->type;
  std::string const tag = std::string("<") + type->name;
  if (type == XPC_TYPE_NULL) return tag + ">";
  if (type == XPC_TYPE_BOOL) return tag + (static_cast<corvel_standin_xpc_bool*>(object)->value ? ": true>" : ": false>");
  if (type == XPC_TYPE_INT64) return tag + ": " + std::to_string(static_cast<Int64*>(object)->value) + ">";
  if (type == XPC_TYPE_UINT64) return tag + ": " + std::to_string(static_cast<Uint64*>(object)->value) + ">";
  if (type == XPC_TYPE_DOUBLE) {
    // The largest double prints 309 digits before the point; with a sign, the point, six decimals
    // and the NUL that makes 318 characters, which fit.
    char text[328];  // "%f", as std::to_string writes a double, without its vsnprintf binding
    int const length = std::snprintf(text, sizeof text, "%f", static_cast<Double*>(object)->value);
    return tag + ": " + std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0) + ">";
  }
  if (type == XPC_TYPE_DATE) return tag + ": " + std::to_string(static_cast<Date*>(object)->value) + " ns>";
  if (type == XPC_TYPE_STRING) return tag + ": " + static_cast<String*>(object)->value + ">";
  if (type == XPC_TYPE_DATA) return tag + ": " + std::to_string(static_cast<Data*>(object)->value.size()) + " bytes>";
  if (type == XPC_TYPE_UUID) {
    // 32 hex digits, 4 dashes and the terminating NUL.
    char text[37];
    uuid_unparse_lower(static_cast<Uuid*>(object)->value, text);
    return tag + ": " + text + ">";
  }
  if (type == XPC_TYPE_ARRAY) return tag + ": " + std::to_string(static_cast<Array*>(object)->values.size()) + " elements>";
  if (type == XPC_TYPE_DICTIONARY) {
    return tag + ": " + std::to_string(static_cast<Dictionary*>(object)->entries.size()) + " entries>";
  }
  if (type == XPC_TYPE_ERROR) {
    const char* text = xpc_dictionary_get_string(object, XPC_ERROR_KEY_DESCRIPTION);
    return text ? tag + ": " + text + ">" : tag + ">";
  }
  // The connection is the one type left, so a new type needs its own branch above or it would be
  // read as a connection here.
  return tag + ": " + static_cast<corvel_standin_connection*>(object)->name + ">";
}

// FNV-1a: cheap, and it scatters similar keys.
std::uint64_t key_hash(const char* key) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char* c = key; *c; ++c) {
    // The cast keeps bytes from 0x80 up from being sign-extended, which would make the hash, and
    // so the entry order, depend on whether char is signed.
    hash ^= static_cast<unsigned char>(*c);
    hash *= 1099511628211u;
  }
  return hash;
}

// The first entry not before (hash, key) in the dictionary's order.
std::vector<Dictionary::Entry>::iterator entry_position(Dictionary* dictionary, std::uint64_t hash, const char* key) {
  auto& entries = dictionary->entries;
  // Binary search on the pair of hash and key. Comparing the key as well gives entries with
  // colliding hashes a fixed order, so two different keys with one hash can both be stored and
  // found.
  return std::lower_bound(entries.begin(), entries.end(), hash, [key](Dictionary::Entry const& entry, std::uint64_t h) {
    return std::forward_as_tuple(entry.hash, entry.key) < std::forward_as_tuple(h, key);
  });
}

Object* find_entry(Dictionary* dictionary, const char* key) {
  std::uint64_t const hash = key_hash(key);
  auto const found = entry_position(dictionary, hash, key);
  // The search gives the place where the key belongs, which may be the end or another key's entry,
  // so both parts are compared again. The result is borrowed from the dictionary.
  return found != dictionary->entries.end() && found->hash == hash && found->key == key ? found->value : nullptr;
}

// Inserts, replaces or removes, keeping the entries sorted. The dictionary takes its own reference
// to the value and the caller keeps theirs; a null value for an absent key does nothing.
void set_entry(Dictionary* dictionary, const char* key, xpc_object_t value) {
  if (!key) misuse();
  std::uint64_t const hash = key_hash(key);
  auto found = entry_position(dictionary, hash, key);
  bool const exists = found != dictionary->entries.end() && found->hash == hash && found->key == key;
  if (value) {
    // Retained before the old value is released, so that setting a key to the value it already
    // holds cannot free it in between.
    Object* held = retained(checked(value));
    if (!exists) {
      dictionary->entries.insert(found, Dictionary::Entry{hash, key, held});
    } else {
      // The new value is in place before the old one is released, since that release may end
      // objects and run a handler's dispose function, which should find the dictionary complete.
      // The removal below keeps the same order.
      std::swap(found->value, held);
      release(held);
    }
  } else if (exists) {
    Object* old = found->value;
    dictionary->entries.erase(found);
    release(old);
  }
}

// What a connection sends: a copy of every dictionary and array of the message, made
// from a work list; the other objects cannot change, so the copy shares them.
Object* copy_message(Object* message) {
  std::vector<std::pair<Object*, Object*>> unfilled;  // (original, copy) of containers
  // Makes an empty copy of a container and queues it for filling, or returns another reference to
  // anything else. The received flag is not carried over, so a copy cannot be replied to. A
  // container reachable by two paths is copied once for each.
  auto copy_of = [&unfilled](Object* original) -> Object* {
    Object* copy = nullptr;
    if (original->type == XPC_TYPE_ARRAY) {
      copy = new Array();
    } else if (original->type == XPC_TYPE_DICTIONARY) {
      auto* dictionary = new Dictionary(XPC_TYPE_DICTIONARY);
      corvel_standin_connection* const remote = static_cast<Dictionary*>(original)->remote;
      if (remote) dictionary->remote = retained(remote);
      copy = dictionary;
    } else {
      return retained(original);
    }
    unfilled.emplace_back(original, copy);
    return copy;
  };
  Object* const root = copy_of(message);
  while (!unfilled.empty()) {
    // Copied out by value, because copy_of may add to the list while this pair is being filled and
    // so move its storage.
    auto const [original, copy] = unfilled.back();
    unfilled.pop_back();
    if (original->type == XPC_TYPE_ARRAY) {
      for (Object* value : static_cast<Array*>(original)->values) static_cast<Array*>(copy)->values.push_back(copy_of(value));
    } else {
      for (auto const& entry : static_cast<Dictionary*>(original)->entries) {
        // Appending keeps the order valid, as the original's entries are already sorted and the
        // hashes and keys are the same.
        static_cast<Dictionary*>(copy)->entries.push_back({entry.hash, entry.key, copy_of(entry.value)});
      }
    }
  }
  return root;
}

}  // namespace
}  // namespace standin

// Builds the dictionary on the first call and returns the same one afterwards. Callers read it
// without the lock, which works because it is complete before it is stored and is not changed
// later.
standin::Dictionary* corvel_standin_xpc_error::entries() const {
  std::lock_guard<std::mutex> lock(making);
  if (made_entries == nullptr) {
    // Both objects are made as shared, so they stay out of the live count and a test that reads a
    // shared error sees no leak.
    auto* dictionary = new standin::Dictionary(XPC_TYPE_ERROR, true);
    auto* text = new standin::String(description, true);
    standin::set_entry(dictionary, XPC_ERROR_KEY_DESCRIPTION, static_cast<Object*>(text));
    // The text starts at 1, the entry raises it to 2, and this brings it back to 1, which a shared
    // object allows.
    standin::release(text);  // the entry's reference is the one that stays
    made_entries = dictionary;
  }
  return made_entries;
}

using namespace standin;

extern "C" {

xpc_object_t xpc_retain(xpc_object_t object) {
  Object* o = checked(object);
  // Catches a retain on an object whose count has already run out, which would otherwise seem to
  // bring it back to life.
  if (o->refs.load(std::memory_order_relaxed) <= 0) misuse();
  return retained(o);
}

void xpc_release(xpc_object_t object) { release(checked(object)); }

xpc_type_t xpc_get_type(xpc_object_t object) { return checked(object)->type; }

char* xpc_copy_description(xpc_object_t object) { return copy_text(describe(checked(object))); }

xpc_object_t xpc_null_create(void) { return retained(&null_object); }

xpc_object_t xpc_bool_create(bool value) { return as_object(retained(value ? XPC_BOOL_TRUE : XPC_BOOL_FALSE)); }

bool xpc_bool_get_value(xpc_object_t xbool) {
  auto* b = as<corvel_standin_xpc_bool>(xbool, XPC_TYPE_BOOL);
  return b && b->value;
}

xpc_object_t xpc_int64_create(int64_t value) { return make<Int64>(XPC_TYPE_INT64, value); }

int64_t xpc_int64_get_value(xpc_object_t xint) {
  auto* i = as<Int64>(xint, XPC_TYPE_INT64);
  return i ? i->value : 0;
}

xpc_object_t xpc_uint64_create(uint64_t value) { return make<Uint64>(XPC_TYPE_UINT64, value); }

uint64_t xpc_uint64_get_value(xpc_object_t xuint) {
  auto* u = as<Uint64>(xuint, XPC_TYPE_UINT64);
  return u ? u->value : 0;
}

xpc_object_t xpc_double_create(double value) { return make<Double>(XPC_TYPE_DOUBLE, value); }

double xpc_double_get_value(xpc_object_t xdouble) {
  auto* d = as<Double>(xdouble, XPC_TYPE_DOUBLE);
  // An object of another type reads as NaN, where the integer and date getters give 0.
  return d ? d->value : NAN;
}

xpc_object_t xpc_date_create(int64_t interval) { return make<Date>(XPC_TYPE_DATE, interval); }

int64_t xpc_date_get_value(xpc_object_t xdate) {
  auto* d = as<Date>(xdate, XPC_TYPE_DATE);
  return d ? d->value : 0;
}

xpc_object_t xpc_data_create(const void* bytes, size_t length) { return make<Data>(bytes, length); }

const void* xpc_data_get_bytes_ptr(xpc_object_t xdata) {
  auto* d = as<Data>(xdata, XPC_TYPE_DATA);
  return d ? d->value.data() : nullptr;
}

size_t xpc_data_get_length(xpc_object_t xdata) {
  auto* d = as<Data>(xdata, XPC_TYPE_DATA);
  return d ? d->value.size() : 0;
}

xpc_object_t xpc_string_create(const char* string) {
  if (!string) misuse();
  return make<String>(string);
}

size_t xpc_string_get_length(xpc_object_t xstring) {
  auto* s = as<String>(xstring, XPC_TYPE_STRING);
  return s ? s->value.size() : 0;
}

const char* xpc_string_get_string_ptr(xpc_object_t xstring) {
  auto* s = as<String>(xstring, XPC_TYPE_STRING);
  return s ? s->value.c_str() : nullptr;
}

xpc_object_t xpc_uuid_create(const uuid_t uuid) {
  if (!uuid) misuse();
  return make<Uuid>(uuid);
}

const uint8_t* xpc_uuid_get_bytes(xpc_object_t xuuid) {
  auto* u = as<Uuid>(xuuid, XPC_TYPE_UUID);
  return u ? u->value : nullptr;
}

xpc_object_t xpc_array_create(const xpc_object_t* objects, size_t count) {
  xpc_object_t array = make<Array>();
  // Goes through the append call, so each element is retained and a null element ends the process.
  for (size_t i = 0; i < count; ++i) xpc_array_append_value(array, objects[i]);
  return array;
}

void xpc_array_append_value(xpc_object_t xarray, xpc_object_t value) {
  auto* array = as<Array>(xarray, XPC_TYPE_ARRAY);
  if (!array) misuse();
  array->values.push_back(retained(checked(value)));
}

size_t xpc_array_get_count(xpc_object_t xarray) {
  auto* array = as<Array>(xarray, XPC_TYPE_ARRAY);
  return array ? array->values.size() : 0;
}

xpc_object_t xpc_array_get_value(xpc_object_t xarray, size_t index) {
  auto* array = as<Array>(xarray, XPC_TYPE_ARRAY);
  if (!array || index >= array->values.size()) misuse();
  // Borrowed from the array; a caller that needs it for longer must retain it.
  return array->values[index];
}

bool corvel_standin_array_apply_f(xpc_object_t xarray, void* context, corvel_standin_array_visit_t visit) {
  auto* array = as<Array>(xarray, XPC_TYPE_ARRAY);
  // Something that is not an array counts as a walk that ran to its end; false means only that the
  // visitor stopped it.
  if (!array) return true;
  for (size_t i = 0; i < array->values.size(); ++i) {
    if (!visit(context, i, array->values[i])) return false;
  }
  return true;
}

xpc_object_t xpc_dictionary_create(const char* const* keys, const xpc_object_t* values, size_t count) {
  xpc_object_t dictionary = make<Dictionary>(XPC_TYPE_DICTIONARY);
  // Entries are set one after another, so for a repeated key the last value wins, and a null value
  // removes a key set earlier in the list.
  for (size_t i = 0; i < count; ++i) xpc_dictionary_set_value(dictionary, keys[i], values[i]);
  return dictionary;
}

void xpc_dictionary_set_value(xpc_object_t xdict, const char* key, xpc_object_t value) {
  auto* dictionary = as<Dictionary>(xdict, XPC_TYPE_DICTIONARY);
  if (!dictionary) misuse();
  set_entry(dictionary, key, value);
}

xpc_object_t xpc_dictionary_get_value(xpc_object_t xdict, const char* key) {
  auto* dictionary = as_entries(xdict);
  if (!dictionary || !key) return nullptr;
  return find_entry(dictionary, key);
}

const char* xpc_dictionary_get_string(xpc_object_t xdict, const char* key) {
  // A missing key, a value that is not a string and an object without entries all end in null,
  // because each inner call passes null on to the next.
  return xpc_string_get_string_ptr(xpc_dictionary_get_value(xdict, key));
}

size_t xpc_dictionary_get_count(xpc_object_t xdict) {
  auto* dictionary = as_entries(xdict);
  return dictionary ? dictionary->entries.size() : 0;
}

bool corvel_standin_dictionary_apply_f(xpc_object_t xdict, void* context, corvel_standin_dictionary_visit_t visit) {
  auto* dictionary = as_entries(xdict);
  if (!dictionary) return true;
  for (size_t i = 0; i < dictionary->entries.size(); ++i) {
    auto const& entry = dictionary->entries[i];
    if (!visit(context, entry.key.c_str(), entry.value)) return false;
  }
  return true;
}

xpc_object_t xpc_dictionary_create_reply(xpc_object_t original) {
  auto* request = as<Dictionary>(original, XPC_TYPE_DICTIONARY);
  // The order matters: exchange runs only for a received request, marks it as answered and tells
  // whether it already was. The reply made below is not itself marked as received, so it cannot be
  // answered in turn.
  if (!request || !request->received || request->replied.exchange(true)) return nullptr;
  auto* reply = new Dictionary(XPC_TYPE_DICTIONARY);
  if (request->remote) reply->remote = retained(request->remote);
  return static_cast<Object*>(reply);
}

xpc_connection_t xpc_dictionary_get_remote_connection(xpc_object_t xdict) {
  auto* dictionary = as<Dictionary>(xdict, XPC_TYPE_DICTIONARY);
  return dictionary ? dictionary->remote : nullptr;
}

void xpc_connection_send_message(xpc_connection_t connection, xpc_object_t message) {
  checked_connection(connection);
  if (!as<Dictionary>(message, XPC_TYPE_DICTIONARY)) misuse();
  // Copied before the lock is taken, so the mutex is held only for the append. Later changes to
  // the caller's message do not reach the copy.
  Object* const copy = copy_message(static_cast<Object*>(message));
  std::lock_guard<std::mutex> lock(connection->mutex);
  connection->sent.push_back(copy);
}

void corvel_standin_connection_set_event_handler_f(xpc_connection_t connection, void* context,
                                                   corvel_standin_handler_invoke_t invoke,
                                                   corvel_standin_handler_dispose_t dispose) {
  checked_connection(connection);
  if (!invoke) misuse();
  // Declared before the lock and therefore destroyed after it, so the dispose function of the old
  // handler may call into the connection without a deadlock.
  auto handler = std::make_shared<corvel_standin_connection::Handler>(context, invoke, dispose);
  std::lock_guard<std::mutex> lock(connection->mutex);
  if (connection->cancelled) misuse();
  std::swap(connection->handler, handler);
}  // the handler it replaced, if any, goes after the lock

void xpc_connection_cancel(xpc_connection_t connection) {
  checked_connection(connection);
  std::shared_ptr<corvel_standin_connection::Handler> handler;
  {
    std::lock_guard<std::mutex> lock(connection->mutex);
    // A second cancel does nothing, so the handler gets the invalid-connection error at most once.
    if (connection->cancelled) return;
    connection->cancelled = true;
    handler.swap(connection->handler);
  }
  // Runs on the calling thread. The connection is not touched after the lock, so the handler may
  // drop the last reference to it; the local hold keeps the handler's context until the call
  // returns.
  if (handler) handler->invoke(handler->context, as_object(XPC_ERROR_CONNECTION_INVALID));
}

long corvel_standin_retain_count(xpc_object_t object) {
  return checked(object)->refs.load(std::memory_order_acquire);
}

long corvel_standin_live_objects(void) { return live_objects.load(std::memory_order_acquire); }

xpc_connection_t corvel_standin_connection_create(const char* name) { return new corvel_standin_connection(name); }

size_t corvel_standin_connection_sent_count(xpc_connection_t connection) {
  checked_connection(connection);
  std::lock_guard<std::mutex> lock(connection->mutex);
  return connection->sent.size();
}

xpc_object_t corvel_standin_connection_sent_message(xpc_connection_t connection, size_t index) {
  checked_connection(connection);
  std::lock_guard<std::mutex> lock(connection->mutex);
  if (index >= connection->sent.size()) misuse();
  // Borrowed: it stays valid until the sent messages are cleared or the connection ends, unless
  // the caller retains it.
  return connection->sent[index];
}

void corvel_standin_connection_clear_sent(xpc_connection_t connection) {
  checked_connection(connection);
  std::vector<Object*> sent;
  {
    std::lock_guard<std::mutex> lock(connection->mutex);
    // Moved out under the lock and released after it, because ending a message can release
    // connections and run dispose functions that may need this mutex.
    sent.swap(connection->sent);
  }
  for (Object* message : sent) release(message);
}

void corvel_standin_connection_deliver(xpc_connection_t connection, xpc_object_t event) {
  checked_connection(connection);
  checked(event);
  std::shared_ptr<corvel_standin_connection::Handler> handler;
  {
    std::lock_guard<std::mutex> lock(connection->mutex);
    if (connection->cancelled) misuse();
    // A second hold on the handler, so that it outlives this call even if the handler replaces
    // itself or cancels the connection while it runs.
    handler = connection->handler;
  }
  if (handler) handler->invoke(handler->context, event);
}

xpc_object_t corvel_standin_request_create(xpc_connection_t connection) {
  if (connection) checked_connection(connection);
  auto* request = new Dictionary(XPC_TYPE_DICTIONARY);
  // This flag is what lets xpc_dictionary_create_reply accept the dictionary; one from
  // xpc_dictionary_create lacks it.
  request->received = true;
  if (connection) request->remote = retained(connection);
  return static_cast<Object*>(request);
}

xpc_object_t corvel_standin_error_create(const char* description) {
  // Unlike the shared errors, this one is an ordinary counted object that is freed with its last
  // release.
  auto* error = new Dictionary(XPC_TYPE_ERROR);
  if (description) {
    xpc_object_t text = xpc_string_create(description);
    set_entry(error, XPC_ERROR_KEY_DESCRIPTION, text);
    // Gives up the reference from the create call, which leaves the entry as the only owner of the
    // text.
    xpc_release(text);
  }
  return static_cast<Object*>(error);
}

}  // extern "C"
