/*
 * Turns the stored control keys into a vehicle's steering flags. The checks are separate ifs, so
 * when several keys read 1 the last one decides: SteeringWheel and Tilt both at 1 end with tilt on
 * and the wheel off.
 */
#include "game/route/SteeringScheme.h"

#include "engine/vehicle/VehicleController.h"
#include "platform/PreferenceStore.h"

void SteeringScheme::ApplyStored(platform::PreferenceStore& store, engine::VehicleController& car) {
  if (store.ReadInt("SteeringWheel") == 1) {
    car.SetSteeringWheelInput(true);
    car.SetTiltInput(false);
  }
  if (store.ReadInt("Tilt") == 1) {
    car.SetSteeringWheelInput(false);
    car.SetTiltInput(true);
  }
  if (store.ReadInt("Buttons") == 1) {
    car.SetSteeringWheelInput(false);
    car.SetTiltInput(false);
  }
}
