/*
 * Moves the picture's texture rectangle by speed each frame and keeps its width and height.
 */
#include "fishing/RawUVAnim.h"

#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "fishing/MaterialAnim.h"

void RawUVAnim::LateUpdate() {
    uvOffset = MaterialAnim::Advance(uvOffset, speed, eng::Time::deltaTime());
    if (eng::RawImage* raw = img.Get()) raw->uvRect = {uvOffset.x, uvOffset.y, raw->uvRect.width, raw->uvRect.height};
}
