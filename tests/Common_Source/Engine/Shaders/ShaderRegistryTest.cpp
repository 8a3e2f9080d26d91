/*
 * Checks which uniforms and program switches the shader registry sends, using fake programs that
 * record each call. Setting a matrix or the texture flag sends nothing by itself; the value goes
 * out when a program is next selected, and each program has its own account of what it still
 * needs. The registry is static, so the fixture resets it around each test, and indices follow the
 * order of registration.
 */
#include "Engine/Shaders/ShaderRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

// Counts what the registry sends to each program.
struct Uploads
{
    int creates = 0;
    int uses = 0;
    std::vector<Matrix4> mvps;
    std::vector<int> units;
    std::vector<bool> bound;
};

class FakeShader : public ShaderImpl
{
public:
    explicit FakeShader(Uploads& uploads) : uploads_(uploads) {}
    bool Create(const std::string&, const std::string&, Failure&) override
    {
        ++uploads_.creates;
        return true;
    }
    void Use() override { ++uploads_.uses; }
    void SetMVP(const Matrix4& matrix) override { uploads_.mvps.push_back(matrix); }
    void SetTextureUnit(int unit) override { uploads_.units.push_back(unit); }
    void SetTextureBound(bool bound) override { uploads_.bound.push_back(bound); }

private:
    // The Uploads are locals of the test body, while the registry may hold this shader until
    // TearDown. Its destructor must therefore not touch them.
    Uploads& uploads_;
};

// Matrices are stored by column, so the translation is in elements 12 and 13.
Matrix4 Translation(float x, float y)
{
    Matrix4 m = Matrix4::Identity();
    m.M[12] = x;
    m.M[13] = y;
    return m;
}

Matrix4 Scale(float s)
{
    Matrix4 m = Matrix4::Identity();
    m.M[0] = s;
    m.M[5] = s;
    return m;
}

class ShaderRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ShaderRegistry::StaticInit(); }
    void TearDown() override { ShaderRegistry::StaticInit(); }

    void Add(const std::string& name, Uploads& uploads)
    {
        ShaderImpl::Failure failure;
        EXPECT_TRUE(ShaderRegistry::Register(name, std::make_unique<FakeShader>(uploads), "vs",
                                             "fs", failure));
    }
};

// The first selection of a program sends it everything once; later ones send only what has changed
// since that program was last served.
TEST_F(ShaderRegistryTest, EachUniformReachesEachProgramOncePerChange)
{
    Uploads first;
    Uploads second;
    Add("default", first);
    Add("multiply", second);
    EXPECT_EQ(first.creates, 1);

    ShaderRegistry::Select(0);
    ShaderRegistry::Select(0);
    ShaderRegistry::Select(1);
    EXPECT_EQ(first.mvps.size(), 1u);
    EXPECT_EQ(first.units.size(), 1u);
    EXPECT_EQ(first.bound.size(), 1u);
    EXPECT_EQ(second.mvps.size(), 1u);

    ShaderRegistry::SetViewMatrix(Translation(3, 4));
    // Program 1 is already current here, yet the new matrix must reach it: skipping the repeated
    // Use must not skip the upload.
    ShaderRegistry::Select(1);
    ShaderRegistry::Select(1);
    // Program 0 still needs the matrix although program 1 has had it, which one shared "changed"
    // flag would lose.
    ShaderRegistry::Select(0);
    ShaderRegistry::Select(0);
    ASSERT_EQ(first.mvps.size(), 2u);
    ASSERT_EQ(second.mvps.size(), 2u);
    EXPECT_EQ(first.mvps.back().M[12], 3.0f);
    EXPECT_EQ(second.mvps.back().M[13], 4.0f);
    // Only the matrix changed.
    EXPECT_EQ(first.units.size(), 1u);
    EXPECT_EQ(first.bound.size(), 1u);

    // The flag was sent as false on first selection, so each program now records false, then true,
    // and no further matrix.
    ShaderRegistry::SetTextureBound(true);
    ShaderRegistry::Select(0);
    ShaderRegistry::Select(1);
    EXPECT_EQ(first.bound, (std::vector<bool>{false, true}));
    EXPECT_EQ(second.bound, (std::vector<bool>{false, true}));
    EXPECT_EQ(first.mvps.size(), 2u);
}

// The model's x of 1 is doubled by the view to 2, and the projection then adds 5 to y. In the
// reverse order x would stay 1 and y would become 10.
TEST_F(ShaderRegistryTest, MvpIsProjectionTimesViewTimesModel)
{
    Uploads uploads;
    Add("default", uploads);
    ShaderRegistry::SetModelMatrix(Translation(1, 0));
    ShaderRegistry::SetViewMatrix(Scale(2));
    ShaderRegistry::SetProjectionMatrix(Translation(0, 5));
    ShaderRegistry::Select(0);
    ASSERT_EQ(uploads.mvps.size(), 1u);
    // The model's translation is scaled by the view, the projection's is not.
    EXPECT_EQ(uploads.mvps[0].M[12], 2.0f);
    EXPECT_EQ(uploads.mvps[0].M[13], 5.0f);
    EXPECT_EQ(uploads.mvps[0].M[0], 2.0f);
}

TEST_F(ShaderRegistryTest, SelectingTheCurrentProgramAgainUsesItOnce)
{
    Uploads a;
    Uploads b;
    Add("a", a);
    Add("b", b);
    ShaderRegistry::Select(0);
    ShaderRegistry::Select(0);
    ShaderRegistry::Select(1);
    ShaderRegistry::Select(0);
    // The selections are a, a, b, a: the second is skipped, and coming back from b needs a new
    // Use.
    EXPECT_EQ(a.uses, 2);
    EXPECT_EQ(b.uses, 1);
}

TEST_F(ShaderRegistryTest, NamesMatchExactly)
{
    Uploads uploads;
    Add("default", uploads);
    Add("Default", uploads);
    Add("multiply", uploads);
    Add("default", uploads);
    // With two programs named "default", DefaultIndex gives the later one at 3, while Find returns
    // the first match at 0. Case matters, and neither a prefix nor a longer name matches.
    EXPECT_EQ(ShaderRegistry::DefaultIndex(), 3);
    EXPECT_EQ(ShaderRegistry::MultiplyIndex(), 2);
    EXPECT_EQ(ShaderRegistry::Find("default"), 0);
    EXPECT_EQ(ShaderRegistry::Find("Default"), 1);
    EXPECT_EQ(ShaderRegistry::Find("def"), -1);
    EXPECT_EQ(ShaderRegistry::Find("defaults"), -1);
}

TEST_F(ShaderRegistryTest, IndexWithoutProgramSelectsNothing)
{
    Uploads uploads;
    Add("default", uploads);
    // No "multiply" program is registered, so its index has nothing behind it; 5 lies beyond the
    // single program. Neither may fall back to program 0.
    ShaderRegistry::Select(ShaderRegistry::MultiplyIndex());
    EXPECT_EQ(ShaderRegistry::Current(), nullptr);
    ShaderRegistry::Select(5);
    EXPECT_EQ(ShaderRegistry::Current(), nullptr);
    EXPECT_EQ(uploads.uses, 0);
    EXPECT_TRUE(uploads.mvps.empty());
}

TEST_F(ShaderRegistryTest, DeleteAllForgetsTheCurrentProgram)
{
    Uploads uploads;
    Add("default", uploads);
    ShaderRegistry::Select(0);
    ShaderRegistry::DeleteAll();
    // Clearing the flags must also work with no programs left.
    ShaderRegistry::ClearUploadFlags();
    EXPECT_EQ(ShaderRegistry::Current(), nullptr);
    EXPECT_EQ(ShaderRegistry::Count(), 0);
    // Index 0 was valid before the deletion. The use count stays at 1, so the old program is not
    // reached again.
    ShaderRegistry::Select(0);
    EXPECT_EQ(uploads.uses, 1);
}

} // namespace
} // namespace Engine
