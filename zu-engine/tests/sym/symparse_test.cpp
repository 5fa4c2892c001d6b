/*
 * Checks the path from typed text to a symbolic expression in two layers. The grammar tests
 * tokenize and parse a string, then compare a drawn tree and its node count, or the raw token
 * list. The reader tests pass a string through the whole reader and compare either the canonical
 * printed result or the exact error message. Small helpers reduce each outcome, failures included,
 * to one string, so most cases are plain tables of input and expected text. The last tests probe
 * both sides of the length and node-count limits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "sym/symparse.h"
#include "sym_test_support.h"

namespace zu {
namespace {

using namespace symtest;

// A picture of a parse tree: Int(2), Float(0.5), Const, Name(x), (+ a b), (- a), sin(a, b; kw=2),
// Opaque(7); "fail" when tokenizing or parsing fails.
std::string tree(std::string_view text) {
  // A tokenizer failure and a parser failure both give "fail", so a table row cannot tell which
  // stage rejected the text.
  auto tokens = expr_tokenize(text);
  if (!tokens) return "fail";
  auto t = expr_parse(*tokens);
  if (!t) return "fail";
  // The lambda calls itself for child nodes, which needs a named std::function captured by
  // reference; an auto variable could not be used inside its own initializer.
  std::function<std::string(const ParseNode&)> show = [&](const ParseNode& n) -> std::string {
    switch (n.kind) {
      case ParseKind::IntLiteral: return "Int(" + n.integer.to_string() + ")";
      case ParseKind::FloatLiteral: {
        char buf[64];
        // Seventeen significant digits are enough to tell any two doubles apart, and an overflowed
        // literal such as 1e999 prints as inf.
        snprintf(buf, sizeof buf, "Float(%.17g)", n.real);
        return buf;
      }
      case ParseKind::Constant: return "Const";
      case ParseKind::Name: return "Name(" + n.name + ")";
      case ParseKind::BinOp: return std::string("(") + n.op + " " + show(n.kids[0]) + " " + show(n.kids[1]) + ")";
      case ParseKind::UnaryOp: return std::string("(") + n.op + " " + show(n.kids[0]) + ")";
      case ParseKind::Call: {
        std::string s = n.name + "(";
        for (size_t i = 0; i < n.kids.size(); ++i) s += (i ? ", " : "") + show(n.kids[i]);
        // Keyword arguments are not drawn, only their node total: f(a=1) has no positional
        // children and shows "; kw=2".
        if (n.count) s += "; kw=" + std::to_string(n.count);
        return s + ")";
      }
      case ParseKind::Opaque: return "Opaque(" + std::to_string(n.count) + ")";
    }
    return "?";
  };
  // The number after # is the size of the whole tree, including nodes the picture hides.
  return show(*t) + " #" + std::to_string(parse_tree_size(*t));
}

TEST(SymParseGrammar, TreesAndNodeCounts) {
  struct Case {
    const char* text;
    const char* want;
  };
  // The expected sizes follow a fixed tally: a name counts 2, a literal 1, and a unary or binary
  // operation 2 plus its operands. So x + y*2 is 2 + 2 + (2 + 2 + 1) = 9. Opaque rows are accepted
  // syntax whose structure is not drawn, so at the root both numbers agree. Changing the tally
  // also shifts what the reader's complexity limit accepts.
  const Case cases[] = {
      {"x + y*2", "(+ Name(x) (* Name(y) Int(2))) #9"},
      {"a - b - c", "(- (- Name(a) Name(b)) Name(c)) #10"},
      {"2**3**2", "(^ Int(2) (^ Int(3) Int(2))) #7"},
      {"-x**2", "(- (^ Name(x) Int(2))) #7"},
      {"2**-1", "(^ Int(2) (- Int(1))) #6"},
      {"(x)", "Name(x) #2"},
      {"()", "Opaque(2) #2"},
      {"(x,)", "Opaque(4) #4"},
      {"x,", "Opaque(4) #4"},
      {"x, y", "Opaque(6) #6"},
      {"x if y else z", "Opaque(7) #7"},
      {"x if y", "fail"},
      {"1 < x < 2", "Opaque(7) #7"},
      {"x not in y", "Opaque(6) #6"},
      {"x is not y", "Opaque(6) #6"},
      {"x not y", "fail"},
      {"sin(x, y)", "sin(Name(x), Name(y)) #7"},
      {"f(a=1)", "f(; kw=2) #5"},
      {"f(a=1, b)", "fail"},
      {"f(x,)", "f(Name(x)) #5"},
      {"f(*x)", "Opaque(7) #7"},
      {"f(x for x in y)", "Opaque(11) #11"},
      {"(x for x in y if z)", "Opaque(10) #10"},
      {"x.y", "Opaque(4) #4"},
      {"x.if", "fail"},
      {"x(1)(2)", "Opaque(6) #6"},
      {"lambda x: x", "Opaque(6) #6"},
      {"lambda x, *y: x", "Opaque(8) #8"},
      {"lambda 1: x", "fail"},
      {"not x", "Opaque(4) #4"},
      {"x and y or z", "Opaque(10) #10"},
      {"x // 2 % 3", "Opaque(8) #8"},
      {"~x | 1", "Opaque(7) #7"},
      {"*x", "Opaque(4) #4"},
      {"(y := 2)", "Opaque(4) #4"},
      {"'a' 'b'", "Const #1"},
      {"'a", "fail"},
      {"r'a'", "Const #1"},
      {"rx'a'", "fail"},
      {"'''a'b'''", "Const #1"},
      {"...", "Const #1"},
      {"True", "Const #1"},
      {"if", "fail"},
      {"await x", "fail"},
      {"", "fail"},
      {"1_000", "Int(1000) #1"},
      {"000", "Int(0) #1"},
      {"1e3", "Float(1000) #1"},
      {"1.5e3", "Float(1500) #1"},
      {".5", "Float(0.5) #1"},
      {"1e999", "Float(inf) #1"},
      {"1.j", "Const #1"},
      {"1__0", "fail"},
      {"1_", "fail"},
      {"007", "fail"},
      {"1e", "fail"},
      {"1e+", "fail"},
      {"1.2.3", "fail"},
      {"0x10", "fail"},
      {"x\n# note", "Name(x) #2"},
      {"x\n  \n", "Name(x) #2"},
      {"x\ny", "fail"},
      {"(x\n+ 1)", "(+ Name(x) Int(1)) #5"},
      {"x + \\\ny", "(+ Name(x) Name(y)) #6"},
      {"x \\ y", "fail"},
      {"x # the square", "Name(x) #2"},
      {"(x", "fail"},
      {"x)", "fail"},
      {"$", "fail"},
      {"\u03b8 + 1", "(+ Name(\u03b8) Int(1)) #5"},
  };
  for (const Case& c : cases) EXPECT_EQ(tree(c.text), c.want) << c.text;
}

TEST(SymParseGrammar, Tokens) {
  auto t = expr_tokenize("x**=2.5e-3 >>= 'a' ...");
  ASSERT_TRUE(t);
  std::vector<std::string> kinds;
  // The token kind is compared as its integer value, so reordering that enum breaks this test even
  // if tokenizing is unchanged.
  for (const ExprToken& k : *t) kinds.push_back(std::to_string(int(k.kind)) + ":" + k.text);
  // Operators take the longest match, so **= and >>= each stay one token. The string token carries
  // no text, and the list ends with an empty end token of kind 4.
  EXPECT_EQ(kinds, (std::vector<std::string>{"1:x", "3:**=", "0:2.5e-3", "3:>>=", "2:", "3:...", "4:"}));
}

// ---- the reader ---------------------------------------------------------------------------------

std::string read_back(std::string_view input) {
  auto r = symparse_read(input);
  // The reader returns either a message or an expression; get_if gives null for the latter, which
  // makes the std::get below valid.
  if (auto* msg = std::get_if<std::string>(&r)) return "error: " + *msg;
  return text(std::get<Expr>(r));
}

TEST(SymReader, AcceptedTexts) {
  struct Case {
    const char* text;
    const char* want;
  };
  // The right column is the canonical print, not an echo of the input. Decimals become exact
  // ratios (0.1 is 1/10), and powers group to the right, so 2^3^2 is 2^9 = 512. A digit after e
  // makes an exponent, so 2e3 is 2000 while 2e is 2*E. Exponents of 64 and -64 are both still
  // accepted.
  const Case cases[] = {
      {"x**2 + 3*sin(t)", "x**2 + 3*sin(t)"},
      {"2x", "2*x"},
      {"3 x", "3*x"},
      {"2(x+1)", "2*x + 2"},
      {"xy", "x*y"},
      {"x(y+1)", "x*(y + 1)"},
      {"(x+1)(x-1)", "(x - 1)*(x + 1)"},
      {"sin^2(x)", "sin(x)**2"},
      {"sin\u00b2(x)", "sin(x)**2"},
      {"sin**2(x)", "sin(x)**2"},
      {"cos ** 3 (x+y)", "cos(x + y)**3"},
      {"e^x", "exp(x)"},
      {"2e", "2*E"},
      {"2e3", "2000"},
      {"1e-3", "1/1000"},
      {"0.1", "1/10"},
      {"1_000", "1000"},
      {"[x+1]*{2}", "2*x + 2"},
      {"x**2y", "y*x**2"},  // the product of x**2 and y, factors in canonical order
      {"2^3^2", "512"},
      {"\u2212x\u00b7y", "-x*y"},
      {"3\u00d7x", "3*x"},
      {"2\u03c0", "2*pi"},
      {"x\u00b3", "x**3"},
      {"x**64", "x**64"},
      {"x**-64", "x**(-64)"},
      {"x**y", "x**y"},
      {"x**2 # the square", "x**2"},
      {"sqrt(4)", "2"},
      {"ln(e)", "1"},
      {"arcsin(x)", "asin(x)"},
      {"asin(x)", "asin(x)"},
      {"te", "E*t"},
      {"exp(x)", "exp(x)"},
      {"(x)2", "2*x"},
      {"  x  ", "x"},
      {"x/(2y)", "x/(2*y)"},
      {"-x**2", "-x**2"},
      {"+x", "x"},
      {"pi/2", "pi/2"},
      {"1/sqrt(x)", "1/sqrt(x)"},
  };
  for (const Case& c : cases) EXPECT_EQ(read_back(c.text), c.want) << c.text;
}

TEST(SymReader, RefusedTexts) {
  struct Case {
    // Held as std::string, unlike the other tables, because two of the inputs are built at run
    // time.
    std::string text;
    const char* want;
  };
  // This is 301 characters, one over the limit, and the trailing blanks count.
  const std::string too_long = "x" + std::string(300, ' ');
  std::string many_x = "x";
  // The text is only 107 characters long, so it passes the length check and is refused for its
  // node count.
  for (int i = 0; i < 53; ++i) many_x += "+x";  // 2 + 4 * 53 nodes
  // Messages are matched word for word, including the quoted input, which switches to double
  // quotes when the text contains a single quote. Spacing matters: x (y) is refused although
  // x(y+1) is read as a product. The exponent limit applies to the computed value, so x**(2*40)
  // fails at 80. One sin**2(x) is accepted above, but five in one sum are refused.
  const Case cases[] = {
      {"", "the expression is missing or too long"},
      {"   ", "the expression is missing or too long"},
      {too_long, "the expression is missing or too long"},
      {"x (y)", "unsupported syntax in 'x (y)'"},
      {"sin x", "cannot read the expression 'sin x'"},
      {"sin*x", "unknown name 'sin' (this capability uses x, y, z, t)"},
      {"1e999", "unsupported syntax in '1e999'"},
      {"1/0", "division by zero in the expression"},
      {"1/(x-x)", "division by zero in the expression"},
      {"0**-1", "the expression is undefined"},
      {"x**65", "exponents are limited to 64 in size"},
      {"10**100", "exponents are limited to 64 in size"},
      {"x**(2*40)", "exponents are limited to 64 in size"},
      {"\u03b8", "unknown name 'theta' (this capability uses x, y, z, t)"},
      {"theta", "unknown name 'theta' (this capability uses x, y, z, t)"},
      {"X", "unknown name 'X' (this capability uses x, y, z, t)"},
      {"x2", "unknown name 'x2' (this capability uses x, y, z, t)"},
      {"abs(x)", "unsupported syntax in 'abs(x)'"},
      {"sin(x, y)", "unsupported syntax in 'sin(x, y)'"},
      {"sin(x=1)", "unsupported syntax in 'sin(x=1)'"},
      {"x == 1", "unsupported syntax in 'x == 1'"},
      {"'x'", "unsupported syntax in \"'x'\""},
      {"lambda x: x", "unsupported syntax in 'lambda x: x'"},
      {"x +", "cannot read the expression 'x +'"},
      {"#", "cannot read the expression '#'"},
      {"log(0)", "the expression is undefined"},
      {"tan(pi/2)", "the expression is undefined"},
      {many_x, "the expression is too complex"},
      {"sin**2(x)+sin**2(x)+sin**2(x)+sin**2(x)+sin**2(x)", "unknown name 'sin' (this capability uses x, y, z, t)"},
  };
  for (const Case& c : cases) EXPECT_EQ(read_back(c.text), std::string("error: ") + c.want) << c.text;
}

TEST(SymReader, LengthLimitCountsCharactersOfTheGivenText) {
  // Exactly 300 characters, the longest accepted length.
  const std::string exactly = "x" + std::string(299, ' ');
  EXPECT_EQ(read_back(exactly), "x");
  // 300 characters of two bytes each pass the first step.
  std::string wide;
  // Each dot is one character but two bytes in UTF-8, so the input below has 1 + 149 + 150 = 300
  // characters in 450 bytes. A limit counted in bytes would refuse it as too long.
  for (int i = 0; i < 150; ++i) wide += "\u00b7";
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. A
  // reading error, not the length message, shows that the length check was passed.
  EXPECT_EQ(read_back("x" + std::string(149, ' ') + wide).rfind("error: cannot read", 0), 0u);
}

TEST(SymReader, NodeCountLimit) {
  // x+1+1+... : each further "+1" adds 3 nodes to the 2 of x.
  std::string under = "x";
  while (2 + 3 * ((under.size() - 1) / 2 + 1) < 160) under += "+1";
  // The loop stops after 52 additions, at 2 + 3 * 52 = 158 nodes, since one more would not stay
  // below 160. At 105 characters the length limit plays no part.
  EXPECT_EQ(read_back(under).rfind("error", 0), std::string::npos) << under.size();
  // The 53rd addition gives 161 nodes, which must be refused.
  EXPECT_EQ(read_back(under + "+1"), "error: the expression is too complex");
}

}  // namespace
}  // namespace zu
