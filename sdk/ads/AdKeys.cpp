/*
 * Prints slot keys counting from one, so value 0 gives "key1".
 */
#include "sdk/ads/AdKeys.h"

std::string AdKeyName(AdKeys key) {
    int value = static_cast<int>(key);
    if (value < 0 || value > 9) return "key?";
    return "key" + std::to_string(value + 1);
}
