// Evaluation of expressions with big floats at the mpmath module's working precision: what a
// callable made from an expression computes while that precision exceeds 53 bits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "mp/pympf.h"
#include "sym/pysym_eval.h"
#include "sym/sym.h"

namespace zu {

// A variable's big float, or nothing.
using MpLookup = std::function<std::optional<BigFloat>(std::string_view)>;

// The value of x with every operation rounded to the working precision read at each node;
// numbers are rounded to `recorded` bits (the precision when the callable was made; 0 counts
// as 1). NaN and infinities are values.
Evaluated<BigFloat> sym_eval_mp(const Expr& x, const MpLookup& lookup, uint64_t recorded);

// pi and e at `bits`, nearest with ties to even.
BigFloat mp_pi_at(uint64_t bits);
BigFloat mp_e_at(uint64_t bits);
// An integer exactly when it fits 64 bits, else its decimal text read at `bits`.
BigFloat bigint_to_mpf(const BigInt& v, uint64_t bits);
// The general power at `bits`.
BigFloat mp_pow_cached(const BigFloat& base, const BigFloat& exponent, uint64_t bits);
// One elementary function at `bits`, or why it has no real value.
Evaluated<BigFloat> mp_apply_func(FuncKind f, const BigFloat& x, uint64_t bits);

}  // namespace zu
