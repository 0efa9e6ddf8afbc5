#pragma once
// The nation's gold per second after costs: what the policy earns minus what
// the recruitment bars cost, signed and coloured so a loss shows at a glance.

#include <string>
#include <tuple>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "screen/shown_label.h"

namespace tl {

class Label;

/// One per place it shows (the head-up display, the economy and society screens).
class NetIncome : public Component {
  TL_COMPONENT(NetIncome)

 public:
  Ref<Label> text;
  std::string key = "net_income";  // text key with "{0}" for the signed amount
  Color gainColor = Color::Green();
  Color lossColor = Color::Red();
  Color evenColor = Color::White();

  /// Gold per second the nation gains (negative: loses) as things stand.
  static float PerSecond();

  void Update() override;

 private:
  // The words' revision, the text key and the amount decide the text.
  ShownLabel<std::tuple<uint64_t, std::string, float>> shown_;
  int sign_ = 0;  // of the amount as shown: 0 where it reads "0"
};

}  // namespace tl
