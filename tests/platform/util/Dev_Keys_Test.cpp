/*
 * Checks how held keys and single presses are tracked for letters, with upper and lower case
 * naming the same key; the switch is shared state, so the test turns the keys off again at the
 * end.
 */
#include "platform/util/Dev_Keys.h"

#include <gtest/gtest.h>

TEST(Dev_Keys_Test, Only_A_Development_Run_Hears_The_Keys_And_Each_Press_Counts_Once)
{
    Dev_Keys::Set_Enabled(false);
    Dev_Keys::Set_Down('k', true);
    EXPECT_FALSE(Dev_Keys::Is_Down('K'));
    EXPECT_FALSE(Dev_Keys::Take_Press('K')) << "a player's keyboard reaches no aid";

    Dev_Keys::Set_Enabled(true);
    // The down sent while disabled must not count as held, or this one would be taken for a repeat
    // and give no press.
    Dev_Keys::Set_Down('k', true);
    Dev_Keys::Set_Down('k', true); // held: no second press
    EXPECT_TRUE(Dev_Keys::Is_Down('K'));
    EXPECT_TRUE(Dev_Keys::Take_Press('K'));
    EXPECT_FALSE(Dev_Keys::Take_Press('K'));
    Dev_Keys::Set_Down('k', false);
    EXPECT_FALSE(Dev_Keys::Is_Down('k'));
    Dev_Keys::Set_Down('1', true);
    EXPECT_FALSE(Dev_Keys::Take_Press('1')) << "letters only";

    Dev_Keys::Set_Down('r', true);
    Dev_Keys::Release_All(); // the window lost the keyboard
    EXPECT_FALSE(Dev_Keys::Is_Down('R'));
    Dev_Keys::Set_Enabled(false);
}
