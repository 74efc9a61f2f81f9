#pragma once
// The four-step tutorial pointer on the boat. The step survives restarts in the stored setting
// "TouristKey"; steps advance strictly in order. Tourist::Instance() is the latest one.
#include <map>
#include <string>

#include "engine/core/Singleton.h"

class Tourist : public eng::LatestInstance<Tourist> {
public:
    static constexpr char TouristKey[] = "TouristKey";
    static constexpr int kFinished = 5;

    // Scene content: the pointers of steps 1 to 4.
    eng::Ref<eng::GameObject> part1, part2, part3, part4;

    int nowIndex = 1;
    const std::map<int, std::string> tutorialDict{
        {1, "指引钓鱼"}, {2, "指引刮鱼"}, {3, "指引喂顾客"}, {4, "指引强化道具"}};

    void Start() override;

    int GetIndex() const { return nowIndex; }
    // Only the current step advances (and is stored at once); any other index does nothing.
    void SetIndex(int index);
    void RefreshIndex();
};
