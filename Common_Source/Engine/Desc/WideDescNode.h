#pragma once
// A parsed desc document over UTF-16 text: narrow keys and tags, UTF-16 values.

#include "Engine/Desc/BasicDescNode.h"

namespace Engine
{

class WideDescNode : public BasicDescNode<char16_t>
{
public:
    using BasicDescNode::BasicDescNode;
};

} // namespace Engine
