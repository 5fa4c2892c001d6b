// The regular-expression layer's texts of its values, until that layer is linked in: no Pattern
// or Match value can be made without it. Weak, so the layer's own definitions replace these.
#include "py.h"

namespace zu {

[[gnu::weak]] std::string pattern_repr(const PyValue&) { internal_fault("pattern value without its layer"); }
[[gnu::weak]] std::string match_repr(const PyValue&) { internal_fault("match value without its layer"); }

}  // namespace zu
