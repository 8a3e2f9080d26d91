#include "game/board/BaseField.h"

BaseField* TheField = nullptr;
