// Read as a platform file: an engine header above the platform, angled, is refused too.
#include <Engine/Core/StringUtils.h>
