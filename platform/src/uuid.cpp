// uuid_unparse_lower as the platform's C library has it: 8-4-4-4-12 lowercase hex digits.
#include <uuid/uuid.h>

extern "C" void uuid_unparse_lower(const uuid_t uu, char* out) {
  static char const digits[] = "0123456789abcdef";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) *out++ = '-';
    *out++ = digits[uu[i] >> 4];
    *out++ = digits[uu[i] & 0xf];
  }
  *out = '\0';
}
