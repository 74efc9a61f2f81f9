#pragma once
// Greys a picture out (locked or unavailable items) through the "_GrayScale" parameter of its own
// copy of the grey-scale material, so greying one picture never greys another that shares the
// template.
#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"

class GrayscaleController : public eng::Component {
public:
    static constexpr char kGrayScale[] = "_GrayScale";
    static constexpr char kShader[] = "Custom/GrayScale";

    // Scene content.
    eng::Ref<eng::Image> image;
    std::shared_ptr<eng::Material> material;  // the template; a plain grey-scale look when null
    bool startGrey = false;

    void Start() override;

    // 0 full colour … 1 grey; clamped to that range.
    void SetGrayscale(float scale);

    // The picture's own copy (null before the first SetGrayscale).
    const std::shared_ptr<eng::Material>& materialInstance() const { return instance_; }

private:
    std::shared_ptr<eng::Material> instance_;
};
