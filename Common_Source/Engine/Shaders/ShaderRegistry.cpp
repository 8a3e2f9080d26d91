/*
 * Keeps one process-wide record of the registered programs and of the uniform values they share.
 * The setters store a value and clear its flag for all programs; nothing is sent until Select,
 * which gives the chosen program just the values whose flags are clear. A value set after Select
 * therefore waits for the next Select, even for the current program. Programs and flags are
 * parallel vectors matched by index, so DeleteAll needs ClearUploadFlags beside it before programs
 * are registered again.
 */
#include "Engine/Shaders/ShaderRegistry.h"

namespace Engine
{
namespace
{
struct RegistryState
{
    std::vector<std::unique_ptr<Shader>> shaders;
    std::vector<ShaderRegistry::UploadFlags> flags;
    // Points into a record owned by `shaders`. The records sit behind unique_ptr, so growth of the
    // vector does not move them.
    Shader* current = nullptr;
    int currentIndex = -1;
    int defaultIndex = -1;
    int multiplyIndex = -1;
    Matrix4 model = Matrix4::Identity();
    Matrix4 view = Matrix4::Identity();
    Matrix4 projection = Matrix4::Identity();
    Matrix4 mvp = Matrix4::Identity();
    // Starts false because the product of three identity matrices is the identity already in
    // `mvp`.
    bool mvpStale = false;
    int textureUnit = 0;
    bool textureBound = false;
};

RegistryState& State()
{
    static RegistryState state;
    return state;
}
} // namespace

bool ShaderRegistry::Register(const std::string& name, std::unique_ptr<ShaderImpl> impl,
                              const std::string& vertexSource, const std::string& fragmentSource,
                              ShaderImpl::Failure& failure)
{
    RegistryState& state = State();
    auto shader = std::make_unique<Shader>(name, std::move(impl), vertexSource, fragmentSource);
    // A record without an implementation counts as created and leaves `failure` untouched.
    const bool created =
        shader->impl == nullptr || shader->impl->Create(vertexSource, fragmentSource, failure);
    // Appended even after a failed creation, together with its flags, so that one index fits both
    // vectors.
    state.shaders.push_back(std::move(shader));
    state.flags.push_back(UploadFlags{});
    int index = static_cast<int>(state.shaders.size()) - 1;
    if (name == "default")
    {
        state.defaultIndex = index;
    }
    else if (name == "multiply")
    {
        state.multiplyIndex = index;
    }
    return created;
}

int ShaderRegistry::Find(std::string_view name)
{
    const auto& shaders = State().shaders;
    for (size_t i = 0; i < shaders.size(); ++i)
    {
        if (shaders[i] != nullptr && shaders[i]->name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ShaderRegistry::Select(int index)
{
    RegistryState& state = State();
    // Use is called on a change of index alone; selecting the same program again goes straight to
    // the uniforms it lacks.
    if (index != state.currentIndex)
    {
        state.currentIndex = index;
        state.current = At(index);
        if (state.current != nullptr && state.current->impl != nullptr)
        {
            state.current->impl->Use();
        }
    }
    // An index out of range leaves `current` null, and ClearUploadFlags may have emptied the flags
    // while a program is current; either way there is nothing to send.
    if (state.current == nullptr || state.current->impl == nullptr ||
        static_cast<size_t>(state.currentIndex) >= state.flags.size())
    {
        return;
    }
    // The product is put off until a draw needs it, so setting model, view and projection in turn
    // costs one rebuild, not three. It is shared: the next program selected finds it ready.
    if (state.mvpStale)
    {
        state.projection.Product(state.mvp, state.view);
        state.mvp.Product(state.mvp, state.model);
        state.mvpStale = false;
    }
    UploadFlags& flags = state.flags[static_cast<size_t>(state.currentIndex)];
    ShaderImpl& impl = *state.current->impl;
    // A GL program keeps its own uniform values, hence a flag per program. After SetViewMatrix,
    // Select(0) sends the matrix to program 0, and program 1 still gets it at its own Select.
    if (!flags.mvp)
    {
        flags.mvp = true;
        impl.SetMVP(state.mvp);
    }
    if (!flags.textureUnit)
    {
        flags.textureUnit = true;
        impl.SetTextureUnit(state.textureUnit);
    }
    if (!flags.textureBound)
    {
        flags.textureBound = true;
        impl.SetTextureBound(state.textureBound);
    }
}

// Makes no GL call. With the index back at -1, selecting the same program again calls its Use once
// more.
void ShaderRegistry::Unselect()
{
    State().current = nullptr;
    State().currentIndex = -1;
}

// Marks the cached product as outdated and every program as lacking it; both are needed, or Select
// would send an old product or none.
void ShaderRegistry::ClearMvpFlags()
{
    RegistryState& state = State();
    state.mvpStale = true;
    for (UploadFlags& flags : state.flags)
    {
        flags.mvp = false;
    }
}

void ShaderRegistry::SetModelMatrix(const Matrix4& matrix)
{
    State().model = matrix;
    ClearMvpFlags();
}

void ShaderRegistry::SetViewMatrix(const Matrix4& matrix)
{
    State().view = matrix;
    ClearMvpFlags();
}

void ShaderRegistry::SetProjectionMatrix(const Matrix4& matrix)
{
    State().projection = matrix;
    ClearMvpFlags();
}

void ShaderRegistry::SetTextureUnit(int unit)
{
    State().textureUnit = unit;
    for (UploadFlags& flags : State().flags)
    {
        flags.textureUnit = false;
    }
}

void ShaderRegistry::SetTextureBound(bool bound)
{
    State().textureBound = bound;
    for (UploadFlags& flags : State().flags)
    {
        flags.textureBound = false;
    }
}

void ShaderRegistry::DeleteAll()
{
    RegistryState& state = State();
    state.shaders.clear();
    state.shaders.shrink_to_fit();
    // Nothing may point into the deleted records.
    state.current = nullptr;
    state.currentIndex = -1;
    state.defaultIndex = -1;
    state.multiplyIndex = -1;
}

// Until programs are registered again, Select can still switch programs but sends no uniforms.
void ShaderRegistry::ClearUploadFlags()
{
    State().flags.clear();
}

void ShaderRegistry::StaticInit()
{
    State() = RegistryState{};
}

void ShaderRegistry::Shutdown()
{
    RegistryState& state = State();
    state.shaders.clear();
    state.shaders.shrink_to_fit();
    state.flags.clear();
    state.flags.shrink_to_fit();
}

int ShaderRegistry::Count()
{
    return static_cast<int>(State().shaders.size());
}

// The registry keeps ownership; the pointer is good until the records are deleted.
Shader* ShaderRegistry::At(int index)
{
    const auto& shaders = State().shaders;
    if (index < 0 || static_cast<size_t>(index) >= shaders.size())
    {
        return nullptr;
    }
    return shaders[static_cast<size_t>(index)].get();
}

Shader* ShaderRegistry::Current()
{
    return State().current;
}

int ShaderRegistry::CurrentIndex()
{
    return State().currentIndex;
}

int ShaderRegistry::DefaultIndex()
{
    return State().defaultIndex;
}

int ShaderRegistry::MultiplyIndex()
{
    return State().multiplyIndex;
}

// The product as of the last Select that rebuilt it; a matrix set since then is not in it yet.
const Matrix4& ShaderRegistry::MVP()
{
    return State().mvp;
}

const std::vector<ShaderRegistry::UploadFlags>& ShaderRegistry::Flags()
{
    return State().flags;
}
} // namespace Engine
