/*
 * Sends pointer input into a scene and checks which element receives it and how buttons, toggles,
 * groups and scroll views respond. A point goes to the top-most element that accepts raycasts, and
 * the control there, or one above it in the hierarchy, handles the press. Press(), MoveTo() and
 * Release() spell out a gesture step by step, while ui::Click() does a whole click and tells
 * whether it landed on the given object. Outcomes are read from counters and journals filled by
 * listeners, and from what the last Draw() recorded. Child positions are relative to the parent,
 * hit points are screen pixels.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "support/UiFixture.h"

using namespace engine;

class UiPointer : public UiFixture {};

TEST_F(UiPointer, TheTopMostRaycastTargetIsHit) {
  AddImage("back", 0, 0, 400, 400);
  Image& front = AddImage("front", 100, 100, 200, 200);
  // Relative to "front", so on screen it covers (100, 100) to (150, 150).
  AddImage("child", 0, 0, 50, 50, &front.rectTransform());
  Image& glass = AddImage("glass", 0, 0, 400, 400);
  // "glass" lies over all the others, yet the points below pass through it.
  glass.SetRaycastTarget(false);
  // A canvas made later but sorted below draws first and is hit last.
  Canvas& under = Canvas::Create(scene, "Under", -1);
  // An image on the canvas root fills the screen, so it catches points where the main canvas has
  // nothing, such as (1000, 800).
  Image& underImage = under.gameObject().AddComponent<Image>();
  (void)underImage;

  EXPECT_EQ(HitName({50, 50}), "back");
  EXPECT_EQ(HitName({150, 250}), "front");
  EXPECT_EQ(HitName({120, 120}), "child");
  EXPECT_EQ(HitName({1000, 800}), "Under");
  // A higher canvas wins over everything on a lower one.
  Canvas& over = Canvas::Create(scene, "Over", 5);
  // Only the popup carries an image; the rest of its canvas catches nothing.
  RectTransform& popup = RectTransform::Create(scene, "popup", over.rectTransform());
  popup.SetAnchored({0, 0}, {0, 0}, {0, 0}, {200, 200});
  popup.gameObject().AddComponent<Image>();
  EXPECT_EQ(HitName({120, 120}), "popup");
}

TEST_F(UiPointer, InactiveDisabledAndMaskedElementsAreNotHit) {
  AddImage("back", 0, 0, 400, 400);
  Image& hidden = AddImage("hidden", 0, 0, 400, 400);
  // "hidden" and "off" cover the same area as "back" and were added later, so either would win at
  // (100, 100) if it counted.
  hidden.gameObject().SetActive(false);
  Image& off = AddImage("off", 0, 0, 400, 400);
  off.SetEnabled(false);
  // A disabled graphic still lets its children be hit.
  AddImage("onOff", 10, 10, 50, 50, &off.rectTransform());
  EXPECT_EQ(HitName({100, 100}), "back");
  EXPECT_EQ(HitName({20, 20}), "onOff");

  // Outside its RectMask2D an element is neither drawn nor hit.
  RectTransform& viewport = Element("viewport", 500, 0, 100, 100);
  viewport.gameObject().AddComponent<RectMask2D>();
  // The image reaches up to y 500 but its mask ends at 100, so (550, 300) is on the image and
  // still hits nothing.
  AddImage("long", 0, 0, 100, 500, &viewport);
  EXPECT_EQ(HitName({550, 50}), "long");
  EXPECT_EQ(HitName({550, 300}), "");
}

TEST_F(UiPointer, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
  Image& bar = AddImage("bar", 0, 0, 400, 20);
  // Centred on (500, 500), the bar spans x 300 to 700 and y 490 to 510. The quarter turn swaps the
  // two ranges.
  bar.rectTransform().SetAnchored({0, 0}, {0.5f, 0.5f}, {500, 500}, {400, 20});
  EXPECT_EQ(HitName({650, 505}), "bar");
  bar.transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(HitName({650, 505}), "");
  EXPECT_EQ(HitName({505, 650}), "bar");
  // Its length, now upright, shrinks to 100 about its centre.
  bar.transform().SetLocalScale({0.25f, 1, 1});
  // The x scale acts along the bar's own length, so it now spans y 450 to 550: 650 is out, 540 is
  // in.
  EXPECT_EQ(HitName({505, 650}), "");
  EXPECT_EQ(HitName({505, 540}), "bar");
}

TEST_F(UiPointer, AButtonClicksOnlyOnReleaseOverItself) {
  int clicks = 0, otherClicks = 0;
  AddButton("button", 100, 100, 200, 100, clicks);
  AddButton("other", 400, 100, 200, 100, otherClicks);
  const Vec2 on{200, 150}, off{800, 800}, other{500, 150};

  Press(on);
  EXPECT_EQ(clicks, 0) << "a press alone does not click";
  Release(on);
  EXPECT_EQ(clicks, 1);

  // Three gestures that must not count: released outside, started outside, and released over the
  // other button. The last one clicks neither, since press and release have to be on the same
  // button.
  Press(on);
  Release(off);
  Press(off);
  Release(on);
  Press(on);
  Release(other);
  // Wandering out and back in before the release still clicks.
  Press(on);
  MoveTo(on + Vec2{5, 0});
  Release(on);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(otherClicks, 0);
}

TEST_F(UiPointer, ButtonsThatAreNotInteractableOrCoveredDoNotClick) {
  int clicks = 0;
  Button& button = AddButton("button", 100, 100, 200, 100, clicks);
  EXPECT_TRUE(ui::Click(button.gameObject()));
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(false);
  EXPECT_TRUE(ui::Click(button.gameObject())) << "the press lands, but the button refuses it";
  button.SetInteractable(true);
  button.SetEnabled(false);
  ui::Click(button.gameObject());
  EXPECT_EQ(clicks, 1);
  button.SetEnabled(true);

  // Added last, so it lies over the button and takes the press.
  Image& cover = AddImage("cover", 0, 0, 1920, 1080);
  EXPECT_FALSE(ui::Click(button.gameObject()));
  EXPECT_EQ(clicks, 1);
  // With the cover gone, the next failed click can only be due to the inactive button.
  cover.gameObject().SetActive(false);
  button.gameObject().SetActive(false);
  EXPECT_FALSE(ui::Click(button.gameObject()));
  EXPECT_EQ(clicks, 1);

  // A press the button refused does not click when it becomes interactable before the release
  // (a screen that finished fading in under the finger).
  button.gameObject().SetActive(true);
  button.SetInteractable(false);
  const Vec2 at = ui::ScreenCenter(button.gameObject());
  // Press and release are sent separately because ui::Click() leaves no room to change the button
  // between them.
  Press(at);
  button.SetInteractable(true);
  Release(at);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, CanvasGroupsGateTheirSubtree) {
  int backClicks = 0, clicks = 0;
  // Fills the screen behind the view, so a press that passes through the view shows up in
  // backClicks.
  AddButton("back", 0, 0, 1920, 1080, backClicks);
  RectTransform& view = Element("view", 0, 0, 800, 600);
  CanvasGroup& group = view.gameObject().AddComponent<CanvasGroup>();
  RectTransform& panel = Element("panel", 0, 0, 800, 600, &view);
  Button& button = AddButton("button", 100, 100, 200, 100, clicks, &panel);

  // Not interactable: the button is still what the pointer hits, so nothing behind clicks.
  group.SetInteractable(false);
  // The button's own flag is still on; IsInteractable() also takes the groups above it into
  // account.
  EXPECT_FALSE(button.IsInteractable());
  EXPECT_TRUE(ui::Click(button.gameObject()));
  EXPECT_EQ(clicks + backClicks, 0);

  // Not blocking: the pointer goes through to what is behind.
  group.SetInteractable(true);
  group.SetBlocksRaycasts(false);
  // False because the press landed on "back", as the next two counts confirm.
  EXPECT_FALSE(ui::Click(button.gameObject()));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(backClicks, 1);

  // A nested group that ignores its parents takes input again; a disabled group has no say.
  CanvasGroup& inner = panel.gameObject().AddComponent<CanvasGroup>();
  // The outer group is at this point neither interactable nor blocking; the click succeeds only if
  // both settings are ignored.
  inner.SetIgnoreParentGroups(true);
  group.SetInteractable(false);
  EXPECT_TRUE(ui::Click(button.gameObject()));
  EXPECT_EQ(clicks, 1);
  inner.SetIgnoreParentGroups(false);
  // The inner group follows its parents again, so the outer one would refuse the click if it still
  // counted.
  group.SetEnabled(false);
  EXPECT_TRUE(ui::Click(button.gameObject()));
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointer, ClickHandlersMayChangeTheInterfaceWhileTheyRun) {
  int clicks = 0;
  Button& button = AddButton("button", 100, 100, 200, 100, clicks);
  // A handler that hides its own view and drops every handler, as a one-shot offer does.
  button.onClick.AddListener([&] {
    // This runs while onClick is still calling its listeners, so the event must cope with its list
    // being emptied, the running handler included.
    button.onClick.RemoveAllListeners();
    button.gameObject().SetActive(false);
  });
  ui::Click(button.gameObject());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.onClick.listenerCount(), 0);
  button.gameObject().SetActive(true);
  // The button is back and can be hit, but no listener is left to count.
  ui::Click(button.gameObject());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, PointerEventsOfTheFrameAreHandledInItsLatePhase) {
  int clicks = 0;
  AddButton("button", 100, 100, 200, 100, clicks);
  // Raw events only queue up. Down and Up of one frame are handled in order and still make a
  // click.
  scene.input().PushPointer(PointerEvent::Kind::Down, {150, 150});
  scene.input().PushPointer(PointerEvent::Kind::Up, {150, 150});
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(clicks, 1);
  Frame();
  EXPECT_EQ(clicks, 1) << "the events are gone after their frame";
}

TEST_F(UiPointer, TransitionsShowTheStateOfTheControl) {
  int clicks = 0;
  Button& tinted = AddButton("tinted", 100, 100, 200, 100, clicks);
  Selectable::ColorBlock colors;
  // State colours multiply the image's colour: red (1, 0, 0) is drawn as (0.5, 0, 0) while
  // pressed.
  colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  colors.disabled = {1, 1, 1, 0.25f};
  tinted.SetColors(colors);
  Image& image = *tinted.gameObject().GetComponent<Image>();
  image.SetColor({1, 0, 0, 1});

  MoveTo({150, 150});
  Frame();
  EXPECT_EQ(tinted.currentState(), Selectable::State::Highlighted) << "a mouse over it";
  Press({150, 150});
  Frame();
  EXPECT_EQ(tinted.currentState(), Selectable::State::Pressed);
  Draw();
  EXPECT_EQ(context.Find("tinted")->color, (Color{0.5f, 0, 0, 1}));
  Release({150, 150});
  Frame();
  EXPECT_EQ(tinted.currentState(), Selectable::State::Normal) << "a lifted finger leaves no highlight";
  tinted.SetInteractable(false);
  // No Frame() comes between, so the disabled tint has to show in the very next drawing.
  Draw();
  EXPECT_EQ(context.Find("tinted")->color, (Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(image.color(), (Color{1, 0, 0, 1})) << "the element's own colour is left alone";

  Button& squeezed = AddButton("squeezed", 400, 100, 200, 100, clicks);
  squeezed.SetTransition(Selectable::Transition::Scale);
  // A resting scale other than 1 shows that the press scales what is there, 2 x 0.9 = 1.8 with z
  // untouched, and that the old value returns, not 1.
  squeezed.transform().SetLocalScale({2, 2, 1});
  Press({450, 150});
  EXPECT_EQ(squeezed.transform().localScale(), (Vec3{1.8f, 1.8f, 1}));
  MoveTo({1500, 900});
  Frame();
  EXPECT_EQ(squeezed.transform().localScale(), (Vec3{2, 2, 1})) << "dragged off, it springs back";
  // The scale is already restored; the release must not change it a second time.
  Release({1500, 900});
  EXPECT_EQ(squeezed.transform().localScale(), (Vec3{2, 2, 1}));
}

TEST_F(UiPointer, ATogglesClickFlipsItOnceAndShowsItsGraphic) {
  Image& box = AddImage("box", 100, 100, 80, 80);
  Toggle& toggle = box.gameObject().AddComponent<Toggle>();
  Image& check = AddImage("check", 10, 10, 60, 60, &box.rectTransform());
  toggle.SetGraphic(&check);
  std::vector<bool> changes;
  toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

  Draw();
  EXPECT_EQ(context.Find("check"), nullptr) << "the check mark is hidden while off";
  ui::Click(box.gameObject());
  EXPECT_TRUE(toggle.isOn());
  Draw();
  EXPECT_NE(context.Find("check"), nullptr);
  ui::Click(check.gameObject());  // the mark belongs to the toggle too
  EXPECT_FALSE(toggle.isOn());
  // The toggle is already off, so this is no change, and the next call is silent by design. The
  // journal keeps the two clicks only.
  toggle.SetIsOn(false);
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UiPointer, AToggleGroupKeepsOneToggleOn) {
  RectTransform& tabs = Element("tabs", 0, 0, 600, 100);
  ToggleGroup& group = tabs.gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> journal;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "tab" + std::to_string(i);
    Toggle& t = AddImage(name, i * 200.0f, 0, 200, 100, &tabs).gameObject().AddComponent<Toggle>();
    t.SetGroup(&group);
    // The name is captured by value because it dies with each round of the loop; the journal
    // outlives the listeners' calls.
    t.onValueChanged.AddListener([&journal, name](bool on) { journal.push_back(name + (on ? " on" : " off")); });
    toggles.push_back(&t);
  }
  toggles[0]->SetIsOn(true);
  ui::Click(toggles[2]->gameObject());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(group.ActiveToggle(), toggles[2]);
  // The old toggle reports "off" before the new one reports "on".
  EXPECT_EQ(journal, (std::vector<std::string>{"tab0 on", "tab0 off", "tab2 on"}));

  // The toggle that is on stays on when clicked, unless the group allows switching off.
  ui::Click(toggles[2]->gameObject());
  EXPECT_TRUE(toggles[2]->isOn());
  // From here a click on the active toggle may leave the group with none on.
  group.SetAllowSwitchOff(true);
  ui::Click(toggles[2]->gameObject());
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiPointer, ADragTakesThePressFromAButtonInsideAScrollView) {
  Image& view = AddImage("view", 100, 100, 400, 400);
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  // The content is twice as high as the view and starts 400 below it, so their top edges meet at y
  // 500.
  RectTransform& content = Element("content", 0, -400, 400, 800, &view.rectTransform());
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  int clicks = 0;
  // On screen the item spans y 100 - 400 + 700 = 400 to 500, so the presses at (300, 450) hit its
  // middle.
  Button& item = AddButton("item", 0, 700, 400, 100, clicks, &content);

  // A small jitter under the drag threshold is still a tap.
  Press({300, 450});
  MoveTo({300, 445});
  Release({300, 445});
  EXPECT_EQ(clicks, 1);

  Press({300, 450});
  // Ten pixels are enough to begin a drag, where the five above were not.
  MoveTo({300, 460});
  EXPECT_FALSE(item.isPointerDown()) << "the press is cancelled as the drag begins";
  MoveTo({300, 600});
  // The release is above the view, whose top is at 500; the drag still follows the pointer there.
  Release({300, 600});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(scroll.dragging());
  // The content moves by the full 600 - 450 = 150, including the pixels spent before the drag
  // began. That stays within its range of -400 to 0.
  EXPECT_NEAR(content.anchoredPosition().y, -400 + 150, 1e-3f);
}

TEST_F(UiPointer, AScreenBuiltInsideASceneBuildWorksOnceBuilt) {
  int clicks = 0;
  Button* button = nullptr;
  scene.Build([&] {
    Canvas& popups = Canvas::Create(scene, "Popups", 3);
    RectTransform& panel = RectTransform::Create(scene, "panel", popups.rectTransform());
    panel.SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    panel.gameObject().AddComponent<Image>();
    RectTransform& ok = RectTransform::Create(scene, "ok", panel);
    // The panel spans y 390 to 690. The button sits 20 above its bottom edge and is 80 high, so
    // its centre is at 390 + 20 + 40 = 450.
    ok.SetAnchored({0.5f, 0}, {0.5f, 0}, {0, 20}, {200, 80});
    ok.gameObject().AddComponent<Image>();
    button = &ok.gameObject().AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    // Positions are known while the scene is still being wired.
    EXPECT_EQ(ok.worldCenter(), (Vec2{960, 450}));
  });
  // Hit testing is tried once Build() has returned; inside it only positions are checked.
  EXPECT_EQ(ui::ElementAt(scene, {960, 450}), &button->gameObject());
  EXPECT_TRUE(ui::Click(*scene.Find("Popups/panel/ok")));
  EXPECT_EQ(clicks, 1);
}
