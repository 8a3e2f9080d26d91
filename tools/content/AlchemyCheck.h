#pragma once
// Checks the alchemy data of the built data folder: the element list, a skin, a picture and a
// name for every element, reactions and levels that name known elements, tasks the field can
// feed and finish on their level, the five flight paths, and the alchemy level files.

#include "DataFolder.h"

#include <string>

namespace Content
{

// False with a message on the first fault.
bool CheckAlchemyData(const DataFolder& data, std::string& error);

} // namespace Content
