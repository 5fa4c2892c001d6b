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

#include "py.h"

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

}  // namespace zu::math_tables
