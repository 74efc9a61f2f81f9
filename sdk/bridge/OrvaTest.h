#pragma once
// Developer test panel of the publisher SDK: starts the SDK, logs in, and offers one button per
// SDK call; each answer is written to the log and into the message line.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class OrvaTest : public eng::Component {
public:
    // The operator's game id; the shipped text is a placeholder (an id without "_" is refused).
    std::string gid = "运营提供的gid";
    eng::Ref<eng::GameObject> listView;  // the buttons' container
    eng::Ref<eng::Text> text;            // the message line

    static constexpr const char* kStartedReport =
        "已开始上报，上报类API不返回结果，可以打开日志查看网络请求信息。";

    void Start() override;
    void ShowMsg(const std::string& msg);
    // The buttons, in their order (after a login).
    void BuildButtons();
};
