#pragma once
// Every type that scene data and the console may name, registered once at
// start-up from one explicit list (src/app/type_list.cpp).

#include <string>
#include <vector>

#include "runtime/type_info.h"

namespace tl {

class ComponentRegistry {
 public:
  template <class T>
  static void Add() {
    Add(TypeOf<T>());
  }
  static void Add(const TypeInfo& type);
  /// A registered component, record or static service by name; null if none.
  static const TypeInfo* Find(const std::string& name);
  static const std::vector<const TypeInfo*>& All();
};

/// Registers the runtime's own kinds and every game type (src/app/type_list.cpp).
void RegisterAllTypes();

}  // namespace tl
