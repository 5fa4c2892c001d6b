// SipHash-1-3 (one compression round per block, three finalisation rounds) over a stream of
// bytes, with a 128-bit key given as two little-endian 64-bit halves. This is the hash that
// CPython uses for str and bytes, so a hash of bytes can be checked against hash(b"...") run
// with PYTHONHASHSEED=0 (the all-zero key).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zu {

class SipHasher13 {
 public:
  explicit SipHasher13(uint64_t k0 = 0, uint64_t k1 = 0);

  void write(std::string_view bytes);
  void write_byte(uint8_t b);
  // The value as 8 bytes, least significant first.
  void write_u64_le(uint64_t v);
  // The hash of everything written so far; the hasher itself is left unchanged.
  uint64_t finish() const;

 private:
  uint64_t v0_, v1_, v2_, v3_;
  uint64_t tail_ = 0;       // bytes not yet forming a full 8-byte block, little-endian
  size_t tail_len_ = 0;     // how many bytes tail_ holds (0..7)
  uint64_t total_len_ = 0;  // bytes written in all
};

uint64_t siphash13(std::string_view bytes, uint64_t k0 = 0, uint64_t k1 = 0);

}  // namespace zu
