#include "game/shell/BaseScene.h"

BaseScene::BaseScene(int sceneId) : m_Id(sceneId) {}

void BaseScene::Enter()
{
    Show();
}
void BaseScene::Leave(bool) {}
void BaseScene::Show() {}
void BaseScene::DestroyControls() {}
void BaseScene::Update() {}
void BaseScene::Draw(const float*) {}
void BaseScene::DrawUnder(const float*) {}
void BaseScene::OnTouchDown(float, float) {}
void BaseScene::OnTouchMove(float, float) {}
void BaseScene::OnTouchUp(float, float) {}
void BaseScene::OnTouchCancel() {}
bool BaseScene::OnBack()
{
    return false;
}
void BaseScene::OnKeyDown(int) {}
void BaseScene::Reload() {}
void BaseScene::SpareHook() {}
void BaseScene::OnAnimationFinished(const std::string&) {}
void BaseScene::BindTextures() {}
void BaseScene::ReleaseTextures() {}
void BaseScene::OnAppExit() {}
void BaseScene::Layout(bool) {}
void BaseScene::CreateControls() {}
void BaseScene::HideFacebookButton() {}
void BaseScene::CreateFacebookButton() {}
void BaseScene::PlayAnimation(const std::string&) {}
void BaseScene::GetCenter(float& x, float& y)
{
    x = 0;
    y = 0;
}
float BaseScene::GetLayoutScale()
{
    return 1.0f;
}
void BaseScene::RestartStateAnimation() {}
std::string BaseScene::GetSoundFileName()
{
    return {};
}
void BaseScene::GetDiamondsBarOffset(float& x, float& y)
{
    x = 0;
    y = 0;
}
void BaseScene::GetLivesBarOffset(float& x, float& y)
{
    x = 0;
    y = 0;
}
