#include "progression/Bonus_Level_List.h"

#include "platform/reflect/Reflection.h"

STOMP_REFLECT_ENUM(Bonus_Level_List::e_Item_State, RV_Locked, Buyable, Owned, Coming_Soon);

void Bonus_Level_List::Reflect(Reflector& r)
{
    r.Field("Bonus_Levels", &Bonus_Level_List::Bonus_Levels);
    r.Field("State", &Bonus_Level_List::State);
    r.Field("Price", &Bonus_Level_List::Price);
}
STOMP_REGISTER_COMPONENT(Bonus_Level_List);

void Bonus_Level_List::Set_Unlocked(bool unlocked)
{
    if (unlocked)
        State = e_Item_State::Owned;
}

void Bonus_Level_List::Set_State(e_Item_State new_state)
{
    if (State != new_state)
        State = new_state;
}
