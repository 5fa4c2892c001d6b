// A date and a time of day written as people write them fill the calendar inputs (year, month, day, hour,
// minute, second) of a capability that takes them; what the words leave open is asked, naming it. The values
// each form must give are worked by hand; the Julian dates of a few readings come from astropy
// (Time('1969-07-20 20:17:40', scale='utc').jd: the engine takes the time written as universal time).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "reader_forms.h"
#include "reader_support.h"

namespace astronomy::test {
namespace {

struct DateRead {
  const char* question;
  const char* outcome;
  const char* inputs;   // every input the reading gives, as JSON
  const char* message;  // a text the message holds; "" for none
};

void expect_date_read(const DateRead& c) {
  auto read = zu::json_read(answered(c.question));
  ASSERT_TRUE(read.ok()) << c.question;
  const JsonValue& a = read.value();
  const std::string message = a.find("message")->as_string();
  EXPECT_EQ(a.find("outcome")->as_string(), c.outcome) << c.question << ": " << message;
  EXPECT_EQ(zu::json_write(*a.find("capability")), "\"julian_date\"") << c.question;
  EXPECT_EQ(zu::json_write(*a.find("inputs")), c.inputs) << c.question << ": " << message;
  EXPECT_NE(message.find(c.message), std::string::npos) << c.question << ": " << message;
}

constexpr const char* kApollo = R"({"year":1969,"month":7,"day":20,"hour":20,"minute":17,"second":40.0})";
constexpr const char* kApolloDay = R"({"year":1969,"month":7,"day":20})";

// Every common written form of a date, alone and with a time of day.
TEST(ReaderDates, WrittenFormsFillTheCalendarInputs) {
  const DateRead cases[] = {
      {"What is the Julian date of 1969 July 20 at 20:17:40?", "SOLVED", kApollo, ""},
      // ISO 8601, with and without its time.
      {"What is the Julian date of 1969-07-20?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of 1969-07-20T20:17:40?", "SOLVED", kApollo, ""},
      {"What is the Julian date of 1969-07-20T20:17:40Z?", "SOLVED", kApollo, ""},
      {"What is the Julian date of 1969-07-20 20:17:40Z?", "SOLVED", kApollo, ""},
      {"Julian date: 2000-01-01T12Z", "SOLVED", R"({"year":2000,"month":1,"day":1,"hour":12})", ""},
      // A month's name, full or short, in any case, before or after the day.
      {"What is the Julian date of July 20, 1969?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of 20 July 1969?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of Jul 20 1969?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of jul. 20, 1969?", "SOLVED", kApolloDay, ""},
      {"Julian date: 1969 JULY 20", "SOLVED", kApolloDay, ""},
      {"Julian date: 20-Jul-1969", "SOLVED", kApolloDay, ""},
      {"Julian date: Sept 5, 2001 at 0:30 UT", "SOLVED", R"({"year":2001,"month":9,"day":5,"hour":0,"minute":30})", ""},
      {"Julian date: May 5, 2000", "SOLVED", R"({"year":2000,"month":5,"day":5})", ""},
      // Ordinals.
      {"What is the Julian date of the 20th of July 1969?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of July 20th, 1969?", "SOLVED", kApolloDay, ""},
      {"Julian date: 1st March 2000", "SOLVED", R"({"year":2000,"month":3,"day":1})", ""},
      {"Julian date: the 23rd of May 2001", "SOLVED", R"({"year":2001,"month":5,"day":23})", ""},
      // Figures, where the order is plain: the year first, or a day above 12, or day and month alike.
      {"What is the Julian date of 20/07/1969?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of 07/20/1969?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of 20.07.1969?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of 1969.07.20?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of 1969/7/20?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of 07-20-1969?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of 05/05/2024?", "SOLVED", R"({"year":2024,"month":5,"day":5})", ""},
      // Times of day: the 12-hour clock (12 am is hour 0), noon, midnight, UT by any of its names.
      {"What is the Julian date of 1969 July 20 at 8:17:40 pm?", "SOLVED", kApollo, ""},
      {"What is the Julian date of 1969 July 20 at 8:17:40 p.m.?", "SOLVED", kApollo, ""},
      {"What is the Julian date of 1969 July 20 at 9 PM?", "SOLVED", R"({"year":1969,"month":7,"day":20,"hour":21})", ""},
      {"What is the Julian date of 1969 July 20 at 12 am?", "SOLVED", R"({"year":1969,"month":7,"day":20,"hour":0})", ""},
      {"What is the Julian date of 1969 July 20 at 12:30 a.m.?", "SOLVED",
       R"({"year":1969,"month":7,"day":20,"hour":0,"minute":30})", ""},
      {"What is the Julian date of 1969 July 20 at 12 PM?", "SOLVED", R"({"year":1969,"month":7,"day":20,"hour":12})", ""},
      {"What is the Julian date of 1969 July 20 at noon?", "SOLVED", R"({"year":1969,"month":7,"day":20,"hour":12})", ""},
      {"What is the Julian date of 1969 July 20 at 12 noon?", "SOLVED", R"({"year":1969,"month":7,"day":20,"hour":12})", ""},
      {"What is the Julian date of 1969 July 20 at midnight?", "SOLVED", R"({"year":1969,"month":7,"day":20,"hour":0})", ""},
      {"What is the Julian date at midnight UT on 2000 Jan 1?", "SOLVED", R"({"year":2000,"month":1,"day":1,"hour":0})", ""},
      {"What is the Julian date of 1969 July 20 at 21 UT?", "SOLVED", R"({"year":1969,"month":7,"day":20,"hour":21})", ""},
      {"What is the Julian date on July 20, 1969 at 20:17:40 UTC?", "SOLVED", kApollo, ""},
      {"What is the Julian date of 20 July 1969, 20:17:40 GMT?", "SOLVED", kApollo, ""},
      {"What is the Julian date of 1969 July 20 at 20:17:40.5?", "SOLVED",
       R"({"year":1969,"month":7,"day":20,"hour":20,"minute":17,"second":40.5})", ""},
      {"At 20:17:40 UT on July 20, 1969, what was the Julian date?", "SOLVED", kApollo, ""},
      // The date's own weekday, the same date written twice, and values stated beside the date.
      {"What is the Julian date of Sunday, July 20, 1969?", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of Sun, 20 Jul 1969 20:17:40 GMT?", "SOLVED", kApollo, ""},
      {"What is the Julian date of Sunday, the 20th of July 1969 at 8:17:40 p.m. UT?", "SOLVED", kApollo, ""},
      {"What is the Julian date of July 20, 1969 (a Sunday)?", "SOLVED", kApolloDay, ""},
      {"Julian date: 1969-07-20 (July 20, 1969)", "SOLVED", kApolloDay, ""},
      {"Julian date: year = 1969, July 20", "SOLVED", kApolloDay, ""},
      {"Julian date: 1969 July 20, hour = 20, minute = 17, second = 40", "SOLVED", kApollo, ""},
      {"Julian date: date = 1969-07-20", "SOLVED", kApolloDay, ""},
      {"What is the Julian date of 1969 July 20 in the Gregorian calendar?", "SOLVED", kApolloDay, ""},
      // An impossible date is read as written, and the engine refuses it.
      {"What is the Julian date of 1969 February 30?", "INVALID_INPUT", R"({"year":1969,"month":2,"day":30})",
       "day must be 1 to 28 in that month"},
      {"What is the Julian date of 2023-02-29?", "INVALID_INPUT", R"({"year":2023,"month":2,"day":29})",
       "day must be 1 to 28 in that month"},
      {"What is the Julian date of 1969-13-01?", "INVALID_INPUT", R"({"year":1969,"month":13,"day":1})",
       "month: must be at most 12"},
      {"What is the Julian date of 1969 July 20 at 24:61?", "INVALID_INPUT",
       R"({"year":1969,"month":7,"day":20,"hour":24,"minute":61})", "hour: must be at most 23"},
      {"What is the Julian date of 1969 July 20 at 20:17:60?", "INVALID_INPUT",
       R"({"year":1969,"month":7,"day":20,"hour":20,"minute":17,"second":60.0})", "0 <= s < 60"},
      {"What is the Julian date of 1582 October 10?", "INVALID_INPUT", R"({"year":1582,"month":10,"day":10})",
       "the date must be in the Gregorian calendar"},
  };
  for (const DateRead& c : cases) expect_date_read(c);
}

// What the words leave open is asked, naming it; the form keeps what they establish.
TEST(ReaderDates, WhatTheWordsLeaveOpenIsAsked) {
  const DateRead cases[] = {
      {"What is the Julian date of 05/06/2024?", "NEEDS_INPUT", R"({"year":2024})",
       "'05/06/2024' is 5 June 2024 read day first, or 6 May 2024 read month first: write the month by its name"},
      {"What is the Julian date of 03-04-2025?", "NEEDS_INPUT", R"({"year":2025})",
       "'03-04-2025' is 3 April 2025 read day first, or 4 March 2025 read month first"},
      {"What is the Julian date of 3.4.2025?", "NEEDS_INPUT", R"({"year":2025})",
       "'3.4.2025' is 3 April 2025 read day first, or 4 March 2025 read month first"},
      {"What is the Julian date of 13/14/2024?", "NEEDS_INPUT", R"({"year":2024})",
       "'13/14/2024' names no month read day first or month first"},
      // A day or a month of 0 is no date: its numbers stay unplaced.
      {"What is the Julian date of 0.07.1969?", "NEEDS_INPUT", "{}", "could not be placed"},
      {"What is the Julian date of 07/00/1969?", "NEEDS_INPUT", "{}", "could not be placed"},
      // A date without its day, or its year.
      {"What is the Julian date of July 1969?", "NEEDS_INPUT", R"({"year":1969,"month":7})", "it needs: day"},
      {"What is the Julian date of July 20?", "NEEDS_INPUT", R"({"month":7,"day":20})", "it needs: year"},
      {"What is the Julian date of 1969 July 20.84560?", "NEEDS_INPUT", R"({"year":1969,"month":7})",
       "'1969 July 20.84560' gives the day with a fraction"},
      // A date beside a stated value of the same input.
      {"What is the Julian date of 1969 July 20, day = 21?", "NEEDS_INPUT", R"({"year":1969,"month":7})",
       "day is given twice: day = 20 and day = 21"},
      {"Julian date: 1969 July 20, month = 8", "NEEDS_INPUT", R"({"year":1969,"day":20})",
       "month is given twice: month = July and month = 8"},
      {"Julian date: 1969 July 20 at 20:17, hour = 21", "NEEDS_INPUT", R"({"year":1969,"month":7,"day":20,"minute":17})",
       "hour is given twice: hour = 20 and hour = 21"},
      // Two dates, or two times of day.
      {"What is the Julian date of 1969 July 20 and 1969 July 21?", "NEEDS_INPUT", "{}",
       "'1969 July 20' and '1969 July 21' are two dates: write the one meant"},
      {"What is the Julian date of 1969 July 20 at 20:17 and 21:00?", "NEEDS_INPUT", kApolloDay,
       "'20:17' and '21:00' are two times of day: write the one meant"},
      // Another zone than UT, a slip of the 12-hour clock, another calendar, another weekday.
      {"What is the Julian date of 1969 July 20 at 20:17 EST?", "NEEDS_INPUT", kApolloDay,
       "'20:17 EST' is a time of another zone than UT: write it in UT"},
      {"What is the Julian date of 1969 July 20 at 20:17+05:00?", "NEEDS_INPUT", kApolloDay,
       "'20:17+05:00' is a time of another zone than UT"},
      {"What is the Julian date of 1969 July 20 at 20:17 -05:00?", "NEEDS_INPUT", kApolloDay,
       "'20:17 -05:00' is a time of another zone than UT"},
      {"What is the Julian date of 1969 July 20 at 20:17:40 TT?", "NEEDS_INPUT", kApolloDay,
       "'20:17:40 TT' is a time of another zone than UT"},
      {"What is the Julian date of 1969 July 20 at 8:17 pm local time?", "NEEDS_INPUT", kApolloDay,
       "'8:17 pm local time' is a time of another zone than UT"},
      {"What is the Julian date of 1969 July 20 at 8:17 pm EST?", "NEEDS_INPUT", kApolloDay,
       "'8:17 pm EST' is a time of another zone than UT"},
      {"What is the Julian date at noon EST on 1969 July 20?", "NEEDS_INPUT", kApolloDay,
       "'noon EST' is a time of another zone than UT"},
      {"What is the Julian date of 1969 July 20 at 20:17 in my timezone?", "NEEDS_INPUT", kApolloDay,
       "'timezone' speaks of a time zone: write the time of day in UT"},
      {"What is the Julian date of 1969 July 20 at 20:17 my time?", "NEEDS_INPUT", kApolloDay,
       "'my time' speaks of a time zone"},
      {"What is the Julian date of 1969 July 20 at 20:17 here?", "NEEDS_INPUT", kApolloDay,
       "'here' speaks of a time zone"},
      {"What is the Julian date of 1969 July 20 at 13:00 pm?", "NEEDS_INPUT", kApolloDay,
       "'13:00 pm' is no time of the 12-hour clock"},
      {"What is the Julian date of 1969 July 20 in the Julian calendar?", "NEEDS_INPUT", kApolloDay,
       "'Julian calendar' names another calendar than the Gregorian one, which this capability takes"},
      {"What is the Julian date of Monday, July 20, 1969?", "NEEDS_INPUT", kApolloDay,
       "'Monday' is not the day of the week of 'July 20, 1969', a Sunday"},
      {"What is the Julian date of Monday, the 20th of July 1969?", "NEEDS_INPUT", kApolloDay,
       "'Monday' is not the day of the week of '20th of July 1969', a Sunday"},
      {"What is the Julian date of July 20, 1969, a Monday?", "NEEDS_INPUT", kApolloDay,
       "'Monday' is not the day of the week of 'July 20, 1969', a Sunday"},
      {"What is the Julian date of Monday July 20?", "NEEDS_INPUT", R"({"month":7,"day":20})",
       "'Monday' names a day of the week beside 'July 20', which does not write the date in full"},
      // Words that count from the date or time written speak of another one.
      {"What is the Julian date of the day after 1969 July 20?", "NEEDS_INPUT", kApolloDay,
       "'after 1969 July 20' speaks of another time than the one written: write the date and time meant"},
      {"What is the Julian date prior to 1969-07-20?", "NEEDS_INPUT", kApolloDay,
       "'prior to 1969-07-20' speaks of another time than the one written"},
      {"What is the Julian date 2 hours before 20:17 on 1969 July 20?", "NEEDS_INPUT",
       R"({"year":1969,"month":7,"day":20,"hour":20,"minute":17})", "'before 20:17' speaks of another time"},
      // Not a date: a year of two digits, a time of day alone (read as before), a time without its mark.
      {"What is the Julian date of 20/07/69?", "NEEDS_INPUT", "{}", "3 stated value(s) could not be placed: 20, 07, 69"},
      {"What is the Julian date of 20:17:40?", "NEEDS_INPUT", "{}", "3 stated value(s) could not be placed: 20, 17, 40"},
      {"What is the Julian date at 9 PM on year = 2024, month = 3, day = 20?", "NEEDS_INPUT",
       R"({"year":2024,"month":3,"day":20})", "'9 PM' is a time of day: write hour = 21"},
      {"What is the Julian date of 1969 July 20 at 20h17m40s?", "NEEDS_INPUT", kApolloDay,
       "could not be placed: 20.294444444444448 h"},
  };
  for (const DateRead& c : cases) expect_date_read(c);
}

// The Julian dates of a few readings against astropy's, which the answer gives to 12 significant digits.
TEST(ReaderDates, JulianDatesAgreeWithAnIndependentReference) {
  struct Reference {
    const char* question;
    double jd, mjd;
  };
  const Reference cases[] = {
      {"What is the Julian date of 1969 July 20 at 20:17:40?", 2440423.345601852, 40422.845601851855},
      {"What is the Julian date of 1969-07-20T20:17:40.5Z?", 2440423.345607639, 40422.84560763889},
      {"Julian date: 2000 January 1, 12:00 UT", 2451545.0, 51544.5},
      {"What is the Julian date of the 6th of May 2024 at 9 pm?", 2460437.375, 60436.875},
      {"What is the Julian date of 29.02.2024 23:59:59?", 2460370.499988426, 60369.99998842592},
      {"Julian date: Sept 5, 2001 at 12:30 a.m.", 2452157.5208333335, 52157.020833333336},
      {"Julian date: 15 October 1582", 2299160.5, -100840.0},
  };
  for (const Reference& c : cases) {
    auto read = zu::json_read(answered(c.question));
    ASSERT_TRUE(read.ok()) << c.question;
    const JsonValue* answer = read.value().find("answer");
    ASSERT_NE(answer, nullptr) << c.question << ": " << zu::json_write(read.value());
    std::map<std::string, double> values;
    for (const JsonValue& v : answer->find("values")->items()) values[v.items()[0].as_string()] = std::stod(v.items()[1].number_text());
    EXPECT_NEAR(values["JD"], c.jd, 5e-12 * c.jd) << c.question;
    EXPECT_NEAR(values["MJD"], c.mjd, 5e-12 * std::fabs(c.mjd)) << c.question;
  }
}

// ---------------------------------------------------------------------------------------------
// The sweep: every documented question of every capability taking a year, a month and a day, its date and time
// written in each common form, reads as the documented question does.

enum Field { kYear, kMonth, kDay, kHour, kMinute, kSecond, kFields };
constexpr const char* kHeads[kFields] = {"year", "month", "day", "hour", "minute", "second"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The input whose meaning opens with the word ("day of the month"); found by meaning, never by symbol.
const InputSpec* input_by_meaning(const Procedure& proc, const std::string& head) {
  for (const InputSpec& in : proc.inputs)
    if (in.meaning == head || in.meaning.starts_with(head + " ")) return &in;
  return nullptr;
}

// A documented question's calendar values by field ("" where it states none), when all are whole numbers.
using Calendar = std::array<std::string, kFields>;
std::optional<Calendar> calendar_of(const Procedure& proc, const std::string& question) {
  Calendar c;
  const std::string rest = question.substr(question.find(": ") + 2) + ", ";
  for (size_t at = 0, comma; (comma = rest.find(", ", at)) != std::string::npos; at = comma + 2) {
    const std::string part = rest.substr(at, comma - at);
    const size_t eq = part.find(" = ");
    if (eq == std::string::npos) return std::nullopt;
    for (size_t f = 0; f < kFields; ++f)
      if (const InputSpec* in = input_by_meaning(proc, kHeads[f]); in != nullptr && in->symbol == part.substr(0, eq))
        c[f] = part.substr(eq + 3);
  }
  for (const std::string& v : c)
    if (v.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  if (c[kYear].empty() || c[kMonth].empty()) return std::nullopt;
  return c;
}

std::string two_digits(const std::string& n) { return n.size() == 1 ? "0" + n : n; }

std::string ordinal(const std::string& n) {
  const int v = std::stoi(n);
  const char* end = (v / 10 == 1 || v % 10 > 3 || v % 10 == 0) ? "th" : v % 10 == 1 ? "st" : v % 10 == 2 ? "nd" : "rd";
  return std::to_string(v) + end;
}

// The date in each common form: (form, whether its order of day and month is open).
std::vector<std::pair<std::string, bool>> date_forms(const Calendar& c) {
  const std::string& y = c[kYear];
  const std::string name = kMonths[std::stoi(c[kMonth]) - 1], short_name = name.substr(0, 3);
  if (c[kDay].empty())
    return {{name + " " + y, false}, {y + " " + name, false}, {short_name + " " + y, false}};
  const std::string d = std::to_string(std::stoi(c[kDay])), m = std::to_string(std::stoi(c[kMonth]));
  const bool open = std::stoi(d) <= 12 && d != m;
  return {{y + "-" + two_digits(m) + "-" + two_digits(d), false},
          {name + " " + d + ", " + y, false},
          {d + " " + name + " " + y, false},
          {y + " " + name + " " + d, false},
          {short_name + " " + d + " " + y, false},
          {"the " + ordinal(d) + " of " + name + " " + y, false},
          {name + " " + ordinal(d) + ", " + y, false},
          {lower_ascii(name) + " " + d + " " + y, false},
          {d + "-" + short_name + "-" + y, false},
          {y + "/" + two_digits(m) + "/" + two_digits(d), false},
          {two_digits(d) + "." + two_digits(m) + "." + y, open},
          {two_digits(d) + "/" + two_digits(m) + "/" + y, open},
          {two_digits(m) + "-" + two_digits(d) + "-" + y, open}};
}

// The time of day in each form that states exactly the fields the question states, as (joining words, clock);
// none without an hour. "T" joins the clock to a date in figures only, and comes last.
std::vector<std::pair<std::string, std::string>> time_forms(const Calendar& c) {
  if (c[kHour].empty()) return {{"", ""}};
  const int h = std::stoi(c[kHour]);
  const std::string h12 = std::to_string(h % 12 == 0 ? 12 : h % 12);
  if (c[kMinute].empty()) {
    std::vector<std::pair<std::string, std::string>> out = {{" at ", c[kHour] + " UT"},
                                                            {" at ", h12 + (h < 12 ? " AM" : " PM")}};
    if (h == 12) out.push_back({" at ", "noon"});
    if (h == 0) out.push_back({" at ", "midnight"});
    out.push_back({"T", two_digits(c[kHour]) + "Z"});
    return out;
  }
  std::string clock = two_digits(c[kHour]) + ":" + two_digits(c[kMinute]);
  std::string clock12 = h12 + ":" + two_digits(c[kMinute]);
  if (!c[kSecond].empty()) {
    clock += ":" + two_digits(c[kSecond]);
    clock12 += ":" + two_digits(c[kSecond]);
  }
  return {{" at ", clock}, {" at ", clock + " UT"}, {", ", clock + " UTC"}, {" at ", clock12 + (h < 12 ? " am" : " pm")},
          {"T", clock + "Z"}};
}

struct Documented {
  const Procedure* proc;
  std::string question;
};

// The documented questions of every capability with calendar inputs: its own questions and its forms' checks.
std::vector<Documented> documented_calendar_questions() {
  const zu::ModelPack& pack = astronomy_model();
  std::vector<Documented> out;
  for (const Procedure& proc : pack.procedures) {
    if (input_by_meaning(proc, "year") == nullptr || input_by_meaning(proc, "month") == nullptr ||
        input_by_meaning(proc, "day") == nullptr)
      continue;
    for (const std::string& q : proc.questions) out.push_back({&proc, q});
    for (const JsonValue& form : pack.forms) {
      const JsonValue* key = form.find("key");
      if (key == nullptr || !key->is_string() || key->as_string() != proc.key) continue;
      if (const JsonValue* checks = form.find("checks"))
        for (const JsonValue& check : checks->items()) out.push_back({&proc, check.find("q")->as_string()});
    }
  }
  return out;
}

// What a reading gives: its outcome, capability, target, inputs by value (a documented question's form writes
// 20.0 where the reader writes 20), needs and answer.
std::string reading_of(const JsonValue& a) {
  std::map<std::string, double> inputs;
  for (const JsonMember& m : a.find("inputs")->members()) inputs[m.first] = std::stod(m.second.number_text());
  std::string out = zu::json_write(*a.find("outcome")) + " " + zu::json_write(*a.find("capability")) + " " +
                    zu::json_write(*a.find("target"));
  for (const auto& [name, value] : inputs) out += " " + name + "=" + std::to_string(value);
  for (const char* member : {"needs", "answer"})
    if (const JsonValue* v = a.find(member)) out += std::string(" ") + member + ":" + zu::json_write(*v);
  return out;
}

std::string reading_of(const std::string& question) {
  auto read = zu::json_read(answered(question));
  EXPECT_TRUE(read.ok()) << question;
  return read.ok() ? reading_of(read.value()) : "";
}

// The documented question's reading; one the package leaves unanswered ("year = 2000, month = 1") is read
// as its values say: the capability's, with what it does not state needed.
std::string documented_reading(const Documented& doc, const Calendar& c) {
  auto read = zu::json_read(answered(doc.question));
  EXPECT_TRUE(read.ok()) << doc.question;
  if (!read.ok()) return "";
  if (!read.value().find("capability")->is_null()) return reading_of(read.value());
  std::string inputs = "{", needs = "[";
  for (const InputSpec& in : doc.proc->inputs) {
    const size_t f = size_t(std::find(kHeads, kHeads + kFields, in.meaning.substr(0, in.meaning.find(' '))) - kHeads);
    if (f < kFields && !c[f].empty())
      inputs += (inputs.size() > 1 ? "," : "") + ("\"" + in.symbol + "\":" + c[f]);
    else if (in.required)
      needs += (needs.size() > 1 ? "," : "") + ("\"" + in.symbol + "\"");
  }
  JsonValue expected = zu::json_read(R"({"outcome":"NEEDS_INPUT","capability":")" + doc.proc->key +
                                     R"(","target":")" + doc.proc->primary + R"(","inputs":)" + inputs +
                                     R"(},"needs":)" + needs + "]}")
                           .value();
  return reading_of(expected);
}

TEST(ReaderDatesSweep, EveryWrittenFormReadsAsTheDocumentedQuestion) {
  const std::vector<Documented> documented = documented_calendar_questions();
  EXPECT_FALSE(documented.empty());
  size_t forms_read = 0, forms_asked = 0;
  for (const Documented& doc : documented) {
    const std::optional<Calendar> c = calendar_of(*doc.proc, doc.question);
    if (!c) continue;
    const std::string title = doc.question.substr(0, doc.question.find(':'));
    const std::string expected = documented_reading(doc, *c);
    const std::string& year = input_by_meaning(*doc.proc, "year")->symbol;
    const auto times = time_forms(*c);
    const std::vector<std::pair<std::string, bool>> dates = date_forms(*c);
    for (size_t i = 0; i < dates.size(); ++i) {
      // (Each date form with the time's forms in turn; "T" joins a clock to the date in figures only.)
      auto [join, clock] = times[i % times.size()];
      if ((join == "T") != (i == 0)) std::tie(join, clock) = i == 0 ? times.back() : times[0];
      const std::string q = i % 3 == 2 && !clock.empty()
                                ? "At " + clock + " on " + dates[i].first + ", what is the " +
                                      primary_result_words(*doc.proc) + "?"
                                : title + ": " + dates[i].first + join + clock;
      if (!dates[i].second) {
        EXPECT_EQ(reading_of(q), expected) << q << "\n  documented: " << doc.question;
        ++forms_read;
        continue;
      }
      // Day and month that read two ways: asked, naming both; the year is kept, neither day nor month.
      const Reading r = read(q, year);
      EXPECT_EQ(r.outcome, "NEEDS_INPUT") << q;
      EXPECT_NE(message_of(r).find("read day first, or"), std::string::npos) << q << ": " << message_of(r);
      ASSERT_NE(r.input, nullptr) << q;
      EXPECT_EQ(zu::json_write(*r.input), (*c)[kYear]) << q;
      for (const char* head : {"month", "day"})
        EXPECT_EQ(r.answer.find("inputs")->find(input_by_meaning(*doc.proc, head)->symbol), nullptr) << q;
      ++forms_asked;
    }
  }
  // (Neither side of the sweep is empty: the documented dates hold days above 12 and below.)
  EXPECT_GT(forms_read, 0u);
  EXPECT_GT(forms_asked, 0u);
}

// A date beside a capability that takes none is never read into it: each capability's first documented
// question with a date stays unsolved.
TEST(ReaderDatesSweep, ADateBesideACapabilityWithoutCalendarInputsIsNotRead) {
  for (const SolvedForm& f : first_form_of_each_capability()) {
    if (input_by_meaning(*f.proc, "year") != nullptr) continue;
    for (const char* date : {", on 1969 July 20", ", 1969-07-20T20:17:40Z", " on the 20th of July 1969 at 8 pm"}) {
      const std::string q = question_with(f, f.assignments.size(), "") + date;
      const Reading r = read(q, f.assignments[0].input->symbol);
      EXPECT_NE(r.outcome, "SOLVED") << q << ": " << shown(r);
    }
  }
}

}  // namespace
}  // namespace astronomy::test
