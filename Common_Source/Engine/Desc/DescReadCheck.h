#pragma once
// What a save's reader found that its writer never writes: the first value it asked for that did
// not read whole as the reader takes it, or a finding of the reader's own (a list of another
// length). A node given a check (its Check) reports every keyed getter to it, with where the node
// lies (its Where), and hands both on to the blocks it gives out; the getters still answer as they
// always did, so the reader's fallback stays what it was. A key the reader asks for and does not
// find is no finding: the reader's default stands, as for a save written before the key existed.
// Which keys were asked for where, and which blocks the reader skipped as foreign, tells the
// save's check afterwards what lines of the file no reader took.

#include <set>
#include <string>
#include <string_view>

namespace Engine
{

class DescReadCheck
{
public:
    // Every key a getter was asked for in a block at `where` (the tags of the blocks it lies in,
    // outermost first; "" for the document itself), found or not.
    void Asked(std::string_view where, std::string_view key);
    // `form` says what the value should have been: "an integer", "a list of numbers", ...
    void NotWhole(std::string_view key, std::string_view form);
    void FellBack(std::string why);
    // The reader skipped a block at `where` as foreign (it names nothing the game has): what such
    // a block holds is nobody's key, and no damage.
    void Skipped(std::string_view where);

    // Why the read fell back (the first finding), or "" while nothing did.
    const std::string& Problem() const { return problem_; }
    const std::set<std::string, std::less<>>& AskedKeys() const { return asked_; }
    // Whether a getter asked for `key` in a block at `where`.
    bool Took(std::string_view where, std::string_view key) const;
    bool IsSkipped(std::string_view where) const;

private:
    std::string problem_;
    std::set<std::string, std::less<>> asked_;
    // Where and key, a line feed between: no tag or key holds one.
    std::set<std::string, std::less<>> askedWhere_;
    std::set<std::string, std::less<>> skipped_;
};

} // namespace Engine
