/*
 * Defines the one purchase context that the whole program shares.
 */
#include "game/profile/PurchaseContext.h"

PurchaseContext ThePurchaseContext;
