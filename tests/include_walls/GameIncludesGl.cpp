// Read as a game file: the GL header of the system folder.
#include <GL/gl.h>
