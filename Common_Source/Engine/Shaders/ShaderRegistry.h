#pragma once
// The named programs and what the renderer needs on each draw: the current program, the
// matrices with their cached product, the texture values, and per-program flags saying which
// uniforms each program has already received.

#include "Engine/Core/Matrix4.h"
#include "Engine/Shaders/Shader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class ShaderRegistry
{
public:
    struct UploadFlags
    {
        bool mvp = false;
        bool textureUnit = false;
        bool textureBound = false;
    };

    // Compiles and appends; a failed compilation is logged, the record stays, and the answer is
    // false with what failed.
    [[nodiscard]] static bool Register(const std::string& name, std::unique_ptr<ShaderImpl> impl,
                                       const std::string& vertexSource,
                                       const std::string& fragmentSource,
                                       ShaderImpl::Failure& failure);
    // First exact match, or -1.
    static int Find(std::string_view name);
    // Makes the program current and sends whatever uniforms it still lacks.
    static void Select(int index);
    // Forgets the current program (-1) after its Unuse.
    static void Unselect();

    static void SetModelMatrix(const Matrix4& matrix);
    static void SetViewMatrix(const Matrix4& matrix);
    static void SetProjectionMatrix(const Matrix4& matrix);
    static void SetTextureUnit(int unit);
    static void SetTextureBound(bool bound);

    static void DeleteAll();
    static void ClearUploadFlags();
    static void StaticInit();
    static void Shutdown();

    static int Count();
    static Shader* At(int index);
    static Shader* Current();
    static int CurrentIndex();
    static int DefaultIndex();
    static int MultiplyIndex();
    static const Matrix4& MVP();
    static const std::vector<UploadFlags>& Flags();

private:
    static void ClearMvpFlags();
};
} // namespace Engine
