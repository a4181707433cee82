/*
 * Builds the two kinds of card tile as object templates: one for the collection, which can be
 * pressed, and one for an entry of a draw's result. Registration gives the library a name and a
 * build function for each. Both build functions start from BuildFace, add their own texts, and
 * leave pointers to the parts in the view component they attach to the same object.
 */
#include "scene/CardTemplates.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene/ui/Widgets.h"
#include "ui/cards/CardOpenView.h"
#include "ui/cards/CardView.h"

namespace {

using namespace widgets;
using engine::RectTransform;
using engine::TextAlign;

constexpr Vec2 kCardSize{220, 290};
constexpr engine::Color kCardFace{0.16f, 0.15f, 0.22f, 1};

// A card's face: a frame in its rarity's colour around a dark face with its picture.
struct CardFace {
  RectTransform* root;
  engine::Image* frame;
  engine::Image* icon;
};

CardFace BuildFace(engine::GameObject& object, float iconSize) {
  RectTransform& root = RectTransform::Require(object);
  root.SetSizeDelta(kCardSize);
  engine::Image& frame = object.AddComponent<engine::Image>();
  frame.SetSprite("ui/rounded");
  frame.SetType(engine::Image::Type::Sliced);
  // The face is 16 units smaller than the card both ways, 204 by 274 inside 220 by 290, so 8 units
  // of the coloured frame show on every side.
  Panel(root, "Face", "ui/rounded", {kCenter, {0, 0}, {kCardSize.x - 16, kCardSize.y - 16}}, kCardFace)
      .SetRaycastTarget(false);
  engine::Image& icon = Picture(root, "Icon", "", {kTop, {0, -12}, {iconSize, iconSize}, {0.5f, 1}});
  icon.SetRaycastTarget(false);
  return {&root, &frame, &icon};
}

// From the top: the picture, the name (up to two lines), the level and the duplicates bar.
void BuildCardView(engine::GameObject& object) {
  // The picture hangs 12 units below the top, so its lower edge is 290 - 12 - 120 = 158 above the
  // bottom, just where the name's box (100 to 158) ends. A larger picture would run into the name.
  CardFace face = BuildFace(object, 120);
  RectTransform& root = *face.root;
  CardView& tile = object.AddComponent<CardView>();
  tile.rarityFrame = face.frame;
  tile.cardIcon = face.icon;
  tile.cardName =
      &Label(root, "Name", "", 24, {kBottom, {0, 100}, {200, 58}, {0.5f, 0}}, TextAlign::MiddleCenter, kWhite, true);
  tile.cardName->SetWrap(true);
  tile.cardLevel =
      &Label(root, "Level", "", 28, {kBottom, {0, 58}, {200, 40}, {0.5f, 0}}, TextAlign::MiddleCenter, kGold, true);
  Panel(root, "BarBack", "ui/bar/back", {kBottom, {0, 16}, {184, 38}, {0.5f, 0}}).SetRaycastTarget(false);
  // Shares its box with BarBack and the Progress text, so the order of the three calls stacks
  // them: back, fill, then text.
  engine::Image& fill =
      Panel(root, "Bar", "ui/bar/fill", {kBottom, {0, 16}, {184, 38}, {0.5f, 0}}, {0.35f, 0.8f, 0.4f, 1});
  fill.SetType(engine::Image::Type::Filled);
  fill.SetRaycastTarget(false);
  tile.cardProgressImage = &fill;
  tile.cardProgressText =
      &Label(root, "Progress", "", 26, {kBottom, {0, 16}, {184, 38}, {0.5f, 0}}, TextAlign::MiddleCenter, kWhite, true);
  engine::Image& arrow = Picture(root, "LevelUp", "ui/tab/upgrade", {kTopRight, {-4, -4}, {70, 70}, {1, 1}});
  arrow.SetRaycastTarget(false);
  arrow.gameObject().SetActive(false);
  tile.upgradeArrow = &arrow.gameObject();
  // Capturing the reference binds to the component itself, not to this function's local name, so
  // the handler stays valid after the return for as long as the component exists.
  Pressable(root, [&tile] { tile.ShowDetailCard(); });
}

void BuildCardOpenView(engine::GameObject& object) {
  // Here the picture ends at 290 - 12 - 124 = 154, 4 units above the top of the name's box (66 +
  // 84 = 150).
  CardFace face = BuildFace(object, 124);
  RectTransform& root = *face.root;
  face.frame->SetRaycastTarget(false);
  CardOpenView& entry = object.AddComponent<CardOpenView>();
  entry.rarityFrame = face.frame;
  entry.cardIcon = face.icon;
  // Up to three lines between the picture and the count.
  entry.nameTxt =
      &Label(root, "Name", "", 24, {kBottom, {0, 66}, {204, 84}, {0.5f, 0}}, TextAlign::MiddleCenter, kWhite, true);
  entry.nameTxt->SetWrap(true);
  entry.totalTxt =
      &Label(root, "Total", "", 46, {kBottom, {0, 14}, {196, 56}, {0.5f, 0}}, TextAlign::MiddleCenter, kGold, true);
}

}  // namespace

void RegisterCardTemplates(engine::TemplateLibrary& library) {
  library.Register({kCardViewTemplate, BuildCardView});
  library.Register({kCardOpenViewTemplate, BuildCardOpenView});
}
