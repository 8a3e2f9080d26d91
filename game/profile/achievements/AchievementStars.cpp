#include "game/profile/achievements/AchievementStars.h"

#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/values/LevelId.h"

namespace AchievementStars
{

int32_t PackStarsOfCurrentLevel()
{
    const LevelPack* pack = LevelPacks::FindByLevelId(CurrentLevelId.number);
    return pack != nullptr ? pack->GetStars(CurrentLevelId) : 0;
}

int32_t StarsOfFinishedLevel()
{
    // A lost level earns no stars, whatever its score: the packs record none for it either.
    if (TheField == nullptr || !TheField->IsWinState())
    {
        return 0;
    }
    return TheLevelDesc.Stars(TheLevelDesc.Score);
}

std::function<int32_t()> BestOfCurrentLevel = PackStarsOfCurrentLevel;
std::function<int32_t()> OfFinishedLevel = StarsOfFinishedLevel;

} // namespace AchievementStars
