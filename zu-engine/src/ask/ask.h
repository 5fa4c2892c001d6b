// The question reader: a question in words read against the model pack's capabilities,
// documented questions first, then the best-ranked capabilities one by one, with the outcome of
// the reading written as a question answer (a JSON object).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/ask_read.h"
#include "ask/ask_search.h"
#include "pack/engine.h"
#include "pack/lib.h"
#include "pack/pack.h"
#include "runtime/json.h"

namespace zu {

inline constexpr size_t kMaxDocumentedMatches = 17;
inline constexpr size_t kMaxQueryWords = 60;
inline constexpr size_t kMaxProcedureReadings = 12;
inline constexpr size_t kMaxAlternatives = 4;
inline constexpr size_t kDebugReadings = 8;

// The question answer of a question: the reader's entry (zu/engine.h has its text form).
JsonValue read_question(const ModelPack& pack, std::string_view question);

// ---------------------------------------------------------------------------------------------
// Question answer record

// {"outcome", "capability": null, "inputs": {}, "target": null, "message"}.
JsonValue error_answer(std::string_view outcome, std::string message);

// Whether a complete reading's capability is run to fill the answer. A caller that replaces the
// outcome and drops the answer asks for no run: the outcome and message are then left empty.
enum class RunCapability { Yes, No };

JsonValue build_question_answer(const ModelPack& pack, const CandidateReading& reading,
                                std::string_view reading_name, JsonArray alternatives,
                                RunCapability run = RunCapability::Yes);
// [{"capability": key, "name": name}, ...] in the order of the keys.
JsonArray alternatives_json(const ModelPack& pack, std::span<const std::string> keys);

struct NameKind {
  std::string name;
  std::string kind;  // "formula", "procedure", or empty when no capability has the key
};
NameKind capability_name_kind(const ModelPack& pack, std::string_view key);

// The capability's Answer as a JSON object; null when it cannot be converted.
JsonValue answer_json_value(const Answer& answer);

// Replaces a member's value in place, or appends the member when absent.
void set_member(JsonValue& object, std::string_view key, JsonValue value);

// ---------------------------------------------------------------------------------------------
// Candidate road

// The outcome chosen among sorted readings (after the negation test and the formula
// preference). `top_keys` are the keys of the first scored documents, for the answer that no
// capability reads the question; `reasons` are the formula reader's question-level reasons.
// `titled` is the capability whose documented title the question begins with: its reading is
// answered, or refused with its doubts, the readings of others offered as alternatives.
JsonValue choose_reading_outcome(const ModelPack& pack, const std::vector<CandidateReading>& readings,
                                 const std::vector<std::string>& top_keys,
                                 const std::vector<std::string>& reasons,
                                 const std::optional<std::string>& titled = std::nullopt);

// The trace line of one reading, as ZU_ASK_DEBUG=1 prints it (without the line feed); with the
// question's tokens, the role each token had in the reading follows.
std::string debug_reading_line(const CandidateReading& reading, std::span<const Token> tokens = {});

}  // namespace zu
