// dict and connection cannot be made to hold another kind of object through a base
// reference. Built by the test xpc.handles_cannot_be_sliced: as it stands (no case) the
// file must compile; with CORVEL_SLICING_CASE=N the line marked "case N" must not.
#include <corvel/xpc/object.h>

using corvel::xpc::connection;
using corvel::xpc::dict;
using corvel::xpc::object;

#ifndef CORVEL_SLICING_CASE
#  define CORVEL_SLICING_CASE 0
#endif

// What they do allow: reading them as objects, and copying their object into an object.
object uses(dict const& some_dict, connection const& some_connection) {
  object const& view = some_dict;
  object copy = some_connection;
  copy = view;
  return copy;
}

void attempts(dict& some_dict, connection& some_connection) {
  (void)some_dict;
  (void)some_connection;
#if CORVEL_SLICING_CASE == 1
  object& base = some_dict;  // case 1
  base = object::adopt(xpc_int64_create(1));
#elif CORVEL_SLICING_CASE == 2
  object& base = some_connection;  // case 2
  base = object::adopt(xpc_int64_create(1));
#elif CORVEL_SLICING_CASE == 3
  object* base = &some_dict;  // case 3
  *base = object::adopt(xpc_int64_create(1));
#elif CORVEL_SLICING_CASE == 4
  static_cast<object&>(some_dict) = object::adopt(xpc_int64_create(1));  // case 4
#elif CORVEL_SLICING_CASE == 5
  some_dict = object::adopt(xpc_int64_create(1));  // case 5
#endif
}
