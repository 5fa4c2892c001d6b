// The engine's text entries: a model pack and JSON text in, JSON text out. Everything else of the
// engine is internal; tests and tools drive it end to end through these.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zu {

// The loaded model pack (procedures, quantity kinds, labels, documented forms) with the slot of
// the model's native solver. Opaque here.
struct ModelPack;

// A pack loaded from its JSON document, or the reason it did not load (pack null).
struct LoadedPack {
  std::shared_ptr<ModelPack> pack;
  std::string error;
};
LoadedPack load_model_pack_text(std::string_view json_text);

// Answers one capability request, {"key": ..., "inputs": {...} or [[name, value], ...],
// "target": ...}, with the answer as compact JSON text:
// {"outcome", "message", "value", "unit", then "solved_for", "si", "values", "target", "phrase",
// "assumptions", "name", "equation" when present}. Never fails as a call: a text that is not JSON
// is answered UNRECOGNIZED_FORMAT. A request that reads leaves this thread's cached answer set to
// its answer when solved, and empty otherwise.
std::string solve_request_json(const ModelPack& pack, std::string_view request_text);

// Capability search: the pack's capabilities ranked for a text query, best first, as a compact
// JSON array of at most `limit` hits {"key", "name", "kind", "topic", "score", "snippet"} ("[]"
// when nothing matches). Never fails. The pack's search index is built on the first search and
// shared by later ones.
std::string ranked_search(const ModelPack& pack, std::string_view query, size_t limit);

// ---------------------------------------------------------------------------------------------
// Question reader

// Reads a question in words against the pack's capabilities and answers with the question
// answer as compact JSON text: {"capability", "name", "kind", "inputs", "target", "request",
// "reading", "alternatives", "outcome", "needs", "message", "answer"} (which keys appear depends
// on the outcome). A question that reads completely as one capability is also computed once, on
// the calling thread, and its answer embedded. Never fails as a call: every refusal is an answer
// with an outcome code and a message. Reads the environment variable ZU_ASK_DEBUG on every call:
// "1" traces the first candidate readings on standard error.
std::string answer_question(const ModelPack& pack, std::string_view question);

}  // namespace zu
