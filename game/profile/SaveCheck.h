#pragma once
// Tells a save that did not read whole, so that the file system keeps it as "<name>.damaged"
// before the game's fallback is written over it. A desc save is read through a check: the
// document it gives reports every key its reader asks for that is missing or does not read whole
// as the reader takes it (a list without its braces, a number with other characters in it), at
// any depth, and the reader adds what else it finds that its writer never writes (an id it does
// not know, a list of another length); a line the desc reader had to pass over counts too. When
// the read ends, a file that fell back is marked (FileNode::MarkDamaged). One that reads whole
// only when it is not descrambled is damaged as "not scrambled": the game reads it descrambled,
// so it fell back. A missing or empty file is no damage: there is nothing to keep. Garbage that
// leaves every key, line and form in place (a changed digit) makes no reader fall back and is
// taken as it is.

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescReadCheck.h"
#include "Engine/Desc/WideDescNode.h"

#include <functional>
#include <string>

// Over DescNode (a narrow scrambled save) or WideDescNode (the UTF-16 players' file).
template <typename Node> class BasicSaveCheck
{
public:
    using String = typename Node::String;

    // Reads the save's text; a missing file reads as "".
    explicit BasicSaveCheck(std::string fileName);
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
    std::string fileName_;
    String text_;
    Engine::DescReadCheck check_;
};

using SaveCheck = BasicSaveCheck<Engine::DescNode>;
using WideSaveCheck = BasicSaveCheck<Engine::WideDescNode>;

extern template class BasicSaveCheck<Engine::DescNode>;
extern template class BasicSaveCheck<Engine::WideDescNode>;
