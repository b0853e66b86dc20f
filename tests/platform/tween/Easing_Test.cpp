/*
 * Checks Easing::Evaluate in three ways: against fixed samples, at and beyond both ends of the
 * range, and by the symmetry that ties the In, Out and In_Out curves of a family together.
 * Reflection of Ease supplies the names in failure messages and the list of values for the end
 * checks, so those checks follow the enum, while the sample and family tables are extended by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Easing.h"

namespace
{
struct Sample
{
    Ease ease;
    float t;
    float expected;
};

// Reference values of the standard curves.
const Sample k_Samples[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::In_Sine, 0.5f, 0.29289322f},
    {Ease::Out_Sine, 0.5f, 0.70710678f},
    {Ease::In_Out_Sine, 0.25f, 0.14644661f},
    {Ease::In_Out_Sine, 0.5f, 0.5f},
    {Ease::In_Out_Sine, 0.75f, 0.85355339f},
    {Ease::In_Quad, 0.5f, 0.25f},
    {Ease::Out_Quad, 0.5f, 0.75f},
    {Ease::In_Out_Quad, 0.25f, 0.125f},
    {Ease::In_Cubic, 0.5f, 0.125f},
    {Ease::Out_Cubic, 0.5f, 0.875f},
    {Ease::Out_Cubic, 0.25f, 0.578125f},
    {Ease::In_Out_Cubic, 0.25f, 0.0625f},
    {Ease::In_Out_Cubic, 0.75f, 0.9375f},
    {Ease::Out_Quart, 0.5f, 0.9375f},
    {Ease::In_Out_Quart, 0.25f, 0.03125f},
    {Ease::Out_Quint, 0.5f, 0.96875f},
    {Ease::Out_Expo, 0.5f, 0.96875f},
    {Ease::Out_Circ, 0.5f, 0.8660254f},
    {Ease::In_Back, 0.5f, -0.0876975f},
    {Ease::Out_Back, 0.5f, 1.0876975f},
    {Ease::In_Out_Back, 0.25f, -0.0996818f},
    {Ease::Out_Elastic, 0.5f, 1.015625f},
    {Ease::In_Elastic, 0.5f, -0.015625f},
    {Ease::Out_Bounce, 0.2f, 0.3025f},
    {Ease::Out_Bounce, 0.5f, 0.765625f},
    {Ease::Out_Bounce, 0.8f, 0.94f},
    {Ease::Out_Bounce, 0.9f, 0.988125f},
    {Ease::Out_Bounce, 0.95f, 0.98453125f},
    {Ease::In_Bounce, 0.5f, 0.234375f},
    {Ease::In_Out_Bounce, 0.25f, 0.1171875f},
};

// The samples can be worked out by hand: Out_Bounce at 0.2 is 7.5625 * 0.2 * 0.2 = 0.3025, and
// In_Bounce at 0.5 is 1 - 0.765625 = 0.234375. The tolerance leaves room for float rounding.
TEST(Easing_Test, Curves_Match_Reference_Values)
{
    for (const Sample& s : k_Samples)
        EXPECT_NEAR(Easing::Evaluate(s.ease, s.t), s.expected, 1e-5f)
            << Type_Of<Ease>()->Enum_Name(int(s.ease)) << " at " << s.t;
}

TEST(Easing_Test, Every_Curve_Starts_At_Zero_And_Ends_At_One_Clamping_Outside)
{
    for (auto& [name, value] : Type_Of<Ease>()->enum_values)
    {
        const Ease e = Ease(value);
        // The comparison is exact: the plain Out_Expo formula gives 1 - 2^-10, about 0.999, at 1,
        // so a curve has to return its end values outright rather than come close.
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << name;
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << name;
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f) << name;
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f) << name;
    }
}

// In and Out of one family mirror each other; In_Out is In squeezed into the first half and
// mirrored into the second (Back and Elastic use their own In_Out constants).
TEST(Easing_Test, Families_Are_Consistent)
{
    struct Family
    {
        Ease in, out, in_out;
        // False where halving In does not give In_Out: In_Back at 0.5 is -0.0877, half of which is
        // -0.0438, while In_Out_Back at 0.25 is -0.0997.
        bool in_out_from_in;
    };
    const Family families[] = {
        {Ease::In_Sine, Ease::Out_Sine, Ease::In_Out_Sine, true},
        {Ease::In_Quad, Ease::Out_Quad, Ease::In_Out_Quad, true},
        {Ease::In_Cubic, Ease::Out_Cubic, Ease::In_Out_Cubic, true},
        {Ease::In_Quart, Ease::Out_Quart, Ease::In_Out_Quart, true},
        {Ease::In_Quint, Ease::Out_Quint, Ease::In_Out_Quint, true},
        {Ease::In_Expo, Ease::Out_Expo, Ease::In_Out_Expo, true},
        {Ease::In_Circ, Ease::Out_Circ, Ease::In_Out_Circ, true},
        {Ease::In_Back, Ease::Out_Back, Ease::In_Out_Back, false},
        {Ease::In_Elastic, Ease::Out_Elastic, Ease::In_Out_Elastic, false},
        {Ease::In_Bounce, Ease::Out_Bounce, Ease::In_Out_Bounce, true},
    };
    for (const Family& f : families)
        for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.9f})
        {
            const char* name = Type_Of<Ease>()->Enum_Name(int(f.in));
            EXPECT_NEAR(Easing::Evaluate(f.in, t), 1.0f - Easing::Evaluate(f.out, 1.0f - t), 1e-5f)
                << name << " " << t;
            // Every In_Out is symmetric about the middle.
            EXPECT_NEAR(Easing::Evaluate(f.in_out, t), 1.0f - Easing::Evaluate(f.in_out, 1.0f - t), 1e-5f)
                << name << " " << t;
            // Above 0.5, 2 * t leaves the range and would be clamped to 1; the symmetry check
            // covers that half. At 0.25, In_Cubic(0.5) / 2 = 0.0625, the value in the sample
            // table.
            if (f.in_out_from_in && t < 0.5f)
            {
                EXPECT_NEAR(Easing::Evaluate(f.in_out, t), Easing::Evaluate(f.in, 2.0f * t) / 2.0f, 1e-5f)
                    << name << " " << t;
            }
        }
}

TEST(Easing_Test, Ease_Names_Are_Reflected)
{
    int value = -1;
    // The assertion stops the test if the name is not found, so value is not compared while still
    // -1.
    ASSERT_TRUE(Type_Of<Ease>()->Enum_Value("Out_Cubic", value));
    EXPECT_EQ(Ease(value), Ease::Out_Cubic);
    EXPECT_STREQ(Type_Of<Ease>()->Enum_Name(int(Ease::In_Out_Bounce)), "In_Out_Bounce");
}
} // namespace
