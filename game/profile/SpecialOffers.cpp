#include "game/profile/SpecialOffers.h"

void SpecialOffers::Update() {}
void SpecialOffers::OnLevelPassed() {}
void SpecialOffers::OnLevelFailed() {}
