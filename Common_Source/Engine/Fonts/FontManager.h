#pragma once
// The bitmap fonts of "fonts.desc" in one global list, loaded once at start-up and kept until
// exit. Callers pick a font by index through CurrentFont.

#include "Engine/Core/Geometry.h"
#include "Engine/Fonts/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class FontManager
{
public:
    // A font per file name, in order; the first becomes current.
    static void LoadFonts(const std::vector<std::string>& fileNames);
    // Makes the font current with that colour and its outline off. An index outside the list is
    // ignored.
    static void SetColor(int index, const Color& color);
    // The deferred lists of every font.
    static void ClearAllBatches();
    // The deferred lists of the current font, once the fonts are loaded.
    static void ClearCurrentBatches();
    // The text, or its longest prefix + "..." that fits the rectangle at least at the sample's
    // scale, with the current font; scale receives the prefix's own fitting scale.
    static std::u16string& FitText(std::u16string& out, const std::u16string& text,
                                   const std::u16string& sample, const Rect& rect, float& scale);
    static void DeleteAll();

    // The font at CurrentFont, none when the index is outside the list.
    static Font* Current();

    static std::vector<std::unique_ptr<Font>> Fonts;
    static int CurrentFont;
    static bool Loaded;
};

} // namespace Engine
