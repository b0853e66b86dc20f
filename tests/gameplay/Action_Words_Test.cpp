/*
 * Checks the praise words on the game screen of the running main scene: that each fits the screen
 * at its largest, and that one shown word fades, hides and leaves nothing behind for the next.
 * SetUp plays up to a ready level, since the words are reached through the live UI.
 */
#include <gtest/gtest.h>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Action_Words.h"
#include "gameplay/Game_Screen.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Text.h"
#include "support/Main_Scene_Fixture.h"

namespace
{
// The praise words of the real main scene.
class Action_Words_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        ASSERT_TRUE(Run_Until("level_ready"));
        words = GDG::UI_Control->Game_Screen->Action_Words.Get();
        ASSERT_NE(words, nullptr);
    }
    // The first active word, or null when all are hidden.
    Game_Object* Shown_Word() const
    {
        for (auto& w : words->Words)
            if (w && w->Active_Self())
                return w.Get();
        return nullptr;
    }

    Action_Words* words = nullptr;
};

TEST_F(Action_Words_Test, Every_Word_Fits_The_Screen_On_One_Line_At_The_Peak_Of_Its_Pop)
{
    ASSERT_GE(words->Words.size(), 4u);
    for (auto& w : words->Words)
    {
        SCOPED_TRACE(w->Name());
        const Text* text = w->Get_Component<Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->Word_Wrap);
        // A width of zero would pass the limit below without measuring anything.
        EXPECT_GT(words->Peak_Width(*w), 0.0f);
        EXPECT_LE(words->Peak_Width(*w), words->Available_Width());
        EXPECT_GE(text->Font_Size, 40) << "shrunk past reading";
    }
}

TEST_F(Action_Words_Test, A_Word_Fades_About_A_Second_After_Its_Pop_And_The_Next_Shows_Whole)
{
    words->Show_Word();
    Game_Object* word = Shown_Word();
    ASSERT_NE(word, nullptr);
    Text* text = word->Get_Component<Text>();
    Run_Seconds(0.9);
    EXPECT_TRUE(word->Active_Self());
    EXPECT_FLOAT_EQ(text->Get_Alpha(), 1.0f);
    // At 1.1 s in all the fade has begun; at 1.4 s the word is hidden.
    Run_Seconds(0.2);
    EXPECT_LT(text->Get_Alpha(), 1.0f);
    Run_Seconds(0.3);
    EXPECT_EQ(Shown_Word(), nullptr);

    // A crush halfway through a fade shows the new word fully.
    words->Show_Word();
    // Stops inside the fade, so the next call meets a half-transparent word.
    Run_Seconds(1.1);
    words->Show_Word();
    Game_Object* next = Shown_Word();
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->Get_Component<Text>()->Get_Alpha(), 1.0f);
    for (auto& w : words->Words)
        EXPECT_FLOAT_EQ(w->Get_Component<Text>()->Get_Alpha(), 1.0f) << w->Name();
}
} // namespace
