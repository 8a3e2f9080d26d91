#pragma once

// Identifies a scene (the argument of every BaseScene constructor) in analytics records. A
// namespace of plain ints like ControlId, since several names (Map, Settings) are also class
// names. The numbers left out belong to no scene.
namespace SceneId
{
enum : int
{
    AddMoney = 1,
    AlchemyLog = 2,
    BoosterInfo = 3,
    ContinueGame = 5,
    Credits = 6,
    DailyBonus = 7,
    FacebookConnect = 10,
    // Also the decoration editor and the automatic test run, both game scenes.
    Game = 11,
    LevelEnd = 12,
    Loading = 13,
    Map = 14,
    Messages = 15,
    PauseGame = 18,
    RateGame = 19,
    RefillLives = 20,
    SelectBooster = 22,
    Settings = 23,
    SpecialOffer = 24,
    StartAlchemyLevel = 25,
    StartAutoTest = 26,
    TitleScreen = 27,
    WheelOfFortune = 28,
    Comics = 29,
    LocalNotification = 30,
    QuitGame = 31,
    // In analytics records when no scene is current.
    None = 32,
};
} // namespace SceneId
