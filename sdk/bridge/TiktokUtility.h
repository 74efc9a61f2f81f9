#pragma once
// Game-side face of the Douyin host extras: shortcut, rank lists, feed subscription, launch
// options and new versions. Without a Douyin host (the Android build) each operation does
// nothing and no callback runs; the rank list operations still form the list's name. In the
// Douyin host (the stand-in) the shortcut and the feed calls go to it and its answers call back.
#include <functional>
#include <string>

class TiktokUtility {
public:
    static void TTAddShortcut(const std::function<void()>& callback);
    static bool CanAddShortcut();
    static void CheckAddShortcut(const std::function<void(bool)>& callback);
    // Reports the week's coins to the host's weekly ranking of the current sea area.
    static void SetRankListMoney(int count);
    static void GetRankListMoney();
    static void SetRankListScale(int count);
    static void GetRankListScale();
    static void RequestFeed(const std::function<void()>& success, const std::function<void()>& failed);
    static void CheckFeedSubscribeStatus(const std::function<void(bool)>& success,
                                         const std::function<void()>& failed);
    static void OnFeedStatusChange();
    static void OffFeedStatusChange();
    static void Read_LaunchOption();
    static void ReportScene();
    static void CheckNewVersion();

    // "海域" + the current sea area number: the rank list's name.
    static std::string RankListName();
    // The last values formed (tests): the coins and the list name.
    static int LastRankListMoney();
    static const std::string& LastRankListName();
};
