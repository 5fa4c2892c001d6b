// Capability requests and their answers: run_capability reads the stated inputs of one request,
// converts and coerces them, and answers with an outcome code and a message for every case, the
// value only when the procedure's check passed. Also the answer's JSON form and the per-thread
// cache of the last solved answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/ordered_map.h"
#include "pack/lib.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "runtime/native.h"

namespace zu {

// One output of an answer: symbol, value exactly as the solver gave it, SI unit text of its kind.
struct ValueRow {
  std::string symbol;
  JsonValue value;
  std::string unit;
  bool operator==(const ValueRow&) const = default;
};

// One input as it was read, for callers that hold the answer record itself; never written out.
struct InputRow {
  std::string symbol;
  std::string unit;  // SI unit of the input's kind, or empty
  double si_number;  // the SI value; NaN for a row that carries text ("si_value" is a libc macro)
  std::string text;  // the input's text, for inputs that are not numbers
};

struct SiPair {
  std::string symbol;
  double value;
};

struct Answer {
  std::string outcome;  // "SOLVED", "NEEDS_INPUT", "INVALID_INPUT", ...
  std::string message;  // empty on every solved answer
  std::optional<double> value;
  std::optional<std::string> unit;
  std::optional<std::string> solved_for;
  std::vector<SiPair> si;
  std::vector<ValueRow> values;
  std::optional<std::string> target;
  std::string phrase;
  std::vector<std::string> assumptions;
  std::string name;
  std::string equation;
  std::vector<InputRow> input_rows;
};

// The numeric inputs read so far: name -> SI value, in the order each name was first read.
using SiValues = OrderedMap<double>;
// The inputs held as text (choices): name -> text.
using TextInputs = OrderedMap<std::string>;

// ---------------------------------------------------------------------------------------------
// Requests

// Answers one capability request. Never fails as a call; keeps no state and touches no per-thread
// state (the caller measures work and fills the answer cache).
Answer run_capability(const ModelPack& pack, std::string_view key, const std::vector<NamedGiven>& inputs,
                      const std::optional<std::string>& target);
// run_capability with an engine defect (an internal fault, or any other exception but running out
// of memory) answered as the internal-error answer, as every caller that runs a request needs.
Answer run_capability_guarded(const ModelPack& pack, std::string_view key, const std::vector<NamedGiven>& inputs,
                              const std::optional<std::string>& target);

// A plain number from a stated input of a dimensionless kind: "1 000", "3/4", true; nothing when
// it is not one.
std::optional<double> read_plain_number(const GivenValue& g);

// A stated quantity of a kind: the number and unit text as stated, and the SI value (a kind of
// differences drops the unit's offset).
struct StatedQuantity {
  double value = 0.0;
  std::string unit;
  double si = 0.0;
};
// Reads a stated quantity of a kind; the INVALID_INPUT answer when it or its unit does not read,
// or the unit has other dimensions than the kind. Only a quantity that takes hours reads an angle
// in "h".
std::variant<StatedQuantity, Answer> read_kind_quantity(std::string_view name, const GivenValue& given,
                                                       const QuantityKind& kind, bool takes_hours);

// ---------------------------------------------------------------------------------------------
// Answer builders

Answer answer_new(std::string_view outcome, std::string message);
// "{procedure name}: {message}." with solved_for and the SI pairs read so far.
Answer answer_invalid(const Procedure& proc, std::vector<SiPair> si, std::string_view message);
Answer answer_cannot_read(std::string_view name, const GivenValue& given, std::string_view kind_name,
                          std::string_view kind_unit);
Answer answer_internal_error();
// "'{name}' is not an input of {key}. It takes: {takes}.", the name cut as echoed_text cuts.
Answer answer_not_an_input(std::string_view name, std::string_view key, std::string_view takes);
Answer answer_solved_or_withheld(const Procedure& proc, std::vector<ValueRow> rows, double residual,
                                 std::vector<SiPair> si, const SiValues& si_values, const TextInputs& text_inputs,
                                 const ModelPack& pack);
std::vector<ValueRow> values_with_units(const ModelPack& pack, const Procedure& proc,
                                        std::vector<SolvedOutput> outputs);
// A kind name in words: "angular_frequency" gives "angular frequency".
std::string kind_words(std::string_view kind_name);
// The same after its article: "a length", "an angular frequency".
std::string kind_with_article(std::string_view kind_name);
// The SI unit text of a kind; empty for "number" and for kinds the pack does not declare.
std::string kind_unit_text(const ModelPack& pack, std::string_view kind);
// A stated value as a Python literal for a message, cut as echoed_text cuts: 'far', 5, 2.0,
// [1, 2], True.
std::string given_text(const GivenValue& g);
// A JSON value as a Python literal; a number beyond the range of doubles as it is written.
std::string json_as_py_literal(const JsonValue& j);

// A text of the caller's as a message repeats it: its first 80 characters, then "…" when it
// is longer, so that no answer grows with what it was given.
inline constexpr size_t kEchoedChars = 80;
std::string echoed_text(std::string_view text);

// "{name}={value} is beyond the range of numbers this program computes with": a stated value
// that reads as a number no double holds; the value as given_text writes it, without a full stop.
std::string stated_beyond_range(std::string_view name, const GivenValue& given);
// A procedure's refusal of a result that is not finite on finite inputs, as the procedure's
// own refusals are worded (answer_invalid adds the procedure's name and the full stop).
inline constexpr std::string_view kResultBeyondRange =
    "the result is beyond the range of numbers this program computes with";

// The compact JSON form of an answer.
std::string answer_to_json(const Answer& a);

// ---------------------------------------------------------------------------------------------
// The per-thread answer cache

struct CachedAnswer {
  Answer answer;
  std::string key;  // request_cache_key of the request that produced it
  uint64_t work = 0;
};

// This thread's cell: the last solved answer of the thread, or nothing. Readers get copies.
class AnswerSlot {
 public:
  // Replaces the content: the answer when it is solved, nothing otherwise.
  void store(Answer answer, std::string key, uint64_t work);
  // A copy of the answer and its work when the cell holds the answer of this key.
  std::optional<std::pair<Answer, uint64_t>> lookup(std::string_view key) const;
  bool empty() const { return !content_.has_value(); }

 private:
  int64_t borrow_ = 0;  // 0 free, n > 0 readers, -1 one writer
  std::optional<CachedAnswer> content_;
};

AnswerSlot& last_answer_slot();

}  // namespace zu
