#include "game/state/StoredProgress.h"

#include "platform/PreferenceStore.h"

bool StoredProgress::Advance(platform::PreferenceStore& store, const std::string& key, int levelNumber) {
  int v = store.ReadInt(key);
  if (levelNumber != v + 1) return false;
  store.WriteInt(key, v + 1);
  return true;
}

int StoredProgress::Credit(platform::PreferenceStore& store, int amount) {
  int total = store.ReadInt(kCash) + amount;
  store.WriteInt(kCash, total);
  return total;
}

bool StoredProgress::Spend(platform::PreferenceStore& store, int price) {
  int cash = store.ReadInt(kCash);
  if (cash < price) return false;
  store.WriteInt(kCash, cash - price);
  return true;
}

bool StoredProgress::IsOpen(platform::PreferenceStore& store, const std::string& key, int levelNumber) {
  return levelNumber <= store.ReadInt(key) + 1;
}
