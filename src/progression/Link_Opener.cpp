#include "progression/Link_Opener.h"

#include "platform/external/Url_Opener.h"
#include "platform/reflect/Reflection.h"

void Link_Opener::Reflect(Reflector& r)
{
    r.Field("Link", &Link_Opener::Link);
    r.Method("Open_Link", &Link_Opener::Open_Link);
}
STOMP_REGISTER_COMPONENT(Link_Opener);

void Link_Opener::Open_Link()
{
    // Anything but a plain http(s) address is refused there, with a warning naming it.
    Url_Opener::Open(Link);
}
