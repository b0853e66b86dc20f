#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Text_Anchor.h"

// A line or a few lines of text in the element's rectangle. Labels do not catch touches by
// default, so a counter drawn over the play area does not eat presses meant for it.
class Text : public Graphic
{
public:
    int Font_Size = 36;
    Text_Anchor Alignment = Text_Anchor::Middle_Center;
    bool Bold = false;
    // Empty: the backend's default font.
    std::string Font;
    // Off: one line whatever the width of the rectangle (a word that pops past its box).
    bool Word_Wrap = true;

    Text() { Raycast_Target = false; }
    static void Reflect(Reflector& r);

    const std::string& Get_Text() const { return m_Content; }
    void Set_Text(std::string text) { m_Content = std::move(text); }

    // Size the text needs in canvas units, estimated from the character count so layouts come
    // out the same with and without a window (real glyph widths are the backend's business).
    float Preferred_Width() const;
    float Preferred_Height() const;

private:
    std::string m_Content;
};
