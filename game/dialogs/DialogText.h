#pragma once
// Texts the dialogs draw from their layout rects.

#include <cstddef>
#include <string>

class BaseScene;

// The smallest of min(rect height / text height, rect width / text width) over the texts of the
// keys in their rects, each measured with its rect's text style, starting from 1000.
float CommonLineScale(BaseScene& scene, const char* const* keys, const char* const* rects,
                      size_t count);
// The lines drawn in the rects at one scale, the smallest fitting scale of all of them (from
// 1000), each with its rect's text style, from the rect's left edge and vertically centred.
void DrawLinesAtOneScale(BaseScene& scene, const char* const* keys, const char* const* rects,
                         size_t count);
// The text with the rect's style at its fitting scale, centred on the rect.
void DrawTextCentred(BaseScene& scene, const std::u16string& text, const char* rect);
