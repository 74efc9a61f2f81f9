#pragma once
// The configuration loader: a component that survives scene changes (a second copy destroys itself)
// and loads the tables of a sea area one per frame, so the loading screen stays responsive.
#include <functional>
#include <string>

#include "data/ConfigTables.h"
#include "engine/time/Routine.h"
#include "engine/core/Singleton.h"

class ConfigInit : public eng::PersistentSingleton<ConfigInit>, public ConfigTables {
public:
    // Text of a table by resource path ("csv/0/FishConfig"); empty when there is none.
    using TextSource = std::function<std::string(const std::string& path)>;

    void Awake() override;

    // Makes `area` the current sea area and reloads every table: one per frame, shared tables from
    // "def", then 0.1 s later `call` (may be empty). A new Init during a load restarts it, and only the
    // newest `call` runs.
    void Init(int area, std::function<void()> call);
    bool IsLoading() const { return isLoading_; }
    // The area whose tables are loaded or being loaded.
    int Area() const { return area_; }

    // The table text for `name` in the current area's folder (or "def").
    std::string LoadAssets(const std::string& name) const;
    // Where table texts come from; the game's assets unless a test hands in its own.
    void SetTextSource(TextSource source) { textSource_ = std::move(source); }

    // Completion action of the load in progress.
    std::function<void()> callback;

private:
    eng::Routine LoadCfg();

    eng::RoutineHandle loading_;
    bool isLoading_ = false;
    TextSource textSource_;
    int area_ = 0;
};
