#pragma once
// Holder of the open id (the player identity that names the save files) and the cloud-save switch.
#include <string>

class ServerAsk {
public:
    static ServerAsk& single();

    bool SERVER_OPEN = false;

    const std::string& OpenId() const { return openId_; }
    void SetOpenId(std::string id);

private:
    std::string openId_ = "local";
};
