/*
 * Drives FoodMeter and CoinLedger directly with chosen frame times and coin amounts. A meter is
 * Reset with its food and interval, gains one food each time Run returns true, and gives food up
 * through Spend. A ledger must be Opened before Drop and Land count. It stops taking coins once it
 * is paid or the coins in the air are settled, and a settled ledger can still be paid.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/CoinLedger.h"
#include "battle/FoodMeter.h"

// The battle's food and coin rules on their own, without a scene or a screen.

TEST(FoodMeter, MakesOneFoodPerIntervalAndFillsEvenlyInBetween) {
  struct Case {
    float secondsPerFood;
    int framesPerFood;  // at 60 frames a second
  };
  // At 60 frames a second, 2.0 s is 120 frames, 1.6 s is 96 and 0.5 s is 30.
  for (const Case c : {Case{2.0f, 120}, Case{1.6f, 96}, Case{0.5f, 30}}) {
    SCOPED_TRACE(c.secondsPerFood);
    FoodMeter meter;
    meter.Reset(4, c.secondsPerFood);
    int last = 0;
    for (int frame = 1, produced = 0; produced < 3; ++frame) {
      // Three foods need about three intervals, so a limit of four ends the loop if the meter
      // never delivers.
      ASSERT_LT(frame, 4 * c.framesPerFood) << "the food stopped coming";
      if (!meter.Run(1.0f / 60)) {
        if (frame - last == c.framesPerFood / 2) {
          EXPECT_NEAR(meter.fill(), 0.5f, 0.02f) << "halfway to the next food";
        }
        continue;
      }
      ++produced;
      // The frame's rounding may make a food one frame late, never early.
      EXPECT_GE(frame - last, c.framesPerFood);
      EXPECT_LE(frame - last, c.framesPerFood + 1);
      EXPECT_GE(meter.fill(), 0.99f) << "the meter shows full on the frame the food comes";
      last = frame;
    }
    EXPECT_EQ(meter.food(), 4 + 3);
  }
}

TEST(FoodMeter, ALongFrameMakesOneFoodAndDropsTheTimePastIt) {
  FoodMeter meter;
  meter.Reset(0, 2.0f);
  // Seven seconds hold three whole intervals of 2 s, yet one call gives one food and the timer
  // restarts at 0. If the 5 s left over were kept, the next call would return true.
  EXPECT_TRUE(meter.Run(7.0f));
  EXPECT_EQ(meter.food(), 1);
  EXPECT_EQ(meter.timer(), 0.0f);
  EXPECT_FALSE(meter.Run(1.9f));
  EXPECT_EQ(meter.food(), 1);
}

TEST(FoodMeter, SpendingTakesTheCostOnlyWhenTheFoodCoversIt) {
  FoodMeter meter;
  meter.Reset(5, 2.0f);
  EXPECT_FALSE(meter.Spend(6));
  EXPECT_EQ(meter.food(), 5);
  EXPECT_TRUE(meter.Spend(5));
  EXPECT_EQ(meter.food(), 0);
  meter.Add(12);
  EXPECT_TRUE(meter.Spend(4));
  EXPECT_EQ(meter.food(), 8);
  // A new battle starts from its own food, with an empty wait.
  meter.Run(1.0f);
  meter.Reset(2, 1.6f);
  EXPECT_EQ(meter.food(), 2);
  EXPECT_EQ(meter.timer(), 0.0f);
  EXPECT_EQ(meter.fill(), 0.0f);
}

TEST(CoinLedger, CoinsGoFromDroppedThroughTheAirToLandedAndArePaidOnce) {
  CoinLedger ledger;
  ledger.Open();
  EXPECT_TRUE(ledger.Drop(10));
  EXPECT_TRUE(ledger.Drop(5));
  EXPECT_EQ(ledger.inFlight(), 15);
  EXPECT_TRUE(ledger.Land(10));
  EXPECT_EQ(ledger.landed(), 10);
  EXPECT_EQ(ledger.inFlight(), 5);
  // The payout with a coin still in the air: it lands first and is paid with the rest.
  EXPECT_EQ(ledger.Pay(2), 30);
  // landed counts coins before the payout factor: 10 + 5 = 15, of which Pay(2) made 30.
  EXPECT_EQ(ledger.landed(), 15);
  EXPECT_EQ(ledger.inFlight(), 0);
  EXPECT_TRUE(ledger.isPaid());
  EXPECT_EQ(ledger.Pay(1), std::nullopt) << "a second press pays nothing";
  EXPECT_EQ(ledger.paid(), 30);
  // The coin reaching the counter afterwards counts no more.
  EXPECT_FALSE(ledger.Land(5));
  EXPECT_EQ(ledger.landed(), 15);
  // A new battle starts the ledger over.
  ledger.Open();
  EXPECT_EQ(ledger.landed(), 0);
  EXPECT_FALSE(ledger.isPaid());
}

TEST(CoinLedger, SettlingTheEndLandsOrForfeitsTheCoinsInTheAirAndLaterDropsNeverFly) {
  for (const bool paidOut : {true, false}) {
    SCOPED_TRACE(paidOut ? "a battle with a payout" : "a battle left without one");
    CoinLedger ledger;
    ledger.Open();
    ledger.Drop(4);
    ledger.Drop(6);
    ledger.Land(4);
    // Both ways of settling return what was still in the air, 4 + 6 - 4 = 6. They differ in
    // whether that sum joins landed or forfeited.
    EXPECT_EQ(paidOut ? ledger.LandInFlight() : ledger.ForfeitInFlight(), 6);
    EXPECT_EQ(ledger.landed(), paidOut ? 10 : 4);
    EXPECT_EQ(ledger.forfeited(), paidOut ? 0 : 6);
    EXPECT_FALSE(ledger.isOpen());
    EXPECT_FALSE(ledger.Drop(3)) << "a missile's hit after the end makes no coin";
    EXPECT_EQ(ledger.dropped(), 13) << "but is noted";
    EXPECT_FALSE(ledger.Land(6));
    EXPECT_EQ(ledger.Pay(1), paidOut ? 10 : 4);
  }
}

TEST(CoinLedger, NoLandingCountsMoreThanIsInTheAir) {
  CoinLedger closed;
  EXPECT_FALSE(closed.Drop(5)) << "no battle runs";
  EXPECT_FALSE(closed.Land(5));
  EXPECT_EQ(closed.landed(), 0);

  CoinLedger ledger;
  ledger.Open();
  ledger.Drop(5);
  // A landing larger than the sum in the air is refused whole, not cut down to 5, so the real
  // landing after it still counts.
  EXPECT_FALSE(ledger.Land(6));
  EXPECT_TRUE(ledger.Land(5));
  EXPECT_FALSE(ledger.Land(5)) << "one coin reported twice counts once";
  EXPECT_EQ(ledger.landed(), 5);
}

TEST(CoinLedger, SumsPastTheLargestBalanceStayAtItInsteadOfWrapping) {
  CoinLedger ledger;
  ledger.Open();
  ledger.Drop(INT_MAX - 1);
  ledger.Land(INT_MAX - 1);
  // The total dropped would now pass INT_MAX. Landing this coin at the payout and doubling the sum
  // would each pass it again, so all three steps must stop at the limit.
  ledger.Drop(INT_MAX);
  EXPECT_EQ(ledger.dropped(), INT_MAX);
  EXPECT_EQ(ledger.Pay(2), INT_MAX);
  EXPECT_EQ(ledger.landed(), INT_MAX);
}
