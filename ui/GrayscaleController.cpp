/*
 * Greys a picture through a material made on the first call with an image set; later calls only
 * change its parameter.
 */
#include "ui/GrayscaleController.h"

void GrayscaleController::Start() {
    if (startGrey) SetGrayscale(1);
}

void GrayscaleController::SetGrayscale(float scale) {
    if (image && !instance_) {
        instance_ = material ? material->Clone() : eng::Material::Create(kShader);
        image->material = instance_;
    }
    if (instance_) instance_->SetFloat(kGrayScale, eng::Clamp01(scale));
}
