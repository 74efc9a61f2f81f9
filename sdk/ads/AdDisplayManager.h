#pragma once
// Hook points at which views show and hide the custom advert blocks: the main screen's block, a
// corner block and a long block. The Android (and desktop) build shows no custom blocks, so the
// calls only remember what was asked, for a host implementation to follow.
class AdDisplayManager {
public:
    static void ShowMainCustomAd(bool isShow);
    static void ShowCornerCustomAd(bool isShow);
    static void ShowLongCustomAd(bool isShow);

    // What the views last asked for each block.
    static bool MainCustomAdShown();
    static bool CornerCustomAdShown();
    static bool LongCustomAdShown();
    static void ResetForTests();
};
