// Helpers shared by the mpmath tests.
#pragma once

#include <cstdint>

#include "mp/pympf.h"

namespace zu {

// Sets this thread's working precision for the life of the scope.
struct PrecisionScope {
  uint64_t old;
  explicit PrecisionScope(uint64_t bits) : old(mp_prec_get()) { mp_prec_restore(bits); }
  ~PrecisionScope() { mp_prec_restore(old); }
  PrecisionScope(const PrecisionScope&) = delete;
  PrecisionScope& operator=(const PrecisionScope&) = delete;
};

// The same number, the sign of a zero included; NaN equals NaN.
inline bool same_bits(const BigFloat& a, const BigFloat& b) {
  if (bf_is_nan(a) || bf_is_nan(b)) return bf_is_nan(a) && bf_is_nan(b);
  return mpfr_equal_p(a.get(), b.get()) && mpfr_signbit(a.get()) == mpfr_signbit(b.get());
}

}  // namespace zu
