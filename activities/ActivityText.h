#pragma once
// The activity windows' own texts. The game's texts are Chinese and fixed; each has a key in the
// localisation table for the other languages, and the Chinese text stands when the key is missing.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace ActivityText {

// The text of `key` in the language in use, `chinese` when the table has none.
std::string Get(const char* key, const char* chinese);
// The same with {0}, {1}… filled in.
std::string Fill(const char* key, const char* chinese, const std::vector<std::string>& values);

// Floating tips of the dialog service (nothing when it is absent).
void Tip(const std::string& text);
void ActivityTip(const std::string& text);

void SetText(const eng::Ref<eng::Text>& label, const std::string& text);
void SetActive(const eng::Ref<eng::GameObject>& obj, bool active);

}  // namespace ActivityText
