/*
 * Checks that named textures are made on demand, uploaded once and then answered from memory.
 * SceneTextures sends pixels through an upload callback and keeps the id it returns; a negative id
 * means failure and is not kept. A fake device stands behind the callback, so the tests can count
 * uploads and look at the pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/render/SceneTextures.h"
#include "game/hud/SteeringControlsDisplay.h"

using app::SceneTextures;
using app::TexturePixels;

namespace {

// Stands in for the graphics device: records what was uploaded and gives ids in order.
struct FakeDevice {
  std::vector<TexturePixels> uploads;
  bool fail = false;
  // The callback captures this, so the device must outlive the SceneTextures that holds it and
  // must not be moved.
  SceneTextures::Upload Upload() {
    return [this](const TexturePixels& t) {
      if (fail) return -1;
      uploads.push_back(t);
      // The id is the index into uploads, so the first texture gets 0 and a test can find its
      // pixels by id.
      return static_cast<int>(uploads.size()) - 1;
    };
  }
};

}  // namespace

TEST(SceneTextures, ATextureIsMadeOnlyWhenFirstAskedForAndOnlyOnce) {
  FakeDevice device;
  SceneTextures textures(device.Upload());
  EXPECT_TRUE(device.uploads.empty());  // nothing before a scene asks
  const int road = textures.Id("Road");
  ASSERT_GE(road, 0);
  EXPECT_EQ(textures.Id("Road"), road);
  const int wheel = textures.Id("SteeringWheel0");
  EXPECT_NE(wheel, road);
  EXPECT_EQ(device.uploads.size(), 2u);
  EXPECT_EQ(textures.MadeCount(), 2u);
  // The right pixels went up: the wheel's frame is the icon size, and sizes match the byte count.
  const TexturePixels& w = device.uploads[static_cast<std::size_t>(wheel)];
  EXPECT_EQ(w.width, 128);
  for (const TexturePixels& t : device.uploads)
    EXPECT_EQ(t.rgba.size(), static_cast<std::size_t>(t.width * t.height * 4));
}

TEST(SceneTextures, AnUnknownNameIsMinusOneAndAFailedUploadIsTriedAgain) {
  FakeDevice device;
  SceneTextures textures(device.Upload());
  EXPECT_EQ(textures.Id("NoSuchTexture"), -1);
  EXPECT_EQ(textures.Id(""), -1);
  EXPECT_TRUE(device.uploads.empty());
  device.fail = true;
  EXPECT_EQ(textures.Id("Grass"), -1);
  EXPECT_EQ(textures.MadeCount(), 0u);
  device.fail = false;
  // Id 0 proves two things: the failure was not remembered, and the failed attempt left no entry
  // in uploads.
  EXPECT_EQ(textures.Id("Grass"), 0);
}

TEST(SceneTextures, EveryNameTheInterfaceAndTheStreetsUseCanBeMadeAndCreateAllMakesEachOnce) {
  FakeDevice device;
  SceneTextures textures(device.Upload());
  const std::vector<std::string> names = textures.Names();
  std::vector<std::string> wanted = {"BusPaint", "Road",         "Grass",     "Asphalt",       "Paving",
                                     "Facade",   "OfficeFacade", "Shopfront", "StopSign",      "HappyMood",
                                     "FearMood", "AngryMood",    "CashIcon",  "PassengerIcon", "TitleBus"};
  for (int k = 0; k < SteeringControlsDisplay::kWheelFrames; ++k)
    wanted.push_back("SteeringWheel" + std::to_string(k));
  for (const std::string& name : wanted) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  // Facade is made before CreateAll, so a total equal to the number of names shows that it was not
  // uploaded a second time.
  textures.Id("Facade");
  textures.CreateAll();
  EXPECT_EQ(device.uploads.size(), names.size());
  EXPECT_EQ(textures.MadeCount(), names.size());
}
