#pragma once
// The customer at the feeding spot of a sea scene: the customer manager with its anchors (the
// model's place beside the bow, the throwing point at the player's hands) and its hookup to the
// main screen and the player figure.
#include "scenes/SeaSceneParts.h"

class CustomerManager;

namespace CustomerSpot {

// Needs the boat and, for the hookup, the main screen already built.
CustomerManager* Build(eng::Scene& scene, const SeaSceneParts::Boat& boat);

}  // namespace CustomerSpot
