// The frame that every procedure shares: the procedure table against the model pack, the
// positivity test, the rounding of outputs and the per-thread constant cells.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "procedure_frame.h"
#include "runtime/json.h"
#include "runtime/py_items.h"
#include "runtime/py_text.h"
#include "test_tables.h"

extern "C" {
// The array is declared without a bound, so sizeof cannot give its length here; the size symbol
// beside it is the only source of it.
extern const char vorlan_model_pack[];
extern const size_t vorlan_model_pack_size;
}

namespace astronomy {
namespace {

using namespace zu;

using test::kInf;
using test::kNaN;

// The loop variable is a reference, so each pointer leads to the row in its family's own table and
// stays good as long as that table does. A loop by value would leave pointers to a dead copy.
std::vector<const ProcRow*> all_rows() {
  std::vector<const ProcRow*> rows;
  for (std::span<const ProcRow> family : procedure_families())
    for (const ProcRow& row : family) rows.push_back(&row);
  return rows;
}

// ---------------------------------------------------------------------------------------------
// The table

TEST(ProcedureTable, DeclaresEveryPackProcedureWithItsInputsInPackOrder) {
  // The view takes its length from the size symbol, so parsing does not depend on a terminating
  // NUL after the pack.
  auto doc = json_read(std::string_view(vorlan_model_pack, vorlan_model_pack_size));
  ASSERT_TRUE(doc.ok());
  const JsonArray& procedures = doc.value().find("procedures")->items();
  std::vector<const ProcRow*> rows = all_rows();
  // Both counts are pinned, so adding a procedure means changing the table, the pack and these two
  // numbers together. The set below shows that the 67 row keys differ, and the loop after it looks
  // up each pack key among them.
  ASSERT_EQ(rows.size(), 67u);
  ASSERT_EQ(procedures.size(), 67u);
  std::set<std::string_view> keys;
  for (const ProcRow* row : rows) EXPECT_TRUE(keys.insert(row->key).second) << "twice: " << row->key;
  for (const JsonValue& proc : procedures) {
    const std::string& key = proc.find("key")->as_string();
    const ProcRow* row = find_procedure_row(key);
    ASSERT_NE(row, nullptr) << key;
    const JsonArray& inputs = proc.find("inputs")->items();
    // This has to be an ASSERT: the loop below indexes the row's params by the position of the
    // pack's input, which makes sense only when both lists have the same length.
    ASSERT_EQ(row->param_count, inputs.size()) << key;
    for (size_t i = 0; i < inputs.size(); ++i) {
      EXPECT_EQ(row->params[i].symbol, inputs[i].find("symbol")->as_string()) << key;
      const bool required = inputs[i].find("required")->as_bool();
      // The comparison works in both directions: a required input may not have a default, and an
      // optional one may not be marked Required. Which default an optional input has is not looked
      // at here.
      EXPECT_EQ(row->params[i].fallback == Default::Required, required) << key << " " << row->params[i].symbol;
    }
  }
}

TEST(ProcedureTable, DefaultsOfOptionalInputs) {
  struct Case {
    Default fallback;
    const char* repr;
  };
  // The Python repr tells the float 0.0 from the integer 0 and puts quotes round a text, so each
  // case pins the type of the default as well as its value.
  const Case cases[] = {
      {Default::Float0, "0.0"},          {Default::Int0, "0"},      {Default::Electron, "'electron'"},
      {Default::RightAngle, "1.5707963267948966"}, {Default::None, "None"},
  };
  for (const Case& c : cases) {
    auto v = default_value(c.fallback);
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(py_repr(v.value()), c.repr);
  }
  // The row of radial_velocity_semi_amplitude takes its inclination from default_inclination.
  const ProcRow* rv = find_procedure_row("radial_velocity_semi_amplitude");
  ASSERT_NE(rv, nullptr);
  // The index is the position of the input in the row, which follows the pack's order. An input
  // inserted before it in the pack shifts these numbers.
  EXPECT_EQ(rv->params[4].fallback, Default::RightAngle);
  EXPECT_EQ(find_procedure_row("julian_date")->params[3].fallback, Default::Int0);
  EXPECT_EQ(find_procedure_row("gyroradius")->params[2].fallback, Default::Electron);
  EXPECT_EQ(find_procedure_row("airmass_extinction")->params[1].fallback, Default::None);
}

// ---------------------------------------------------------------------------------------------
// The frame

TEST(Frame, RequirePositive) {
  struct Case {
    std::vector<PyValue> values;
    bool accepted;
  };
  // 5e-324 is the smallest positive double, so there is no tolerance around zero. Infinity is
  // refused although it is greater than zero, and an empty list passes because nothing in it can
  // fail. The pair with a zero appears in both orders to show that neither position escapes the
  // test.
  const Case cases[] = {
      {{lit(1.0)}, true},  {{lit(5e-324)}, true},   {{}, true},          {{lit(0.0)}, false},
      {{lit(-1.0)}, false}, {{lit(kNaN)}, false},   {{lit(kInf)}, false}, {{lit(-kInf)}, false},
      {{lit(1.0), lit(0.0)}, false},                 {{lit(0.0), lit(1.0)}, false},
  };
  for (const Case& c : cases) {
    PyStatus s = require_positive("the luminosity and the distance", c.values);
    EXPECT_EQ(s.ok(), c.accepted);
    if (!s.ok()) {
      EXPECT_EQ(s.error().kind, ErrKind::Value);
      // The caller's words open the message unchanged and the ending is fixed, so it stays "a
      // positive number" even when two quantities are named.
      EXPECT_EQ(s.error().message, "the luminosity and the distance must be a positive number");
    }
  }
  // A value that is no number fails with the math module's own error, not a refusal.
  PyStatus s = require_positive("the distance", {make_str_value("x")});
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().kind, ErrKind::Value);
}

TEST(Frame, FinishOutputsKeepsTwelveDigits) {
  // Twelve significant digits are kept, not twelve decimals: 123456789.12345679 has nine digits
  // before the point and keeps three after it. Negative zero loses its sign, infinity and NaN pass
  // through, and the bool, the integer and the text come out as they went in. The entries keep
  // their order.
  PyValue outputs = make_dict_value({
      {make_str_value("neg_zero"), lit(-0.0)},
      {make_str_value("third"), lit(1.0 / 3.0)},
      {make_str_value("sum"), lit(0.1 + 0.2)},
      {make_str_value("near_two"), lit(2.0000000000004)},
      {make_str_value("big"), lit(123456789.12345679)},
      {make_str_value("huge"), lit(1.2345678901234568e+16)},
      {make_str_value("c"), lit(299792458.0)},
      {make_str_value("inf"), lit(kInf)},
      {make_str_value("nan"), lit(kNaN)},
      {make_str_value("flag"), PyValue::boolean(true)},
      {make_str_value("count"), lit(7)},
      {make_str_value("label"), make_str_value("rms")},
  });
  auto finished = finish_outputs(outputs);
  ASSERT_TRUE(finished.ok());
  EXPECT_EQ(py_repr(finished.value()),
            "{'neg_zero': 0.0, 'third': 0.333333333333, 'sum': 0.3, 'near_two': 2.0, 'big': 123456789.123, "
            "'huge': 1.23456789012e+16, 'c': 299792458.0, 'inf': inf, 'nan': nan, 'flag': True, 'count': 7, "
            "'label': 'rms'}");
  // None is no valid output: it makes the whole call fail instead of being passed on like the text
  // or the bool above.
  auto with_none = finish_outputs(make_dict_value({{make_str_value("a"), PyValue::none()}}));
  EXPECT_FALSE(with_none.ok());
}

// ---------------------------------------------------------------------------------------------
// Constants

TEST(Constants, ValuesAreFloats) {
  struct Case {
    PyValue (*getter)();
    const char* repr;
  };
  const Case cases[] = {
      {const_parsec, "3.085677581491367e+16"},
      {const_megaparsec, "3.085677581491367e+22"},
      {const_light_year, "9460730472580800.0"},
      {const_astronomical_unit, "149597870700.0"},
      {const_degree, "0.017453292519943295"},
      {const_arcsecond, "4.84813681109536e-06"},
      {const_julian_year, "31557600.0"},
      {const_gigayear, "3.15576e+16"},
      {const_speed_of_light, "299792458.0"},
      {const_gravitational_constant, "6.6743e-11"},
      {const_solar_mass, "1.988409870698051e+30"},
      {const_solar_radius, "695700000.0"},
      {const_solar_luminosity, "3.828e+26"},
      {const_luminosity_zero_point, "3.0128e+28"},
      {const_flux_zero_point, "2.5180210026334008e-08"},
      {const_stefan_boltzmann, "5.6703744191844314e-08"},
      {const_boltzmann, "1.380649e-23"},
      {const_planck, "6.62607015e-34"},
      {const_hydrogen_ionization, "2.1787094174619686e-18"},
      {const_electron_mass, "9.1093837139e-31"},
      {const_proton_mass, "1.67262192595e-27"},
      {const_elementary_charge, "1.602176634e-19"},
      {const_eps0, "8.8541878188e-12"},
      {const_mu0, "1.25663706127e-06"},
      {const_gas_constant, "8.31446261815324"},
      {const_bessel_j1_zero, "3.8317059702075125"},
  };
  for (const Case& c : cases) {
    PyValue v = c.getter();
    // Several constants are whole numbers, such as 299792458, and could slip in as integers. They
    // would then follow integer rules in later arithmetic, so the kind is checked apart from the
    // digits.
    EXPECT_TRUE(v.is(Kind::Float));
    EXPECT_EQ(py_repr(v), c.repr);
  }
}

TEST(Constants, TablesInTheirOrder) {
  // The repr of a dict lists its entries in insertion order, so swapping two entries fails this
  // test even when their values are the same.
  EXPECT_EQ(py_repr(const_particles()), "{'electron': (9.1093837139e-31, 'e-'), 'proton': (1.67262192595e-27, 'p+')}");
  EXPECT_EQ(py_repr(const_month_lengths()), "[31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]");
  // The numbers 2, 3 and 8/pi = 2.546... are the factors of kT/m in the squares of the three
  // Maxwell speeds. The label of the last entry differs from its key: 'mean' carries
  // 'mean_magnitude'.
  EXPECT_EQ(py_repr(const_speed_conventions()),
            "{'most_probable': (2.0, 'most_probable'), 'rms': (3.0, 'rms'), 'mean': (2.5464790894703255, "
            "'mean_magnitude')}");
}

TEST(Constants, EachThreadHasItsOwnCells) {
  // A table handed out is the thread's own container: a change shows in later reads on this
  // thread and never on another.
  PyValue months = const_month_lengths();
  // This compares the identity of the containers, not their contents: a getter that built an equal
  // list on each call would fail here.
  EXPECT_EQ(months.shared(), const_month_lengths().shared());
  ASSERT_TRUE(py_setitem(months, lit(1), lit(29)).ok());
  EXPECT_EQ(py_repr(py_getitem(const_month_lengths(), lit(1)).value()), "29");
  std::string other;
  // The new thread reads its own cell, where February still has 28 days. The join comes before the
  // read of the captured string, so the two threads never touch it at once.
  std::thread([&] { other = py_repr(py_getitem(const_month_lengths(), lit(1)).value()); }).join();
  EXPECT_EQ(other, "28");
  // The cell outlives this test, so February is put back to 28; otherwise a later test on this
  // thread that reads the table would find 29.
  ASSERT_TRUE(py_setitem(months, lit(1), lit(28)).ok());
}

}  // namespace
}  // namespace astronomy
