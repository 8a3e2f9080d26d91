/*
 * Turns table indices and name parts into sound file names and sends them all through one helper,
 * which loads the sample before playing it. Only the random match sound keeps state between calls.
 */
#include "game/scenes/GameSounds.h"

#include "Engine/Platform/Random.h"
#include "Engine/Sound/SoundHost.h"

namespace GameSounds
{

int PreviousMatchSound = 0;

namespace
{

void Play(std::string_view name)
{
    // The silent table entry is an empty name and must not reach the sound host.
    if (name.empty())
    {
        return;
    }
    const std::string file(name);
    SoundHost::LoadSound(file);
    SoundHost::PlaySound(file);
}

} // namespace

void PlayUiSound(int index)
{
    Play(EffectSounds[static_cast<size_t>(index)]);
}

void PlayMatch3Sound(int index)
{
    Play(Match3LevelSounds[static_cast<size_t>(index)]);
}

void PlayAlchemySound(int index)
{
    Play(AlchemyLevelSounds[static_cast<size_t>(index)]);
}

void PlayMapSound(int index)
{
    Play(MapSounds[static_cast<size_t>(index)]);
}

void PlayCombo(int n)
{
    Play(ComboSoundName(n));
}

void PlayRandomOfThree(const std::string& name, bool withJingle)
{
    int choice = Engine::GameRand() % 3;
    if (choice == PreviousMatchSound)
    {
        // A repeat moves on by one, wrapping around: previous 2 and drawn 2 gives 0. With the
        // starting value 0, the first call cannot choose the first sound.
        choice = (choice + 1) % 3;
    }
    PreviousMatchSound = choice;
    Play(EffectSounds[static_cast<size_t>(EffectSound::ChipMatch1 + choice)]);
    if (withJingle)
    {
        Play(std::string(EffectSounds[EffectSound::ChipMatchJingle]) + name + ".ogg");
    }
}

void PlayTutorialVoice(const std::string& name)
{
    Play("tutorial_" + name + ".ogg");
}

void PlayMapVoice(const std::string& name)
{
    Play("map_" + name + ".ogg");
}

} // namespace GameSounds
