/*
 * Sends a scene opened without its loaders back to scene 0, and creates a hidden copy of each
 * preload template.
 */
#include "core/GameCheck.h"

#include "data/ConfigInit.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

void GameCheck::Awake() {
    // Opened without the loading sequence: start from the beginning.
    if (!ConfigInit::Instance()) eng::SceneManager::LoadScene(0);
}

void GameCheck::Start() {
    if (!preloads.empty()) StartCoroutine(Preload());
}

eng::Routine GameCheck::Preload() {
    co_await eng::Seconds{0.1f};
    for (const eng::Template* t : preloads) {
        if (!t) continue;
        eng::GameObject* copy = eng::Instantiate(*t, gameObject());
        copy->SetActive(false);
        // One copy per frame spreads the cost instead of causing one long frame.
        co_await eng::EndOfFrame{};
    }
}
