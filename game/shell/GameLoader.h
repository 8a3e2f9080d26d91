#pragma once

#include "Engine/Sound/SoundHostImpl.h"
#include "game/scenes/BaseLoader.h"

#include <functional>
#include <memory>

// The start-up loader: all game data in 19 steps, one per title-scene update, so that the
// splash pictures and the title keep being drawn while the data comes in. Step 0 runs once
// before the first frame and repeats until the drawable has a width; it builds every program
// and decodes the pictures listed to be decoded ahead of their use, and a program that cannot
// be built ends the start there. Once a termination is asked for, no step runs any more; one
// asked for while a step goes through its files stops the step at the next file, and the step
// counts as not done.
class GameLoader : public BaseLoader
{
public:
    static constexpr int kStepCount = 19;

    GameLoader();

    void Step() override;
    // All steps run and the start delay is spent.
    bool IsDone() const override;
    // Every step ran, so every save of the profile has been read: only then may the exit write
    // them.
    bool ProfileRead() const;

    // Set by step 1, cleared by step 2: the title scene may start its splash pictures.
    bool SplashFlag = false;
    // Set by step 5, cleared by step 6: the sounds are in, the menu music may start.
    bool MusicFlag = false;
    // Ms still to pass, set by step 0; each later step takes off the frame time.
    float Delay = 0.0f;
    // Makes the back-end that step 4 hands to the sound host. The program sets the audio
    // device's (GlobalObjects.cpp); without one the host starts no back-end and stays silent.
    std::function<std::unique_ptr<SoundHostImpl>()> MakeSoundBackend;

private:
    // False while step 0 waits for a drawable width, and after a failed start.
    bool RunStep(int index);
    bool StepDisplay();
    void StepTexts();
    void StepProfile();
    void StepSound();
    void StepSounds();
    void StepPlayers();
    void StepSocial();
    void StepStatistics();
    void StepAchievements();
    void StepPrices();
    void StepLayouts();
    void StepSprites();
    void StepObstaclesAndOffers();
    void StepMapData();
    void StepAlchemy();
    void StepSeedAndComics();
    void StepSession();
};

GameLoader& TheGameLoader();
