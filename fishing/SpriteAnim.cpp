/*
 * Plays the named frame animations of one object. Start and PlayAnim pick an animation and draw
 * its first frame. LateUpdate then counts down and draws the next through ShowFrame, looping or
 * hiding the object after the last.
 */
#include "fishing/SpriteAnim.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void SpriteAnim::Start() {
    PlayAnim(nowName);
}

void SpriteAnim::PlayAnim(const std::string& name) {
    _speed = 0;
    index = 0;
    nowAnim = nullptr;
    for (const AnimSprite& a : anims) {
        if (a.name == name) {
            // Points into `anims`, so changing that vector requires another PlayAnim before the
            // next update.
            nowAnim = &a;
            break;
        }
    }
    if (!nowAnim) {
        eng::Log::Error("没有找到动画：" + name);
        return;
    }
    ShowFrame(0);
}

void SpriteAnim::ShowFrame(int frame) {
    if (!nowAnim || frame < 0 || frame >= static_cast<int>(nowAnim->sprites.size())) return;
    const auto& sprite = nowAnim->sprites[static_cast<size_t>(frame)];
    if (!sprite) return;
    if (icon) icon->SetSprite(sprite);
    if (iconUI) iconUI->sprite = sprite;
}

void SpriteAnim::LateUpdate() {
    if (nowName.empty() || !nowAnim || nowAnim->speed <= 0 || nowAnim->sprites.empty()) return;
    _speed -= eng::Time::deltaTime();
    if (_speed > 0) return;
    _speed = nowAnim->speed;
    const int count = static_cast<int>(nowAnim->sprites.size());
    // A play-once animation of three frames leaves index at 3, so its last frame gets its full
    // time before the object hides.
    if (index < count) {
        ShowFrame(index);
        ++index;
        if (index >= count && !nowAnim->finishHide) index = 0;
        return;
    }
    // Past the last frame of a play-once animation: hide, ready to start again when shown.
    index = 0;
    gameObject()->SetActive(false);
    ShowFrame(0);
}
