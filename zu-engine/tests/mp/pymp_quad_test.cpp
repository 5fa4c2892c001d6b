/*
 * Checks numerical integration at two levels: quad_points_f64, which takes a C++ integrand on
 * doubles, and mp_quad, which takes Python-like function and point values. Integrands that record
 * their abscissae show which rule ran, in what order and when it stopped: tanh-sinh levels on
 * finite pieces, a 15-point rule on infinite ones. Later tests require that both entry points
 * agree to the last bit, and that an integrand with a float road gives the same value, charged
 * steps and refusals as its body alone. Extended-precision summing by mp_fsum is covered as well.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mp/pymp.h"
#include "pymp_test_support.h"
#include "runtime/layer_hooks.h"
#include "runtime/py_arith.h"
#include "runtime/py_budget.h"
#include "runtime/py_text.h"

namespace zu {
namespace {

// An integrand that records every abscissa it is called at.
struct Recorder {
  // Grows over the Recorder's whole life, so a fresh one is needed for each integral whose calls
  // are to be compared.
  std::vector<double> calls;
  QuadIntegrand wrap(std::function<double(double)> g) {
    // The lambda holds a pointer to this Recorder, which must therefore outlive the integrand and
    // stay where it is.
    return [this, g](double x) -> PyResult<ComplexPair> {
      calls.push_back(x);
      return ComplexPair{g(x), 0.0};
    };
  }
};

// Integrates a real function at 53 bits. The imaginary part must come back as exactly 0, since the
// integrand supplies 0.0 for it at each call.
double quad_real(std::function<double(double)> g, std::vector<double> points) {
  QuadIntegrand f = [g](double x) -> PyResult<ComplexPair> { return ComplexPair{g(x), 0.0}; };
  auto r = quad_points_f64(f, points, 53);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.value().im, 0.0);
  return r.value().re;
}

// Abscissae of the tanh-sinh rule on [0, 1] per level, from tools/refgen/mp_quad_nodes.py.
std::vector<std::vector<double>> reference_levels() {
  std::ifstream in(std::string(ZU_TEST_DATA_DIR) + "/mp_quad_nodes_0_1.txt");
  std::vector<std::vector<double>> levels;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int level;
    // The leading number on a line is read only to step over it; a level's index in the result is
    // its line's position in the file.
    fields >> level;
    std::vector<double> xs;
    std::string x;
    while (fields >> x) xs.push_back(std::stod(x));
    levels.push_back(xs);
  }
  return levels;
}

TEST(QuadTanhSinh, PolynomialsStopEarlyAtTheExactIntegral) {
  auto levels = reference_levels();
  ASSERT_EQ(levels.size(), 6u);
  struct Case {
    const char* what;
    std::function<double(double)> g;
    double exact;
    size_t last_level;
  };
  // last_level counts levels, so 3 means that levels[0] to levels[2] were evaluated and levels[3]
  // was not begun.
  const Case cases[] = {
      {"x**2", [](double x) { return x * x; }, 1.0 / 3.0, 3},
      {"x**8", [](double x) { return std::pow(x, 8); }, 1.0 / 9.0, 4},
  };
  for (const auto& c : cases) {
    Recorder rec;
    auto r = quad_points_f64(rec.wrap(c.g), std::vector<double>{0.0, 1.0}, 53);
    ASSERT_TRUE(r.ok()) << c.what;
    std::vector<double> expected;
    for (size_t u = 0; u < c.last_level; ++u) expected.insert(expected.end(), levels[u].begin(), levels[u].end());
    // Same abscissae in the same order: the rule stopped after exactly that level.
    EXPECT_EQ(rec.calls, expected) << c.what;
    // The tolerance is the exact value times 2^-52. For 1/3 that is 4/3 of the spacing of doubles
    // there (2^-54), so the result may be the nearest double or its neighbour, no further.
    EXPECT_NEAR(r.value().re, c.exact, std::ldexp(c.exact, -52)) << c.what;
  }
}

TEST(QuadTanhSinh, RunsAllLevelsWhenItCannotConverge) {
  // The total number of reference nodes is what a run without early stopping must call, so an
  // equal count shows that no level was skipped or repeated.
  auto levels = reference_levels();
  size_t all = 0;
  for (const auto& l : levels) all += l.size();
  Recorder rec;
  // A jump inside the interval keeps the levels apart.
  auto r = quad_points_f64(rec.wrap([](double x) { return x < 0.3 ? 1.0 : 0.0; }), std::vector<double>{0.0, 1.0}, 53);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(rec.calls.size(), all);
  EXPECT_NEAR(r.value().re, 0.3, 1e-2);
}

TEST(QuadTanhSinh, ToleratesIntegrableEndSingularities) {
  // Near 0 doubles are dense enough to follow the singularity closely, which allows a tighter
  // bound than the shifted case below.
  EXPECT_NEAR(quad_real([](double x) { return 1.0 / std::sqrt(x); }, {0.0, 1.0}), 2.0, 1e-9);
  // Nodes that round onto the end 1 raise there and count as 0.
  QuadIntegrand f = [](double x) -> PyResult<ComplexPair> {
    // Next to 1 the distance x - 1 cannot resolve much below 2^-53, about 1.1e-16. The area of
    // 1/sqrt up to there is 2 * sqrt(1.1e-16), about 2e-8, which is why the bound below is 1e-7.
    if (x - 1.0 == 0.0) return zero_division_error();
    return ComplexPair{1.0 / std::sqrt(x - 1.0), 0.0};
  };
  auto r = quad_points_f64(f, std::vector<double>{1.0, 2.0}, 53);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value().re, 2.0, 1e-7);
}

TEST(QuadTanhSinh, InteriorErrorsEndTheIntegral) {
  int calls = 0;
  QuadIntegrand f = [&calls](double x) -> PyResult<ComplexPair> {
    ++calls;
    // The fifth abscissa lies inside the interval, and this is a Value error, not the division by
    // zero forgiven at an end. It must come back unchanged, with no further call.
    if (calls == 5) return value_error("boom");
    return ComplexPair{x, 0.0};
  };
  auto r = quad_points_f64(f, std::vector<double>{0.0, 1.0}, 53);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, ErrKind::Value);
  EXPECT_EQ(r.error().message, "boom");
  EXPECT_EQ(calls, 5);
}

TEST(QuadPoints, EmptyPiecesReversalAndChains) {
  int calls = 0;
  QuadIntegrand never = [&calls](double) -> PyResult<ComplexPair> {
    ++calls;
    return ComplexPair{1.0, 0.0};
  };
  // Equal end points must give positive zero without calling the integrand; comparing with 0.0
  // alone would let -0.0 through, hence the signbit check.
  auto empty = quad_points_f64(never, std::vector<double>{1.0, 1.0}, 53);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty.value().re, 0.0);
  EXPECT_FALSE(std::signbit(empty.value().re));
  EXPECT_EQ(calls, 0);

  auto g = [](double x) { return std::exp(x) * std::cos(3.0 * x); };
  double left = quad_real(g, {0.0, 1.0});
  double right = quad_real(g, {1.0, 2.0});
  // Exact equality holds because each piece is integrated on its own and the pieces are added in
  // order. A chain evaluated in another way could differ in the last bits.
  EXPECT_EQ(quad_real(g, {0.0, 1.0, 2.0}), left + right);
  EXPECT_NEAR(quad_real(g, {1.0, 0.0}), -left, 1e-15);
  // Closed form: e^x (cos 3x + 3 sin 3x) / 10.
  auto antiderivative = [](double x) { return std::exp(x) * (std::cos(3 * x) + 3 * std::sin(3 * x)) / 10; };
  // Differentiating gives e^x (cos 3x + 3 sin 3x - 3 sin 3x + 9 cos 3x) / 10 = e^x cos 3x, so this
  // checks the sum against an independent value.
  EXPECT_NEAR(left + right, antiderivative(2.0) - antiderivative(0.0), 1e-14);

  // A single point is a Type error, unlike two equal points, which form a valid empty piece.
  auto one = quad_points_f64(never, std::vector<double>{0.0}, 53);
  ASSERT_FALSE(one.ok());
  EXPECT_EQ(one.error().kind, ErrKind::Type);
  EXPECT_EQ(one.error().message, "quad needs at least two points");
}

TEST(QuadPoints, ComplexIntegrandsGiveComplexSums) {
  // e^(ix) on [0, pi/2] = 1 + i.
  QuadIntegrand f = [](double x) -> PyResult<ComplexPair> { return ComplexPair{std::cos(x), std::sin(x)}; };
  auto r = quad_points_f64(f, std::vector<double>{0.0, M_PI / 2}, 53);
  ASSERT_TRUE(r.ok());
  EXPECT_NEAR(r.value().re, 1.0, 1e-15);
  EXPECT_NEAR(r.value().im, 1.0, 1e-15);
}

TEST(QuadInfinite, ExponentialAndGaussian) {
  const double inf = HUGE_VAL;
  struct Case {
    const char* what;
    std::function<double(double)> g;
    std::vector<double> points;
    double exact;
  };
  const Case cases[] = {
      {"exp(-x) on [0, inf]", [](double x) { return std::exp(-x); }, {0.0, inf}, 1.0},
      {"exp(-x) on [inf, 0]", [](double x) { return std::exp(-x); }, {inf, 0.0}, -1.0},
      {"exp(x) on [-inf, 0]", [](double x) { return std::exp(x); }, {-inf, 0.0}, 1.0},
      {"exp(-x*x) on [-inf, inf]", [](double x) { return std::exp(-x * x); }, {-inf, inf}, std::sqrt(M_PI)},
      {"1/(1+x^2) on [1, inf]", [](double x) { return 1.0 / (1.0 + x * x); }, {1.0, inf}, M_PI / 4},
  };
  for (const auto& c : cases) {
    double v = quad_real(c.g, c.points);
    // The bound is relative, and fabs keeps it positive for the reversed interval, whose exact
    // integral is -1.
    EXPECT_NEAR(v, c.exact, 1e-14 * std::fabs(c.exact)) << c.what;
  }
}

TEST(QuadInfinite, GaussKronrodCallOrderOnTheMappedInterval) {
  Recorder rec;
  auto r = quad_points_f64(rec.wrap([](double x) { return std::exp(-x); }), std::vector<double>{0.0, HUGE_VAL}, 53);
  ASSERT_TRUE(r.ok());
  // Must come before the first 15 calls are copied below: with fewer, begin() + 15 would run past
  // the end.
  ASSERT_GE(rec.calls.size(), 15u);
  // First rule on [0, 1]: the centre, then each node pair from the outside in, c - dx before c + dx,
  // each x mapped to (1 - x) / x.
  const double nodes[] = {0.9914553711208126, 0.9491079123427585, 0.8648644233597691, 0.7415311855993945,
                          0.5860872354676911, 0.4058451513773972, 0.20778495500789848};
  // The centre 0.5 of [0, 1] maps to (1 - 0.5) / 0.5 = 1, the first abscissa.
  std::vector<double> expected{(1.0 - 0.5) / 0.5};
  for (double n : nodes) {
    double dx = n * 0.5;
    // For the outermost node dx is about 0.49573, so 0.5 - dx is 0.0042723 and maps to about
    // 233.07, while 0.5 + dx maps to about 0.00429. The leading 0.0 is the finite end of the
    // interval. Keep the form of the expression: the results are compared exactly, and a
    // rearranged one may round differently.
    expected.push_back(0.0 + (1.0 - (0.5 - dx)) / (0.5 - dx));
    expected.push_back(0.0 + (1.0 - (0.5 + dx)) / (0.5 + dx));
  }
  std::vector<double> first(rec.calls.begin(), rec.calls.begin() + 15);
  EXPECT_EQ(first, expected);
  // Any refinement applies whole 15-point rules, so the number of calls stays a multiple of 15.
  EXPECT_EQ(rec.calls.size() % 15, 0u);
}

TEST(QuadInfinite, ErrorsOfTheIntegrandPassUp) {
  QuadIntegrand f = [](double x) -> PyResult<ComplexPair> {
    // Reached early: the second abscissa of the first rule on [0, inf] is already about 233.
    if (x > 10.0) return unsupported_error("work limit");
    return ComplexPair{std::exp(-x), 0.0};
  };
  auto r = quad_points_f64(f, std::vector<double>{0.0, HUGE_VAL}, 53);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "work limit");
}

TEST(QuadPrecision, HigherPrecisionRunsMoreLevelsAndStaysInDoubles) {
  Recorder rec53, rec100;
  // The jump keeps both runs from converging early, so the call counts compare the full node sets
  // of the two precisions.
  auto step = [](double x) { return x < 0.3 ? 1.0 : 0.0; };
  ASSERT_TRUE(quad_points_f64(rec53.wrap(step), std::vector<double>{0.0, 1.0}, 53).ok());
  ASSERT_TRUE(quad_points_f64(rec100.wrap(step), std::vector<double>{0.0, 1.0}, 100).ok());
  // 6 levels at 53 bits, 7 at 100 bits (with more nodes per level: the cut-off is 2^-110).
  EXPECT_GT(rec100.calls.size(), 2 * rec53.calls.size());
}

TEST(Fsum, ExtendedPrecisionSumsWithGuardBits) {
  // 1 + 2^-100 needs 101 significant bits. Rounded to 100 bits it would be 1, and adding -1 would
  // leave 0, so the order and size of these items show whether guard bits are used.
  std::vector<PyValue> items{PyValue::integer(1), PyValue::flt(std::ldexp(1.0, -100)), PyValue::flt(-1.0)};
  EXPECT_FALSE(mp_fsum(items));  // standard precision: math.fsum answers
  // Stays in force to the end of the test, so the empty sum and the refused one below also run at
  // 100 bits.
  PrecisionScope scope(100);
  auto r = mp_fsum(items);
  ASSERT_TRUE(r && r->ok());
  ASSERT_TRUE(r->value().is(Kind::Mpf));
  // 1 + 2^-100 - 1 at 164 bits is exactly 2^-100.
  EXPECT_EQ(mpf_to_f64(r->value()), std::ldexp(1.0, -100));

  auto empty = mp_fsum({});
  ASSERT_TRUE(empty && empty->ok());
  ASSERT_TRUE(empty->value().is(Kind::Mpf));
  EXPECT_TRUE(mpf_is_zero(empty->value()));

  // The outer optional is filled even for a failure: mp_fsum took the job and refused it, instead
  // of leaving it to math.fsum. The text "2" is not parsed as a number.
  auto bad = mp_fsum(std::vector<PyValue>{PyValue::integer(1), make_str_value("2")});
  ASSERT_TRUE(bad);
  ASSERT_FALSE(bad->ok());
  EXPECT_EQ(bad->error().kind, ErrKind::Type);
  EXPECT_EQ(bad->error().message, "fsum of a non-number");
}

// Wraps a double function as a function value. The counter is optional and held by pointer, so it
// must outlive the returned value; it is raised before g runs, so failing calls count too.
PyValue function_of(std::function<PyResult<PyValue>(double)> g, int* calls = nullptr) {
  return make_function_value([g, calls](std::span<const PyValue> args) -> PyResult<PyValue> {
    if (calls) ++*calls;
    return g(args[0].as_float());
  });
}

TEST(QuadValues, IntegratesFunctionValuesOverListsOfPoints) {
  PyValue square = function_of([](double x) -> PyResult<PyValue> { return PyValue::flt(x * x); });
  auto r = mp_quad(square, make_list_value({PyValue::integer(0), PyValue::integer(1)}));
  ASSERT_TRUE(r.ok());
  ASSERT_TRUE(r.value().is(Kind::Float));
  EXPECT_NEAR(r.value().as_float(), 1.0 / 3.0, 1e-16);

  PyValue decay = function_of([](double x) -> PyResult<PyValue> { return PyValue::flt(std::exp(-x)); });
  auto age = mp_quad(decay, make_tuple_value({PyValue::integer(0), mp_inf().value()}));
  ASSERT_TRUE(age.ok());
  EXPECT_NEAR(age.value().as_float(), 1.0, 1e-14);

  // Other number kinds as values: a Float result; a Complex one stays complex.
  PyValue one = function_of([](double) -> PyResult<PyValue> { return PyValue::boolean(true); });
  auto length = mp_quad(one, make_list_value({PyValue::integer(2), PyValue::flt(5.0)}));
  ASSERT_TRUE(length.ok());
  ASSERT_TRUE(length.value().is(Kind::Float));
  EXPECT_NEAR(length.value().as_float(), 3.0, 1e-15);
  PyValue rotate = function_of([](double x) -> PyResult<PyValue> { return PyValue::complex(std::cos(x), std::sin(x)); });
  auto quarter = mp_quad(rotate, make_list_value({PyValue::integer(0), PyValue::flt(M_PI / 2)}));
  ASSERT_TRUE(quarter.ok());
  ASSERT_TRUE(quarter.value().is(Kind::Complex));
  EXPECT_NEAR(quarter.value().re(), 1.0, 1e-15);
  EXPECT_NEAR(quarter.value().im(), 1.0, 1e-15);

  // Extended precision: more levels, still a Float.
  PrecisionScope scope(100);
  auto wide = mp_quad(square, make_list_value({PyValue::integer(0), PyValue::integer(1)}));
  ASSERT_TRUE(wide.ok());
  ASSERT_TRUE(wide.value().is(Kind::Float));
  EXPECT_NEAR(wide.value().as_float(), 1.0 / 3.0, 1e-16);
}

// mp_quad calls a Function value through the same rules as quad_points_f64 calls its integrand:
// the same abscissae in the same order and the same sum to the last bit, on finite and infinite
// pieces, for real and complex values.
TEST(QuadValues, FunctionValuesAreIntegratedAsQuadPointsIntegrates) {
  struct Case {
    const char* what;
    std::function<ComplexPair(double)> g;
    std::vector<double> points;
  };
  const double inf = HUGE_VAL;
  const Case cases[] = {
      {"lookback at Om 0.3 on [3, inf]",
       [](double z) { return ComplexPair{1.0 / ((1.0 + z) * std::sqrt(0.3 * std::pow(1.0 + z, 3) + 0.7)), 0.0}; },
       {3.0, inf}},
      {"1/E on [0, 2, 5]", [](double z) { return ComplexPair{1.0 / std::sqrt(0.3 * std::pow(1.0 + z, 3) + 0.7), 0.0}; },
       {0.0, 2.0, 5.0}},
      {"exp(-x*x) on [-inf, inf]", [](double x) { return ComplexPair{std::exp(-x * x), 0.0}; }, {-inf, inf}},
      {"exp(ix) on [0, 1]", [](double x) { return ComplexPair{std::cos(x), std::sin(x)}; }, {0.0, 1.0}},
  };
  for (const Case& c : cases) {
    std::vector<double> value_calls, integrand_calls;
    PyValue f = make_function_value([&c, &value_calls](std::span<const PyValue> args) -> PyResult<PyValue> {
      value_calls.push_back(args[0].as_float());
      const ComplexPair v = c.g(args[0].as_float());
      // Real values are handed over as Floats, so the complex case may mix both kinds within one
      // integral, and the real cases check that a Float result stands for an imaginary part of
      // 0.0.
      if (v.im == 0.0) return PyValue::flt(v.re);
      return PyValue::complex(v.re, v.im);
    });
    QuadIntegrand integrand = [&c, &integrand_calls](double x) -> PyResult<ComplexPair> {
      integrand_calls.push_back(x);
      return c.g(x);
    };
    std::vector<PyValue> points;
    for (double x : c.points) points.push_back(PyValue::flt(x));
    const PyResult<PyValue> got = mp_quad(f, make_list_value(points));
    const PyResult<ComplexPair> want = quad_points_f64(integrand, c.points, 53);
    ASSERT_TRUE(got.ok() && want.ok()) << c.what;
    EXPECT_EQ(value_calls, integrand_calls) << c.what;
    // Guards against a comparison of two short or empty call lists.
    EXPECT_GT(value_calls.size(), 15u) << c.what;
    const double re = got.value().is(Kind::Complex) ? got.value().re() : got.value().as_float();
    const double im = got.value().is(Kind::Complex) ? got.value().im() : 0.0;
    // Bit patterns are compared because == would treat 0.0 and -0.0 as equal.
    EXPECT_EQ(std::bit_cast<uint64_t>(re), std::bit_cast<uint64_t>(want.value().re)) << c.what;
    EXPECT_EQ(std::bit_cast<uint64_t>(im), std::bit_cast<uint64_t>(want.value().im)) << c.what;
  }
}

// 1 / (1 + x^2) twice: a body of engine operations (three charged steps) with a float road that
// declines beyond x = 2, and the same body without a road. Counts the body's calls.
struct RoadFixture {
  int body_calls = 0;
  PyValue with_road, body_alone;

  RoadFixture() {
    // The body captures this fixture's address to count calls, so a RoadFixture must not be copied
    // or moved while its functions are in use.
    auto body = [this](std::span<const PyValue> args) -> PyResult<PyValue> {
      ++body_calls;
      ZU_TRY(PyValue square, py_mul(args[0], args[0]));
      ZU_TRY(PyValue sum, py_add(PyValue::integer(1), square));
      return py_truediv(PyValue::integer(1), sum);
    };
    const FloatRoadFn road = [](const FloatRoad&, double x) -> FloatRoadResult {
      // An empty result declines and sends the call to the body. The limit is inclusive on the
      // road's side: x = 2 still gives 0.2 here, x = 3 does not.
      if (x > 2.0) return {};
      // The 3 stands for the steps of py_mul, py_add and py_truediv in the body; if the body gains
      // or loses a charged operation, this must change with it.
      return {1.0 / (1.0 + x * x), 3, true};
    };
    with_road = make_function_value(body, FloatRoad{road});
    body_alone = make_function_value(body);
  }
};

// What a piece of work gave under a work limit: its value's bits or its error, the steps it
// charged and whether the limit cut it short.
struct Bounded {
  // A value is written as its 64 bits in decimal, so equal texts mean identical doubles; an error
  // is written as its kind and message.
  std::string text;
  uint64_t steps;
  bool hit;
  bool operator==(const Bounded&) const = default;
};

// Runs work between work_bound_begin and work_bound_end and reports the steps as the difference of
// two counter readings, so steps charged earlier do not enter. A successful result is read with
// as_float.
template <class Work>
Bounded under_limit(uint64_t limit, const Work& work) {
  const uint64_t before = work_budget().work_steps;
  work_bound_begin(limit);
  const PyResult<PyValue> r = work();
  const bool hit = work_bound_end();
  const std::string text = r.ok() ? std::to_string(std::bit_cast<uint64_t>(r.value().as_float()))
                                  : std::string(error_kind_name(r.error().kind)) + " " + r.error().message;
  return {text, work_budget().work_steps - before, hit};
}

// An integrand with a float road integrates exactly as its body alone: the same sum to the last
// bit, the same steps charged, and under every work limit the same refusal after the same steps.
// Both roads meet within one integral.
TEST(QuadValues, AFloatRoadIntegratesAndChargesAsItsBody) {
  RoadFixture f;
  for (const PyValue& points : {make_list_value({PyValue::integer(0), PyValue::integer(3)}),
                                make_list_value({PyValue::flt(1.5), mp_inf().value()})}) {
    // Gives back a callable that integrates g over the current points. Both are held by reference,
    // which works because g is a fixture member and points lives through the loop pass.
    auto integral_of = [&points](const PyValue& g) { return [&] { return mp_quad(g, points); }; };
    f.body_calls = 0;
    // With the largest limit the body alone sets the standard: its total step count also fixes the
    // range of limits tried below.
    const Bounded whole = under_limit(UINT64_MAX, integral_of(f.body_alone));
    ASSERT_GT(whole.steps, 150u);
    const int calls_alone = f.body_calls;
    f.body_calls = 0;
    ASSERT_EQ(under_limit(UINT64_MAX, integral_of(f.with_road)), whole);
    EXPECT_LT(f.body_calls, calls_alone) << "the road runs where it does not decline";
    EXPECT_GT(f.body_calls, 0) << "the body runs where the road declines";
    // Trying each limit from 0 to one past the full cost covers a stop at every possible step,
    // including the middle of a body, as well as the exact fit and one step to spare.
    for (uint64_t limit = 0; limit <= whole.steps + 1; ++limit)
      ASSERT_EQ(under_limit(limit, integral_of(f.with_road)), under_limit(limit, integral_of(f.body_alone)))
          << "limit " << limit;
  }
}

// A call with one Float takes the road; with any other arguments, where the road declines, and
// where its steps would pass the limit, the body runs, with the same result and the same steps.
TEST(QuadValues, ACallTakesTheFloatRoadOnlyForOneFloat) {
  RoadFixture f;
  const std::vector<std::vector<PyValue>> calls = {
      {PyValue::flt(0.5)}, {PyValue::flt(-0.0)}, {PyValue::flt(3.0)}, {PyValue::integer(1)},
      {PyValue::flt(0.5), PyValue::flt(1.0)}, {make_str_value("x")}};
  for (const std::vector<PyValue>& args : calls) {
    // The road costs 3 steps, so 0 to 4 spans limits it must not fit, the exact fit and one to
    // spare.
    for (uint64_t limit = 0; limit <= 4; ++limit) {
      auto call = [&args](const PyValue& g) { return [&] { return py_call(g, args); }; };
      f.body_calls = 0;
      const Bounded got = under_limit(limit, call(f.with_road));
      // Read before the call of body_alone below, which raises the same counter.
      const bool road_taken = f.body_calls == 0;
      EXPECT_EQ(got, under_limit(limit, call(f.body_alone))) << py_repr(args[0]) << " limit " << limit;
      // The road needs all four conditions. For example, 0.5 takes it at limit 3 but not at 2, 3.0
      // is declined, and integer 1 is no Float. The kind is tested before as_float, so the text
      // argument is never read as a number.
      EXPECT_EQ(road_taken, args.size() == 1 && args[0].is(Kind::Float) && args[0].as_float() <= 2.0 && limit >= 3)
          << py_repr(args[0]) << " limit " << limit;
    }
  }
}

TEST(QuadValues, Refusals) {
  PyValue not_callable = PyValue::integer(3);
  // 1 and 1.0 are equal across kinds, so the piece is empty and the result is 0 although the
  // integrand cannot be called.
  auto empty = mp_quad(not_callable, make_list_value({PyValue::integer(1), PyValue::flt(1.0)}));
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty.value().as_float(), 0.0);

  int calls = 0;
  PyValue failing = function_of([](double) -> PyResult<PyValue> { return value_error("math domain error"); }, &calls);
  PyValue points = make_list_value({PyValue::integer(0), PyValue::integer(1)});
  struct Case {
    const char* what;
    PyValue f, points;
    ErrKind kind;
    const char* message;
  };
  // Several cases share the failing integrand and its counter. The total of 1 checked at the end
  // shows that bad points are refused before the integrand is called.
  const Case cases[] = {
      {"not callable", not_callable, points, ErrKind::Type, "object is not callable"},
      {"integrand error", failing, points, ErrKind::Value, "math domain error"},
      {"points not iterable", failing, PyValue::integer(1), ErrKind::Type, "object is not iterable"},
      {"one point", failing, make_list_value({PyValue::integer(1)}), ErrKind::Type, "quad needs at least two points"},
      {"a point that is no number", failing, make_list_value({PyValue::integer(1), PyValue::none()}), ErrKind::Type,
       "a number is required"},
      {"a value that is no number", function_of([](double) -> PyResult<PyValue> { return make_str_value("x"); }),
       points, ErrKind::Type, "a number is required"},
  };
  for (const auto& c : cases) {
    auto r = mp_quad(c.f, c.points);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error().kind, c.kind) << c.what;
    EXPECT_EQ(r.error().message, c.message) << c.what;
  }
  EXPECT_EQ(calls, 1);  // the centre of [0, 1], and nothing after its error
}

}  // namespace
}  // namespace zu
