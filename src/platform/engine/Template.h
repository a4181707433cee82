#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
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

// The templates a scene can instantiate by name.
class TemplateLibrary {
 public:
  void Register(ObjectTemplate tmpl) {
    std::string name = tmpl.name();
    templates_.insert_or_assign(std::move(name), std::move(tmpl));
  }
  const ObjectTemplate* Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
  }
  size_t Count() const { return templates_.size(); }

 private:
  std::map<std::string, ObjectTemplate, std::less<>> templates_;
};

}  // namespace engine
