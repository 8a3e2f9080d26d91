#pragma once
// What a save's reader found that its writer never writes: the first key it asked for that was
// missing or whose value did not read whole as the reader takes it, or a finding of the reader's
// own (an id it does not know, a list of another length). A node given a check (its Check)
// reports every keyed getter to it and hands it on to the blocks it gives out; the getters still
// answer as they always did, so the reader's fallback stays what it was.

#include <set>
#include <string>
#include <string_view>

namespace Engine
{

class DescReadCheck
{
public:
    // Every key a getter was asked for, found or not.
    void Asked(std::string_view key);
    void Missing(std::string_view key);
    // `form` says what the value should have been: "an integer", "a list of numbers", ...
    void NotWhole(std::string_view key, std::string_view form);
    void FellBack(std::string why);

    // Why the read fell back (the first finding), or "" while nothing did.
    const std::string& Problem() const { return problem_; }
    const std::set<std::string, std::less<>>& AskedKeys() const { return asked_; }

private:
    std::string problem_;
    std::set<std::string, std::less<>> asked_;
};

} // namespace Engine
