#pragma once
// The dialog service's tree: an overlay canvas above every screen with the modal dialog, the busy
// overlay and the two tip templates. Registered as templates:
//   "prefab/ui/Tips"         the whole service (a root object carrying Tips)
//   "prefab/ui/Tip"          a plain floating tip
//   "prefab/ui/TipActivity"  the activity tip (rich text on a festive ribbon)
namespace eng {
class GameObject;
}

namespace TipsPrefab {

constexpr char kPath[] = "prefab/ui/Tips";
constexpr char kTipPath[] = "prefab/ui/Tip";
constexpr char kTipActivityPath[] = "prefab/ui/TipActivity";
// Above every screen's canvas.
constexpr int kSortingOrder = 1000;

void Register();
// Registers when needed and builds the service as a root object of the active scene (it moves
// itself to the persistent scene, or removes itself when a service exists already).
eng::GameObject* Create();

}  // namespace TipsPrefab
