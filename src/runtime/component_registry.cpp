/*
 * Keeps one process-wide list of type descriptions, searched by name from front to back. It stores
 * plain pointers, so a registered TypeInfo must outlive its use here.
 */
#include "runtime/component_registry.h"

#include <stdexcept>

namespace tl {

namespace {
std::vector<const TypeInfo*>& Types() {
  static std::vector<const TypeInfo*> types;
  return types;
}
}  // namespace

void ComponentRegistry::Add(const TypeInfo& type) {
  for (const TypeInfo* known : Types()) {
    // Adding the same type again changes nothing; a different type under a known name throws.
    if (known == &type) return;
    if (known->name == type.name) throw std::logic_error("two types registered as " + type.name);
  }
  Types().push_back(&type);
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) {
  for (const TypeInfo* type : Types())
    if (type->name == name) return type;
  return nullptr;
}

const std::vector<const TypeInfo*>& ComponentRegistry::All() {
  return Types();
}

}  // namespace tl
