// Read as a board file: a relative path into play is refused as well.
#include "../play/Tutorials.h"
