// The regular-expression layer's side of the text forms, until that layer exists: no Pattern or
// Match value can be made, so these are never reached.
#include "py_text.h"

namespace zu {

std::string pattern_source_text(const PyValue&) { internal_fault("pattern value without its layer"); }
MatchSpan match_whole_span(const PyValue&) { internal_fault("match value without its layer"); }

}  // namespace zu
