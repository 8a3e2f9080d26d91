#pragma once
// The frames the benchmark measures the scenes' frames against: a bare frame (a clear), and one
// blended layer over the whole window, a picture of the size of the game's own backgrounds and
// stage pictures stretched over it as they are. Drawn with the savings in use.

#include "Engine/Render/Texture.h"

class LayerFrame
{
public:
    ~LayerFrame();

    // A frame cleared, with the layer over it or not; no swap.
    void Draw(bool withLayer);
    // The layer's picture deleted; the next layer makes it again.
    void Release();

private:
    Engine::Texture picture_{"bench_layer"};
};
