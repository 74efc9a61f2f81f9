#pragma once
// The start-up variants of the publisher SDK (mini-game hosts): StartPFWX (WeChat), StartPFTT
// (Douyin), StartPFKSWASM (Kuaishou). Their steps arrive with the SDK bridge.
#include "core/IStart.h"

class StartPF : public IStart {};
class StartPFWX : public StartPF {};
class StartPFTT : public StartPF {};
class StartPFKSWASM : public StartPF {};
