/*
 * Copies the values of one description block into the item, one lookup per field.
 */
#include "game/profile/CrossPromoItem.h"

void CrossPromoItem::Read(const Engine::DescNode& block)
{
    block.GetString("Icon", Icon);
    block.GetString("IconHL", IconHL);
    block.GetInt("Chance", Chance);
    block.GetString("URL", URL);
    block.GetInt("AppId", AppId);
}
