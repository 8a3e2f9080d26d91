/*
 * Holds the element and field spot that Tutorials::FindAlchemyStepIndex looks up.
 */
#include "game/play/tutorials/AlchemyTutorial.h"

#include "game/play/AlchemyData.h"
#include "game/play/Tutorials.h"

AlchemyTutorial::AlchemyTutorial(const std::vector<std::string>& words)
    : element(words.size() > 1 ? AlchemyData::FindElementId(words[1]) : 0),
      index(Tutorials::WordAsInt(words, 2) - 1)
{
}

bool AlchemyTutorial::BlocksField() const
{
    return true;
}

int32_t AlchemyTutorial::GetElement() const
{
    return element;
}

int32_t AlchemyTutorial::GetElementIndex() const
{
    return index;
}

bool AlchemyTutorial::IsAlchemyStep() const
{
    return true;
}
