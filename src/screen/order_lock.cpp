/*
 * Every frame the button asks the military which lock, if any, holds its unit back, and that one
 * answer picks the words, their colour and size, and the picture. Null means open, so without a
 * military the button looks open.
 */
#include "screen/order_lock.h"

#include "military/military.h"
#include "runtime/scene.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "services/screen_text.h"

namespace tl {

void OrderLock::Describe(TypeBuilder<OrderLock>& t) {
  t.Field("unit", &OrderLock::unit)
      .Field("caption", &OrderLock::caption)
      .Field("look", &OrderLock::look)
      .Field("openKey", &OrderLock::openKey)
      .Field("openSprite", &OrderLock::openSprite)
      .Field("lockedSprite", &OrderLock::lockedSprite)
      .Field("openTextColor", &OrderLock::openTextColor)
      .Field("openFontSize", &OrderLock::openFontSize)
      .Field("lockedTextColor", &OrderLock::lockedTextColor)
      .Field("lockedFontSize", &OrderLock::lockedFontSize)
      .Field("locks", &OrderLock::locks)
      .Field("lockedKeys", &OrderLock::lockedKeys);
}

// The two lists are paired by index and a surplus entry in the longer one is ignored. A lock that
// is not listed gets the open words.
std::string OrderLock::Words(const char* lock) const {
  if (lock)
    for (size_t i = 0; i < locks.size() && i < lockedKeys.size(); ++i)
      if (locks[i] == lock) return Localized(lockedKeys[i]);
  return Localized(openKey);
}

void OrderLock::Update() {
  const char* lock = Military::main ? Military::main->LockOf(unit) : nullptr;
  SetText(caption, Words(lock));
  if (caption) {
    caption->color = lock ? lockedTextColor : openTextColor;
    const float size = lock ? lockedFontSize : openFontSize;
    // A caption's size may make it a title that a banner keeps clear of.
    if (caption->fontSize != size) scene().LayoutChanged();
    caption->fontSize = size;
  }
  // Both sprites have to be set, so that a picture changed to one look can be changed back.
  if (look && lockedSprite && openSprite) look->sprite = lock ? lockedSprite : openSprite;
}

}  // namespace tl
