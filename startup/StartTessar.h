#pragma once
// The Android channel build's start-up variant: starts the channel SDK when created, logs in
// through the channel, loads the saves the channel keeps (the shared record and the area's) and
// enters the area; from then on every local save is also uploaded to the channel's archive.
// A failed login shows the error in the retry dialog, whose button logs in again.
#include <string>

#include "startup/IStart.h"

class StartTessar : public IStart {
public:
    void Awake() override;
    void OnDestroy() override;
    void StartLogin(StartLoading* start) override;

    // Called when the channel login ends (also by name from the Android side).
    void LoginSuccess(const std::string& openId);
    void LoginFailed(const std::string& err);

private:
    void Login();
};
