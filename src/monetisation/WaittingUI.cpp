/*
 * Keeps a map from names to waiting cells and builds a cell's node from a template when its name
 * is first shown. The static calls look up the scene's overlay and forward to ShowCell and
 * HideCell, doing nothing when there is none; ShowForCall and HideForCall first choose the name
 * for a server call. Hiding deactivates the node and keeps it for the next Show. OnInstanceAwake
 * has to run before ShowCell, because it fills in a missing cellTemplate.
 */
#include "monetisation/WaittingUI.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "util/ImageSpiner.h"

namespace {

constexpr const char* kCellPrefix = "Waitting_";
constexpr const char* kLabelPath = "Content/Text";

}  // namespace

engine::ObjectTemplate WaittingUI::DefaultCellTemplate() {
  return engine::ObjectTemplate(kCellTemplateName, [](engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    // A dimming panel over the whole parent that takes every press while a call is out.
    engine::RectTransform& panel = engine::RectTransform::Require(root);
    panel.Stretch();
    root.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});

    engine::RectTransform& spinner = engine::RectTransform::Create(scene, "Spinner", panel);
    spinner.SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {120, 120});
    auto& ring = spinner.gameObject().AddComponent<engine::Image>();
    ring.SetSprite(kSpinnerSprite);
    ring.SetRaycastTarget(false);
    spinner.gameObject().AddComponent<ImageSpiner>();

    engine::RectTransform& content = engine::RectTransform::Create(scene, "Content", panel);
    content.SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {900, 80});
    engine::RectTransform& label = engine::RectTransform::Create(scene, "Text", content);
    label.Stretch();
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(40);
    text.SetAlignment(engine::TextAlign::MiddleCenter);
    text.SetRaycastTarget(false);
  });
}

WaittingUI::Cell::Cell(engine::GameObject& object, const std::string& parentName)
    : gameObject(&object), rectTransform(&object.transform()), text_desc(object.Find(kLabelPath)) {
  object.SetName(kCellPrefix + parentName);
  object.SetActive(true);
}

void WaittingUI::Cell::Show(const std::string& text) {
  engine::GameObject* object = gameObject.get();
  // With the node gone, nothing is recorded: status and shows stay as they were. Hide differs and
  // updates its fields even then.
  if (!object) return;
  object->SetActive(true);
  status = 1;
  ++shows;
  text_ = text;
  if (engine::GameObject* label = text_desc.get()) {
    label->SetActive(!text.empty());
    if (auto* shown = label->GetComponent<engine::Text>()) shown->SetText(text);
  }
}

void WaittingUI::Cell::Hide() {
  status = 0;
  ++hides;
  text_.clear();
  if (engine::GameObject* object = gameObject.get()) object->SetActive(false);
}

bool WaittingUI::Cell::IsVisible() const {
  // Reads the node rather than status, so a cell whose node is gone counts as hidden even while
  // status is still 1.
  engine::GameObject* object = gameObject.get();
  return object && object->activeSelf();
}

void WaittingUI::OnInstanceAwake() {
  // usedCells holds bare pointers to the objects that cells owns, so the two are emptied together.
  // Each cell sits behind a unique_ptr, so growing the vector does not move it.
  cells.clear();
  usedCells.clear();
  if (!cellTemplate) cellTemplate = DefaultCellTemplate();
  cellTemp = gameObject().Find(kCellTemplateName);
  if (!cellTemp) {
    cellTemp = &scene().Instantiate(cellTemplate, transform().position(), engine::Quat::Identity(), &transform());
    cellTemp->SetName(kCellTemplateName);
    if (auto* rect = engine::RectTransform::Of(*cellTemp)) rect->Stretch();
  }
  cellTemp->SetActive(false);
}

WaittingUI::Cell* WaittingUI::Find(const std::string& name) const {
  auto it = usedCells.find(name);
  return it == usedCells.end() ? nullptr : it->second;
}

void WaittingUI::ShowCell(const std::string& name, engine::GameObject* parent, const std::string& text) {
  Cell* cell = Find(name);
  if (cell && !cell->gameObject) {
    // Its node went with the node it was placed under: make it again, under the same name.
    cell = nullptr;
  }
  // The parent matters only when a node is made. A name first shown under one node stays there,
  // even if a later call passes another parent.
  if (!cell) {
    engine::Transform& under = parent ? parent->transform() : transform();
    engine::GameObject& object = scene().Instantiate(cellTemplate, under.position(), engine::Quat::Identity(), &under);
    // Placed at the parent's origin; as a stretched element it fills the parent's rectangle.
    if (auto* rect = engine::RectTransform::Of(object)) rect->Stretch();
    cells.push_back(std::make_unique<Cell>(object, under.gameObject().name()));
    cell = cells.back().get();
    // Must overwrite: after a node was lost the name still maps to the dead cell, and a plain
    // insert would keep that one. The dead cell stays in cells, where AnyVisible sees it as
    // hidden.
    usedCells.insert_or_assign(name, cell);
  }
  cell->Show(text);
}

void WaittingUI::HideCell(const std::string& name) {
  if (Cell* cell = Find(name)) cell->Hide();
}

bool WaittingUI::AnyVisible() const {
  for (const auto& cell : cells) {
    if (cell->IsVisible()) return true;
  }
  return false;
}

void WaittingUI::Show(const engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                      const std::string& text) {
  if (WaittingUI* overlay = Instance(scene)) overlay->ShowCell(name, parent, text);
}

void WaittingUI::Show(const engine::Scene& scene, engine::GameObject& parent, const std::string& text) {
  // The parent's name is the key, so Hide needs that same name, and two parents with equal names
  // share one cell.
  Show(scene, parent.name(), &parent, text);
}

void WaittingUI::Hide(const engine::Scene& scene, const std::string& name) {
  if (WaittingUI* overlay = Instance(scene)) overlay->HideCell(name);
}

void WaittingUI::ShowForCall(engine::GameObject* ownParent, const std::string& name, engine::GameObject* parent,
                             const std::string& text) {
  if (ownParent) {
    ShowCell(ownParent->name(), ownParent, text);
  } else if (!name.empty()) {
    ShowCell(name, parent, text);
  }
}

// Has to choose the key the way ShowForCall does. The name is read again here, so renaming
// ownParent while the call is out would leave its cell showing.
void WaittingUI::HideForCall(engine::GameObject* ownParent, const std::string& name) {
  if (ownParent) {
    HideCell(ownParent->name());
  } else if (!name.empty()) {
    HideCell(name);
  }
}

bool WaittingUI::HasOpenedUI(const engine::Scene& scene) {
  WaittingUI* overlay = Instance(scene);
  return overlay && overlay->AnyVisible();
}
