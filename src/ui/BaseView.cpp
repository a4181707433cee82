#include "ui/BaseView.h"

void BaseView::ShowView() { isShow = true; }

void BaseView::ShowView(const std::string&) { ShowView(); }

void BaseView::HideView() { isShow = false; }
