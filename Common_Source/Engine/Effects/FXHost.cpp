#include "Engine/Effects/FXHost.h"

namespace Engine
{
void FXHost::Update() {}
void FXHost::DrawLayer(int) {}
void FXHost::DeleteAll() {}

FXHost& TheFXHost()
{
    static FXHost host;
    return host;
}
} // namespace Engine
