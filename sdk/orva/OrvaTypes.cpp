/*
 * Turns the game's LoginData into a JSON object with keys in the order written.
 */
#include "sdk/orva/OrvaTypes.h"

namespace Korvex {

Json ToJson(const LoginData& d) {
    return Json{{"userId", d.userId}, {"openId", d.openId},   {"abTest", d.abTest}, {"nickname", d.nickname},
                {"avatar", d.avatar}, {"regTime", d.regTime}, {"isTest", d.isTest}};
}

}  // namespace Korvex
