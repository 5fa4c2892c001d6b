// The question reader: a question in words read against the model pack's capabilities, documented questions
// first, then the best-ranked capabilities one by one, the outcome written as a JSON question answer.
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

// The reader's entry (zu/engine.h has its text form).
JsonValue read_question(const ModelPack& pack, std::string_view question);

// ---------------------------------------------------------------------------------------------
// Question answer record

// {"outcome", "capability": null, "inputs": {}, "target": null, "message"}.
JsonValue error_answer(std::string_view outcome, std::string message);

// A caller that replaces the outcome and drops the answer asks for no run; outcome and message stay empty.
enum class RunCapability { Yes, No };

JsonValue build_question_answer(const ModelPack& pack, const CandidateReading& reading,
                                std::string_view reading_name, JsonArray alternatives,
                                RunCapability run = RunCapability::Yes);
// [{"capability": key, "name": name}, ...] in the order of the keys.
JsonArray alternatives_json(const ModelPack& pack, std::span<const std::string> keys);

// Null when it cannot be converted.
JsonValue answer_json_value(const Answer& answer);

// ---------------------------------------------------------------------------------------------
// Candidate road

// After the negation test and formula preference. `top_keys` serve the answer that no capability reads it;
// the `titled` capability's reading is answered or refused with its doubts, the others offered.
JsonValue choose_reading_outcome(const ModelPack& pack, const std::vector<CandidateReading>& readings,
                                 const std::vector<std::string>& top_keys,
                                 const std::vector<std::string>& reasons,
                                 const std::optional<std::string>& titled = std::nullopt);

// As ZU_ASK_DEBUG=1 prints it, without the line feed; given the tokens, each token's role follows.
std::string debug_reading_line(const CandidateReading& reading, std::span<const Token> tokens = {});

}  // namespace zu
