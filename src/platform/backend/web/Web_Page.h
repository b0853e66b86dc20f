#pragma once

// What the game asks of the page it runs in (packaging/web/stomp.html): keeping the save in
// the browser's storage and the screen's safe area. Outside a page (the node form) every call
// does nothing.
class Key_Value_Store;

namespace Web_Page
{
// Copies the save folder to the browser's storage (IndexedDB) now. A copy is all or nothing;
// one asked for while another runs follows it. store: the game's, null once it has closed.
void Keep_Save(const Key_Value_Store* store);
// The same, only when the store has written to its file since the last copy.
void Keep_Save_If_Written(const Key_Value_Store& store);

// The page's safe-area insets in CSS pixels (a notch, rounded corners, a home bar).
struct Insets
{
    float top = 0, right = 0, bottom = 0, left = 0;
};
Insets Safe_Area_Insets();
} // namespace Web_Page
