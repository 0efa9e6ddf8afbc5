#include "runtime/signal.h"

#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/value_traits.h"

namespace tl {

void Signal::Fire(const ValueList& eventArgs) const {
  if (*mutes_ > 0) return;
  // Copies: a handler may rebind or remove the very widget that fired.
  std::vector<Binding> calls = bindings;
  for (const Binding& binding : calls) {
    Component* target = binding.target.get();
    if (!target || !binding.operation) continue;
    // No fixed arguments: a one-parameter operation takes the event's value,
    // one without parameters simply runs (a slider bound to a plain call).
    bool takesEventValue = binding.args.empty() && !binding.operation->params.empty();
    const ValueList& args = takesEventValue ? eventArgs : binding.args;
    if (args.size() != binding.operation->params.size()) {
      // The loader refuses such bindings; one made in code must not fail unnoticed.
      Log::Error(binding.description + ": not run, it takes " +
                 std::to_string(binding.operation->params.size()) + " arguments and was given " +
                 std::to_string(args.size()));
      continue;
    }
    target->scene().Guard(target, binding.operation->name.c_str(),
                          [&] { binding.operation->invoke(target, args); });
  }
  auto listeners = listeners_;
  for (const auto& listener : listeners) listener(eventArgs);
}

void Signal::Fire(float value) const {
  Fire(ValueList{Traits<float>::ToValue(value)});
}
void Signal::Fire(bool value) const {
  Fire(ValueList{Traits<bool>::ToValue(value)});
}
void Signal::Fire(const std::string& value) const {
  Fire(ValueList{Traits<std::string>::ToValue(value)});
}

}  // namespace tl
