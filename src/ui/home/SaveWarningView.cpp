/*
 * Polls the preference store on every update and shows a notice while writes are unsaved,
 * rewriting its text only when the notice appears or the cause changes.
 */
#include "ui/home/SaveWarningView.h"

#include "platform/engine/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"

std::string SaveWarningView::NoticeFor(const std::string& problem) {
  std::string text = "Progress cannot be saved";
  if (!problem.empty()) text += ": " + problem;
  return text + ". Retrying\u2026";
}

void SaveWarningView::Start() { Show(false); }

void SaveWarningView::Update() {
  const engine::PlayerPrefs& store = prefs();
  const bool failing = store.HasUnsavedChanges();
  // The text is set before Show, so the panel appears with the current cause.
  if (failing && (!shown_ || store.WriteProblem() != problem_)) {
    problem_ = store.WriteProblem();
    if (messageTxt) messageTxt->SetText(NoticeFor(problem_));
  }
  if (failing != shown_) Show(failing);
}

void SaveWarningView::Show(bool shown) {
  shown_ = shown;
  if (panel) panel->SetActive(shown);
}
