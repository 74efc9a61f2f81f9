/*
 * Keeps one flag per custom advert block, holding the last value asked for. The flags are shared
 * by the whole process and start false; nothing is drawn here.
 */
#include "sdk/ads/AdDisplayManager.h"

namespace {
bool g_main = false;
bool g_corner = false;
bool g_long = false;
}  // namespace

void AdDisplayManager::ShowMainCustomAd(bool isShow) {
    g_main = isShow;
}
void AdDisplayManager::ShowCornerCustomAd(bool isShow) {
    g_corner = isShow;
}
void AdDisplayManager::ShowLongCustomAd(bool isShow) {
    g_long = isShow;
}

bool AdDisplayManager::MainCustomAdShown() {
    return g_main;
}
bool AdDisplayManager::CornerCustomAdShown() {
    return g_corner;
}
bool AdDisplayManager::LongCustomAdShown() {
    return g_long;
}

void AdDisplayManager::ResetForTests() {
    g_main = g_corner = g_long = false;
}
