#pragma once

#include <string>

#include "platform/reflect/Reflection.h"

// What an event of the event target carries: one number and one text.
struct Event_Payload
{
    int i1 = 0;
    std::string s1;

    Event_Payload() = default;
    Event_Payload(int i) : i1(i) {}
    Event_Payload(std::string s) : s1(std::move(s)) {}
    Event_Payload(const char* s) : s1(s) {}
    Event_Payload(int i, std::string s) : i1(i), s1(std::move(s)) {}

    static void Reflect(Reflector& r) { r.Field("i1", &Event_Payload::i1).Field("s1", &Event_Payload::s1); }
};
