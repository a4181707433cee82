/*
 * Checks how numbers become on-screen text and when interval timers come due. The price tests pass
 * in a locale, while ValueText follows the device's number format. The timer tests step the
 * fixture's clock by frames or seconds and then ask the timer.
 */
#include <locale>

#include "battle/Common.h"
#include "support/EngineFixture.h"
#include "ui/common/ValueText.h"
#include "util/IntervalTime.h"

namespace {

// Would group digits in threes if asked, 1500 as "1.500", so grouping that slips into a price
// shows.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
  char do_thousands_sep() const override { return '.'; }
};

}  // namespace

TEST(ConvertPrice, ShortensThousandsAndMillionsToTwoDecimals) {
  const std::locale c = std::locale::classic();
  const struct {
    double price;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {12.5, "12.5"},
      {1000, "1.00 k"},
      {1500, "1.50 k"},
      {999999, "1000.00 k"},
      {1000000, "1.00 m"},
      {2500000, "2.50 m"},
      {-20, "-20"},
      {123456789, "123.46 m"},
  };
  for (const auto& c0 : cases) EXPECT_EQ(Common::ConvertPrice(c0.price, c), c0.text) << c0.price;
}

TEST(ConvertPrice, TakesTheDecimalMarkOfTheNumberFormatButNeverGroups) {
  // The locale owns the facet and deletes it.
  const std::locale comma(std::locale::classic(), new CommaDecimal);
  EXPECT_EQ(Common::ConvertPrice(1500, comma), "1,50 k");
  EXPECT_EQ(Common::ConvertPrice(999999, comma), "1000,00 k");
  EXPECT_EQ(Common::ConvertPrice(12.5, comma), "12,5");
}

// The upgrade and card screens' numbers: no exponent, and no float noise from summed steps.
TEST(ValueText, ShowsTheShortestDigitsWithAtMostThreeDecimals) {
  const char point = std::use_facet<std::numpunct<char>>(Common::DeviceNumberFormat()).decimal_point();
  const struct {
    float value;
    std::string text;
  } cases[] = {
      {1.15f, "1.15"}, {1500, "1500"},       {1000000, "1000000"}, {0.845f, "0.845"},
      {1, "1"},        {16.800001f, "16.8"}, {1.23456f, "1.235"},  {2.0001f, "2"},
  };
  // Copied by value, because the expected text is rewritten with the device's decimal mark.
  for (auto c0 : cases) {
    for (char& ch : c0.text) {
      if (ch == '.') ch = point;
    }
    EXPECT_EQ(ValueText(c0.value), c0.text) << c0.value;
  }
}

class Timers : public EngineFixture {};

TEST_F(Timers, AnIntervalReadEveryFrameIsDueAboutOncePerIntervalNeverTwiceWithinIt) {
  IntervalTime timer(scene.time(), 1.0f);
  std::vector<double> due;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    Frame();
    if (timer.IsNextTime()) due.push_back(scene.time().time());
  }
  ASSERT_GE(due.size(), 4u);
  for (size_t i = 1; i < due.size(); ++i) EXPECT_GT(due[i] - due[i - 1], 1.0);
  timer.ForceNextTime();
  EXPECT_TRUE(timer.IsNextTime());
}

TEST_F(Timers, AHighIntervalCatchesUpAfterAGapWithoutDrifting) {
  HighIntervalTime timer(scene.time(), 1.0f);
  Seconds(3.5);
  int due = 0;
  while (timer.IsNextTime()) ++due;
  // Due at 0, 1, 2 and 3 seconds; nextTime moves in whole intervals to 4, not to 3.5 plus one.
  EXPECT_EQ(due, 4);
  EXPECT_FLOAT_EQ(timer.nextTime, 4.0f);
}

TEST_F(Timers, ARandomIntervalIsDueAtOnceUntilScheduledAndStandsStillWhenPaused) {
  IntervalRandomTime timer(scene.time(), scene.random(), 2.0f, 3.0f);
  Frame();
  EXPECT_TRUE(timer.IsNextTime());
  // IsNextTime only asks, so the timer is still due here; IsAutoNextTime also schedules the next
  // time.
  EXPECT_TRUE(timer.IsAutoNextTime());
  EXPECT_FALSE(timer.IsNextTime());
  // The slack absorbs float rounding.
  EXPECT_GE(timer.nextTime - scene.time().time(), 2.0f - 1e-4);
  EXPECT_LE(timer.nextTime - scene.time().time(), 3.0f + 1e-4);
  scene.time().SetTimeScale(0);
  Seconds(10);
  EXPECT_FALSE(timer.IsNextTime()) << "the game clock stands still while paused";
}
