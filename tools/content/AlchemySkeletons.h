#pragma once
// The alchemy skeleton "alchemy_elements": one skin "ae_" + name per element of the table kept
// equal to content/elements.desc, each element its own shape and colour on the page
// "alchemy_elements.png", the element states and the alchemy effects.

#include "SkeletonParts.h"

#include <string>
#include <vector>

namespace Content
{

// The element names in their order, "none" first; the data check holds content/elements.desc to
// the skins made from them.
const std::vector<std::string>& AlchemyElementNames();

void AddAlchemySkeletons(std::vector<Sample>& samples);

} // namespace Content
