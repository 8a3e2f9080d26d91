#include "game/profile/SpecialOffers.h"

void SpecialOffers::Update() {}
