/*
 * Runs each load as a coroutine: Init records the area and callback, then LoadCfg fetches and
 * parses one table per frame and reports completion.
 */
#include "data/ConfigInit.h"

#include "base/EngineLocalPlatform.h"
#include "base/SeaArea.h"
#include "engine/core/Log.h"

void ConfigInit::Awake() {
    ClaimSingleton();
}

void ConfigInit::Init(int area, std::function<void()> call) {
    eng::Log::Info("开始加载配置文件");
    area_ = area;
    SeaArea::current = area;
    callback = std::move(call);
    // The older run is stopped first, else two coroutines would interleave their tables.
    if (isLoading_) StopCoroutine(loading_);
    isLoading_ = true;
    loading_ = StartCoroutine(LoadCfg());
}

std::string ConfigInit::LoadAssets(const std::string& name) const {
    std::string path = AssetPath(name, area_);
    if (textSource_) return textSource_(path);
    std::optional<std::string> text = EngineLocalPlatform::Shared().LoadTextAsset(path);
    if (!text) eng::Log::Errorf("没有找到配置表资源:{0}", path);
    return text.value_or(std::string());
}

eng::Routine ConfigInit::LoadCfg() {
    const std::vector<std::string>& order = LoadOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        LoadTable(order[i], LoadAssets(order[i]));
        if (i + 1 < order.size()) co_await eng::EndOfFrame{};
    }
    co_await eng::Seconds{0.1f};
    isLoading_ = false;
    eng::Log::Info("配置表初始化完成！");
    // Moved out and cleared before the call, so a callback that starts another Init does not get
    // its new callback wiped.
    std::function<void()> call = std::move(callback);
    callback = nullptr;
    if (call) call();
}
