// Reads arbitrary bytes as a question in words on the model pack the program carries, and ranks
// the capabilities for them as a search, as the desktop's question box does. The question answer
// must be a JSON object with a known outcome, a message and the inputs it read, naming only
// capabilities of the pack, and an embedded answer must be a sound answer; the search a JSON array
// of at most 20 hits on capabilities of the pack.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../../zu-engine/fuzz/fuzz_support.h"
#include "astronomy/model.h"
#include "pack/pack.h"
#include "runtime/json.h"
#include "zu/engine.h"

namespace {

using zu::fuzz::require;
using zu::fuzz::text_member;

bool names_a_capability(const zu::ModelPack& pack, const zu::JsonValue& v, std::string_view member) {
  const std::string* key = text_member(v, member);
  return key != nullptr && zu::find_procedure(pack, *key) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zu::ModelPack& pack = astronomy::astronomy_model();

  auto read = zu::json_read(zu::answer_question(pack, text));
  require(read.ok() && read.value().is_object());
  const zu::JsonValue& a = read.value();
  const std::string* outcome = text_member(a, "outcome");
  require(outcome != nullptr && zu::fuzz::known_outcome(*outcome));
  const std::string* message = text_member(a, "message");
  require(message != nullptr);
  require(a.find("inputs") != nullptr && a.find("inputs")->is_object());
  if (text_member(a, "capability") != nullptr) require(names_a_capability(pack, a, "capability"));
  if (const zu::JsonValue* alternatives = a.find("alternatives")) {
    require(alternatives->is_array());
    for (const zu::JsonValue& alternative : alternatives->items())
      require(names_a_capability(pack, alternative, "capability"));
  }
  if (const zu::JsonValue* answer = a.find("answer")) zu::fuzz::check_answer(*answer);
  // A stated value is refused as it was written, never as a value the user did not type.
  require(message->find("=None ") == std::string::npos);
  require(message->size() <= 1000);

  auto hits = zu::json_read(zu::ranked_search(pack, text, 20));
  require(hits.ok() && hits.value().is_array() && hits.value().items().size() <= 20);
  for (const zu::JsonValue& hit : hits.value().items()) require(names_a_capability(pack, hit, "key"));
  return 0;
}
