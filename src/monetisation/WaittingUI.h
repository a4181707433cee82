#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/CallOverlay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "util/InstanceMonoBase.h"

// The waiting overlay: named, independent waiting cells (a dimming panel with a spinning
// image and an optional text), each shown while one request is out and hidden when it is
// answered. Cells fill the node they are placed under (the overlay itself by default).
// A name always maps to the same cell; showing it again only refreshes its text, and one
// Hide hides it whatever the number of Shows.
class WaittingUI final : public InstanceMonoBase<WaittingUI>, public NetWork::CallOverlay {
 public:
  // One waiting panel, named "Waitting_" + the name of the node it was placed under.
  class Cell {
   public:
    Cell(engine::GameObject& gameObject, const std::string& parentName);

    engine::Ref<engine::GameObject> gameObject;
    engine::Transform* rectTransform = nullptr;
    engine::Ref<engine::GameObject> text_desc;  // the label "Content/Text"
    int status = 0;                             // 1 while shown, 0 once hidden
    // How often the cell was shown and hidden (diagnostics and tests).
    int shows = 0;
    int hides = 0;

    void Show(const std::string& text);
    void Hide();
    bool IsVisible() const;
    // The label's text as last set ("" while hidden).
    const std::string& Text() const { return text_; }

   private:
    std::string text_;
  };

  static constexpr const char* kCellTemplateName = "CellTemp";
  static constexpr const char* kSpinnerSprite = "ui/spinner";

  std::vector<std::unique_ptr<Cell>> cells;
  std::map<std::string, Cell*, std::less<>> usedCells;
  engine::GameObject* cellTemp = nullptr;
  // The recipe of a cell: a root with "Content/Text" below it. The scene may set its own;
  // DefaultCellTemplate is used otherwise.
  engine::ObjectTemplate cellTemplate;
  static engine::ObjectTemplate DefaultCellTemplate();

  // The overlay of `scene`, shown or hidden by name; nothing without one.
  static void Show(const engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                   const std::string& text);
  static void Show(const engine::Scene& scene, engine::GameObject& parent, const std::string& text);
  static void Hide(const engine::Scene& scene, const std::string& name);
  // The overlay of a server call: over the call's own parent object when it names one (the
  // cell takes that object's name), otherwise the cell `name` under `parent`; a call with
  // neither shows nothing.
  void ShowForCall(engine::GameObject* ownParent, const std::string& name, engine::GameObject* parent,
                   const std::string& text) override;
  void HideForCall(engine::GameObject* ownParent, const std::string& name) override;
  static bool HasOpenedUI(const engine::Scene& scene);

  // The cell of a name, or null.
  Cell* Find(const std::string& name) const;

  void ShowCell(const std::string& name, engine::GameObject* parent, const std::string& text);
  void HideCell(const std::string& name);
  bool AnyVisible() const;

 protected:
  void OnInstanceAwake() override;
};
