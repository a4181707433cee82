/*
 * Plays the card screens in a launched game: it clicks buttons and tiles by their scene paths,
 * then compares texts, icons and sounds with the player data and the store. Saved cards, gems and
 * changed assets are set up before the launch, so that the game starts from them. After a click
 * that opens or closes a view, Seconds lets time pass before the next check or click that depends
 * on it. The expected numbers follow from two rules: a level-up takes one duplicate more than the
 * current level, and level n uses factor n - 1 of the card's list.
 */
#include <map>
#include <string>

#include "config/CardDataConfig.h"
#include "config/IconConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ShellFixture.h"
#include "ui/cards/CardCollectionView.h"
#include "ui/cards/CardDetailsView.h"
#include "ui/cards/CardOpenListView.h"
#include "ui/cards/CardOpenView.h"
#include "ui/cards/CardView.h"
#include "ui/common/ValueText.h"
#include "ui/upgrade/UpgradeView.h"

namespace {

constexpr const char* kDrawOne = "Canvas/CardCollectionView/Page/Header/DrawOne";
constexpr const char* kDrawTen = "Canvas/CardCollectionView/Page/Header/DrawTen";
constexpr const char* kLevelUp = "Canvas/CardDetailsView/Box/Info/LevelUp";

// The path ends in the card's index in the collection, so Tile(1) ends in "Card1".
std::string Tile(int card) { return "Canvas/CardCollectionView/Page/Cards/Content/Card" + std::to_string(card); }

}  // namespace

class Cards : public ShellFixture {
 protected:
  // A returning player with `gems` on the Card tab.
  void OpenWithGems(int gems) {
    // The gems are stored first, since the launch below loads the player from the store.
    store().SetInt(assets.gameConfig.gemTag, gems);
    LaunchWithTutorialDone();
    ASSERT_TRUE(OpenTab("CardTab"));
    ASSERT_TRUE(collection().isShow);
    // Drops what was heard while the tab opened, so that Heard reports only the sounds the test
    // itself causes.
    ForgetSound();
  }
  // A card owned before launch at `level` with `progress` duplicates.
  void Own(int card, int level, int progress) {
    // Each card has its own three keys, ending in its index. They only count when written before
    // the launch, so tests call this ahead of OpenWithGems.
    const std::string index = std::to_string(card);
    store().SetInt("UnlockCard" + index, 1);
    store().SetInt("CardLevel" + index, level);
    store().SetInt("CardProgress" + index, progress);
  }
  CardCollectionView& collection() { return *ui().cardCollectionView; }
  CardOpenListView& results() { return *ui().cardOpenListView; }
  CardDetailsView& details() { return *ui().cardDetailsView; }
  // The list is indexed by card and also has tiles for cards not owned, which are merely inactive.
  CardView& tile(int card) { return *collection().availableCardList[static_cast<size_t>(card)]; }
  // The result entries shown, by card, with their "X" totals.
  std::map<int, std::string> Shown() {
    // The place in the list is the card's index, and entries that were not drawn stay inactive and
    // are skipped. The map sorts by card, which the layout check in card order relies on.
    std::map<int, std::string> shown;
    for (size_t i = 0; i < results().cardOpenViewList.size(); ++i) {
      CardOpenView* entry = results().cardOpenViewList[i];
      if (entry->gameObject().activeSelf()) shown[static_cast<int>(i)] = entry->totalTxt->text();
    }
    return shown;
  }
};

TEST_F(Cards, DrawsTakeTheirGemsOrDoNothingSilently) {
  struct Case {
    int gems;
    const char* button;
    int gemsAfter;
    bool drawn;
  };
  // Each button is tried one gem short and at its exact price. A refused draw must leave the gems,
  // the cards, the sound and the results view untouched.
  for (const Case& c : {Case{99, kDrawOne, 99, false}, Case{100, kDrawOne, 0, true}, Case{949, kDrawTen, 949, false},
                        Case{950, kDrawTen, 0, true}}) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.gems));
    OpenWithGems(c.gems);
    ASSERT_TRUE(Click(c.button));
    EXPECT_EQ(data().gems(), c.gemsAfter);
    EXPECT_EQ(store().GetInt(assets.gameConfig.gemTag), c.gemsAfter);
    int owned = 0;
    for (const CardDataItem& card : data().cardDataCollection()) owned += card.cardUnlock;
    EXPECT_EQ(owned > 0, c.drawn);
    // An empty string means nothing was heard, so a refusal does not even play an error sound.
    EXPECT_EQ(Heard(), c.drawn ? assets.soundConfig.CardSummon.name : "");
    Seconds(0.3);
    EXPECT_EQ(results().isShow, c.drawn);
    NewPlayer();
  }
}

TEST_F(Cards, TenDrawsOverThreeCardsShowEachCardOnceInCardOrderWithTotalsOfTen) {
  assets.cardData.resize(3);
  // Several seeds give different mixes of repeats over the three cards, and each one goes through
  // a full launch as a new player.
  for (uint64_t seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(seed);
    store().SetInt(assets.gameConfig.gemTag, 950);
    store().SetInt("Tutorial", 5);
    LaunchToHome(seed);
    Seconds(0.2);
    ASSERT_TRUE(OpenTab("CardTab"));
    ASSERT_TRUE(Click(kDrawTen));

    int total = 0;
    for (auto& [card, text] : Shown()) {
      // Skips the "X" and reads the number. Building the text again and comparing it catches
      // trailing characters, which stoi would ignore: "X3a" also reads as 3.
      const int drawn = std::stoi(text.substr(1));
      ASSERT_EQ(text, std::string("X").append(std::to_string(drawn)));
      total += drawn;
      // The first draw of a card it did not own adds it; the others are its duplicates,
      // which count up to one more than the level.
      const CardDataItem& item = data().cardDataCollection()[static_cast<size_t>(card)];
      EXPECT_EQ(item.cardUnlock, 1);
      EXPECT_EQ(item.cardLevel, 1);
      // A card shown as "X1" has 0 duplicates, while "X6" has min(5, 2) = 2, because level 1 holds
      // no more than 2.
      EXPECT_EQ(item.cardProgressValue, std::min(drawn - 1, 2));
      EXPECT_TRUE(tile(card).gameObject().activeSelf());
    }
    EXPECT_EQ(total, 10);
    // Entries are laid out in card order, whatever order the draws came in.
    float lastX = -1e9f;
    for (auto& [card, text] : Shown()) {
      const float x = engine::RectTransform::Of(results().cardOpenViewList[static_cast<size_t>(card)]->gameObject())
                          ->anchoredPosition()
                          .x;
      // Strictly greater, so two entries at the same place fail as well.
      EXPECT_GT(x, lastX);
      lastX = x;
    }
    NewPlayer();
  }
}

TEST_F(Cards, ATileShowsLevelAndDuplicatesAndLevellingUpNeedsThemAll) {
  // Both cards are at level 2 and need 3 duplicates: card 0 has them all and is due, card 1 has 1
  // of 3 and is not.
  Own(0, 2, 3);
  Own(1, 2, 1);
  OpenWithGems(0);
  EXPECT_TRUE(tile(0).gameObject().activeSelf());
  EXPECT_FALSE(tile(2).gameObject().activeSelf()) << "a card not owned has no tile on show";
  EXPECT_EQ(tile(0).cardLevel->text(), "Level 2");
  EXPECT_EQ(tile(0).cardProgressText->text(), "3/3");
  EXPECT_EQ(tile(0).cardProgressImage->fillAmount(), 1.0f);
  EXPECT_TRUE(tile(0).upgradeArrow->activeSelf());
  EXPECT_EQ(tile(1).cardProgressText->text(), "1/3");
  EXPECT_FLOAT_EQ(tile(1).cardProgressImage->fillAmount(), 1.0f / 3);
  EXPECT_FALSE(tile(1).upgradeArrow->activeSelf());

  // Not yet due: the details refuse the level-up.
  ASSERT_TRUE(Click(Tile(1)));
  Seconds(0.3);
  EXPECT_TRUE(details().isShow);
  EXPECT_FALSE(details().upgradeBtn->IsInteractable());
  EXPECT_FALSE(details().upgradeArrow->activeSelf());
  // Called directly, past the disabled button, to show that the method itself refuses and does not
  // rely on the button state.
  details().NextLevelCard();
  EXPECT_EQ(data().cardDataCollection()[1].cardLevel, 2);
  // The first card's details are closed before the other tile is clicked, so that the next checks
  // read a fresh opening.
  details().HideView();
  Seconds(0.3);

  ASSERT_TRUE(Click(Tile(0)));
  Seconds(0.3);
  EXPECT_EQ(details().cardLevelTxt->text(), "Level 2");
  EXPECT_EQ(details().cardProgressTxt->text(), "3/3");
  EXPECT_TRUE(details().upgradeArrow->activeSelf());
  // Taken before the level-up, to be compared with the text after it.
  const std::string damageBefore = collection().damageValueTxt->text();
  ForgetSound();
  ASSERT_TRUE(Click(kLevelUp));
  EXPECT_EQ(Heard(), assets.soundConfig.CardUpgrade.name);
  EXPECT_EQ(data().cardDataCollection()[0].cardLevel, 3);
  EXPECT_EQ(store().GetInt("CardLevel0"), 3);
  EXPECT_EQ(details().cardLevelTxt->text(), "Level 3");
  // The level-up used up all 3 duplicates, and level 3 asks for 3 + 1 = 4.
  EXPECT_EQ(details().cardProgressTxt->text(), "0/4");
  EXPECT_FALSE(details().upgradeBtn->IsInteractable());
  EXPECT_EQ(tile(0).cardLevel->text(), "Level 3");
  EXPECT_EQ(tile(0).cardProgressText->text(), "0/4");
  EXPECT_FALSE(tile(0).upgradeArrow->activeSelf());
  EXPECT_NE(collection().damageValueTxt->text(), damageBefore) << "the power bar follows the level";
  // The upgrade screen shows the same damage value and must have been refreshed too, although the
  // change was made on the card screen.
  EXPECT_EQ(ui().upgradeView->damageValueTxt->text(), collection().damageValueTxt->text());
}

TEST_F(Cards, TheDetailsNameEveryStatWithItsIconAndSayWhereLowerIsBetter) {
  const auto& cards = ShippedAssets().cardData;
  // Finds the first shipped card with the stat, or -1 when there is none. The assertion below
  // stops the test in that case, before -1 could be used as an index.
  auto indexOf = [&](StatType stat) {
    for (size_t i = 0; i < cards.size(); ++i) {
      if (cards[i].statType == stat) return static_cast<int>(i);
    }
    return -1;
  };
  const int damage = indexOf(StatType::UnitDamageMultiplier);
  const int health = indexOf(StatType::UnitHealthMultiplier);
  const int food = indexOf(StatType::FoodProduction);
  const int other = indexOf(StatType::CriticalChance);
  ASSERT_TRUE(damage >= 0 && health >= 0 && food >= 0 && other >= 0);
  // Level 1 makes the first factor the current one and the second the next, which is what the loop
  // expects in the two factor texts.
  for (int card : {damage, health, food, other}) Own(card, 1, 0);
  OpenWithGems(0);
  const IconConfig& icons = data().iconConfig();
  struct Case {
    int card;
    std::string line;
    std::string icon;
    std::string hint;
  };
  // The display-only card comes last: it shows its own name and icon, not what the food
  // card left (a blank square and no name on a first opening).
  for (const Case& c : {Case{damage, "All Unit Damage", icons.damageIcon.name, ""},
                        Case{health, "All Unit Health", icons.healthIcon.name, ""},
                        Case{food, "Food Production \n Rate", icons.foodIcon.name, "lower is better"},
                        Case{other, "Critical Chance", "icon/stat/critical", ""}}) {
    SCOPED_TRACE(c.card);
    ASSERT_TRUE(Click(Tile(c.card)));
    const CardDataConfig& card = cards[static_cast<size_t>(c.card)];
    EXPECT_EQ(details().cardFactorDescriotionTxt->text(), c.line);
    EXPECT_EQ(details().cardFactorIcon->sprite(), c.icon);
    EXPECT_EQ(details().factorHintTxt->text(), c.hint);
    EXPECT_EQ(details().cardNameTxt->text(), card.cardName);
    EXPECT_EQ(details().cardDescriptionTxt->text(), card.cardDescription);
    EXPECT_EQ(details().cardRareTxt->text(), std::string(EnumName(card.cardRarity)));
    EXPECT_EQ(details().currentFactor->text(), ValueText(card.upgradeFactorDataList[0]));
    EXPECT_EQ(details().nextFactor->text(), ValueText(card.upgradeFactorDataList[1]));
    // One details view serves all the cards, so it is closed and given time before the next tile
    // is clicked.
    details().HideView();
    Seconds(0.3);
  }
}

TEST_F(Cards, ACardAtItsLastFactorShowsItIsAtTheTop) {
  // With two factors level 2 is the last one, as it uses entry 1, the 1.2. The list is cut before
  // the launch so that the game starts with it.
  assets.cardData[0].upgradeFactorDataList = {1.1f, 1.2f};
  Own(0, 2, 0);
  OpenWithGems(0);
  EXPECT_EQ(tile(0).cardLevel->text(), "Level 2");
  EXPECT_EQ(tile(0).cardProgressText->text(), "MAX");
  EXPECT_EQ(tile(0).cardProgressImage->fillAmount(), 1.0f);
  EXPECT_FALSE(tile(0).upgradeArrow->activeSelf());

  ASSERT_TRUE(Click(Tile(0)));
  EXPECT_EQ(details().cardProgressTxt->text(), "MAX");
  EXPECT_EQ(details().currentFactor->text(), ValueText(1.2f));
  // There is no third factor to show, so the row for the next one is hidden and the badge takes
  // its place.
  EXPECT_FALSE(details().nextFactorRow->activeSelf());
  EXPECT_TRUE(details().maxLevelBadge->activeSelf());
  EXPECT_FALSE(details().upgradeArrow->activeSelf());
  EXPECT_FALSE(details().upgradeBtn->IsInteractable());

  // Duplicates of it stop counting.
  SetGems(100);
  // Refills the price of one draw each round and stops early only if a duplicate was counted,
  // which the check after the loop then reports. The many rounds make it likely that card 0 is
  // drawn at least once.
  for (int i = 0; i < 200 && data().cardDataCollection()[0].cardProgressValue == 0; ++i) {
    SetGems(100);
    collection().OpenX1Card();
  }
  EXPECT_EQ(data().cardDataCollection()[0].cardProgressValue, 0);
  EXPECT_EQ(tile(0).cardProgressText->text(), "MAX");
}

TEST_F(Cards, ANewCardShowsItsTileAndRaisesBothPowerBars) {
  OpenWithGems(0);
  // Without cards both multipliers stand at 1, so a later change can only come from the cards
  // drawn below.
  EXPECT_EQ(collection().damageValueTxt->text(), "1.00");
  EXPECT_EQ(collection().healthValueTxt->text(), "1.00");
  EXPECT_TRUE(collection().emptyHint->activeSelf());
  const auto& cards = data().cardDataCollection();
  // Looks for the first card that raises unit health. The search relies on the collection holding
  // one.
  int card = 0;
  while (cards[static_cast<size_t>(card)].cardData->statType != StatType::UnitHealthMultiplier) ++card;
  SetGems(100);
  // Draw until the health card comes, as a player would.
  for (int i = 0; i < 1000 && cards[static_cast<size_t>(card)].cardUnlock == 0; ++i) {
    SetGems(100);
    collection().OpenX1Card();
  }
  ASSERT_EQ(cards[static_cast<size_t>(card)].cardUnlock, 1);
  EXPECT_TRUE(tile(card).gameObject().activeSelf());
  EXPECT_FALSE(collection().emptyHint->activeSelf());
  EXPECT_EQ(collection().healthValueTxt->text(), MultiplierText(data().unitHealthMulti()));
  // The card's first factor has to be large enough to show in the two decimals of the bar.
  EXPECT_NE(collection().healthValueTxt->text(), "1.00");
  // The health bar on the upgrade screen must follow the draw too, not only the one on the card
  // screen.
  EXPECT_EQ(ui().upgradeView->healthValueTxt->text(), collection().healthValueTxt->text());
}
