// Tests of authored materials: the keys they may carry, and the dissolve parameter.
#include <gtest/gtest.h>

#include "platform/render/Material.h"

namespace {

TEST(MaterialParse, ReadsEveryKey) {
    std::string error;
    const auto m = Material::Parse(R"({"color":"#FF800080","transparent":true,"lit":false,"_Progress":0.25,
                                       "skyTop":"#0000FF","skyBottom":"#FFFFFF"})",
                                   "Material/Test", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->Name(), "Material/Test");
    // Eight digits read as RRGGBBAA: green and alpha are both hex 80, which is 128 of 255.
    EXPECT_NEAR(m->GetColor().g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(m->GetColor().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(m->Queue(), RenderQueue::Transparent);
    EXPECT_FALSE(m->Lit());
    // Nothing in the JSON asks for dissolving by name; having _Progress is what turns it on.
    EXPECT_TRUE(m->Dissolves());
    EXPECT_FLOAT_EQ(m->GetFloat("_Progress"), 0.25f);
    ASSERT_TRUE(m->HasSky());
    // Six digits carry no alpha, and the colour comes out fully opaque.
    EXPECT_EQ(m->SkyTop(), Color(0, 0, 1, 1));
}

TEST(MaterialParse, RefusesBadDataWithTheReason) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Messages are compared whole, so rewording one in the parser breaks its case here. A colour
    // of the wrong type and a text that is no colour get different messages.
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {"{", "not a JSON object"},
        {R"({"colour":"#FFFFFF"})", "unknown key \"colour\""},
        {R"({"color":"red"})", "\"color\" is not a colour: \"red\""},
        {R"({"color":1})", "\"color\" must be a colour text like \"#FFAA33\""},
        {R"({"transparent":"yes"})", "\"transparent\" must be true or false"},
        {R"({"_Progress":"half"})", "\"_Progress\" must be a number"},
        {R"({"texture":3})", "\"texture\" must be a resource path"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Material::Parse(c.json, "m", error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(MaterialFloats, ProgressIsClampedAndMakesTheMaterialDissolve) {
    Material m(Color::Red());
    EXPECT_FALSE(m.Dissolves());
    EXPECT_FALSE(m.HasProperty("_Progress"));
    m.SetFloat("_Progress", 1.5f);
    EXPECT_TRUE(m.Dissolves());
    EXPECT_FLOAT_EQ(m.GetFloat("_Progress"), 1.0f);
    m.SetFloat("_Progress", -2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Progress"), 0.0f);
    // A copy is independent: one renderer's dissolve never reaches another's.
    Material copy = m;
    // The original sits at 0 after the clamp above, so a 0.5 leaking through shared state would
    // show.
    copy.SetFloat("_Progress", 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Progress"), 0.0f);
    // A property that was not set reads as 0 rather than failing.
    EXPECT_FLOAT_EQ(m.GetFloat("_Unknown"), 0.0f);
}

} // namespace
