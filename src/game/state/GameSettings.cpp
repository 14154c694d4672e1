/*
 * Fills in missing preference keys and reads a setting as on only at the value 1. Music and Sound
 * are tested for presence, not value, so a stored 0 survives the default pass.
 */
#include "game/state/GameSettings.h"

#include "platform/PreferenceStore.h"

GameSettings::Written GameSettings::WriteDefaults(platform::PreferenceStore& store) {
  Written w;
  if (!store.HasKey(kMusic)) {
    store.WriteInt(kMusic, 1);
    w.music = true;
  }
  if (!store.HasKey(kSound)) {
    store.WriteInt(kSound, 1);
    w.sound = true;
  }
  // One absent key of the three is enough, and any stored SteeringWheel value is then replaced by
  // 1.
  if (!store.HasKey(kSteeringWheel) || !store.HasKey(kTilt) || !store.HasKey(kButtons)) {
    store.WriteInt(kSteeringWheel, 1);
    store.WriteInt(kControlCount, 1);
    w.controls = true;
  }
  if (!store.HasKey(kLow) || !store.HasKey(kMedium) || !store.HasKey(kHigh)) {
    store.WriteInt(kHigh, 1);
    store.WriteInt(kQualityCount, 3);
    w.quality = true;
  }
  return w;
}

bool GameSettings::IsOn(platform::PreferenceStore& store, const char* key) {
  return store.ReadInt(key) == 1;
}

bool GameSettings::IsOn(platform::PreferenceStore* store, const char* key) {
  return store != nullptr && IsOn(*store, key);
}
