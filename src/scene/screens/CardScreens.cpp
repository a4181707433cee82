// The Card tab (power bar, the two draws, the owned cards' tiles), the card details popup
// and the draw result screen.

#include <string>

#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progress/CardDraw.h"
#include "scene/CardTemplates.h"
#include "scene/screens/ScreenParts.h"
#include "scene/screens/Screens.h"
#include "ui/cards/CardCollectionView.h"
#include "ui/cards/CardDetailsView.h"
#include "ui/cards/CardOpenListView.h"
#include "ui/common/UIManager.h"

namespace screens {
namespace {

using namespace widgets;
using engine::RectTransform;
using engine::TextAlign;

// One cell size serves both the owned cards' grid and the draw result, so a change here has to fit
// both: 7 columns with gaps of 20 come to 1660 wide in the first, and 5 columns with gaps of 24 to
// 1196 in the second.
constexpr Vec2 kCardCell{220, 290};

// A draw button: what it draws, a gem and its price; a press the gems do not cover shakes it.
void DrawButton(RectTransform& header, const char* name, const char* sprite, const char* caption, int gems, float x,
                std::function<bool()> draw) {
  // Made with no caption and no action: the words and price are laid out by hand below, and the
  // answer to a press needs the button's own rectangle, which exists only after this call.
  engine::Button& button = TextButton(header, name, sprite, "", 0, {kTopLeft, {x, -20}, {380, 96}, {0, 1}}, nullptr);
  RectTransform& face = Rect(button);
  button.onClick.AddListener(Answered(face, nullptr, std::move(draw)));
  Label(face, "Word", caption, 38, {kLeft, {26, 4}, {170, 80}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
  // The gem lets presses through, so a touch on it still lands on the button.
  Picture(face, "Gem", "ui/icon/gem", {kLeft, {240, 4}, {56, 56}, kCenter}).SetRaycastTarget(false);
  Label(face, "Price", std::to_string(gems), 36, {kLeft, {272, 4}, {100, 80}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite,
        true);
}

// Returns the art node because the level up button, built later, has to animate it. The face is
// inset 14 at the top and sides of the frame, which leaves 450 - 14 - 352 = 84 below it for the
// rarity line.
RectTransform& BuildDetailsArt(RectTransform& box, CardDetailsView& details) {
  RectTransform& art = Node(box, "Art", {kLeft, {70, -50}, {380, 450}, {0, 0.5f}});
  details.rarityFrame = &Panel(art, "Frame", "ui/rounded", {kCenter, {0, 0}, {380, 450}});
  Panel(art, "Face", "ui/rounded", {kTop, {0, -14}, {352, 352}, {0.5f, 1}}, {0.16f, 0.15f, 0.22f, 1});
  details.cardIcon = &Picture(art, "Icon", "", {kTop, {0, -40}, {300, 300}, {0.5f, 1}});
  details.cardRareTxt =
      &Label(art, "Rarity", "", 40, {kBottom, {0, 12}, {360, 62}, {0.5f, 0}}, TextAlign::MiddleCenter, kWhite, true);
  return art;
}

// Stacks the right-hand column from the top down: level 0 to 70, bar 86 to 136, description 150 to
// 258, stat 264 to 438, and the button in the last 120 of 580. The offsets are fixed, so a taller
// part means moving those under it. `art` is used only for the answer to a level up.
void BuildDetailsStanding(RectTransform& box, RectTransform& art, CardDetailsView& details) {
  RectTransform& info = Node(box, "Info", {kRight, {-60, -60}, {640, 580}, {1, 0.5f}});
  details.cardLevelTxt =
      &Label(info, "Level", "", 52, {kTopLeft, {0, 0}, {300, 70}, {0, 1}}, TextAlign::MiddleLeft, kInk, true);
  engine::Image& badge =
      Panel(info, "MaxLevel", "ui/rounded", {kTopLeft, {300, -6}, {250, 58}, {0, 1}}, {1.0f, 0.7f, 0.16f, 1});
  Label(badge.rectTransform(), "Caption", "MAX LEVEL", 32, {kCenter, {0, 0}, {250, 58}}, TextAlign::MiddleCenter,
        kWhite, true);
  // Kept as the whole object, so that the badge and its caption can be switched together.
  details.maxLevelBadge = &badge.gameObject();

  Panel(info, "BarBack", "ui/bar/back", {kTopLeft, {0, -86}, {640, 50}, {0, 1}});
  details.cardProgressBar =
      &Panel(info, "Bar", "ui/bar/fill", {kTopLeft, {0, -86}, {640, 50}, {0, 1}}, {0.35f, 0.8f, 0.4f, 1});
  // A filled image can show just a part of itself while its rectangle keeps the full 640, so the
  // bar stays in line with the back under it and the text over it.
  details.cardProgressBar->SetType(engine::Image::Type::Filled);
  details.cardProgressTxt =
      &Label(info, "Progress", "", 34, {kTopLeft, {0, -86}, {640, 50}, {0, 1}}, TextAlign::MiddleCenter, kWhite, true);

  // Up to three lines, from under the bar down.
  details.cardDescriptionTxt =
      &Label(info, "Description", "", 30, {kTopLeft, {0, -150}, {640, 108}, {0, 1}}, TextAlign::UpperLeft, kInk);
  details.cardDescriptionTxt->SetWrap(true);

  // The stat, and the factor it gives now and at the next level.
  RectTransform& stat = Node(info, "Stat", {kTopLeft, {0, -264}, {640, 174}, {0, 1}});
  Panel(stat, "Back", "ui/rounded", {kCenter, {0, 0}, {640, 174}}, {0.2f, 0.22f, 0.3f, 0.12f});
  details.cardFactorIcon = &Picture(stat, "Icon", "", {kLeft, {64, 0}, {96, 96}, kCenter});
  // The stat's name beside the icon, and on its right where lower is better, in two short lines.
  details.cardFactorDescriotionTxt =
      &Label(stat, "Description", "", 30, {kTopLeft, {124, -8}, {300, 84}, {0, 1}}, TextAlign::MiddleLeft, kInk, true);
  details.cardFactorDescriotionTxt->SetWrap(true);
  // The name ends at 124 + 300 = 424 and the hint starts at 640 - 16 - 184 = 440, so the two
  // wrapped texts stay 16 apart.
  details.factorHintTxt = &Label(stat, "Hint", "", 24, {kTopRight, {-16, -8}, {184, 84}, {1, 1}},
                                 TextAlign::MiddleRight, {0.18f, 0.55f, 0.22f, 1}, true);
  details.factorHintTxt->SetWrap(true);
  Label(stat, "NowCaption", "Now", 30, {kBottomLeft, {124, 16}, {80, 60}, {0, 0}}, TextAlign::MiddleLeft, kInk);
  details.currentFactor =
      &Label(stat, "Now", "", 44, {kBottomLeft, {200, 16}, {130, 60}, {0, 0}}, TextAlign::MiddleLeft, kInk, true);
  // The arrow, caption and value share one parent, so the view needs a single pointer to switch
  // off everything about the next level.
  RectTransform& next = Node(stat, "Next", {kBottomLeft, {350, 16}, {290, 60}, {0, 0}});
  Label(next, "Towards", "\u2192", 44, {kLeft, {0, 0}, {50, 60}, {0, 0.5f}}, TextAlign::MiddleCenter, kInk, true);
  Label(next, "Caption", "Next", 30, {kLeft, {60, 0}, {80, 60}, {0, 0.5f}}, TextAlign::MiddleLeft, kInk);
  details.nextFactor = &Label(next, "Value", "", 44, {kLeft, {140, 0}, {150, 60}, {0, 0.5f}}, TextAlign::MiddleLeft,
                              {0.18f, 0.55f, 0.22f, 1}, true);
  details.nextFactorRow = &next.gameObject();

  // The card's picture pops when it rises a level.
  engine::Button& upgrade =
      TextButton(info, "LevelUp", "ui/button/primary", "", 0, {kBottom, {0, 0}, {440, 120}, {0.5f, 0}}, nullptr);
  // `details` is captured by reference and must outlive the button; it does, as the button sits
  // inside that view's own tree. The bool from NextLevelCard decides how the press is answered.
  upgrade.onClick.AddListener(Answered(Rect(upgrade), &art, [&details] { return details.NextLevelCard(); }));
  // Greyed out until every duplicate of the level is in.
  upgrade.SetTransition(engine::Selectable::Transition::ColorTint);
  RectTransform& face = Rect(upgrade);
  engine::Image& arrow = Picture(face, "Arrow", "ui/tab/upgrade", {kLeft, {70, 4}, {80, 80}, kCenter});
  arrow.SetRaycastTarget(false);
  // Held apart from the button, so the arrow can be hidden while the words stay.
  details.upgradeArrow = &arrow.gameObject();
  Label(face, "Word", "Level up", 46, {kLeft, {120, 4}, {300, 90}, {0, 0.5f}}, TextAlign::MiddleLeft, kWhite, true);
  details.upgradeBtn = &upgrade;
}

}  // namespace

// Adds the view first and then fills its pointers as the nodes are made. The view is put into the
// context last, when its fields are set.
void BuildCardCollection(RectTransform& canvas, SceneContext& context) {
  CardCollectionView& collection = AddView<CardCollectionView>(canvas, "CardCollectionView", context);
  // A plain page area without a title, since the draw buttons and the power bar take the top
  // strip.
  RectTransform& area = PageArea(collection);
  RectTransform& header = Node(area, "Header", {kTop, {0, 0}, {kPageSize.x, 130}, {0.5f, 1}});
  // The price shown comes from the same constants as the draw itself is described by, not from a
  // second copy here. The buttons span 30 to 410 and 430 to 810.
  DrawButton(header, "DrawOne", "ui/button/secondary", "Draw 1", card_draw::kX1.gems, 30,
             [&collection] { return collection.OpenX1Card(); });
  DrawButton(header, "DrawTen", "ui/button/warning", "Draw 10", card_draw::kX10.gems, 430,
             [&collection] { return collection.OpenX10Card(); });
  PowerBar(header, &collection.damageValueTxt, &collection.healthValueTxt);

  // The tiles scroll when there are more rows than fit.
  RectTransform& viewport = Node(area, "Cards", {kBottom, {0, 16}, {kPageSize.x - 40, kPageSize.y - 146}, {0.5f, 0}});
  // Starts with no height. Its pivot is on the top edge, so height given to it later extends
  // downwards and the first row stays in place.
  RectTransform& content = Node(viewport, "Content", {kTop, {0, 0}, {kPageSize.x - 40, 0}, {0.5f, 1}});
  engine::ScrollRect& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  collection.cardViewRoot = &content;
  collection.cardViewPrefab = kCardViewTemplate;
  collection.layout = {.cell = kCardCell, .gap = 20, .columns = 7, .fromTop = true, .top = 4};
  // A child of the viewport and not of the content, so the hint neither scrolls nor mixes with the
  // tiles.
  engine::Text& hint = Label(viewport, "Empty", "No cards yet: draw some with gems.", 44,
                             {kCenter, {0, 0}, {1400, 100}}, TextAlign::MiddleCenter, kInk, true);
  collection.emptyHint = &hint.gameObject();
  context.screens.cardCollectionView = &collection;
}

// Builds two separate popups, each registered in the context once its own parts are in place.
void BuildCardDialogs(RectTransform& canvas, SceneContext& context) {
  CardOpenListView& results = AddView<CardOpenListView>(canvas, "CardOpenListView", context);
  RectTransform& resultBox = Dialog(results, {1500, 940}, "Cards drawn");
  results.cardOpenViewRoot = &Node(resultBox, "Cards", {kCenter, {0, 0}, {1400, 610}});
  results.cardOpenViewPrefab = kCardOpenViewTemplate;
  // Ten cards make two rows: 2 * 290 + 24 = 604, just inside the 610 of the root above. A larger
  // cell or gap would spill out.
  results.layout = {.cell = kCardCell, .gap = 24, .columns = 5};
  TextButton(resultBox, "Close", "ui/button/primary", "OK", 48, {kBottom, {0, 36}, {340, 110}, {0.5f, 0}},
             [&results] { results.HideView(); });
  context.screens.cardOpenListView = &results;

  CardDetailsView& details = AddView<CardDetailsView>(canvas, "CardDetailsView", context);
  // Dialog writes the title's pointer into cardNameTxt before it returns; the lines below rely on
  // that.
  RectTransform& box = Dialog(details, {1240, 800}, "", &details.cardNameTxt);
  // The card's name stays clear of the close button and takes a second line when it is long.
  details.cardNameTxt->SetFontSize(56);
  details.cardNameTxt->SetWrap(true);
  // Centred in 1240, a width of 920 ends at 1080, while the close button starts at 1240 - 30 - 96
  // = 1114.
  details.cardNameTxt->rectTransform().SetSizeDelta({920, 136});
  details.cardNameTxt->rectTransform().SetAnchoredPosition({0, -24});
  // The box alone, without the dim backdrop that Dialog lays on the view's root.
  details.rootTrans = &box.transform();
  engine::Image& close = Picture(box, "Close", "ui/icon/close", {kTopRight, {-30, -30}, {96, 96}, {1, 1}});
  Pressable(close.rectTransform(), [&details] { details.HideView(); });
  // The art must be built first, as its node is an argument of the second call.
  BuildDetailsStanding(box, BuildDetailsArt(box, details), details);
  context.screens.cardDetailsView = &details;
}

}  // namespace screens
