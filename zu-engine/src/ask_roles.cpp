// The closed reading: once a reading has placed its values, every token of the question is given
// exactly one role (a word of the capability, a name, a relation, a value with its unit, a choice, a
// word of the reader's fixed English lists, a mark). The stages give the roles of what they read;
// this stage gives the rest, and a token that nothing takes makes the reading doubtful. A reading
// is thus answered only when the whole question has been read.
#include <algorithm>

#include "ask_examples.h"
#include "ask_read.h"
#include "texts.h"
#include "unicode.h"

namespace zu {

std::string_view token_role_name(TokenRole role) {
  switch (role) {
    case TokenRole::None: return "none";
    case TokenRole::Capability: return "capability";
    case TokenRole::Name: return "name";
    case TokenRole::Relation: return "relation";
    case TokenRole::Value: return "value";
    case TokenRole::Unit: return "unit";
    case TokenRole::Choice: return "choice";
    case TokenRole::Fixed: return "fixed";
    case TokenRole::Mark: return "mark";
    case TokenRole::Asked: return "asked";
    case TokenRole::Doubted: return "doubted";
    case TokenRole::Unplaced: return "unplaced";
    case TokenRole::Documented: return "documented";
  }
  return "none";
}

namespace {

void add_content_words(StringSet& set, std::string_view text) { string_set_extend(set, content_words(text)); }

// The words of a documented question's title, before its ":".
void add_title_words(StringSet& set, std::string_view question) {
  const std::vector<Token> tokens = tokenize_question(question);
  if (const std::optional<size_t> end = title_end(tokens))
    string_set_extend(set, token_content_words(std::span<const Token>(tokens).first(*end)));
}

bool is_lead_in_word(std::string_view w) {
  return std::any_of(LEAD_IN_PHRASES.begin(), LEAD_IN_PHRASES.end(), [&](const LeadInPhrase& p) {
    return std::find(p.words.begin(), p.words.begin() + p.count, w) != p.words.begin() + p.count;
  });
}

// A word of the fixed lists in one of the forms the lists are tested on.
bool is_fixed_form(std::string_view lower, std::string_view bare, std::string_view folded) {
  return is_stop_word(bare) || is_stop_word(folded) || is_connector_word(bare) || is_target_filler(bare) ||
         is_qualifier_opener(lower) || is_qualifier_filler(bare) || is_yes_no_opener(lower) ||
         is_request_verb(lower) || is_list_noun(folded) || is_lead_in_word(lower) || is_meaning_changer(bare) ||
         std::find(RELATION_WORDS.begin(), RELATION_WORDS.end(), lower) != RELATION_WORDS.end();
}

// One piece of a word, or the whole word: a word of the capability, a symbol of it, or a fixed word.
std::optional<TokenRole> word_role(std::string_view lower, const RoleVocabulary& vocabulary) {
  const std::string bare = without_apostrophes(lower);
  const std::string folded = normalize_word(bare);
  if (vocabulary.symbols.contains(lower)) return TokenRole::Name;
  if (vocabulary.own_words.contains(folded)) return TokenRole::Capability;
  if (is_fixed_form(lower, bare, folded)) return TokenRole::Fixed;
  return std::nullopt;
}

bool is_mark(const Token& t) {
  static constexpr std::string_view kMarks[] = {".", "?", "!", ";", ",", ":", "(", ")", "[", "]", "{", "}", "\"", "'"};
  return t.kind == TokenKind::Symbol && std::find(std::begin(kMarks), std::end(kMarks), t.raw) != std::end(kMarks);
}

// The role of a token that no stage took; None when it has none.
TokenRole free_role(const Token& t, const RoleVocabulary& vocabulary) {
  switch (t.kind) {
    case TokenKind::Symbol:
      if (is_mark(t)) return TokenRole::Mark;
      return is_relation_sign(t) ? TokenRole::Relation : TokenRole::None;
    case TokenKind::Word: {
      if (const std::optional<TokenRole> role = word_role(t.lower, vocabulary)) return *role;
      if (t.lower.find('-') == std::string::npos) return TokenRole::None;
      // A hyphenated word is read when each of its pieces is ("alt-az", "delta-v").
      bool any = false;
      for (const std::string_view piece : hyphen_pieces(t.lower)) {
        if (piece.empty()) continue;
        // Symbols joined by "-" are an expression ("m-M"), not a word.
        const std::optional<TokenRole> role = word_role(piece, vocabulary);
        if (!role || *role == TokenRole::Name) return TokenRole::None;
        any = true;
      }
      return any ? TokenRole::Capability : TokenRole::None;
    }
    case TokenKind::Number:
    case TokenKind::List: return TokenRole::None;
  }
  return TokenRole::None;
}

}  // namespace

StringSet procedure_own_words(const Procedure& proc) {
  StringSet set;
  add_content_words(set, proc.name);
  add_content_words(set, underscores_as_blanks(proc.topic));
  for (const std::string& k : proc.keywords) add_content_words(set, k);
  for (const auto* texts : {&proc.templates, &proc.questions})
    for (const std::string& q : *texts) add_title_words(set, q);
  for (const InputSpec& in : proc.inputs) add_content_words(set, meaning_naming_text(in.meaning));
  for (const OutputSpec& out : proc.outputs) add_content_words(set, meaning_naming_text(out.meaning));
  return set;
}

StringSet relation_own_words(const ModelPack& pack, const Relation& relation) {
  StringSet set;
  add_content_words(set, relation.name);
  add_content_words(set, underscores_as_blanks(relation.family));
  for (const std::string& q : relation.examples) add_content_words(set, q);
  for (const RelationSymbol& s : relation.symbols) {
    add_content_words(set, meaning_naming_text(s.desc));
    add_content_words(set, underscores_as_blanks(s.kind));
    add_content_words(set, underscores_as_blanks(s.role));
    for (const auto& [phrase, kr] : pack.labels)
      if (kr.kind == s.kind && kr.role == s.role) add_content_words(set, phrase);
  }
  // The phrases the pack's terms read (situations, implied values) or refuse with a reason.
  for (const std::string_view key : {"unsupported", "sign", "refine"})
    for (const JsonValue& p : pack_terms_list(pack, key))
      if (p.is_string()) add_content_words(set, p.as_string());
  for (const std::string_view key : {"context", "implied"})
    for (const JsonValue& entry : pack_terms_list(pack, key))
      add_content_words(set, json_text_member(entry, "phrase").value_or(""));
  return set;
}

StringSet procedure_symbols(const Procedure& proc) {
  StringSet set;
  for (const InputSpec& in : proc.inputs) set.insert(to_lower_full(in.symbol));
  for (const OutputSpec& out : proc.outputs) set.insert(to_lower_full(out.symbol));
  return set;
}

StringSet relation_symbols(const Relation& relation) {
  StringSet set;
  for (const RelationSymbol& s : relation.symbols) set.insert(to_lower_full(s.name));
  return set;
}

bool is_fixed_word(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  const std::string bare = without_apostrophes(t.lower);
  return is_fixed_form(t.lower, bare, normalize_word(bare));
}

std::optional<std::string> close_reading(std::span<const Token> tokens, std::vector<TokenRole>& roles,
                                         const RoleVocabulary& vocabulary) {
  roles.resize(tokens.size(), TokenRole::None);
  std::vector<std::string> unread;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (roles[i] != TokenRole::None) continue;
    roles[i] = free_role(tokens[i], vocabulary);
    if (roles[i] == TokenRole::None && std::find(unread.begin(), unread.end(), tokens[i].raw) == unread.end())
      unread.push_back(tokens[i].raw);
  }
  if (unread.empty()) return std::nullopt;
  std::string named;
  for (size_t k = 0; k < unread.size(); ++k) {
    if (k > 0) named += k + 1 == unread.size() ? " and " : ", ";
    named += "'" + unread[k] + "'";
  }
  if (unread.size() == 1) return named + " is not read: no value or word of this capability takes it";
  return named + " are not read: no value or word of this capability takes them";
}

std::vector<TokenRole> documented_roles(const DocumentedExample& example) {
  std::vector<TokenRole> roles(example.tokens.size(), TokenRole::Documented);
  for (size_t i = 0; i < roles.size() && i < example.unit_token_flags.size(); ++i)
    if (example.unit_token_flags[i]) roles[i] = TokenRole::Unit;
  for (const ExampleSlot& slot : example.slots)
    if (const auto* read = std::get_if<SlotRead>(&slot.source); read != nullptr && read->token < roles.size())
      roles[read->token] = TokenRole::Value;
  return roles;
}

}  // namespace zu
