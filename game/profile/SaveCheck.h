#pragma once
// Tells a save that did not read whole, so that the file system keeps it beside itself
// (DamagedCopy) before the game's fallback is written over it. A desc save is read through a
// check: the document it gives reports every value its reader asks for that does not read whole
// as the reader takes it (a list without its braces, a number with other characters in it), at
// any depth, and the reader adds what else it finds that its writer never writes (a list of
// another length). When the read ends, the check adds the lines no reader took: a line the desc
// reader had to pass over, a key no reader asked for where it stands, and a top-level block
// whose tag the reader does not know; and, in the players' UTF-16 file, a U+0000, which the
// reading drops. A file that fell back is marked (FileNode::MarkDamaged); one that reads whole
// only when it is not descrambled is damaged as "not scrambled": the game reads it descrambled,
// so it fell back. No damage: a missing or empty file (there is nothing to keep), a key that is
// simply absent (the reader's default stands, as for a save from before the key), and a block
// the reader skips as foreign because it names nothing the game has (a building, a level pack,
// an offer, an achievement). Garbage that leaves every key, line and form in place (a changed
// digit) makes no reader fall back and is taken as it is, unless it leaves a number outside the
// range its reader holds it to (SaveLimits), which the reader reports.

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescReadCheck.h"
#include "Engine/Desc/WideDescNode.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Over DescNode (a narrow scrambled save) or WideDescNode (the UTF-16 players' file).
template <typename Node> class BasicSaveCheck
{
public:
    using String = typename Node::String;

    // Reads the save's text; a missing file reads as "". `blockTags` are the top-level block tags
    // its writer writes; any other is damage.
    explicit BasicSaveCheck(std::string fileName, std::vector<std::string> blockTags = {});
    // Marks the file when the read fell back.
    ~BasicSaveCheck();
    BasicSaveCheck(const BasicSaveCheck&) = delete;
    BasicSaveCheck& operator=(const BasicSaveCheck&) = delete;

    const String& Text() const { return text_; }
    // The text's document, reporting to this check; it must not outlive the check.
    Node Document();

    // Why a text read with no finding of its reader's still did not read whole, or "".
    static std::string TextProblem(const String& text);

    // Why a text did not read whole, or "" for a clean read: a save of another format's test.
    using Problem = std::function<std::string(const std::string& text)>;
    // After a read of the narrow scrambled save `fileName` of another format that gave `text`.
    static void CheckText(const std::string& fileName, const std::string& text,
                          const Problem& problem);

private:
    // Why the read fell back, or "".
    std::string Finding() const;

    std::string fileName_;
    std::vector<std::string> blockTags_;
    String text_;
    // U+0000 units the UTF-16 reading dropped.
    size_t nuls_ = 0;
    Engine::DescReadCheck check_;
};

using SaveCheck = BasicSaveCheck<Engine::DescNode>;
using WideSaveCheck = BasicSaveCheck<Engine::WideDescNode>;

extern template class BasicSaveCheck<Engine::DescNode>;
extern template class BasicSaveCheck<Engine::WideDescNode>;
