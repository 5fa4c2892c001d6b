#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask_examples.h"

namespace zu {
namespace {

struct Reading {
  std::string key;
  float score;
  int tag;  // input position, to observe stability
};

std::string order_of(const std::vector<Reading>& readings) {
  std::string out;
  for (const auto& r : readings) out += r.key + std::to_string(r.tag) + " ";
  return out;
}

TEST(ReadingOrders, CandidatesByScoreThenKeyStably) {
  std::vector<Reading> r = {{"b", 2.5f, 0}, {"a", 2.5f, 1}, {"c", 3.0f, 2}};
  sort_candidate_readings(r);
  EXPECT_EQ(order_of(r), "c2 a1 b0 ");

  // Equal score and key keep their order; -0.0 equals 0.0; bytes: "B" (66) before "a" (97).
  r = {{"x", 1.0f, 0}, {"x", 1.0f, 1}, {"a", -0.0f, 2}, {"B", 0.0f, 3}, {"abc", 1.0f, 4},
       {"ab", 1.0f, 5}};
  sort_candidate_readings(r);
  EXPECT_EQ(order_of(r), "ab5 abc4 x0 x1 B3 a2 ");

  std::vector<Reading> empty;
  sort_candidate_readings(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(ReadingOrders, TextsByBytes) {
  const std::string a = "a", big_b = "B", ab = "ab", e_acute = "\u00E9", z = "z";
  std::vector<std::string_view> t = {e_acute, ab, z, a, big_b};
  sort_string_refs(t);
  EXPECT_EQ(t, (std::vector<std::string_view>{"B", "a", "ab", "z", "\u00E9"}));
}

TEST(ReadingOrders, LabelsByPhraseKindRoleAndInsertionAgrees) {
  const std::string amp = "amplitude", gas = "amount of gas", gas_again = "amount of gas",
                    length = "length",
                    amount = "amount", plain = "plain", role_a = "a", role_b = "b";
  // Two entries share phrase and kind and differ in role; equal triples keep their order.
  const std::vector<LabelRef> input = {
      {amp, length, amp}, {gas, amount, plain}, {amp, length, role_b},
      {amp, length, role_a}, {gas_again, amount, plain}};
  auto sorted = input;
  sort_label_refs(sorted);
  ASSERT_EQ(sorted.size(), 5u);
  EXPECT_EQ(sorted[0].phrase, "amount of gas");
  EXPECT_EQ(sorted[0].phrase.data(), input[1].phrase.data());  // stable: first copy first
  EXPECT_EQ(sorted[1].phrase.data(), input[4].phrase.data());
  EXPECT_EQ(sorted[2].role, "a");
  EXPECT_EQ(sorted[3].role, "amplitude");
  EXPECT_EQ(sorted[4].role, "b");

  auto inserted = input;
  for (size_t i = 1; i < inserted.size(); ++i) sort_label_refs_insert(inserted, i);
  for (size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(inserted[i].phrase.data(), sorted[i].phrase.data()) << i;
    EXPECT_EQ(inserted[i].role, sorted[i].role) << i;
  }
}

}  // namespace
}  // namespace zu
