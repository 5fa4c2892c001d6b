// Reading the committed reference tables of the math tests (tools/refgen/math_ref.py writes
// them): tab-separated rows, '#' lines are comments, doubles in C99 hex form.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/py.h"

namespace zu::math_tables {

using Row = std::vector<std::string>;

inline std::vector<Row> read_table(const std::string& file) {
  std::ifstream in(std::string(ZU_TEST_DATA_DIR) + "/" + file);
  EXPECT_TRUE(in.good()) << "missing table " << file;
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    Row row;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) row.push_back(cell);
    rows.push_back(std::move(row));
  }
  return rows;
}

inline std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

// "0x1.8p+1", "-0x0.0p+0", "inf", "nan" (strtod reads them all in the C locale).
inline double parse_f64(const std::string& text) {
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  EXPECT_EQ(*end, '\0') << "bad double " << text;
  return d;
}

// The tag of an encoded cell ("f", "i", "c", "e", ...) and its body.
inline std::string_view tag_of(std::string_view cell) { return cell.substr(0, cell.find(':')); }
inline std::string body_of(std::string_view cell) { return std::string(cell.substr(cell.find(':') + 1)); }

// Empty when got is within `ulps` units in the last place of want; 0 ulps demands equal bits
// (so the sign of a zero counts), and NaN matches only NaN. Infinities are never approximated.
inline std::string compare_f64(double got, double want, int64_t ulps) {
  std::ostringstream why;
  why << std::hexfloat << "got " << got << " want " << want;
  if (std::isnan(want) || std::isnan(got)) return std::isnan(want) && std::isnan(got) ? "" : why.str();
  if (ulps == 0 || std::isinf(want) || std::isinf(got))
    return std::bit_cast<uint64_t>(got) == std::bit_cast<uint64_t>(want) ? "" : why.str();
  auto key = [](double x) {
    const uint64_t b = std::bit_cast<uint64_t>(x);
    return b >> 63 ? -int64_t(b & ~(uint64_t(1) << 63)) : int64_t(b);
  };
  const int64_t d = key(got) - key(want);
  return (d < 0 ? -d : d) <= ulps ? "" : why.str();
}

// Empty when err is the encoded error "e:<Kind>[:<text>]".
inline std::string compare_error(const PyError& err, const std::string& want) {
  const std::string got = std::string("e:") + error_kind_name(err.kind) + (err.message.empty() ? "" : ":" + err.message);
  return got == want ? "" : "got " + got + " want " + want;
}

// An encoded argument as a value: f: Float, i: Int or BigInt, q: Fraction, b: Bool, c: Complex,
// l: List of Floats.
inline PyValue parse_value(const std::string& cell) {
  const std::string_view tag = tag_of(cell);
  const std::string body = body_of(cell);
  if (tag == "f") return PyValue::flt(parse_f64(body));
  if (tag == "b") return PyValue::boolean(body == "True");
  if (tag == "i") {
    BigInt n;
    EXPECT_EQ(mpz_set_str(n.get(), body.c_str(), 10), 0) << cell;
    return normalise_bigint(std::move(n));
  }
  if (tag == "q") {
    const auto parts = split(body, '/');
    BigInt num, den;
    EXPECT_EQ(mpz_set_str(num.get(), parts.at(0).c_str(), 10), 0) << cell;
    EXPECT_EQ(mpz_set_str(den.get(), parts.at(1).c_str(), 10), 0) << cell;
    return make_fraction_value(BigRational(num, den));
  }
  if (tag == "c") {
    const auto parts = split(body, ',');
    return PyValue::complex(parse_f64(parts.at(0)), parse_f64(parts.at(1)));
  }
  if (tag == "l") {
    std::vector<double> items;
    for (const std::string& s : split(body, ',')) items.push_back(parse_f64(s));
    return make_float_list_value(items);
  }
  ADD_FAILURE() << "bad cell " << cell;
  return PyValue();
}

// Empty when a value result matches the encoded expectation: f: a Float, i: an Int (a BigInt
// only outside the 64-bit range), b: a Bool, c: a Complex, t: a Tuple of two Floats, e: an
// error. `ulps` is one number, or "<first>,<second>" for the parts of c: and t:.
inline std::string compare_value(const PyResult<PyValue>& got, const std::string& want, const std::string& ulps) {
  if (tag_of(want) == "e") return got.ok() ? "got a value, want " + want : compare_error(got.error(), want);
  if (!got.ok()) return compare_error(got.error(), want);
  const PyValue& v = got.value();
  const std::string_view tag = tag_of(want);
  const std::string body = body_of(want);
  const auto u = split(ulps, ',');
  if (tag == "f") {
    if (!v.is(Kind::Float)) return std::string("got a ") + type_name(v) + ", want " + want;
    return compare_f64(v.as_float(), parse_f64(body), std::stoll(u.at(0)));
  }
  if (tag == "b") {
    if (!v.is(Kind::Bool)) return std::string("got a ") + type_name(v) + ", want " + want;
    return (v.as_bool() ? "True" : "False") == body ? "" : "got the other bool, want " + want;
  }
  if (tag == "i") {
    std::string text;
    if (v.is(Kind::Int)) text = std::to_string(v.as_int());
    else if (v.is(Kind::BigInt) && !v.as_bigint().fits_i64()) text = v.as_bigint().to_string();
    else return std::string("got a ") + type_name(v) + ", want " + want;
    return text == body ? "" : "got " + text + " want " + body;
  }
  if (tag == "c" || tag == "t") {
    const auto parts = split(body, ',');
    double re = 0.0, im = 0.0;
    if (tag == "c" && v.is(Kind::Complex)) {
      re = v.re();
      im = v.im();
    } else if (tag == "t" && v.is(Kind::Tuple) && v.as_tuple()->items.size() == 2 &&
               v.as_tuple()->items[0].is(Kind::Float) && v.as_tuple()->items[1].is(Kind::Float)) {
      re = v.as_tuple()->items[0].as_float();
      im = v.as_tuple()->items[1].as_float();
    } else {
      return std::string("got a ") + type_name(v) + ", want " + want;
    }
    const std::string a = compare_f64(re, parse_f64(parts.at(0)), std::stoll(u.at(0)));
    const std::string b = compare_f64(im, parse_f64(parts.at(1)), std::stoll(u.at(1)));
    return a.empty() && b.empty() ? "" : "first: " + a + " second: " + b;
  }
  return "bad expectation " + want;
}

}  // namespace zu::math_tables
