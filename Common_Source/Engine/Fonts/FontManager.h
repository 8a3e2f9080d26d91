#pragma once

namespace Engine
{
// The bitmap fonts of "fonts.desc". Declared for shutdown; the fonts module fills it in.
class FontManager
{
public:
    static void DeleteAll();
};
} // namespace Engine
