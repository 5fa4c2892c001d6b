// A value the reader worked out as a sum ("at an altitude of 300 km" around the Earth: the Earth's radius, 6378100 m,
// plus 300 km) fills the form with the sum in metres, which the engine reads, and "Read from the question" shows it
// as the question said it.
#include <algorithm>
#include <string>

#include "gui_fixture.h"

namespace vorlan::gui_test {
namespace {

TEST_F(GuiAnswerInView, ASumWorkedOutIsShownAsSaidAndFilledAsItsValue) {
  AppState& state = start();
  ASSERT_NO_FATAL_FAILURE(ask("A satellite around the Earth moves by a Hohmann transfer from a circular orbit at an "
                              "altitude of 300 km to geostationary altitude, 35786 km. What is the total delta-v?",
                              AskBy::Enter));
  const CapPage& page = std::get<CapPage>(state.page);
  ASSERT_EQ(page.key, "hohmann_transfer");
  const auto row = std::find_if(page.request.inputs.begin(), page.request.inputs.end(),
                                [](const FormInput& in) { return in.symbol == "r1"; });
  ASSERT_NE(row, page.request.inputs.end());
  EXPECT_EQ(row->value + " " + row->unit, "6678100 m");
  wheel_to_top();
  const std::string text = gui_text::text_within(shown_glyphs(), "page");
  EXPECT_NE(text.find("Readfromthequestion:r1=1Rearth+300km,r2=1Rearth+35786km,M=1Mearth."), std::string::npos)
      << text;
}

}  // namespace
}  // namespace vorlan::gui_test
