#pragma once
// The start-up variants of the publisher SDK on the mini-game hosts: StartPFWX (WeChat),
// StartPFTT (Douyin), StartPFKSWASM (Kuaishou), identical apart from the host login they call on
// the SDK bridge. The login, then GetOrvaData: the SDK's user data (bar 0.7, "获取游戏数据.."),
// kept in the bridge's `serverData`; the shared record from its "union" entry and the area's
// record from the area's entry, then into the area. From then on every local save is also stored
// in the SDK's user data. A failed login shows "登录失败", a failed read "读取存档失败"; each
// button repeats only its own step.
#include "startup/IStart.h"

class StartPF : public IStart {
public:
    void StartLogin(StartLoading* start) override;
    void GetOrvaData();

protected:
    enum class Host { WeChat, Douyin, Kuaishou };
    virtual Host LoginHost() const = 0;

private:
    void Loaded();
};

class StartPFWX : public StartPF {
protected:
    Host LoginHost() const override { return Host::WeChat; }
};

class StartPFTT : public StartPF {
protected:
    Host LoginHost() const override { return Host::Douyin; }
};

class StartPFKSWASM : public StartPF {
protected:
    Host LoginHost() const override { return Host::Kuaishou; }
};
