/*
 * Translates between variant names and enum values, holds the choice for the process and attaches
 * the matching start component to a game object. Choosing attaches nothing: Add takes its variant
 * as an argument and does not look at the stored choice. A new variant has to be entered in the
 * enum, the name table, the string in Names and the switch in Add, which are kept in step by hand.
 */
#include "startup/StartVariants.h"

#include <utility>

#include "startup/StartCloudSave.h"
#include "startup/StartNormal.h"
#include "startup/StartPF.h"
#include "startup/StartTessar.h"
#include "engine/core/Object.h"

namespace {
StartVariant g_chosen = StartVariant::Local;

// Every enumerator has one row and no name repeats, so Parse(Name(v)) gives v back.
const std::pair<StartVariant, const char*> kNames[] = {
    {StartVariant::Local, "local"},   {StartVariant::PFWX, "pfwx"},
    {StartVariant::PFTT, "pftt"},     {StartVariant::PFKS, "pfks"},
    {StartVariant::Wechat, "wechat"}, {StartVariant::WechatBelvane, "wechat-belvane"},
    {StartVariant::Tiktok, "tiktok"}, {StartVariant::TiktokBelvane, "tiktok-belvane"},
    {StartVariant::Tessar, "tessar"},
};
}  // namespace

// The match is exact and case-sensitive: "pfwx" gives PFWX, while "PFWX" gives nullopt.
std::optional<StartVariant> StartVariants::Parse(const std::string& name) {
    for (const auto& [v, n] : kNames)
        if (name == n) return v;
    return std::nullopt;
}

std::string StartVariants::Name(StartVariant variant) {
    for (const auto& [v, n] : kNames)
        if (v == variant) return n;
    // Reached only by a value without a row in the table, such as one cast from an integer.
    return "local";
}

const char* StartVariants::Names() {
    return "local|pfwx|pftt|pfks|wechat|wechat-belvane|tiktok|tiktok-belvane|tessar";
}

StartVariant StartVariants::Chosen() {
    return g_chosen;
}

void StartVariants::Choose(StartVariant variant) {
    g_chosen = variant;
}

// A variant not listed here counts as having no cloud save, so a new one that has it must be
// added.
bool StartVariants::UsesCloudSave(StartVariant v) {
    return v == StartVariant::Wechat || v == StartVariant::WechatBelvane || v == StartVariant::Tiktok ||
           v == StartVariant::TiktokBelvane;
}

IStart* StartVariants::Add(eng::GameObject* loading, StartVariant variant) {
    switch (variant) {
        case StartVariant::Local:
            return loading->AddComponent<StartNormal>();
        case StartVariant::PFWX:
            return loading->AddComponent<StartPFWX>();
        case StartVariant::PFTT:
            return loading->AddComponent<StartPFTT>();
        case StartVariant::PFKS:
            return loading->AddComponent<StartPFKSWASM>();
        case StartVariant::Wechat:
            return loading->AddComponent<StartWechat>();
        case StartVariant::WechatBelvane:
            return loading->AddComponent<StartWechatBelvane>();
        case StartVariant::Tiktok:
            return loading->AddComponent<StartTiktok>();
        case StartVariant::TiktokBelvane:
            return loading->AddComponent<StartTTBelvane>();
        case StartVariant::Tessar:
            return loading->AddComponent<StartTessar>();
    }
    // All enumerators return above, so this serves only values from outside the enum. Leaving out
    // a default label lets a compiler warn when an enumerator has no case.
    return loading->AddComponent<StartNormal>();
}
