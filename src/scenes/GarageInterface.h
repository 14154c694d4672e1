#pragma once

namespace engine {
class Scene;
}
class StoreManager;

/// The garage's on-screen interface, laid out for 1280 × 720 and anchored to the screen's edges,
/// every control bound to its StoreManager operation:
///  - top: the back controls (left), the bus's name (centre), the cash (right);
///  - the carousel's previous and next buttons at the middle of the left and right edges;
///  - the bus bar along the bottom: PAINT, and SELECT for an owned bus or BUY with its price;
///  - the colour bar in its place while painting: five paint swatches with the marker of the one
///    previewed, the paint's name, and CHOOSE for an owned paint or BUY with its price;
///  - the not-enough-cash window, the parking level list and the loading panel.
class GarageInterface {
 public:
  /// Builds "GarageUI" and fills store's interface fields.
  static void Build(engine::Scene& scene, StoreManager& store);
};
