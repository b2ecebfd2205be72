// The keys of a dictionary in the order in which the platform presents them. Neither
// XPC nor its stand-in presents them in insertion order, so an expected description
// follows this order rather than the order of the calls that filled the dictionary.
#ifndef CORVEL_TESTS_XPC_PLATFORM_ORDER_H
#define CORVEL_TESTS_XPC_PLATFORM_ORDER_H

#include <corvel_standin/xpc.h>

#include <string>
#include <vector>

namespace corvel_test {

inline std::vector<std::string> keys_in_platform_order(xpc_object_t dictionary) {
  std::vector<std::string> keys;
#if defined(__BLOCKS__)
  std::vector<std::string>* const target = &keys;
  xpc_dictionary_apply(dictionary, ^bool(char const* key, xpc_object_t) {
    target->push_back(key);
    return true;
  });
#else
  xpc_dictionary_apply(dictionary, [&keys](char const* key, xpc_object_t) {
    keys.push_back(key);
    return true;
  });
#endif
  return keys;
}

}  // namespace corvel_test

#endif  // CORVEL_TESTS_XPC_PLATFORM_ORDER_H
