/*
 * Writes the account id into its text once, at start.
 */
#include "fishing/InfoUI.h"

#include "data/ServerAsk.h"
#include "engine/ui/Text.h"

void InfoUI::Start() {
    if (eng::Text* t = textOpenId.Get()) t->SetText(ServerAsk::single().OpenId());
}
