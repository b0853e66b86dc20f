/*
 * Calls the hooks the page sets on Module, stompKeepSave and stompSafeArea, and remembers the
 * store's write count so that an unchanged save is not copied again.
 */
#include "platform/backend/web/Web_Page.h"

#include "platform/store/Key_Value_Store.h"

#include <emscripten/emscripten.h>

#include <cstdint>

namespace
{
uint64_t g_Kept_Writes = 0;
} // namespace

void Web_Page::Keep_Save(const Key_Value_Store* store)
{
    // A null store leaves the count as it was and sends -1 for the coins, as a closed store does.
    if (store)
        g_Kept_Writes = store->Durable_Writes();
    // The coins as stored go with the copy, so the page can say what it kept.
    const int coins = store && store->Is_Open() ? store->Get_Int("Coins") : -1;
    EM_ASM(
        {
            if (typeof Module != "undefined" && Module.stompKeepSave)
                Module.stompKeepSave($0);
        },
        coins);
}

void Web_Page::Keep_Save_If_Written(const Key_Value_Store& store)
{
    if (store.Durable_Writes() != g_Kept_Writes)
        Keep_Save(&store);
}

Web_Page::Insets Web_Page::Safe_Area_Insets()
{
    Insets in;
    // The hook takes the side as a number, clockwise from the top; without it the inset is 0.
    in.top = float(EM_ASM_DOUBLE({ return Module.stompSafeArea ? Module.stompSafeArea(0) : 0; }));
    in.right = float(EM_ASM_DOUBLE({ return Module.stompSafeArea ? Module.stompSafeArea(1) : 0; }));
    in.bottom = float(EM_ASM_DOUBLE({ return Module.stompSafeArea ? Module.stompSafeArea(2) : 0; }));
    in.left = float(EM_ASM_DOUBLE({ return Module.stompSafeArea ? Module.stompSafeArea(3) : 0; }));
    return in;
}
