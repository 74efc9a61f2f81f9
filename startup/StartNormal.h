#pragma once
// The local start-up variant: no login, no cloud save, open id "local".
#include "startup/IStart.h"

class StartNormal : public IStart {
public:
    void StartLogin(StartLoading* start) override;
};
