#pragma once
// The graphics layer on a recording renderer, for loaders and scenes that bind and draw.

#include "support/RecordingRenderer.h"
