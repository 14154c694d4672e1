#pragma once

/// Names of the on-screen accelerator and brake pedals of the driving HUD. They press while a
/// finger (or the pointer) holds them and carry no operation of their own: the front end reads
/// which pedal is held, as it does for the steering buttons.
struct TouchPedals {
  static constexpr const char* kAcceleratorName = "AcceleratorPedal";
  static constexpr const char* kBrakeName = "BrakePedal";
};
