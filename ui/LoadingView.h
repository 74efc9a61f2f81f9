#pragma once
// The loading cover: a full-screen picture of the sea area being entered, shown at once when a
// sea scene starts and faded out when the main screen is ready; the sea map fades it in before
// it changes the scene.
#include <memory>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/ViewBase.h"

class LoadingView : public ViewBase, public eng::InstanceSlot<LoadingView> {
public:
    // One cover per sea area, index 0 first. An index without a picture keeps the current one.
    std::vector<std::shared_ptr<eng::Sprite>> sps;
    eng::Ref<eng::Image> image;

    void Awake() override;
    void OnDestroy() override;

    // Instant cover with the picture of area `index`.
    void Show(int index);
    // Fading cover with the picture of area `index`.
    void ShowWithAlpha(int index);
    // Fades the cover out.
    void Hide();

private:
    void ChoosePicture(int index);
};
