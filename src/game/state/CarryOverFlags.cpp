/*
 * Sets the static fields that carry choices between scenes back to false, 0 or empty text. Statics
 * outlive a scene, so a field left out here would keep its value from one test to the next.
 */
#include "game/state/CarryOverFlags.h"

#include "game/garage/StoreManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/CityToCityLevels.h"
#include "game/levelselect/ParkingLevel.h"
#include "game/levelselect/WithInCityLevels.h"
#include "game/menu/MenuManager.h"

void CarryOverFlags::ResetToLaunchValues() {
  MenuManager::modeName.clear();
  MenuManager::garagebol = false;
  MenuManager::Parking = false;
  StoreManager::GaragetoMenu = false;
  StoreManager::currentBusNum = 0;
  StoreManager::selectedBus = 0;
  CityLevels::CityLoadedLevel = 0;
  CityLevels::WithinCityLoadLevel = 0;
  CityToCityLevels::cityTocitybol = false;
  ParkingLevel::loadedlevel = 0;
  WithInCityLevels::withInCityBol = false;
}
