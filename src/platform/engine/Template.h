#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

// An object template: a named recipe that fills a fresh root object with children and
// components. Scene::Instantiate runs it, then wakes the new objects.
class ObjectTemplate {
 public:
  using Build = std::function<void(GameObject& root)>;

  ObjectTemplate() = default;
  ObjectTemplate(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  void BuildInto(GameObject& root) const { build_(root); }

 private:
  std::string name_;
  Build build_;
};

}  // namespace engine
