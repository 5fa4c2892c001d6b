// Helpers shared by the mpmath tests.
#pragma once

#include <cstdint>
#include <string>

#include "mp/pympf.h"
#include "runtime/py.h"
#include "runtime/py_text.h"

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

// Outcome of a call as text: repr of the value, or the error's debug form.
inline std::string outcome(const PyResult<PyValue>& r) {
  if (!r.ok()) return py_error_fmt_debug(r.error());
  return py_repr(r.value());
}

}  // namespace zu
