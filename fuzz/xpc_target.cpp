// XPC handles over trees of objects. The input bytes describe a tree of every kind of
// object (nested containers, shared subtrees, errors, connections, received requests and
// their replies, dates at the extremes) that is built on the platform stand-in together
// with a model of it. Then:
//   - every object renders with to_string exactly as the model says it must (with the
//     entries of a dictionary in the platform's order, which must hold the model's keys);
//   - every dyn_cast_or_default overload reads every object as the model says it must;
//   - handles are copied, moved and assigned without changing any reference count;
//   - automatic replies are made, copied and dropped in the order the bytes say, and each
//     goes out exactly once, when its last copy ends, on the connection it belongs to, as
//     a copy of the reply; a request can be replied to once only;
//   - at the end the stand-in holds as many live objects as before, and the shared null
//     and boolean objects their old reference counts.
// Any difference aborts.
#include "fuzz_check.h"
#include "platform_order.h"

#include <corvel/xpc/auto_reply.h>
#include <corvel/xpc/object.h>
#include <corvel_standin/xpc.h>

#include <uuid/uuid.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace xpc = corvel::xpc;

constexpr std::size_t kMaxNodes = 256;
constexpr unsigned kMaxDepth = 24;
constexpr std::size_t kMaxEntries = 8;
constexpr std::size_t kMaxReplyOperations = 32;
// Shared subtrees make a graph whose rendering, one line per path, can grow exponentially
// with its depth; a container takes no child that would make it render more than this
// many objects.
constexpr std::size_t kMaxRendered = 1024;

class Reader {
 public:
  Reader(std::uint8_t const* data, std::size_t size) : data_(data), size_(size) {}

  // Past the end every byte reads as 0.
  std::uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }

  std::uint64_t u64() {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return value;
  }

  // Up to max bytes; NUL bytes are left out when the text must be NUL-terminated.
  std::string text(std::size_t max, bool allow_nul) {
    std::size_t const length = byte() % (max + 1);
    std::string result;
    for (std::size_t i = 0; i < length; ++i) {
      char const c = static_cast<char>(byte());
      if (c != '\0' || allow_nul) result += c;
    }
    return result;
  }

 private:
  std::uint8_t const* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// Values at the edges of the 64-bit range and of the narrower types that the reads cut to.
std::uint64_t interesting(Reader& in) {
  static std::uint64_t const table[] = {
      0, 1, 2, 0x7f, 0x80, 0xff, 0x7fffffffu, 0x80000000u, 0xffffffffu, 0x100000005u,
      0x7fffffffffffffffu, 0x8000000000000000u, 0xffffffffffffffffu, 0xfffffffffffffffeu,
      0xffffffff80000000u, 0xffffffff7fffffffu};
  std::uint8_t const choice = in.byte();
  if (choice % 4 == 0) return in.u64();
  return table[choice % (sizeof table / sizeof table[0])];
}

// Dates in nanoseconds: the ends of the range, the epoch and its neighbours, the cut at
// whole seconds, and the limits of 32-bit time.
std::int64_t interesting_date(Reader& in) {
  static std::int64_t const table[] = {
      std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 0, 1, -1,
      999999999, -999999999, 1000000000, -1000000000, -1500000000, 1500000000,
      2147483647LL * 1000000000LL, -2147483648LL * 1000000000LL, 4102444800LL * 1000000000LL};
  std::uint8_t const choice = in.byte();
  if (choice % 3 == 0) return static_cast<std::int64_t>(in.u64());
  return table[choice % (sizeof table / sizeof table[0])];
}

enum class Kind {
  Dictionary, Array, String, Int64, Uint64, Double, Bool, Null, Data, Date, Uuid, Error, Connection,
  Request, Reply, Shared,
};
constexpr int kKinds = 16;

struct Node {
  Kind kind = Kind::Null;
  xpc_object_t object = nullptr;  // the model's own reference
  std::int64_t int64 = 0;
  std::uint64_t uint64 = 0;
  double real = 0;
  bool flag = false;
  std::string text;                  // string, error description, connection name
  bool has_text = false;             // error: whether it holds a description
  std::vector<std::uint8_t> bytes;   // data
  std::int64_t date = 0;
  uuid_t uuid{};
  std::vector<std::pair<std::string, Node*>> entries;  // dictionary, request, reply
  std::vector<Node*> elements;                          // array
  Node* remote = nullptr;            // request, reply: the connection they name
  bool received = false;             // request: it can be replied to
  bool replied = false;              // request: its one reply has been made
  std::size_t rendered = 1;          // objects that to_string renders for it, itself included

  bool is_dictionary() const { return kind == Kind::Dictionary || kind == Kind::Request || kind == Kind::Reply; }
};

class Tree {
 public:
  explicit Tree(Reader& in) : in_(in) {}
  Tree(Tree const&) = delete;
  Tree& operator=(Tree const&) = delete;
  ~Tree() {
    for (auto& node : nodes_) xpc_release(node->object);
  }

  Node* build(unsigned depth) {
    if (nodes_.size() >= kMaxNodes) return leaf_null();
    auto kind = static_cast<Kind>(in_.byte() % kKinds);
    if (depth >= kMaxDepth && (kind == Kind::Dictionary || kind == Kind::Array || kind == Kind::Request)) {
      kind = Kind::Null;
    }
    if (kind == Kind::Shared) {
      // A finished object again, so that one object sits in several places.
      if (finished_.empty()) return leaf_null();
      return finished_[in_.byte() % finished_.size()];
    }
    Node* const node = add(kind);
    switch (kind) {
      case Kind::Dictionary:
        node->object = xpc_dictionary_create(nullptr, nullptr, 0);
        fill_entries(node, depth);
        break;
      case Kind::Array: {
        node->object = xpc_array_create(nullptr, 0);
        std::size_t const count = in_.byte() % (kMaxEntries + 1);
        for (std::size_t i = 0; i < count; ++i) {
          Node* const element = bounded(node, build(depth + 1));
          xpc_array_append_value(node->object, element->object);
          node->elements.push_back(element);
        }
        break;
      }
      case Kind::String:
        node->text = in_.text(24, false);
        node->object = xpc_string_create(node->text.c_str());
        break;
      case Kind::Int64:
        node->int64 = static_cast<std::int64_t>(interesting(in_));
        node->object = xpc_int64_create(node->int64);
        break;
      case Kind::Uint64:
        node->uint64 = interesting(in_);
        node->object = xpc_uint64_create(node->uint64);
        break;
      case Kind::Double: {
        std::uint64_t const bits = in_.u64();
        std::memcpy(&node->real, &bits, sizeof node->real);
        node->object = xpc_double_create(node->real);
        break;
      }
      case Kind::Bool:
        node->flag = (in_.byte() & 1u) != 0;
        node->object = xpc_bool_create(node->flag);
        break;
      case Kind::Null:
        node->object = xpc_null_create();
        break;
      case Kind::Data: {
        std::string const bytes = in_.text(16, true);
        node->bytes.assign(bytes.begin(), bytes.end());
        node->object = xpc_data_create(node->bytes.data(), node->bytes.size());
        break;
      }
      case Kind::Date:
        node->date = interesting_date(in_);
        node->object = xpc_date_create(node->date);
        break;
      case Kind::Uuid:
        for (auto& b : node->uuid) b = in_.byte();
        node->object = xpc_uuid_create(node->uuid);
        break;
      case Kind::Error:
        node->has_text = (in_.byte() & 1u) != 0;
        if (node->has_text) node->text = in_.text(24, false);
        node->object = corvel_standin_error_create(node->has_text ? node->text.c_str() : nullptr);
        break;
      case Kind::Connection:
        node->text = in_.text(12, false);
        node->object = corvel_standin_connection_create(node->text.c_str());
        connections_.push_back(node);
        break;
      case Kind::Request: {
        // On a connection of the tree, on a new one, or on none.
        std::uint8_t const choice = in_.byte() % 3;
        if (choice == 0 && !connections_.empty()) node->remote = connections_[in_.byte() % connections_.size()];
        if (choice == 1) node->remote = build_connection();
        node->received = true;
        node->object = corvel_standin_request_create(
            node->remote ? static_cast<xpc_connection_t>(node->remote->object) : nullptr);
        fill_entries(node, depth);
        requests_.push_back(node);
        break;
      }
      case Kind::Reply: {
        if (requests_.empty()) {
          node->kind = Kind::Null;
          node->object = xpc_null_create();
          break;
        }
        Node* const request = requests_[in_.byte() % requests_.size()];
        node->object = xpc_dictionary_create_reply(request->object);
        FUZZ_CHECK((node->object != nullptr) == !request->replied, "a request gave no reply, or a second one");
        if (!node->object) {
          node->kind = Kind::Null;
          node->object = xpc_null_create();
          break;
        }
        request->replied = true;
        node->remote = request->remote;
        break;
      }
      case Kind::Shared:
        break;
    }
    finished_.push_back(node);
    return node;
  }

  std::vector<std::unique_ptr<Node>> const& nodes() const { return nodes_; }

 private:
  Node* add(Kind kind) {
    nodes_.push_back(std::make_unique<Node>());
    nodes_.back()->kind = kind;
    return nodes_.back().get();
  }

  Node* leaf_null() {
    Node* const node = add(Kind::Null);
    node->object = xpc_null_create();
    return node;
  }

  Node* build_connection() {
    Node* const node = add(Kind::Connection);
    node->text = "c" + std::to_string(connections_.size());
    node->object = corvel_standin_connection_create(node->text.c_str());
    connections_.push_back(node);
    finished_.push_back(node);
    return node;
  }

  // The child, or a null object in its place when it would make the container render
  // too much. (A replaced dictionary entry still counts: an overestimate.)
  Node* bounded(Node* container, Node* child) {
    if (container->rendered + child->rendered > kMaxRendered) child = leaf_null();
    container->rendered += child->rendered;
    return child;
  }

  // Setting a key again replaces its value in place, as the platform does.
  void fill_entries(Node* node, unsigned depth) {
    std::size_t const count = in_.byte() % (kMaxEntries + 1);
    for (std::size_t i = 0; i < count; ++i) {
      std::string key = in_.text(6, false);
      Node* const value = bounded(node, build(depth + 1));
      xpc_dictionary_set_value(node->object, key.c_str(), value->object);
      auto const same = std::find_if(node->entries.begin(), node->entries.end(),
                                     [&](auto const& entry) { return entry.first == key; });
      if (same != node->entries.end()) {
        same->second = value;
      } else {
        node->entries.emplace_back(std::move(key), value);
      }
    }
  }

  Reader& in_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<Node*> finished_;
  std::vector<Node*> connections_;
  std::vector<Node*> requests_;
};

// --- Descriptions -----------------------------------------------------------------------

void new_line(std::string& out, unsigned depth) {
  out += '\n';
  out.append(depth, '\t');
}

void describe(Node const& node, unsigned depth, std::string& out) {
  switch (node.kind) {
    case Kind::Dictionary:
    case Kind::Request:
    case Kind::Reply: {
      out += '{';
      if (node.entries.empty()) {
        out += '}';
        return;
      }
      std::vector<std::string> const keys = corvel_test::keys_in_platform_order(node.object);
      FUZZ_CHECK(keys.size() == node.entries.size(), "the platform presents another number of entries");
      for (std::size_t i = 0; i < keys.size(); ++i) {
        auto const entry = std::find_if(node.entries.begin(), node.entries.end(),
                                        [&](auto const& e) { return e.first == keys[i]; });
        FUZZ_CHECK(entry != node.entries.end(), "the platform presents a key that the dictionary does not hold");
        if (i != 0) out += ',';
        new_line(out, depth + 1);
        out += '"' + entry->first + "\": ";
        describe(*entry->second, depth + 1, out);
      }
      new_line(out, depth);
      out += '}';
      return;
    }
    case Kind::Array:
      out += '[';
      if (node.elements.empty()) {
        out += ']';
        return;
      }
      for (std::size_t i = 0; i < node.elements.size(); ++i) {
        if (i != 0) out += ',';
        new_line(out, depth + 1);
        out += std::to_string(i) + ": ";
        describe(*node.elements[i], depth + 1, out);
      }
      new_line(out, depth);
      out += ']';
      return;
    case Kind::String: out += '"' + node.text + '"'; return;
    case Kind::Int64: out += std::to_string(node.int64); return;
    case Kind::Uint64: out += std::to_string(node.uint64) + 'u'; return;
    case Kind::Double: out += std::to_string(node.real); return;
    case Kind::Bool: out += node.flag ? "true" : "false"; return;
    case Kind::Null: out += "null"; return;
    case Kind::Data: {
      out += '[' + std::to_string(node.bytes.size()) + " bytes]";
      char hex[4];
      for (std::uint8_t b : node.bytes) {
        std::snprintf(hex, sizeof hex, " %02x", b);
        out += hex;
      }
      return;
    }
    case Kind::Date: {
      std::time_t const seconds = static_cast<std::time_t>(node.date / 1000000000);
      std::tm local{};
      if (!localtime_r(&seconds, &local)) return;
      char buffer[30];
      out.append(buffer, std::strftime(buffer, sizeof buffer, "%F %T %Z", &local));
      return;
    }
    case Kind::Uuid: {
      char buffer[37];
      uuid_unparse_lower(node.uuid, buffer);
      out += buffer;
      return;
    }
    case Kind::Error:
      if (node.has_text) {
        out += "XPC_ERROR(" + node.text + ')';
      } else {
        // What an error without a description reads as is the library's choice; it
        // only has to be the same wherever the error stands.
        out += xpc::object::retain(node.object).to_string();
      }
      return;
    case Kind::Connection: out += "<connection: " + node.text + '>'; return;
    case Kind::Shared: return;
  }
}

void check_description(Node const& node) {
  std::string expected;
  describe(node, 0, expected);
  std::string const actual = xpc::object::retain(node.object).to_string();
  if (actual == expected) return;
  std::fprintf(stderr, "expected:\n%s\nto_string:\n%s\n", expected.c_str(), actual.c_str());
  fuzz_fail("to_string differs from the model", "");
}

// --- Typed reads ------------------------------------------------------------------------

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What the long long overload yields, from which the narrower ones are cut.
long long expected_long_long(Node const& node, long long default_value) {
  switch (node.kind) {
    case Kind::Int64: return node.int64;
    case Kind::Uint64: return static_cast<long long>(node.uint64);
    case Kind::Bool: return node.flag ? 1 : 0;
    default: return default_value;
  }
}

void check_reads(Node const& node, Reader& in) {
  xpc::object const obj = xpc::object::retain(node.object);
  std::uint64_t const bits = interesting(in);

  auto const ll = static_cast<long long>(bits);
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, ll) == expected_long_long(node, ll), "long long read");
  auto const l = static_cast<long>(bits);
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, l) == static_cast<long>(expected_long_long(node, l)), "long read");
  auto const ul = static_cast<unsigned long>(bits);
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, ul) ==
                 static_cast<unsigned long>(expected_long_long(node, static_cast<long long>(ul))),
             "unsigned long read");
  auto const i = static_cast<int>(static_cast<std::uint32_t>(bits));
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, i) == static_cast<int>(expected_long_long(node, i)), "int read");
  auto const ui = static_cast<unsigned int>(bits);
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, ui) ==
                 static_cast<unsigned int>(expected_long_long(node, static_cast<long long>(ui))),
             "unsigned int read");

  auto const ull = static_cast<unsigned long long>(bits);
  if (node.kind == Kind::Int64 && node.int64 < 0) {
    bool thrown = false;
    try {
      (void)xpc::dyn_cast_or_default(obj, ull);
    } catch (std::out_of_range const& e) {
      thrown = std::string(e.what()) == "dyn_cast to uint64_t requires nonnegative values";
    }
    FUZZ_CHECK(thrown, "a negative int64 read as unsigned long long must throw std::out_of_range");
  } else {
    unsigned long long const expected = node.kind == Kind::Int64    ? static_cast<unsigned long long>(node.int64)
                                        : node.kind == Kind::Uint64 ? node.uint64
                                                                    : ull;
    FUZZ_CHECK(xpc::dyn_cast_or_default(obj, ull) == expected, "unsigned long long read");
  }

  bool const flag = (bits & 1u) != 0;
  bool const expected_flag = node.kind == Kind::Bool     ? node.object == XPC_BOOL_TRUE
                             : node.kind == Kind::Int64  ? node.int64 != 0
                             : node.kind == Kind::Uint64 ? node.uint64 != 0
                                                         : flag;
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, flag) == expected_flag, "bool read");
  if (node.kind == Kind::Bool) FUZZ_CHECK(expected_flag == node.flag, "a bool object is not the shared one");

  double real;
  std::memcpy(&real, &bits, sizeof real);
  FUZZ_CHECK(same_bits(xpc::dyn_cast_or_default(obj, real), node.kind == Kind::Double ? node.real : real),
             "double read");

  std::string const text = in.text(8, true);
  std::string const expected_text = node.kind == Kind::String ? node.text : text;
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, text) == expected_text, "std::string read");
  std::string const c_text = in.text(8, false);
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, c_text.c_str()) == (node.kind == Kind::String ? node.text : c_text),
             "char const* read");
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, static_cast<char const*>(nullptr)) ==
                 (node.kind == Kind::String ? node.text : std::string()),
             "char const* read with a null default");

  std::vector<std::uint8_t> const bytes(text.begin(), text.end());
  FUZZ_CHECK(xpc::dyn_cast_or_default(obj, bytes) == (node.kind == Kind::Data ? node.bytes : bytes), "data read");
}

// Copies, moves and assignments of handles leave the object's count where it was.
void check_handles(Node const& node) {
  long const before = corvel_standin_retain_count(node.object);
  {
    xpc::object const held = xpc::object::retain(node.object);
    xpc::object copy = held;
    xpc::object moved = std::move(copy);
    FUZZ_CHECK(moved.get() == node.object, "a moved handle holds another object");
    FUZZ_CHECK(copy.get() != nullptr, "a moved-from handle holds a null pointer");
    copy = moved;
    moved = xpc::object();
    xpc::dict const as_dict(held);
    FUZZ_CHECK((as_dict.get() == node.object) == node.is_dictionary() || node.kind == Kind::Null,
               "a dict handle took a non-dictionary or refused a dictionary");
    xpc::connection const as_connection(held);
    FUZZ_CHECK(as_connection.get() == node.object, "a connection handle took another object");
  }
  FUZZ_CHECK(corvel_standin_retain_count(node.object) == before, "handles left the reference count changed");
}

// --- Automatic replies ------------------------------------------------------------------

struct Pending {
  xpc::auto_reply::sender sender;
  Node const* connection = nullptr;
  xpc_object_t message = nullptr;  // the reply whose copy must go out, or null for a new one
};

class Replies {
 public:
  explicit Replies(Tree const& tree) : tree_(tree) {}
  Replies(Replies const&) = delete;
  Replies& operator=(Replies const&) = delete;
  ~Replies() {
    while (!pending_.empty()) drop(pending_.size() - 1);
  }

  void run(Reader& in) {
    auto const& nodes = tree_.nodes();
    std::size_t const operations = in.byte() % (kMaxReplyOperations + 1);
    for (std::size_t k = 0; k < operations; ++k) {
      std::uint8_t const op = in.byte() % 5;
      Node& a = *nodes[in.byte() % nodes.size()];
      Node const& b = *nodes[in.byte() % nodes.size()];
      switch (op) {
        case 0: {
          xpc::dict const reply(xpc::object::retain(a.object));
          bool const expected = a.is_dictionary() && b.kind == Kind::Connection;
          add(xpc::auto_reply::create_from_dict(reply, xpc::connection::retain(b.object)), expected ? &b : nullptr,
              a.object, "create_from_dict");
          break;
        }
        case 1: {
          xpc::dict const reply(xpc::object::retain(a.object));
          bool const expected = a.is_dictionary() && a.remote;
          add(xpc::auto_reply::create_from_reply(reply), expected ? a.remote : nullptr, a.object,
              "create_from_reply");
          break;
        }
        case 2: {
          xpc::dict const request(xpc::object::retain(a.object));
          bool const expected = a.kind == Kind::Request && !a.replied && a.remote;
          if (a.kind == Kind::Request) a.replied = true;
          add(xpc::auto_reply::create_from_request(request), expected ? a.remote : nullptr, nullptr,
              "create_from_request");
          break;
        }
        case 3:
          if (!pending_.empty()) pending_.push_back(pending_[in.byte() % pending_.size()]);
          break;
        default:
          if (!pending_.empty()) drop(in.byte() % pending_.size());
          break;
      }
    }
  }

 private:
  void add(xpc::auto_reply::sender sender, Node const* connection, xpc_object_t message, char const* factory) {
    FUZZ_CHECK(static_cast<bool>(sender) == (connection != nullptr), factory);
    if (!sender) return;
    pending_.push_back({std::move(sender), connection, message});
  }

  // Drops one copy; when it was the last one, the reply must have gone out, once.
  void drop(std::size_t index) {
    void const* const identity = pending_[index].sender.get();
    Node const* const connection = pending_[index].connection;
    xpc_object_t const message = pending_[index].message;
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
    bool const last = std::none_of(pending_.begin(), pending_.end(),
                                   [&](Pending const& p) { return p.sender.get() == identity; });
    auto* const conn = static_cast<xpc_connection_t>(connection->object);
    std::size_t const sent = corvel_standin_connection_sent_count(conn);
    FUZZ_CHECK(sent == (last ? 1u : 0u), "a reply went out before its last copy ended, or not once at the end");
    if (sent != 1) return;
    xpc_object_t const out = corvel_standin_connection_sent_message(conn, 0);
    if (message) {
      FUZZ_CHECK(out != message && xpc_get_type(out) == XPC_TYPE_DICTIONARY &&
                     xpc::object::retain(out).to_string() == xpc::object::retain(message).to_string(),
                 "what went out is not a copy of the reply given");
    } else {
      FUZZ_CHECK(xpc_get_type(out) == XPC_TYPE_DICTIONARY && xpc_dictionary_get_remote_connection(out) == conn &&
                     xpc_dictionary_get_count(out) == 0,
                 "the new reply to a request is not an empty reply on its connection");
    }
    corvel_standin_connection_clear_sent(conn);
  }

  Tree const& tree_;
  std::vector<Pending> pending_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // The shared objects as plain object pointers (XPC_BOOL_TRUE points to a const object).
  xpc_object_t const shared_null = xpc_null_create();
  xpc_object_t const shared_true = xpc_bool_create(true);
  xpc_object_t const shared_false = xpc_bool_create(false);
  for (xpc_object_t shared : {shared_null, shared_true, shared_false}) xpc_release(shared);
  long const live = corvel_standin_live_objects();
  long const null_count = corvel_standin_retain_count(shared_null);
  long const true_count = corvel_standin_retain_count(shared_true);
  long const false_count = corvel_standin_retain_count(shared_false);
  {
    Reader in(data, size);
    Tree tree(in);
    tree.build(0);
    for (auto const& node : tree.nodes()) {
      check_description(*node);
      check_reads(*node, in);
      check_handles(*node);
    }
    Replies replies(tree);
    replies.run(in);
  }
  FUZZ_CHECK(corvel_standin_live_objects() == live, "stand-in objects leaked or freed twice");
  FUZZ_CHECK(corvel_standin_retain_count(shared_null) == null_count, "shared null object unbalanced");
  FUZZ_CHECK(corvel_standin_retain_count(shared_true) == true_count, "shared true object unbalanced");
  FUZZ_CHECK(corvel_standin_retain_count(shared_false) == false_count, "shared false object unbalanced");
  return 0;
}
