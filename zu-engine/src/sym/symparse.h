// The reader of typed formulas: the text is normalised (powers with "^", juxtaposition as
// product, Unicode signs, powers of functions), tokenized and parsed by Python's lexical rules and
// expression grammar, and built into a canonical expression. Only numbers, the variables x, y, z,
// t, the constants pi and e, the four operations, powers, signs and the known functions make
// real nodes; every other construct of the grammar is kept as an opaque count of nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/bignum.h"
#include "sym/sym.h"

namespace zu {

// ---- tokens -----------------------------------------------------------------------------------

enum class ExprTokenKind : uint8_t { NUMBER, NAME, STRING, OP, END };

struct ExprToken {
  ExprTokenKind kind = ExprTokenKind::END;
  std::string text;  // NUMBER, NAME and OP only
};

// The tokens of a text, ending in one END; nothing when the text is not made of tokens.
std::optional<std::vector<ExprToken>> expr_tokenize(std::string_view text);

// ---- parse tree -------------------------------------------------------------------------------

enum class ParseKind : uint8_t { IntLiteral, FloatLiteral, Constant, Name, BinOp, UnaryOp, Call, Opaque };

struct ParseNode {
  ParseKind kind = ParseKind::Constant;
  char op = 0;                   // BinOp: + - * / or ^ for **; UnaryOp: + or -
  BigInt integer;                // IntLiteral
  double real = 0.0;             // FloatLiteral
  std::string name;              // Name, Call
  std::vector<ParseNode> kids;   // BinOp (left, right), UnaryOp (operand), Call (positional arguments)
  uint64_t count = 0;            // Opaque: its node count; Call: keyword weight
};

// The tree of a token list; nothing when the grammar does not accept it.
std::optional<ParseNode> expr_parse(std::span<const ExprToken> tokens);
uint64_t parse_tree_size(const ParseNode& n);
// An IntLiteral, FloatLiteral or Constant node for the text of a NUMBER token.
std::optional<ParseNode> number_literal_value(std::string_view text);

// ---- the reader -------------------------------------------------------------------------------

// Trees of this many nodes or more are refused.
inline constexpr uint64_t kMaxParseTreeSize = 160;
// Texts of more characters than this are refused.
inline constexpr size_t kMaxExpressionChars = 300;

// The expression of a typed formula, or the message saying why it cannot be read.
std::variant<Expr, std::string> symparse_read(std::string_view text);
// The expression of a parse tree; caller_text is quoted in messages.
std::variant<Expr, std::string> symparse_build(const ParseNode& tree, std::string_view caller_text);

}  // namespace zu
