// Read as a game file: GLEW from the system folder.
#include <GL/glew.h>
