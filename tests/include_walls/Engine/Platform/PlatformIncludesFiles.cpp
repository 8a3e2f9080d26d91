// Read as a platform file: the file system, a floor above the platform, is refused.
#include "Engine/Files/FileRead.h"
