#include "fishing/Hook.h"

void Hook::HookIn() {}
void Hook::HookBack() {}
void Hook::ShowCollider(bool) {}
void Hook::OnTriggerEnter2D(eng::Collider2D*) {}
