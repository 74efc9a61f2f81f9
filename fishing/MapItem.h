#pragma once
// One sea area on the sea map: its name, the selection ring that pulses while chosen, and the
// grey look with a lock while the area is closed.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class GrayscaleController;

class MapItem : public eng::Component {
public:
    eng::Ref<eng::GameObject> selectObj;
    eng::Ref<GrayscaleController> grayscaleController;
    eng::Ref<eng::GameObject> lockObj;
    eng::Ref<eng::Text> txtName;
    std::function<void()> clickAction;

    void OnDestroy() override;
    void SetName(const std::string& name);
    void SetSelect(bool select);
    void SetLocked(bool locked);
    void ClickItem();
    bool Locked() const { return locked_; }

private:
    bool locked_ = false;
};
