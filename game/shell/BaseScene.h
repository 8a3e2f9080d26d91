#pragma once

#include <string>

// The base of every scene: one global object per scene, alive for the whole run. The virtual
// operations keep their slot order; the scene framework fills in the base behaviours.
class BaseScene
{
public:
    explicit BaseScene(int sceneId);

    virtual void Enter();
    virtual void Leave(bool returningToParent);
    virtual void Show();
    virtual void DestroyControls();
    virtual void Update();
    virtual void Draw(const float* tint);
    virtual void DrawUnder(const float* tint);
    virtual void OnTouchDown(float x, float y);
    virtual void OnTouchMove(float x, float y);
    virtual void OnTouchUp(float x, float y);
    virtual void OnTouchCancel();
    virtual bool OnBack();
    virtual void OnKeyDown(int key);
    virtual void Reload();
    virtual void SpareHook();
    virtual void OnAnimationFinished(const std::string& name);
    virtual void BindTextures();
    virtual void ReleaseTextures();
    virtual void OnAppExit();
    virtual void Layout(bool reload);
    virtual void CreateControls();
    virtual void HideFacebookButton();
    virtual void CreateFacebookButton();
    virtual void PlayAnimation(const std::string& name);
    virtual void GetCenter(float& x, float& y);
    virtual float GetLayoutScale();
    virtual void RestartStateAnimation();
    virtual std::string GetSoundFileName();
    virtual void GetDiamondsBarOffset(float& x, float& y);
    virtual void GetLivesBarOffset(float& x, float& y);

    int Id() const { return m_Id; }

protected:
    ~BaseScene() = default;

private:
    int m_Id;
};
