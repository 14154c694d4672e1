/*
 * Checks how stored steering choices become the two input flags of a vehicle controller, where
 * both flags off means buttons. Each row gets a fresh engine, bus and store, so no key or flag
 * carries over.
 */
#include "game/route/SteeringScheme.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/vehicle/VehicleController.h"
#include "platform/MemoryPreferenceStore.h"

TEST(SteeringScheme, StoredSchemeSetsTheFlagsInOrderAndAbsentKeysChangeNothing) {
  struct Case {
    const char* what;
    int wheel, tilt, buttons;  // stored values; -1 absent
    bool startWheel, startTilt;
    bool wheelOn, tiltOn;
  };
  // The first three rows start with both flags opposite to the result, so each flag has to be
  // written.
  const Case cases[] = {
      {"steering wheel", 1, 0, 0, false, true, true, false},
      {"tilt", 0, 1, 0, true, false, false, true},
      {"buttons", 0, 0, 1, true, true, false, false},
      {"menu defaults: only the wheel key written", 1, -1, -1, false, false, true, false},
      {"no keys: the scene's flags stay", -1, -1, -1, false, true, false, true},
      {"a key not 1 changes nothing", 2, 0, 0, false, true, false, true},
      {"later keys win", 1, 1, 0, true, false, false, true},
      {"all three: buttons last", 1, 1, 1, true, false, false, false},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    auto& car = engine.ActiveScene().CreateObject("Bus").AddComponent<engine::VehicleController>();
    car.SetSteeringWheelInput(c.startWheel);
    car.SetTiltInput(c.startTilt);
    platform::MemoryPreferenceStore store;
    // Trace of 1, 1, 0: the wheel key gives wheel on and tilt off, then the tilt key reverses
    // both, and the 0 for buttons changes nothing.
    if (c.wheel >= 0) store.WriteInt("SteeringWheel", c.wheel);
    if (c.tilt >= 0) store.WriteInt("Tilt", c.tilt);
    if (c.buttons >= 0) store.WriteInt("Buttons", c.buttons);
    SteeringScheme::ApplyStored(store, car);
    EXPECT_EQ(car.SteeringWheelInput(), c.wheelOn) << c.what;
    EXPECT_EQ(car.TiltInput(), c.tiltOn) << c.what;
  }
}
