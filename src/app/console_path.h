#pragma once
// Console paths: a start (`Economy.main`, `@Camera[1]`, `Chest:TaxManager`,
// `"Debug Text"`, `Time`) followed by `.member`, `[i]` and `(args)` steps,
// all resolved through the declared types.

#include <functional>
#include <string>

#include "runtime/value.h"

namespace tl {

class ConsoleValues;
class Scene;
struct TypeInfo;

/// Where a path leads: its value and, for a member that can be written, how
/// to write it.
struct PathTarget {
  Value value;
  const TypeInfo* service = nullptr;  // a static service named on its own (`Time`)
  /// Writes the member through its setter; empty when it cannot be written.
  std::function<bool(const Value&)> assign;
  const TypeDesc* assignType = &kVoidDesc;  // what `assign` takes
  std::string readOnlyReason;               // why there is no `assign`
  bool called = false;                      // the last step called an operation
};

class ConsolePath {
 public:
  /// Paths start from the objects of `scene`; arguments are read by `values`.
  ConsolePath(const Scene& scene, ConsoleValues& values) : scene_(scene), values_(values) {}

  /// Follows `text` to its value, calling the operations it names on the
  /// way. Throws ConsoleError when any step cannot be taken; an exception
  /// raised by an operation passes through unchanged.
  PathTarget Evaluate(const std::string& text);

  /// A value written in a script, as JSON or as a path whose value is taken,
  /// converted to kind `type`. Throws ConsoleError.
  Value ReadValue(const std::string& text, const TypeDesc& type);

 private:
  PathTarget Root(const std::string& text, size_t& pos);
  PathTarget ObjectRoot(const std::string& name, const std::string& text, size_t& pos);
  void Step(const std::string& text, size_t& pos, PathTarget& at);
  void Member(const std::string& name, PathTarget& at);
  void Index(size_t index, PathTarget& at);
  void Call(const std::string& name, const std::string& argsText, PathTarget& at);

  const Scene& scene_;
  ConsoleValues& values_;
  std::string walked_;  // the path up to the current step, for messages
};

}  // namespace tl
