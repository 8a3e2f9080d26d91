/*
 * On each matched chain, looks up the statistics' run counter for the required chain length and
 * sets the trigger when that run is long enough.
 */
#include "game/profile/achievements/ChainsInRowAchievement.h"

#include "game/profile/Statistics.h"

ChainsInRowAchievement::ChainsInRowAchievement()
{
    Listen(ChainMatchedSignal,
           [this](int, int, int)
           {
               // The statistics have already counted this chain.
               const auto& runs = TheStatistics().ChainsInARow;
               // The length is an index into the run table, so one outside 0 to MaxChain counts as
               // a run of 0.
               const bool known = MinChainLength >= 0 && MinChainLength <= Statistics::MaxChain;
               const int32_t run = known ? runs[static_cast<size_t>(MinChainLength)] : 0;
               if (run >= MinSequenceLength)
               {
                   Triggered = true;
               }
           });
}

void ChainsInRowAchievement::Load(const Engine::DescNode& node)
{
    TriggerAchievement::Load(node);
    node.GetInt("MinSequenceLength", MinSequenceLength);
    node.GetInt("MinChainLength", MinChainLength);
}
