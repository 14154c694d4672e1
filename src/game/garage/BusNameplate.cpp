/*
 * Copies the garage's current selection into two labels each frame, by polling, so StoreManager
 * need not notify it of changes.
 */
#include "game/garage/BusNameplate.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/garage/StoreManager.h"

namespace {

// A negative index or one past the end gives null, which the callers turn into an empty line.
template <class T>
const T* At(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

void BusNameplate::OnFrame() {
  const int bus = StoreManager::currentBusNum;
  if (busLabel != nullptr) {
    const std::string* name = At(busNames, bus);
    busLabel->SetValue(name != nullptr ? *name : std::string());
  }
  if (colourLabel == nullptr || store == nullptr) return;
  const bool painting = store->TextureSelectionBar != nullptr && store->TextureSelectionBar->ActiveSelf();
  const std::vector<std::string>* names = At(colourNames, bus);
  // Colour number 1 reads position 0; number 0 becomes -1, for which At returns null.
  const std::string* colour = names != nullptr ? At(*names, store->savedColorValue - 1) : nullptr;
  colourLabel->SetValue(painting && colour != nullptr ? *colour : std::string());
}
