// Tokenizer and recursive-descent parser of expression text (Python's lexical rules and
// expression grammar), the normalising rewrites of typed formulas, and the builder of the parse
// tree into a canonical expression.
#include "sym/symparse.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "base/texts.h"
#include "base/unicode.h"
#include "runtime/num.h"
#include "runtime/py_text.h"
#include "runtime/pyfrac.h"
#include "runtime/pyre.h"
#include "sym/pysym_eval.h"

namespace zu {

// ---- tokenizer --------------------------------------------------------------------------------

namespace {


// Takes the index by value, so looking ahead does not move the caller's position. Past the end it
// gives 0, which matches no character test in the tokenizer.
char32_t char_at(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  return utf8_next(s, i);
}

// The rest of the text after a line break at depth 0 may hold only empty and comment lines.
bool only_blank_or_comment_lines(std::string_view rest) {
  size_t start = 0;
  // The bound includes rest.size(), so a text ending in a line break still gets its empty last
  // line checked before the loop ends.
  while (start <= rest.size()) {
    size_t lf = rest.find('\n', start);
    size_t end = lf == std::string_view::npos ? rest.size() : lf;
    std::string_view line = trim_white_space(rest.substr(start, end - start));
    if (!line.empty() && line[0] != '#') return false;
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return true;
}

// Past the string literal whose opening quote is at q; nothing when it does not close.
std::optional<size_t> skip_string(std::string_view s, size_t q) {
  const char quote = s[q];
  // Three equal quotes open a long string. Two quotes with no third fall through to the short
  // form, which closes at once as an empty string.
  if (q + 2 < s.size() && s[q + 1] == quote && s[q + 2] == quote) {
    for (size_t i = q + 3; i < s.size();) {
      if (s[i] == '\\') {
        // An escape skips the next character, so an escaped quote does not close the string. The
        // step may pass the end; the loop then stops and the string counts as unclosed.
        i += 2;
      } else if (i + 2 < s.size() && s[i] == quote && s[i + 1] == quote && s[i + 2] == quote) {
        return i + 3;
      } else {
        ++i;
      }
    }
    return std::nullopt;
  }
  for (size_t i = q + 1; i < s.size();) {
    if (s[i] == '\\') {
      i += 2;
    } else if (s[i] == '\n') {
      // A short string may not run over a line break unless a backslash stands before it, since
      // the escape branch has then already skipped it.
      return std::nullopt;
    } else if (s[i] == quote) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

// The tokenizer asks this just when a quote directly follows the name, so r"..." becomes one
// string token while r alone stays a name.
bool is_string_prefix(std::string_view name) {
  if (name.size() > 2) return false;
  for (char c : name) {
    if (std::string_view("rRbBuUfF").find(c) == std::string_view::npos) return false;
  }
  return true;
}

// The operator tables are tried from longest to shortest, so "**=" is not cut into "**" and "=". A
// character found in none of them, such as "$" or a lone "!", makes the whole text fail.
constexpr std::array<std::string_view, 5> kOps3 = {"**=", "//=", ">>=", "<<=", "..."};
constexpr std::array<std::string_view, 19> kOps2 = {"**", "//", "<<", ">>", "<=", ">=", "==", "!=", "->", ":=",
                                                   "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "@="};
constexpr std::string_view kOps1 = "+-*/%@&|^~<>()[]{},:.;=";

}  // namespace

// Returns nothing on the first lexical error, otherwise a list closed by one END token, which the
// parser relies on to stop. String tokens carry no text, because their content is not used later.
std::optional<std::vector<ExprToken>> expr_tokenize(std::string_view s) {
  std::vector<ExprToken> out;
  size_t i = 0;
  // Counts open brackets of all three shapes together. Whether the shapes pair up is left to the
  // parser, so "(x]" passes here and fails there.
  int64_t depth = 0;
  while (i < s.size()) {
    size_t next = i;
    const char32_t c = utf8_next(s, next);
    if (c == ' ' || c == '\t' || c == '\f') {
      i = next;
    } else if (c == '\n' || c == '\r') {
      // Inside brackets a line break is plain space, so an expression may span lines there.
      if (depth > 0) {
        i = next;
        continue;
      }
      // At depth 0 the expression ends here, so what follows must be blank lines or comments.
      if (!only_blank_or_comment_lines(s.substr(i))) return std::nullopt;
      break;
    } else if (c == '#') {
      size_t lf = s.find('\n', i);
      // Stops on the line feed rather than after it, so the line break branch still decides
      // whether the text may go on.
      i = lf == std::string_view::npos ? s.size() : lf;
    } else if (c == '\\') {
      if (next < s.size() && (s[next] == '\r' || s[next] == '\n')) {
        i = next + 1;
      } else {
        return std::nullopt;
      }
    } else if (is_ascii_digit_point(c) || (c == '.' && is_ascii_digit_point(char_at(s, next)))) {
      // Takes the longest run that could belong to a literal and leaves the verdict to
      // number_literal_value. A sign joins in just after an e, so 1e-5 is one token, 1-5 is three,
      // and 2x is one token that is rejected later.
      size_t j = i + 1;
      while (j < s.size()) {
        const char d = s[j];
        if (is_ascii_letter_point(char32_t(d)) || is_ascii_digit_point(char32_t(d)) || d == '.' || d == '_' ||
            ((d == '+' || d == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E'))) {
          ++j;
        } else {
          break;
        }
      }
      out.push_back({ExprTokenKind::NUMBER, std::string(s.substr(i, j - i))});
      i = j;
    } else if (is_ascii_letter_point(c) || c == '_' || (c >= 0xAA && is_alphabetic(c))) {
      size_t j = next;
      while (j < s.size()) {
        size_t k = j;
        const char32_t d = utf8_next(s, k);
        // Digits are allowed from the second character on, so x2 is one name. Outside ASCII,
        // letters and numeric characters both continue a name.
        const bool more = d < 0x80 ? (is_ascii_letter_point(d) || is_ascii_digit_point(d) || d == '_') : (is_alphabetic(d) || is_numeric_char(d));
        if (!more) break;
        j = k;
      }
      std::string_view name = s.substr(i, j - i);
      // The prefix and its string become one STRING token; the prefix itself is dropped.
      if (j < s.size() && (s[j] == '"' || s[j] == '\'') && is_string_prefix(name)) {
        std::optional<size_t> end = skip_string(s, j);
        if (!end) return std::nullopt;
        out.push_back({ExprTokenKind::STRING, {}});
        i = *end;
      } else {
        out.push_back({ExprTokenKind::NAME, std::string(name)});
        i = j;
      }
    } else if (c == '"' || c == '\'') {
      std::optional<size_t> end = skip_string(s, i);
      if (!end) return std::nullopt;
      out.push_back({ExprTokenKind::STRING, {}});
      i = *end;
    } else {
      std::string_view rest = s.substr(i);
      size_t len = 0;
      for (std::string_view op : kOps3) {
        if (rest.starts_with(op)) len = 3;
      }
      if (len == 0) {
        for (std::string_view op : kOps2) {
          if (rest.starts_with(op)) len = 2;
        }
      }
      if (len == 0 && kOps1.find(s[i]) != std::string_view::npos) len = 1;
      if (len == 0) return std::nullopt;
      const char o = s[i];
      // Brackets are one character long, so longer operators cannot change the depth.
      if (len == 1) {
        if (o == '(' || o == '[' || o == '{') ++depth;
        if (o == ')' || o == ']' || o == '}') {
          // A closing bracket with nothing open fails at once, so ")(" is refused although its
          // counts balance.
          if (--depth < 0) return std::nullopt;
        }
      }
      out.push_back({ExprTokenKind::OP, std::string(rest.substr(0, len))});
      i += len;
    }
  }
  if (depth != 0) return std::nullopt;
  out.push_back({ExprTokenKind::END, {}});
  return out;
}

// ---- number literals --------------------------------------------------------------------------

namespace {

// Needs no capitals, because number_literal_value lowers its text before asking.
bool hex_digit(char c) { return is_ascii_digit_point(char32_t(c)) || (c >= 'a' && c <= 'f'); }

ParseNode leaf(ParseKind k) {
  ParseNode n;
  n.kind = k;
  return n;
}

}  // namespace

// Reads one NUMBER token as an integer or a float leaf. Letters are lowered first, so 1E5 and 1e5
// take the same path.
std::optional<ParseNode> number_literal_value(std::string_view text) {
  std::string t(text);
  for (char& c : t) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  // The imaginary part is checked as a literal, but its value is not kept: the Constant leaf
  // counts towards the tree size and is refused by build.
  if (!t.empty() && t.back() == 'j') {
    if (!number_literal_value(std::string_view(t).substr(0, t.size() - 1))) return std::nullopt;
    return leaf(ParseKind::Constant);
  }
  // Must come before the loop below, which reads the character in front of each underscore.
  if (!t.empty() && t[0] == '_') return std::nullopt;
  std::string plain;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '_') {
      plain += t[i];
      continue;
    }
    // An underscore needs a digit on both sides: 1_000 reads as 1000, while 1__0 and a trailing 1_
    // fail.
    if (i + 1 >= t.size() || !hex_digit(t[i - 1]) || !hex_digit(t[i + 1])) return std::nullopt;
  }
  if (plain.empty()) return std::nullopt;
  if (plain.find_first_not_of("0123456789") == std::string::npos) {
    // Leading zeros are refused unless the value is zero: 00 passes and 012 does not.
    if (plain.size() > 1 && plain[0] == '0' && plain.find_first_not_of('0') != std::string::npos) return std::nullopt;
    std::optional<BigInt> v = bigint_from_digits(plain);
    if (!v) return std::nullopt;
    ParseNode n = leaf(ParseKind::IntLiteral);
    n.integer = std::move(*v);
    return n;
  }
  const size_t e = plain.find('e');
  // Without an e the position is npos and the mantissa is the whole text.
  std::string_view mantissa = std::string_view(plain).substr(0, e);
  if (e != std::string::npos) {
    std::string_view exp = std::string_view(plain).substr(e + 1);
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.remove_prefix(1);
    if (exp.empty() || exp.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  }
  // The mantissa may hold digits and at most one point, and not a point alone. This also turns
  // away prefixed forms such as 0x1f and 0b1, whose letters fail the digit test.
  if (mantissa.empty() || mantissa == "." || mantissa.find_first_not_of("0123456789.") != std::string_view::npos ||
      mantissa.find('.') != mantissa.rfind('.')) {
    return std::nullopt;
  }
  std::optional<double> v = read_float_strict(plain);
  if (!v) return std::nullopt;
  ParseNode n = leaf(ParseKind::FloatLiteral);
  n.real = *v;
  return n;
}

// ---- parser -----------------------------------------------------------------------------------

uint64_t parse_tree_size(const ParseNode& n) {
  // The weights let symparse_read refuse an oversized tree before it is built. For x + 1 the sum
  // is 2 for the name, 1 for the literal and 2 for the operator, so 5.
  switch (n.kind) {
    case ParseKind::IntLiteral:
    case ParseKind::FloatLiteral:
    case ParseKind::Constant: return 1;
    case ParseKind::Name: return 2;
    case ParseKind::BinOp: return parse_tree_size(n.kids[0]) + parse_tree_size(n.kids[1]) + 2;
    case ParseKind::UnaryOp: return parse_tree_size(n.kids[0]) + 2;
    case ParseKind::Call: {
      // count holds the weight of keyword arguments, whose nodes are not kept. sin(x) weighs 3 + 0
      // + 2 = 5.
      uint64_t sum = 3 + n.count;
      for (const ParseNode& k : n.kids) sum += parse_tree_size(k);
      return sum;
    }
    case ParseKind::Opaque: return n.count;
  }
  return 0;
}

namespace {

constexpr std::array<std::string_view, 35> kKeywords = {
    "False", "None",   "True",    "and",      "as",   "assert", "async", "await", "break",
    "class", "continue", "def",   "del",      "elif", "else",   "except", "finally", "for",
    "from",  "global", "if",      "import",   "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",   "raise",   "return",   "try",  "while",  "with",  "yield"};

bool is_keyword(std::string_view s) {
  for (std::string_view k : kKeywords) {
    if (k == s) return true;
  }
  return false;
}

// Stands for syntax that parses but has no meaning for build. The operands are dropped and just
// their summed weight survives, so the count must be complete when the node is made.
ParseNode opaque(uint64_t count) {
  ParseNode n = leaf(ParseKind::Opaque);
  n.count = count;
  return n;
}

// The operator is one character; power() passes '^' for "**".
ParseNode binop(char op, ParseNode l, ParseNode r) {
  ParseNode n = leaf(ParseKind::BinOp);
  n.op = op;
  n.kids.push_back(std::move(l));
  n.kids.push_back(std::move(r));
  return n;
}

uint64_t size_of(const ParseNode& n) { return parse_tree_size(n); }

using Parsed = std::optional<ParseNode>;

// Evaluates the parse once, leaves the enclosing function with nothing on failure, and otherwise
// moves the value into the declaration. It expands to several statements and names its temporary
// by line, so it needs a braced block and a line of its own.
#define ZU_PARSE(decl, expr)          \
  auto ZU_CONCAT(zu_p_, __LINE__) = (expr); \
  if (!ZU_CONCAT(zu_p_, __LINE__)) return std::nullopt; \
  decl = std::move(*ZU_CONCAT(zu_p_, __LINE__))

// Recursive descent over a token list that ends in END; no rule consumes END.
class Parser {
 public:
  // Keeps a view of the tokens, not a copy, so the list must outlive the parser.
  explicit Parser(std::span<const ExprToken> t) : t_(t) {}

  // Accepts a bare tuple with an optional trailing comma: "x," weighs 2 + 2 = 4 as an opaque node.
  Parsed top() {
    if (at_end()) return std::nullopt;
    ZU_PARSE(ParseNode first, star_named());
    ParseNode result = std::move(first);
    if (is_op(",")) {
      uint64_t sum = size_of(result);
      while (is_op(",")) {
        advance();
        if (at_end()) break;
        ZU_PARSE(ParseNode item, star_named());
        sum += size_of(item);
      }
      result = opaque(sum + 2);
    }
    // Tokens left over mean the text was not one expression, as in "x y".
    if (!at_end()) return std::nullopt;
    return result;
  }

 private:
  const ExprToken& tok() const { return t_[i_]; }
  bool at_end() const { return tok().kind == ExprTokenKind::END; }
  bool is_op(std::string_view s) const { return tok().kind == ExprTokenKind::OP && tok().text == s; }
  bool is_name(std::string_view s) const { return tok().kind == ExprTokenKind::NAME && tok().text == s; }
  // Staying on END keeps tok() in range however often a rule advances.
  void advance() {
    if (!at_end()) ++i_;
  }
  // Clamped to the last token, so looking ahead near the end yields END.
  const ExprToken& ahead(size_t k) const { return t_[std::min(i_ + k, t_.size() - 1)]; }

  Parsed star_named() {
    if (is_op("*")) {
      advance();
      ZU_PARSE(ParseNode e, bitwise_or());
      return opaque(size_of(e) + 2);
    }
    ZU_PARSE(ParseNode a, expression());
    if (is_op(":=")) {
      advance();
      ZU_PARSE(ParseNode b, expression());
      return opaque(size_of(a) + size_of(b) + 1);
    }
    return a;
  }

  Parsed expression() {
    if (is_name("lambda")) {
      advance();
      uint64_t names = 0;
      // The loop also stops at END, which is neither a name nor one of the accepted operators and
      // so fails. Default values fail for the same reason.
      while (!is_op(":")) {
        if (tok().kind == ExprTokenKind::NAME && !is_keyword(tok().text)) {
          ++names;
        } else if (!(is_op("*") || is_op(",") || is_op("/") || is_op("=") || is_op("**"))) {
          return std::nullopt;
        }
        advance();
      }
      advance();
      ZU_PARSE(ParseNode body, expression());
      // lambda x: x weighs 2 for the body, 2 for its one parameter and 2 for itself, so 6.
      return opaque(size_of(body) + 2 * names + 2);
    }
    ZU_PARSE(ParseNode a, disjunction());
    if (!is_name("if")) return a;
    advance();
    ZU_PARSE(ParseNode b, disjunction());
    if (!is_name("else")) return std::nullopt;
    advance();
    // The else branch calls expression again, so chained conditionals nest to the right.
    ZU_PARSE(ParseNode c, expression());
    return opaque(size_of(a) + size_of(b) + size_of(c) + 1);
  }

  Parsed disjunction() { return chain_of("or", &Parser::conjunction); }
  Parsed conjunction() { return chain_of("and", &Parser::inversion); }

  // A single operand passes through unchanged, so a plain formula keeps its real nodes on the way
  // up. A longer chain is weighed flat: x or y or z gives 2 + 2 + 2 + 2 = 8.
  Parsed chain_of(std::string_view word, Parsed (Parser::*operand)()) {
    ZU_PARSE(ParseNode first, (this->*operand)());
    if (!is_name(word)) return first;
    uint64_t sum = size_of(first);
    while (is_name(word)) {
      advance();
      ZU_PARSE(ParseNode next, (this->*operand)());
      sum += size_of(next);
    }
    return opaque(sum + 2);
  }

  Parsed inversion() {
    if (is_name("not")) {
      advance();
      ZU_PARSE(ParseNode e, inversion());
      return opaque(size_of(e) + 2);
    }
    return comparison();
  }

  // Consumes a comparator; false when none stands here, nothing when "not" lacks its "in".
  std::optional<bool> comparator() {
    // Tokens are compared whole, so testing "<" before "<=" cannot split the longer one.
    for (std::string_view op : {"==", "!=", "<", ">", "<=", ">="}) {
      if (is_op(op)) {
        advance();
        return true;
      }
    }
    if (is_name("in")) {
      advance();
      return true;
    }
    if (is_name("not")) {
      advance();
      if (!is_name("in")) return std::nullopt;
      advance();
      return true;
    }
    if (is_name("is")) {
      advance();
      // Takes a following "not" as part of "is not"; left in place it would make the next operand
      // fail.
      if (is_name("not")) advance();
      return true;
    }
    return false;
  }

  Parsed comparison() {
    ZU_PARSE(ParseNode first, bitwise_or());
    uint64_t sum = size_of(first), k = 0;
    for (;;) {
      std::optional<bool> c = comparator();
      if (!c) return std::nullopt;
      if (!*c) break;
      ZU_PARSE(ParseNode next, bitwise_or());
      sum += size_of(next);
      ++k;
    }
    if (k == 0) return first;
    // A chain is one node: x < y < z weighs 6 for the names, 2 for the comparators and 1 more, so
    // 9.
    return opaque(sum + k + 1);
  }

  // operand (op operand)*, left to right; + - * / become BinOp nodes.
  Parsed level(std::initializer_list<std::string_view> ops, Parsed (Parser::*operand)()) {
    // Folding into acc makes each level group from the left: x - y - z becomes (x - y) - z.
    ZU_PARSE(ParseNode acc, (this->*operand)());
    for (;;) {
      std::string_view found;
      for (std::string_view op : ops) {
        if (is_op(op)) found = op;
      }
      if (found.empty()) return acc;
      advance();
      ZU_PARSE(ParseNode rhs, (this->*operand)());
      if (found == "+" || found == "-" || found == "*" || found == "/") {
        acc = binop(found[0], std::move(acc), std::move(rhs));
      } else {
        // These operators are valid syntax with no formula meaning, so the result so far collapses
        // into a weight. A later + or * may still wrap it in a BinOp, and build then stops at the
        // opaque operand.
        acc = opaque(size_of(acc) + size_of(rhs) + 2);
      }
    }
  }

  // The five levels run from loosest to tightest binding, each naming the next as its operand.
  // Their order is the operator precedence.
  Parsed bitwise_or() { return level({"|"}, &Parser::bitwise_and); }
  Parsed bitwise_and() { return level({"&"}, &Parser::shift); }
  Parsed shift() { return level({"<<", ">>"}, &Parser::sum); }
  Parsed sum() { return level({"+", "-"}, &Parser::term); }
  Parsed term() { return level({"*", "/", "//", "%", "@"}, &Parser::factor); }

  Parsed factor() {
    if (is_op("+") || is_op("-")) {
      const char op = tok().text[0];
      advance();
      // The operand goes through factor and then power, so -x**2 reads as -(x**2), and repeated
      // signs nest.
      ZU_PARSE(ParseNode e, factor());
      ParseNode n = leaf(ParseKind::UnaryOp);
      n.op = op;
      n.kids.push_back(std::move(e));
      return n;
    }
    if (is_op("~")) {
      advance();
      ZU_PARSE(ParseNode e, factor());
      return opaque(size_of(e) + 2);
    }
    if (is_name("await")) return std::nullopt;
    return power();
  }

  Parsed power() {
    ZU_PARSE(ParseNode p, primary());
    if (!is_op("**")) return p;
    advance();
    // The right side is a factor, not a primary. That admits a signed exponent as in 2**-1 and
    // groups x**y**z as x**(y**z).
    ZU_PARSE(ParseNode f, factor());
    return binop('^', std::move(p), std::move(f));
  }

  // Suffixes pile up from the left, as in f(x)(y). There is no branch for "[", so a subscript
  // stays unconsumed and the parse fails.
  Parsed primary() {
    ZU_PARSE(ParseNode p, atom());
    for (;;) {
      if (is_op(".")) {
        advance();
        if (tok().kind != ExprTokenKind::NAME || is_keyword(tok().text)) return std::nullopt;
        advance();
        p = opaque(size_of(p) + 2);
      } else if (is_op("(")) {
        ZU_PARSE(ParseNode c, call(std::move(p)));
        p = std::move(c);
      } else {
        return p;
      }
    }
  }

  Parsed call(ParseNode callee) {
    advance();  // "("
    std::vector<ParseNode> positional;
    uint64_t keyword_weight = 0, extra = 0;
    bool named_seen = false;
    // Ends at the closing bracket. If the tokens run out first, expression() fails on END, so the
    // loop cannot run forever.
    while (!is_op(")")) {
      // Two tokens of lookahead tell a keyword argument from an expression that starts with a
      // name. f(x == y) is not caught, because "==" is a token of its own.
      if (tok().kind == ExprTokenKind::NAME && ahead(1).kind == ExprTokenKind::OP && ahead(1).text == "=") {
        advance();
        advance();
        ZU_PARSE(ParseNode v, expression());
        keyword_weight += size_of(v) + 1;
        named_seen = true;
      } else if (is_op("*")) {
        advance();
        ZU_PARSE(ParseNode v, expression());
        extra += size_of(v) + 2;
      } else if (is_op("**")) {
        advance();
        ZU_PARSE(ParseNode v, expression());
        extra += size_of(v) + 1;
        named_seen = true;
      } else {
        ZU_PARSE(ParseNode v, expression());
        if (is_name("for")) {
          // A generator argument is recognised after its element has been parsed, so the element
          // is handed over to be weighed.
          ZU_PARSE(uint64_t count, comprehension(v));
          extra += count;
        } else {
          // A positional argument may not follow a keyword argument or a "**" one; after a "*" one
          // it may.
          if (named_seen) return std::nullopt;
          positional.push_back(std::move(v));
        }
      }
      if (is_op(",")) {
        advance();
      } else if (!is_op(")")) {
        return std::nullopt;
      }
    }
    advance();  // ")"
    // Just a plain name called without star or generator arguments stays a Call. Keyword arguments
    // survive as a nonzero count, which build uses to refuse the call.
    if (callee.kind == ParseKind::Name && extra == 0) {
      ParseNode n = leaf(ParseKind::Call);
      n.name = std::move(callee.name);
      n.kids = std::move(positional);
      n.count = keyword_weight;
      return n;
    }
    uint64_t sum = size_of(callee) + keyword_weight + extra + 1;
    for (const ParseNode& a : positional) sum += size_of(a);
    return opaque(sum);
  }

  // Starts at "for" with the element already parsed. x for x in y weighs 2 + 1 for the element and
  // 2 + 2 + 1 for the clause, so 8.
  std::optional<uint64_t> comprehension(const ParseNode& element) {
    uint64_t count = size_of(element) + 1;
    if (!is_name("for")) return std::nullopt;
    while (is_name("for")) {
      advance();
      // bitwise_or stops in front of "in"; a comparison would swallow it as an operator.
      ZU_PARSE(ParseNode target, bitwise_or());
      if (!is_name("in")) return std::nullopt;
      advance();
      // disjunction leaves a following "if" alone, so it is read as a filter and not as a
      // conditional expression.
      ZU_PARSE(ParseNode iter, disjunction());
      count += size_of(target) + size_of(iter) + 1;
      while (is_name("if")) {
        advance();
        ZU_PARSE(ParseNode cond, disjunction());
        count += size_of(cond);
      }
    }
    return count;
  }

  Parsed atom() {
    const ExprToken& t = tok();
    switch (t.kind) {
      case ExprTokenKind::NAME: {
        if (t.text == "True" || t.text == "False" || t.text == "None") {
          advance();
          return leaf(ParseKind::Constant);
        }
        if (is_keyword(t.text)) return std::nullopt;
        ParseNode n = leaf(ParseKind::Name);
        n.name = t.text;
        advance();
        return n;
      }
      case ExprTokenKind::NUMBER: {
        Parsed n = number_literal_value(t.text);
        if (n) advance();
        return n;
      }
      // Adjacent strings join into one constant, as in Python.
      case ExprTokenKind::STRING:
        while (tok().kind == ExprTokenKind::STRING) advance();
        return leaf(ParseKind::Constant);
      case ExprTokenKind::OP: break;
      case ExprTokenKind::END: return std::nullopt;
    }
    if (is_op("...")) {
      advance();
      return leaf(ParseKind::Constant);
    }
    // Of the brackets only the round one opens an atom, so lists, sets and dictionaries fail here.
    if (!is_op("(")) return std::nullopt;
    advance();
    if (is_op(")")) {
      advance();
      return opaque(2);
    }
    ZU_PARSE(ParseNode e, star_named());
    if (is_op(")")) {
      advance();
      // Brackets leave no node and no weight: (x) gives the same tree as x, and grouping lives in
      // the shape of the tree.
      return e;
    }
    if (is_name("for")) {
      ZU_PARSE(uint64_t count, comprehension(e));
      if (!is_op(")")) return std::nullopt;
      advance();
      return opaque(count);
    }
    uint64_t sum = size_of(e);
    while (is_op(",")) {
      advance();
      // Allows the trailing comma, so (x,) is a tuple weighing 2 + 2 = 4.
      if (is_op(")")) break;
      ZU_PARSE(ParseNode item, star_named());
      sum += size_of(item);
    }
    if (!is_op(")")) return std::nullopt;
    advance();
    return opaque(sum + 2);
  }

  std::span<const ExprToken> t_;
  size_t i_ = 0;
};

#undef ZU_PARSE

}  // namespace

std::optional<ParseNode> expr_parse(std::span<const ExprToken> tokens) {
  // The parser indexes tokens without a bounds check and depends on END being last, so any other
  // list is refused here.
  if (tokens.empty() || tokens.back().kind != ExprTokenKind::END) return std::nullopt;
  return Parser(tokens).top();
}

// ---- the reader -------------------------------------------------------------------------------

namespace {

struct ReaderFunction {
  std::string_view name;
  // build casts this number straight to FuncKind, so the table must change together with that
  // enum. Aliases share a code: arcsin and asin are both 6.
  int code;  // a FuncKind, or kSqrtCode
};
// build compares with this before it casts, so it must differ from the FuncKind values in the
// table.
constexpr int kSqrtCode = 255;

// Longest names first: the alternation of the power pattern takes the first that matches.
constexpr std::array<ReaderFunction, 19> kReaderFunctions = {{
    {"arcsin", 6}, {"arccos", 7}, {"arctan", 8}, {"sinh", 9}, {"cosh", 10}, {"tanh", 11}, {"asin", 6},
    {"acos", 7},   {"atan", 8},   {"sqrt", kSqrtCode},       {"sin", 0},  {"cos", 1},   {"tan", 2},
    {"sec", 3},    {"csc", 4},    {"cot", 5},   {"exp", 12}, {"log", 13}, {"ln", 13},
}};

// Matches the whole name, so "sinx" is not taken for sin.
std::optional<int> reader_function(std::string_view name) {
  for (const ReaderFunction& f : kReaderFunctions) {
    if (f.name == name) return f.code;
  }
  return std::nullopt;
}

// The search resumes after each hit in the old text, so inserted text is not scanned again. from
// must not be empty, or the position would never move on.
void replace_all_in(std::string& s, std::string_view from, std::string_view to) {
  std::string out;
  size_t i = 0;
  for (size_t hit; (hit = s.find(from, i)) != std::string::npos; i = hit + from.size()) {
    out.append(s, i, hit - i);
    out += to;
  }
  out.append(s, i, std::string::npos);
  s = std::move(out);
}

// A Pattern value of a pattern written in this file; one that does not compile is a defect.
PyValue fixed_pattern(const std::string& pattern) {
  PyResult<PyValue> p = re_compile(pattern, 0);
  if (!p.ok()) internal_fault("a fixed pattern");
  return std::move(p).value();
}

// sin**2(x) becomes (sin(x))**2, for the first four such powers.
void rewrite_function_powers(std::string& w) {
  std::string alternatives;
  for (const ReaderFunction& f : kReaderFunctions) {
    if (!alternatives.empty()) alternatives += '|';
    alternatives += f.name;
  }
  // Group 1 is the function name and group 2 the digits of the exponent; the match ends on the
  // opening bracket of the argument.
  const PyValue compiled = fixed_pattern("\\b(" + alternatives + ")\\s*\\*\\*\\s*(\\d+)\\s*\\(");
  const RePattern& pattern = pattern_of(compiled);
  // Each round rewrites the first match. The result no longer matches, since the name is now
  // followed directly by its bracket, so the next round finds the next power.
  for (int round = 0; round < 4; ++round) {
    PyResult<PyValue> m = re_match(pattern, "search", make_str_value(w), 0);
    if (!m.ok() || !m.value().is(Kind::Match)) return;
    const ReSpans& spans = match_of(m.value()).spans;
    if (spans.size() < 3 || !spans[0] || !spans[1] || !spans[2]) return;
    // The last matched character is the opening bracket. The scan below counts nesting from there
    // to find its partner.
    const size_t open = spans[0]->end - 1;
    size_t close = open;
    int64_t depth = 0;
    for (; close < w.size(); ++close) {
      if (w[close] == '(') ++depth;
      if (w[close] == ')' && --depth == 0) break;
    }
    // Without a closing bracket the text is left as it is.
    if (close >= w.size()) return;
    // Reassembles the text around the moved exponent: 3+sin**2(x)*y becomes 3+(sin(x))**2*y.
    std::string next = w.substr(0, spans[0]->start);
    next += '(';
    next.append(w, spans[1]->start, spans[1]->end - spans[1]->start);
    next.append(w, open, close + 1 - open);
    next += ")**";
    next.append(w, spans[2]->start, spans[2]->end - spans[2]->start);
    next.append(w, close + 1, std::string::npos);
    w = std::move(next);
  }
}

// xy becomes x*y, te( becomes t*e*(, x( becomes x*(.
void rewrite_words(std::string& w) {
  // Digits end a word, so x2y yields the words x and y with the 2 copied between them.
  const PyValue pattern = fixed_pattern("[A-Za-z_]+");
  PyResult<std::vector<ReSpans>> found = re_find_captures(pattern_of(pattern).search_program, w);
  if (!found.ok()) return;
  std::string out;
  size_t at = 0;
  for (const ReSpans& spans : found.value()) {
    if (spans.empty() || !spans[0]) continue;
    const size_t start = spans[0]->start, end = spans[0]->end;
    out.append(w, at, start - at);
    at = end;
    std::string_view word = std::string_view(w).substr(start, end - start);
    // Names that are not functions get an explicit "*" before a bracket, or the parser would read
    // x(y) as a call.
    const std::string suffix = end < w.size() && w[end] == '(' ? "*" : "";
    if (word == "e" || word == "x" || word == "y" || word == "z" || word == "t" || word == "pi") {
      out += word;
      out += suffix;
    } else if (reader_function(word)) {
      // Function names get no suffix, so their bracket remains a call.
      out += word;
    } else if (word.find_first_not_of("xyzte") == std::string_view::npos) {
      // Reached for words made wholly of x, y, z, t and e. The suffix follows the last letter, so
      // te( becomes t*e*(.
      for (size_t i = 0; i < word.size(); ++i) {
        if (i) out += '*';
        out += word[i];
      }
      out += suffix;
    } else {
      // Other words pass unchanged, so a later message can quote the name as typed.
      out += word;
    }
  }
  out.append(w, at, std::string::npos);
  w = std::move(out);
}

void substitute(std::string& w, const std::string& pattern, std::string_view replacement) {
  const PyValue p = fixed_pattern(pattern);
  PyResult<PyValue> r = re_sub(pattern_of(p), make_str_value(replacement), make_str_value(w));
  // If the substitution fails, the text stays as it was.
  if (r.ok() && r.value().is(Kind::Str)) w = r.value().as_str();
}

std::string unsupported_syntax(std::string_view caller_text) { return "unsupported syntax in " + str_repr(caller_text); }

using Built = std::variant<Expr, std::string>;

// Builds from the leaves up and returns either an expression or a message for the user. Operands
// go left to right and the first message ends the build. caller_text serves the messages alone.
Built build(const ParseNode& n, std::string_view caller_text) {
  switch (n.kind) {
    case ParseKind::IntLiteral: return expr_number(BigRational(n.integer));
    case ParseKind::FloatLiteral: {
      // An infinite value has no fraction, so it is refused before the conversion.
      if (std::isinf(n.real)) return unsupported_syntax(caller_text);
      // The shortest text of the double, read exactly: 0.1 is 1/10.
      PyResult<BigRational> q = fraction_from_text(float_repr(n.real));
      if (!q.ok()) return unsupported_syntax(caller_text);
      return expr_number(std::move(q).value());
    }
    // Names are case sensitive: x is a symbol and X is unknown.
    case ParseKind::Name:
      if (n.name == "x" || n.name == "y" || n.name == "z" || n.name == "t") return expr_symbol(n.name);
      if (n.name == "pi") return expr_pi();
      if (n.name == "e") return expr_e();
      return "unknown name " + str_repr(n.name) + " (this capability uses x, y, z, t)";
    case ParseKind::UnaryOp: {
      Built operand = build(n.kids[0], caller_text);
      if (std::holds_alternative<std::string>(operand)) return operand;
      Expr e = std::get<Expr>(std::move(operand));
      // A unary plus adds nothing, so the operand is returned unchanged.
      return n.op == '-' ? sym_neg(std::move(e)) : e;
    }
    case ParseKind::BinOp: {
      Built left = build(n.kids[0], caller_text);
      if (std::holds_alternative<std::string>(left)) return left;
      Built right = build(n.kids[1], caller_text);
      if (std::holds_alternative<std::string>(right)) return right;
      Expr l = std::get<Expr>(std::move(left));
      Expr r = std::get<Expr>(std::move(right));
      switch (n.op) {
        case '+': return sym_add2(std::move(l), std::move(r));
        case '-': return sym_sub2(std::move(l), std::move(r));
        case '*': return sym_mul2(std::move(l), std::move(r));
        case '/':
          // Tests the built divisor, before sym_div2 is called with it.
          if (r.is_number(0)) return std::string("division by zero in the expression");
          return sym_div2(std::move(l), std::move(r));
        // Of the operators the parser puts in a BinOp, this leaves '^', the power.
        default: {
          if (sym_is_constant(r)) {
            // The callback gives no value to any name. The bound applies when the exponent
            // evaluates to a number: x**64 passes and x**65 or x**-65 is refused, while x**y is
            // not limited.
            std::optional<double> v = expr_to_f64(r, [](std::string_view) { return std::optional<double>(); });
            if (v && std::fabs(*v) > 64.0) return std::string("exponents are limited to 64 in size");
          }
          return sym_pow(std::move(l), std::move(r));
        }
      }
    }
    case ParseKind::Call: {
      std::optional<int> code = reader_function(n.name);
      // Takes known functions with exactly one positional argument. A nonzero count means keyword
      // arguments were given, which are refused too.
      if (!code || n.kids.size() != 1 || n.count != 0) return unsupported_syntax(caller_text);
      Built arg = build(n.kids[0], caller_text);
      if (std::holds_alternative<std::string>(arg)) return arg;
      Expr a = std::get<Expr>(std::move(arg));
      if (*code == kSqrtCode) return sym_sqrt(std::move(a));
      return sym_apply(static_cast<FuncKind>(*code), std::move(a));
    }
    case ParseKind::Constant:
    case ParseKind::Opaque: return unsupported_syntax(caller_text);
  }
  return unsupported_syntax(caller_text);
}

}  // namespace

std::variant<Expr, std::string> symparse_build(const ParseNode& tree, std::string_view caller_text) {
  return build(tree, caller_text);
}

// Rewrites typed notation into Python syntax, then tokenizes, parses, checks the size and builds.
// Messages quote the text as the caller gave it, not the rewritten one.
std::variant<Expr, std::string> symparse_read(std::string_view text) {
  std::string_view trimmed = trim_white_space(text);
  // Emptiness is judged after trimming, but the length limit counts the surrounding white space as
  // well.
  if (trimmed.empty() || char_count(text) > kMaxExpressionChars) return std::string("the expression is missing or too long");
  std::string w(trimmed);

  // The parser has no rule for "^", so it must become "**" before tokenizing.
  replace_all_in(w, "^", "**");
  replace_all_in(w, "\u2212", "-");
  replace_all_in(w, "\u00b7", "*");
  replace_all_in(w, "\u00d7", "*");
  replace_all_in(w, "\u03c0", "pi");
  // Superscripts are replaced before the function powers are rewritten, so a sine with a
  // superscript two arrives there as sin**2(x).
  replace_all_in(w, "\u00b2", "**2");
  replace_all_in(w, "\u00b3", "**3");
  replace_all_in(w, "\u03b8", "theta");
  // The parser groups with round brackets alone, so the other shapes are turned into them.
  for (char& c : w) {
    if (c == '{' || c == '[') c = '(';
    if (c == '}' || c == ']') c = ')';
  }
  // Must run before the implied products below, which would turn sin**2(x) into sin**2*(x).
  rewrite_function_powers(w);
  rewrite_words(w);
  // Inserts the product after a digit: 2x becomes 2*x and 2(x) becomes 2*(x). The lookahead spares
  // an exponent, so 2e3 stays a number while 2e becomes 2*e.
  substitute(w, "(\\d)\\s*(?![eE][-+]?\\d)([A-Za-z(])", "\\1*\\2");
  // Does the same after a closing bracket: (x)(y) becomes (x)*(y) and (x)2 becomes (x)*2.
  substitute(w, "\\)\\s*([A-Za-z0-9(])", ")*\\1");

  std::optional<std::vector<ExprToken>> tokens = expr_tokenize(w);
  // A failed tokenizer counts as a failed parse, so both give the same message.
  std::optional<ParseNode> tree = tokens ? expr_parse(*tokens) : std::nullopt;
  if (!tree) return "cannot read the expression " + str_repr(text);
  // Checked before building, so the symbolic work is not started on an oversized tree. A tree of
  // exactly the limit is refused as well.
  if (parse_tree_size(*tree) >= kMaxParseTreeSize) return std::string("the expression is too complex");
  std::variant<Expr, std::string> built = symparse_build(*tree, text);
  // When built holds a message, get_if gives null, the test is skipped and the message is returned
  // as it is.
  if (const Expr* e = std::get_if<Expr>(&built); e && expr_is_undefined(*e)) {
    return std::string("the expression is undefined");
  }
  return built;
}

}  // namespace zu
