/*
 * Registers the component and lets the saved material names be reached by name.
 */
#include "gameplay/Data_Container.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Data_Container);

void Data_Container::Reflect(Reflector& r)
{
    r.Field("Original_Materials", &Data_Container::Original_Materials);
}
